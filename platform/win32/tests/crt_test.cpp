/*
 * Checks the crt_rand generator against known values, its range, and a script that can override
 * it. The generator, script and draw counter are shared global state, so the fixture resets them
 * before and after each test.
 */
#include <vector>

#include "fixture.h"
#include "win32/crt.h"

namespace {

class CrtRandTest : public ::testing::Test {
protected:
    void SetUp() override { crt_rand_reset(); }
    void TearDown() override { crt_rand_reset(); }
    std::vector<int> Draw(int count) {
        std::vector<int> values;
        for (int i = 0; i < count; ++i) values.push_back(crt_rand());
        return values;
    }
};

TEST_F(CrtRandTest, FollowsTheRuntimeSequenceFromSeedOne) {
    EXPECT_EQ(Draw(5), (std::vector<int>{41, 18467, 6334, 26500, 19169}));
    crt_srand(1);
    EXPECT_EQ(Draw(2), (std::vector<int>{41, 18467}));
    // 5 + 2 draws: reseeding restarts the sequence but not the counter.
    EXPECT_EQ(crt_rand_count(), 7u);
}

TEST_F(CrtRandTest, StaysInRangeForAnySeed) {
    crt_srand(0xFFFFFFFFu);
    for (int value : Draw(1000)) {
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 0x7FFF);
    }
}

TEST_F(CrtRandTest, ScriptReplacesTheSequenceAndRepeatsItsLastValue) {
    Draw(2);
    const int script[] = {32767, 0, 5};
    crt_rand_script(script, 3);
    EXPECT_EQ(Draw(5), (std::vector<int>{32767, 0, 5, 5, 5}));
    // srand leaves the script alone; ending it resumes the generator where it was.
    crt_srand(1);
    EXPECT_EQ(crt_rand(), 5);
    crt_rand_script(nullptr, 0);
    // The reseed took effect beneath the script; without it the third value, 6334, would come
    // here.
    EXPECT_EQ(crt_rand(), 41);
    // Scripted draws count too: 2 + 5 + 1 + 1.
    EXPECT_EQ(crt_rand_count(), 9u);
}

TEST_F(CrtRandTest, ScriptIsCopied) {
    int script[] = {100};
    crt_rand_script(script, 1);
    script[0] = 7;
    EXPECT_EQ(crt_rand(), 100);
}

}  // namespace
