// The lights, readouts and needles of Electrics, Fuel, Pneumatics and
// Pressurization at the edges their panels name: buses, limits, hidden elements.
#include <string>

#include "panels/overhead/electrics_art.h"
#include "panels/overhead/fuel_art.h"
#include "panels/overhead/pneumatics_art.h"
#include "panels/overhead/pressurization_art.h"
#include "panels/overhead/tests/overhead_fixture.h"

namespace overhead_test {
namespace {

// Writes records and tokens directly, runs one element's update, and checks what the element then
// shows. SetUp binds the module through Hydraulics' connect and powers the buses, so a test only
// has to take away the power it wants to miss. Lamps and needles are read through the value Update
// returns, strings through Text, and hidden images through Hidden. The records and tokens stay as
// written for the rest of a test, so later expectations build on earlier lines.
class OverheadLightsTest : public OverheadTest {
protected:
    void SetUp() override {
        OverheadTest::SetUp();
        Connect();
        PowerAllBuses();
    }
    // Lends the element a zeroed local buffer, lets its callback fill it, and sets the pointer
    // back to null because the buffer dies on return. The text must fit in 31 characters and its
    // terminator.
    std::string Text(GAUGEHDR& gauge, uint32_t id) {
        auto* text = reinterpret_cast<PELEMENT_STRING>(FindOverheadElement(&gauge, id));
        char buffer[32] = {};
        text->string = buffer;
        text->update_cb(&text->header);
        text->string = nullptr;
        return buffer;
    }
    // The update has to run first: it brings the flag up to date with the records.
    bool Hidden(GAUGEHDR& gauge, uint32_t id) {
        Update(gauge, id);
        return (FindOverheadElement(&gauge, id)->image_flags & IMAGE_HIDDEN) != 0;
    }
};

TEST_F(OverheadLightsTest, ElectricsLightsFollowTheirSwitchesAndBuses) {
    EXPECT_TRUE(Lit(electricsGauge, BMP_BAT_OFF));
    R().apu.batterySwitch = 1;
    EXPECT_TRUE(Lit(electricsGauge, BMP_BAT_ON));
    EXPECT_FALSE(Lit(electricsGauge, BMP_BAT_OFF));
    R().apu.externalPower = EXTERNAL_POWER_AVAILABLE;
    EXPECT_TRUE(Lit(electricsGauge, BMP_EXT_PWR_AVAIL));
    EXPECT_FALSE(Lit(electricsGauge, BMP_EXT_PWR_ON));
    EXPECT_TRUE(Lit(electricsGauge, BMP_CAPT_PITOT));   // heat off
    // Losing the battery bus darkens lamps whose switches have not moved.
    R().electrical.batteryBus = BUS_UNPOWERED;
    EXPECT_FALSE(Lit(electricsGauge, BMP_CAPT_PITOT));
    EXPECT_FALSE(Lit(electricsGauge, BMP_BAT_ON));
    EXPECT_TRUE(Lit(electricsGauge, BMP_EXT_PWR_AVAIL));   // no power test
}

TEST_F(OverheadLightsTest, FuelReadoutsCountTanksOf50PoundsOrMoreAndBlankOnRequest) {
    Token(kLeftMainCapacity) = 1000.0;
    Token(kFuelWeightPerGallon) = 6.7;
    // The fill is a fraction of 2^23: 49 / 6700 of 1000 gallons at 6.7 lb each gives 49 lb, just
    // under the limit.
    Token(kLeftMainFill) = kFullTank * 49.0 / 6700.0;   // 49 lb
    EXPECT_EQ(Text(fuelGauge, TEXT_QUANTITY_L), " 0.0");
    Token(kLeftMainFill) = kFullTank * 0.5;             // 3350 lb
    // 3350 lb is shown in thousands as 3.3, not rounded up to 3.4.
    EXPECT_EQ(Text(fuelGauge, TEXT_QUANTITY_L), " 3.3");
    EXPECT_EQ(Text(fuelGauge, TEXT_QUANTITY_TOTAL), "  3.3");
    EXPECT_EQ(Update(fuelGauge, BMP_FUEL_LEGENDS), 1.0);   // LBS
    R().engineFuel.fuelFailure = 1;
    EXPECT_EQ(Text(fuelGauge, TEXT_QUANTITY_L), "    ");
    EXPECT_EQ(Text(fuelGauge, TEXT_QUANTITY_TOTAL), "     ");
    EXPECT_EQ(Update(fuelGauge, BMP_FUEL_LEGENDS), 0.0);
}

TEST_F(OverheadLightsTest, FuelTemperatureStaysWithin6And25) {
    // The middle input passes through as 12; the outer two land on the limits.
    for (auto [input, shown] : {std::pair{0.0, "+  6"}, std::pair{0.05, "+ 12"}, std::pair{1.0, "+ 25"}}) {
        Token(kFuelTemperature) = input;
        EXPECT_EQ(Text(fuelGauge, TEXT_FUEL_TEMPERATURE), shown) << input;
    }
}

TEST_F(OverheadLightsTest, TheJettisonFaultHidesThroughItsImageFlag) {
    EXPECT_TRUE(Hidden(fuelGauge, BMP_JETTISON_FAULT));
    R().engineFuel.jettisonPumpsPoweredLight = 1;
    EXPECT_FALSE(Hidden(fuelGauge, BMP_JETTISON_FAULT));
}

TEST_F(OverheadLightsTest, PneumaticsNeedlesAndZoneLights) {
    EXPECT_TRUE(Lit(pneumaticsGauge, BMP_ZONE_INOP_FWD));   // trim air off lights all three
    EXPECT_TRUE(Lit(pneumaticsGauge, BMP_ZONE_INOP_MID));
    EXPECT_TRUE(Lit(pneumaticsGauge, BMP_ZONE_INOP_AFT));
    R().pressurization.trimAirSwitch = 1;
    // Selector 101 lights the AFT lamp even with trim air on.
    R().pressurization.zone3TemperatureSelector = 101;
    EXPECT_FALSE(Lit(pneumaticsGauge, BMP_ZONE_INOP_FWD));
    EXPECT_TRUE(Lit(pneumaticsGauge, BMP_ZONE_INOP_AFT));
    EXPECT_EQ(Update(pneumaticsGauge, BMP_ZONE_NEEDLE_AFT), 178.0);
    R().pneumatics.leftDuctPressurePsi = 30;
    R().pneumatics.rightDuctPressurePsi = 30;
    EXPECT_EQ(Update(pneumaticsGauge, BMP_DUCT_NEEDLE_L), 60.0);
    R().electrical.leftMainAcBus = R().electrical.rightMainAcBus = BUS_UNPOWERED;
    // The records still hold 30 psi, so the move from 60 to -30 comes from the lost buses alone.
    EXPECT_EQ(Update(pneumaticsGauge, BMP_DUCT_NEEDLE_L), -30.0);
    EXPECT_EQ(Update(pneumaticsGauge, BMP_DUCT_NEEDLE_R), -30.0);
}

TEST_F(OverheadLightsTest, CabinGaugeRestsWithoutStandbyPowerAndBelowSeaLevelDrumsShow) {
    R().pressurization.cabinAltitudeFt = 30000.0;
    // 30000 ft is held at the needle's upper limit.
    EXPECT_EQ(Update(pressurizationGauge, BMP_CABIN_ALT_NEEDLE), 25000.0);
    R().electrical.standbyAcBus = BUS_UNPOWERED;
    EXPECT_EQ(Update(pressurizationGauge, BMP_CABIN_ALT_NEEDLE), -9999.0);
    R().pressurization.landingAltitudeFt = 1230;
    EXPECT_TRUE(Hidden(pressurizationGauge, BMP_LANDING_DRUM_NEG_100));
    // The digits 1, 2 and 3 of 1230 give 99 - 10 * digit: 89, 79 and 69. The standby bus is still
    // unpowered here.
    EXPECT_EQ(Update(pressurizationGauge, BMP_LANDING_DRUM_1000), 89.0);
    EXPECT_EQ(Update(pressurizationGauge, BMP_LANDING_DRUM_100), 79.0);
    EXPECT_EQ(Update(pressurizationGauge, BMP_LANDING_DRUM_10), 69.0);
    EXPECT_FALSE(Lit(pressurizationGauge, BMP_BELOW_SL));
    R().pressurization.landingAltitudeFt = -250;
    EXPECT_FALSE(Hidden(pressurizationGauge, BMP_LANDING_DRUM_NEG_100));
    // The hundreds digit of -250 is 2, so the drum stands at 79 as it did for 1230.
    EXPECT_EQ(Update(pressurizationGauge, BMP_LANDING_DRUM_NEG_100), 79.0);
    EXPECT_TRUE(Lit(pressurizationGauge, BMP_BELOW_SL));
}

}  // namespace
}  // namespace overhead_test
