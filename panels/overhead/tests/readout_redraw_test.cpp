// The readouts write their text and ask for a redraw only when what they show
// changes: a value that moves within the digits shown costs neither.
#include <cstring>
#include <functional>
#include <string>

#include "panels/overhead/electrics_art.h"
#include "panels/overhead/fuel_art.h"
#include "panels/overhead/hydraulics_art.h"
#include "panels/overhead/irs_tokens.h"
#include "panels/overhead/pneumatics_art.h"
#include "panels/overhead/tests/overhead_fixture.h"

namespace overhead_test {
namespace {

// Runs the update callbacks of elements from four overhead gauges through simulated frames and
// counts what each frame costs. A case sets records and tokens, Frames hands the element a buffer
// of its own and calls it, and the counts must stay at zero through a run of small moves, then
// reach one after a visible change. The elements are shared between cases and tests, so each case
// starts with a new SetUp and a new buffer.
constexpr int kSteadyFrames = 12;

// A readout updated frame by frame as the simulator does: one text buffer kept
// across frames, a redraw wherever the value returned differs from the last one.
// A write is seen by a mark the callback would overwrite.
struct Frames {
    PELEMENT_STRING text;
    char buffer[32] = {};
    double last = 0.0;
    int writes = 0;
    int redraws = 0;

