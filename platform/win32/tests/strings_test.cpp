/*
 * Checks how LoadStringA and LoadStringW find, convert and cut string resources, and how
 * FindResourceExA chooses a language. Block builds the bytes of one string table, SetUp puts three
 * of them under the module's resource folder by type, block and language id, and Ansi reads a text
 * back through the module's handle. The thread locale decides which table answers, so a test that
 * does not set it relies on the starting value 0x409.
 */
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"

namespace {

// An RT_STRING block as a resource compiler writes it: 16 counted UTF-16 strings.
std::string Block(const std::vector<std::pair<int, std::u16string>>& texts) {
    std::u16string slots[16];
    // An index must be 0 to 15, the low four bits of the string id. Slots not named here stay
    // empty but are still written as a zero count, which keeps the later slots in their place.
    for (const auto& [index, text] : texts) slots[index] = text;
    std::string bytes;
    for (const std::u16string& text : slots) {
        // The count is in UTF-16 units, not bytes, and goes low byte first: "Turn" is 04 00
        // followed by eight bytes.
        bytes += static_cast<char>(text.size() & 0xFF);
        bytes += static_cast<char>(text.size() >> 8);
        for (char16_t unit : text) {
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
    }
    return bytes;
}

class StringsTest : public Win32Test {
protected:
    void SetUp() override {
        Win32Test::SetUp();
        win32host::RegisterModuleName("Lang.dll", nullptr);
        module = GetModuleHandleA("Lang.dll");
        ASSERT_NE(module, nullptr);
        // Block 3 holds ids 32..47; the neutral table is French, 642 is missing from it.
        Put("Lang.dll.res/6/3/0", Block({{0, u"Tourner \u00e0 gauche (%d\u00b0)"}, {1, u"Fran\u00e7ais"}}));
        Put("Lang.dll.res/6/3/1031", Block({{0, u"Links drehen (%d\u00b0)"}, {1, u"Gr\u00f6\u00dfe \u20ac"}}));
        Put("Lang.dll.res/6/3/1033", Block({{0, u"Turn to the left (%d\u00b0)"}, {1, u"Ship \u2708 it"}}));
    }
    std::string Ansi(UINT id, int size = 256) {
        // The 'x' fill makes a missing terminator show. The size must be at least 1, because even
        // an empty result has its terminator read from buffer[0].
        std::vector<char> buffer(static_cast<size_t>(size), 'x');
        const int count = LoadStringA(module, id, buffer.data(), size);
        EXPECT_EQ(buffer[static_cast<size_t>(count)], '\0');
        return std::string(buffer.data(), static_cast<size_t>(count));
    }
    HMODULE module = nullptr;
};

TEST_F(StringsTest, TheThreadLocalePicksTheTableAndAMissingLanguageFallsBackToNeutral) {
    const struct {
        WORD language;
        const char* text32;
    } cases[] = {
        {0x409, "Turn to the left (%d\xB0)"},
        {0x407, "Links drehen (%d\xB0)"},
        {0x807, "Tourner \xE0 gauche (%d\xB0)"},  // Swiss German: no table, no German neutral: neutral
        {0x40C, "Tourner \xE0 gauche (%d\xB0)"},
        {0x410, "Tourner \xE0 gauche (%d\xB0)"},  // Italian: the neutral table
    };
    EXPECT_EQ(GetThreadLocale(), 0x409u);
    for (const auto& c : cases) {
        SetThreadLocale(MAKELCID(c.language, SORT_DEFAULT));
        EXPECT_EQ(Ansi(32), c.text32) << std::hex << c.language;
    }
}

TEST_F(StringsTest, AnsiTextIsCodePage1252WithQuestionMarksForTheRest) {
    SetThreadLocale(0x407);
    // The literal is split because a hex escape would otherwise swallow the following "e" as
    // another digit.
    EXPECT_EQ(Ansi(33), "Gr\xF6\xDF" "e \x80");
    SetThreadLocale(0x409);
    EXPECT_EQ(Ansi(33), "Ship ? it");
    SetThreadLocale(0x40C);
    EXPECT_EQ(Ansi(33), "Fran\xE7" "ais");
}

TEST_F(StringsTest, LongTextsAreCutToTheBufferAndTerminated) {
    // The size includes the terminator, so 5 leaves room for four characters and 1 for none. A
    // size of 0 leaves no room even for the terminator, and the buffer stays untouched.
    EXPECT_EQ(Ansi(32, 5), "Turn");
    EXPECT_EQ(Ansi(32, 1), "");
    char16_t wide[6];
    EXPECT_EQ(LoadStringW(module, 32, wide, 6), 5);
    EXPECT_EQ(std::u16string(wide), u"Turn ");
    char none[4] = "abc";
    EXPECT_EQ(LoadStringA(module, 32, none, 0), 0);
    EXPECT_EQ(none[0], 'a');
    EXPECT_EQ(LoadStringA(module, 32, nullptr, 10), 0);
}

TEST_F(StringsTest, EmptyAndMissingTextsAndBlocksGiveZeroAndAnEmptyBuffer) {
    EXPECT_EQ(Ansi(34), "");      // empty slot of a block that exists
    EXPECT_EQ(Ansi(642), "");     // no block 41 at all
    // 65568 is 0x10020, whose low word is 0x20, or 32.
    EXPECT_EQ(Ansi(65536 + 32), "Turn to the left (%d\xB0)");  // only the low word counts
    char16_t wide[8] = u"stale";
    EXPECT_EQ(LoadStringW(module, 642, wide, 8), 0);
    EXPECT_EQ(wide[0], 0);
    EXPECT_EQ(LoadStringA(reinterpret_cast<HMODULE>(0x1234), 32, reinterpret_cast<char*>(wide), 8), 0);
}

TEST_F(StringsTest, ABlockThatEndsBeforeItsTextHoldsNoSuchText) {
    std::string block = Block({{0, u"Turn"}, {1, u"Recall Messages"}});
    // Text 48 takes bytes 0 to 9 and the count of text 49 bytes 10 and 11, so the cut leaves 9 of
    // its 15 units. The whole text is then refused, not shortened.
    Put("Lang.dll.res/6/4/1033", block.substr(0, 30));  // ids 48.., cut inside text 49
    Put("Lang.dll.res/6/5/1033", std::string("\x7F", 1));               // half a count
    Put("Lang.dll.res/6/6/1033", std::string("\xFF\xFF" "ab", 4));      // a count past the end
    EXPECT_EQ(Ansi(48), "Turn");
    EXPECT_EQ(Ansi(49), "");
    EXPECT_EQ(Ansi(63), "");
    EXPECT_EQ(Ansi(64), "");
    EXPECT_EQ(Ansi(80), "");
}

TEST_F(StringsTest, FindResourceExAsksForALanguageWithTheSameFallback) {
    auto text = [&](HRSRC resource) {
        const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
        // Skips the two count bytes and takes the first UTF-16 unit, so "Links" gives 'L' and a
        // zero byte.
        return resource == nullptr ? std::string("<none>") : std::string(bytes + 2, 2);
    };
    EXPECT_EQ(text(FindResourceExA(module, RT_STRING, MAKEINTRESOURCEA(3), 0x407)), std::string("L\0", 2));
    EXPECT_EQ(text(FindResourceExA(module, RT_STRING, MAKEINTRESOURCEA(3), 0x416)), std::string("T\0", 2));
    EXPECT_EQ(FindResourceExA(module, RT_STRING, MAKEINTRESOURCEA(9), 0x407), nullptr);
    // A table with neither the language, neutral nor English: the lowest id there is.
    Put("Lang.dll.res/6/7/1036", Block({{0, u"F"}}));
    // Put second on purpose: 1031 has to win over 1036 by its value, not by the order of arrival.
    // Block 7 starts at id (7 - 1) * 16 = 96.
    Put("Lang.dll.res/6/7/1031", Block({{0, u"G"}}));
    SetThreadLocale(0x410);
    EXPECT_EQ(Ansi(96), "G");
}

}  // namespace