    explicit Frames(PELEMENT_HEADER element) : text(reinterpret_cast<PELEMENT_STRING>(element)) { text->string = buffer; }
    // The element outlives this struct, so it must not keep a pointer to the buffer that goes away
    // with it.
    ~Frames() { text->string = nullptr; }
    void Frame() {
        const char first = buffer[0];
        // Comparing texts could not tell a rewrite of the same digits from no write, hence the
        // mark. If it survives the callback, the first character is put back and no write is
        // counted. An empty buffer gets no mark, and its frame counts as a write.
        if (first != '\0') buffer[0] = '\x01';
        const double value = text->update_cb(&text->header);
        if (first != '\0' && buffer[0] == '\x01') buffer[0] = first;
        else ++writes;
        if (value != last) ++redraws;
        last = value;
    }
    std::string Shown() const { return buffer; }
};

struct ReadoutCase {
    const char* name;
    GAUGEHDR* gauge;
    uint32_t id;
    std::function<void(int)> steady;   // frame n: a value within what is shown
    std::string steadyText;
    std::function<void()> change;
    std::string changedText;
};

class ReadoutRedrawTest : public OverheadTest {
protected:
    void SetUp() override {
        OverheadTest::SetUp();
        Connect();
        PowerAllBuses();
        Token(kLeftMainCapacity) = 1000.0;
        Token(kFuelWeightPerGallon) = 6.7;
        R().radio.hf1FrequencyKhz = 12345;
        R().radio.hf1Mode = 1;
    }
    // The fixture's tank holds 1000 gallons at 6.7 lb, so 6700 lb is full: 3350 lb sets the fill
    // to half of kFullTank.
    void LeftMainPounds(double pounds) { Token(kLeftMainFill) = kFullTank * pounds / 6700.0; }
    void IrsPage(IrsDisplaySelector page) {
        for (int unit = 0; unit < kIruCount; ++unit) R().overhead.iruState[unit] = IRU_STATE_NAV;
        R().overhead.irsDisplaySelector = page;
    }
};

TEST_F(ReadoutRedrawTest, AValueWithinTheDigitsShownIsNeitherWrittenNorRedrawnAndAChangeIs) {
    // The steady values test truncation as well as steadiness. Fuel starts at 3390 lb, which
    // rounding would show as 3.4, and ends at 3390 - 7 x 12 = 3306, still 3.3; the fuel
    // temperature ends at 12.1 + 0.6 = 12.7, still 12. In the IRS heading case the change leaves
    // the digits at 090.0 and turns only T into M.
    const ReadoutCase cases[] = {
        {"fuel quantity", &fuelGauge, TEXT_QUANTITY_L, [&](int n) { LeftMainPounds(3390.0 - 7.0 * n); }, " 3.3",
         [&] { LeftMainPounds(3290.0); }, " 3.2"},
        {"fuel total", &fuelGauge, TEXT_QUANTITY_TOTAL, [&](int n) { LeftMainPounds(3390.0 - 7.0 * n); }, "  3.3",
         [&] { R().electrical.batteryBus = BUS_UNPOWERED; }, "     "},
        {"fuel temperature", &fuelGauge, TEXT_FUEL_TEMPERATURE, [&](int n) { Token(kFuelTemperature) = (12.1 + 0.05 * n) / 256.0; },
         "+ 12", [&] { Token(kFuelTemperature) = 13.2 / 256.0; }, "+ 13"},
        {"compartment temperature", &pneumaticsGauge, TEXT_FWD_TEMPERATURE,
         [&](int n) { R().pressurization.zone1TemperatureF = 70.1 + 0.05 * n; }, "70",
         [&] { R().pressurization.zone1TemperatureF = 71.2; }, "71"},
        {"HF frequency", &electricsGauge, TEXT_HF1_FREQUENCY, [&](int n) { R().radio.hf1Mode = 1 + n % 2; }, "12.345",
         [&] { R().radio.hf1FrequencyKhz = 12346; }, "12.346"},
        {"HF off", &electricsGauge, TEXT_HF1_FREQUENCY, [&](int n) { R().radio.hf1Mode = 1 + n % 2; }, "12.345",
         [&] { R().radio.hf1Mode = 0; }, "      "},
        {"IRS position", &hydraulicsGauge, TEXT_IRS_LEFT_WINDOW,
         [&](int n) { IrsPage(IRS_DISPLAY_PPOS), R().overhead.iruLatitudeOutput[0] = 47.5 + 0.00005 * n; }, " N47.30.0",
         [&] { R().overhead.iruLatitudeOutput[0] = 47.51; }, " N47.30.6"},
        {"IRS heading", &hydraulicsGauge, TEXT_IRS_LEFT_WINDOW,
         [&](int n) { IrsPage(IRS_DISPLAY_HDG), Token(TOKEN_IRS_TRUE_HEADING) = 90.01 + 0.005 * n; }, "  T 090.0",
         [&] { R().overhead.iruState[0] = IRU_STATE_ATTITUDE, Token(TOKEN_IRS_MAGNETIC_HEADING) = 90.01; }, "  M 090.0"},
        {"IRS ground speed", &hydraulicsGauge, TEXT_IRS_RIGHT_WINDOW,
         [&](int n) { IrsPage(IRS_DISPLAY_TKGS), R().afds.speedKt = 450.2 + 0.05 * n; }, "      450",
         [&] { R().afds.speedKt = 451.3; }, "      451"},
    };
    for (const ReadoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings back the powered buses and radio settings that an earlier case's change may have
        // altered, such as the battery bus or the HF mode.
        SetUp();
        Frames frames(FindOverheadElement(c.gauge, c.id));
        c.steady(0);
        frames.Frame();
        EXPECT_EQ(frames.Shown(), c.steadyText);
        // The first frame fills the empty buffer and compares with a last value of 0, so its
        // counts say nothing about steadiness and are dropped.
        frames.writes = frames.redraws = 0;
        for (int n = 1; n <= kSteadyFrames; ++n) {
            c.steady(n);
            frames.Frame();
        }
        EXPECT_EQ(frames.writes, 0);
        EXPECT_EQ(frames.redraws, 0);
        EXPECT_EQ(frames.Shown(), c.steadyText);
        c.change();
        frames.Frame();
        EXPECT_EQ(frames.writes, 1);
        EXPECT_EQ(frames.redraws, 1);
        EXPECT_EQ(frames.Shown(), c.changedText);
    }
}

// A text buffer the simulator gives again (a gauge loaded anew) is written even
// though the value shown did not change.
TEST_F(ReadoutRedrawTest, AnUnwrittenTextIsWrittenThoughTheValueStayed) {
    LeftMainPounds(3350.0);
    // The second pass brings an empty buffer to the same element at the same 3350 lb. A callback
    // that compared values alone would leave it empty.
    for (int pass = 0; pass < 2; ++pass) {
        Frames frames(FindOverheadElement(&fuelGauge, TEXT_QUANTITY_L));
        frames.Frame();
        EXPECT_EQ(frames.writes, 1) << pass;
        EXPECT_EQ(frames.Shown(), " 3.3") << pass;
    }
}

}  // namespace
}  // namespace overhead_test
