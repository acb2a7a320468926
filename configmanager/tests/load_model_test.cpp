// The load and balance model on a recording window: the worked examples of
// weights, %MAC, trim and fuel index, cargo distribution, the load commands, the
// fuel steps, the hold drag and the load diagram.
#include "configmanager/core/load_model.h"

#include <gtest/gtest.h>

#include "fake_view.h"

namespace cm_test {
namespace {

// A plan of `seats` seats of 190 lb passengers typed by the aircraft's zone ranges
// and the five holds of the real aircraft.
LoadPlan make_plan(int seats) {
    LoadPlan plan;
    plan.max_gross_weight = 410000;
    plan.passenger_weight = 190;
    plan.background = "Q52Seating";
    // Holds the index of the last seat, not the count: 264 seats give 263. number_cargo below
    // follows the same rule, 4 for five holds.
    plan.number_seats = static_cast<int16_t>(seats - 1);
    for (int i = 0; i < seats; ++i) {
        SeatRecord seat;
        // The zones start at seats 0, 18, 104 and 181. With 264 seats that gives 18, 86, 77 and 83
        // seats. A plan of up to 18 seats lies wholly in the first zone, which the small tests
        // rely on.
        seat.type = static_cast<int16_t>(i < 18 ? 0 : i < 104 ? 1 : i < 181 ? 2 : 3);
        // A different x for each seat lets the diagram test tell which seat it is looking at.
        seat.x = static_cast<int16_t>(10 + i);
        seat.y = 20;
        seat.width = seat.height = 10;
        plan.seats.push_back(seat);
        plan.seat_resets.push_back(190);
    }
    plan.number_cargo = 4;
    for (int k = 0; k < kHoldCount; ++k) plan.holds[k].capacity = kHoldCapacitiesLb[k];
    return plan;
}

// The model works on the bed's own plan and window, so a test can change either between calls.
// They are declared before the model because it is built from them.
struct ModelBed {
    explicit ModelBed(int seats = 264) : plan(make_plan(seats)), model(plan, view, random) {}
    // Does what a user's choice does: the entry changes on the window first, then the handler
    // runs. The fake does not call the handler by itself, and the model also looks at the window's
    // entry.
    void choose(int entry) {
        view.configuration = entry;
        model.change_configuration(entry);
    }
    LoadPlan plan;
    FakeView view;
    ScriptedRandom random;
    LoadModel model;
};

TEST(NumberFormats, FollowTheLabelsRules) {
    EXPECT_EQ(weight_label(192000), "192000 lbs (87091 kgs)");
    // Halves round away from zero on both sides. Rounding to even would give 2 and -2 here.
    EXPECT_EQ(weight_text(2.5), "3");
    EXPECT_EQ(weight_text(-2.5), "-3");
    EXPECT_EQ(mac_text(23.79), "24");
    // %MAC has at least two digits, and the sign stands outside the padding: -5.2 gives "-05".
    EXPECT_EQ(mac_text(5.2), "05");
    EXPECT_EQ(mac_text(-5.2), "-05");
    EXPECT_EQ(trim_text(3.518), "3.5");
    EXPECT_EQ(trim_text(0.04), "0.0");
    EXPECT_EQ(trim_text(-1.26), "-1.3");
}

TEST(FuelIndex, ByWholeThousandsOfKilogramsAboveFiveThousand) {
    struct Case {
        float kg;
        double index;
    } cases[] = {
        {0.0f, -1.7}, {5999.0f, -1.7}, {6000.0f, -1.9}, {22679.9f, -2.3}, {37500.0f, 10.4},
        {56699.6f, -2.1}, {72999.0f, -14.2}, {73000.0f, -15.2}, {200000.0f, -15.2},
    };
    for (const Case& c : cases) EXPECT_NEAR(fuel_index(c.kg), c.index, 1e-6) << c.kg;
}

TEST(Trim, TakesTheLinesOfTheNeighbouringWeights) {
    const double mac = 20.0;
    // The trim falls in a straight line as %MAC grows past 7. For 20% on the first line: 3.6 - 13
    // x 0.165 = 1.455.
    auto line = [mac](double base, double slope) { return base - (mac - 7.0) * slope; };
    struct Case {
        double lb;
        double trim;
    } cases[] = {
        {150000, line(3.6, 0.165)},
        {200000, line(3.6, 0.165)},
        {220000, (line(3.6, 0.165) + line(4.6, 0.1813)) / 2},
        {405000, (line(8.14, 0.2146) + line(8.3, 0.22)) / 2},
        {410000, line(8.3, 0.22)},
        {415000, line(8.3, 0.22)},
    };
    // The table is in pounds but compute_trim takes kilograms, hence the division. The tolerance
    // allows for what the conversion loses.
    for (const Case& c : cases) EXPECT_NEAR(compute_trim(mac, c.lb / 2.2046), c.trim, 2e-3) << c.lb;
}

// The worked examples: configuration, fuel, and what the balance shows.
TEST(Balance, WorkedExamples) {
    struct Case {
        int configuration;
        int fuelLb;
        double percentMac;
        double trim;
        const char* macLabel;
        const char* grossLabel;
    } cases[] = {
        {2, 125000, 23.79, 3.52, "24% / 3.5", "322000 lbs (146058 kgs)"},
        {0, 50000, 22.71, 1.79, "23% / 1.8", "242000 lbs (109770 kgs)"},
    };
    for (const Case& c : cases) {
        ModelBed bed;
        bed.model.load_empty();
        bed.choose(c.configuration);
        // Asserted first, because the balance depends on the fuel and the figures below would mean
        // nothing with another amount.
        ASSERT_EQ(bed.view.fuel, c.fuelLb);
        EXPECT_FLOAT_EQ(bed.plan.proposed_fuel, static_cast<float>(c.fuelLb));
        EXPECT_NEAR(bed.plan.percent_mac, c.percentMac, 0.01) << c.configuration;
        EXPECT_NEAR(bed.plan.takeoff_trim, c.trim, 0.01) << c.configuration;
        EXPECT_EQ(bed.view.text(Label::MAC), c.macLabel);
        EXPECT_EQ(bed.view.text(Label::Gross), c.grossLabel);
        EXPECT_EQ(bed.view.text(Label::PropFuel), weight_label(c.fuelLb));
    }
}

// The fuel of the new configuration is in the balance at once, not the old one.
TEST(Balance, AConfigurationChangeBalancesWithItsOwnFuel) {
    ModelBed bed;
    bed.choose(0);
    // The bar still holds the 50000 lb of configuration 0 at this point. The result must equal
    // that of choosing 2 directly, as in the worked examples, so the fuel has to change before the
    // balance is computed.
    bed.choose(2);
    EXPECT_NEAR(bed.plan.percent_mac, 23.79, 0.01);
    EXPECT_EQ(bed.view.text(Label::MAC), "24% / 3.5");
}

// With no mass there is nothing to divide the moments by. The result is then 0% instead of an
// invalid number that would spread into the labels.
TEST(Balance, AnAircraftOfNoMassStaysAtZeroMac) {
    const int16_t zones[4] = {0, 0, 0, 0};
    const float holds[kHoldCount] = {0, 0, 0, 0, 0};
    const BalanceResult result = compute_mac(zones, holds, 0.0f, 0.0f, 52.9);
    EXPECT_EQ(result.percent_mac, 0.0);
    // The trim is still computed, on the line of the lowest weight: at 0% the term changes sign
    // and adds 7 x 0.165, giving 4.755.
    EXPECT_NEAR(result.takeoff_trim, 3.6 + 7 * 0.165, 1e-9);
    EXPECT_EQ(mac_text(result.percent_mac), "00");
}

TEST(Weights, SeatsOutsideTheZonesWeighButCountInNoZone) {
    ModelBed bed(4);
    // A type past the four zones. The seat still takes a passenger and baggage, but must not be
    // used to index the zone counts.
    bed.plan.seats[3].type = 7;
    bed.choose(1);
    bed.model.load_full();
    EXPECT_EQ(bed.view.text(Label::ZoneA), "Zone A - 3 Pax");
    EXPECT_EQ(bed.view.text(Label::ZoneE), "");
    // The four passengers are in the weight although Zone A shows three: 196000 + 4 x 190 + 4 x 29
    // = 196876 lb.
    EXPECT_EQ(bed.view.text(Label::zfw), weight_label(196000 + 4 * 190 + 4 * 29));
}

TEST(Weights, WarningColours) {
    ModelBed bed;
    bed.plan.max_gross_weight = 190000;  // below the ZFW: no fuel allowed
    bed.choose(0);
    // 190000 - 192000 would be negative, so the allowed fuel stops at 0. The 50000 lb on the bar
    // is then too much, and the gross weight of 242000 lb is over its limit as well.
    EXPECT_EQ(bed.view.text(Label::maxfuel), "0 lbs (0 kgs)");
    EXPECT_EQ(bed.view.colour(Label::PropFuel), kWarningTextColour);
    EXPECT_EQ(bed.view.colour(Label::Gross), kWarningTextColour);
    EXPECT_EQ(bed.view.colour(Label::zfw), kNormalTextColour);
    // The weight is put straight into the plan to pass the zero fuel limit without loading
    // anything. update_weights works from the plan's figure and does not go back to that of the
    // configuration.
    bed.plan.dry_operating_weight = 288000;
    bed.model.update_weights(1);
    EXPECT_EQ(bed.view.colour(Label::zfw), kWarningTextColour);
}

TEST(Weights, MaxFuelIsCappedAt161000) {
    ModelBed bed;
    bed.plan.max_gross_weight = 500000;
    // The weights alone would allow 500000 - 192000 = 308000 lb, so the cap decides.
    bed.choose(0);
    EXPECT_FLOAT_EQ(bed.plan.max_fuel, 161000.0f);
}

TEST(Cargo, DistributesByShareOrFillsEveryHold) {
    ModelBed bed;
    bed.model.distribute_cargo(10000);
    // The holds take 31.8, 22.2, 21.5, 16.7 and 7.8 percent of the total, which add up to 100.
    const int32_t shares[kHoldCount] = {3180, 2220, 2150, 1670, 780};
    for (int k = 0; k < kHoldCount; ++k) {
        EXPECT_EQ(bed.plan.holds[k].weight, shares[k]);
        EXPECT_FLOAT_EQ(bed.plan.holds[k].fill_percent, 100.0f * shares[k] / kHoldCapacitiesLb[k]);
    }
    // From the total capacity of 71693 lb up, the shares are dropped and the holds filled. By its
    // share the first hold would get 71693 x 0.318 = 22798 lb, just short of its 22804.
    for (int32_t total : {71693, 80000}) {
        bed.model.distribute_cargo(total);
        for (int k = 0; k < kHoldCount; ++k) {
            EXPECT_EQ(bed.plan.holds[k].weight, kHoldCapacitiesLb[k]);
            EXPECT_FLOAT_EQ(bed.plan.holds[k].fill_percent, 100.0f);
        }
    }
}

TEST(Cargo, HoldsWithoutCapacityFillNothing) {
    ModelBed bed;
    bed.plan.holds[3].capacity = 0;
    bed.plan.holds[4].capacity = 0;
    bed.model.distribute_cargo(10000);
    // The share is given out even without a capacity. The percentage is 0 because there is nothing
    // to divide by.
    EXPECT_EQ(bed.plan.holds[3].weight, 1670);
    EXPECT_FLOAT_EQ(bed.plan.holds[3].fill_percent, 0.0f);
    EXPECT_FLOAT_EQ(fill_percent(500, 0), 0.0f);
}

TEST(LoadCommands, FullPassengersBringTheirBaggageToTheHolds) {
    ModelBed bed;
    bed.choose(2);
    bed.model.distribute_cargo(5000);  // freight already aboard
    bed.model.update_weights(0);
    bed.model.load_full();
    // Configuration 2 counts 33 lb of baggage for each passenger, so 264 passengers bring 8712 lb,
    // which joins the freight: 5000 + 8712 = 13712.
    EXPECT_EQ(bed.plan.bag_weight, 264 * 33);
    EXPECT_EQ(bed.plan.cargo_total, 13712);
    EXPECT_EQ(bed.plan.holds[0].weight, 4360);  // 13712 x 0.318 = 4360.4
    // Emptying the passengers takes their baggage and leaves the freight.
    bed.model.load_empty();
    EXPECT_EQ(bed.plan.bag_weight, 0);
    EXPECT_EQ(bed.plan.cargo_total, 5000);
}

TEST(LoadCommands, EmptyCargoKeepsTheBaggage) {
    ModelBed bed;
    bed.choose(1);
    bed.model.load_full();
    // The same commands act on what the diagram shows: passengers in one view, holds in the other.
    // The switch makes the next two calls cargo commands.
    bed.plan.diagram_view = kCargoView;
    bed.model.load_full();
    EXPECT_EQ(bed.plan.cargo_total, kTotalHoldCapacityLb);
    bed.model.load_empty();
    // The 7656 lb of baggage split by the shares, each hold rounded on its own.
    EXPECT_EQ(bed.plan.bag_weight, 264 * 29);
    // The shares of 7656 lb round to 2435, 1700, 1646, 1279 and 597, which add up to 7657. The
    // total is taken from the holds, so it can differ from the baggage by a pound or so.
    EXPECT_EQ(bed.plan.cargo_total, 7657);
    EXPECT_EQ(bed.view.text(Label::ZoneA), weight_label(bed.plan.holds[0].weight));
    // In the cargo view the zone labels show hold weights, and not in the order of their letters:
    // ZoneE shows hold 2.
    EXPECT_EQ(bed.view.text(Label::ZoneE), weight_label(bed.plan.holds[2].weight));
}

TEST(LoadCommands, RandomPassengersFollowTheDraws) {
    ModelBed bed(3);
    bed.choose(1);
    // F = Int(0.5 x 15 + 2) = 9; seat 0: a = 1, b = 1 (occupied); seat 1: a = 9,
    // b = 1 (empty); seat 2: a = 1, b = 10 (occupied).
    bed.random.script = {0.5f, 0.0f, 0.0f, 0.99f, 0.0f, 0.0f, 0.95f};
    bed.model.load_random();
    // One draw for the whole cabin and two for each seat, 1 + 2 x 3 = 7. An empty seat uses its
    // two as well, so the seats after it keep their places in the script.
    EXPECT_EQ(bed.random.draws, 7);
    EXPECT_EQ(bed.plan.seats[0].weight, 190);
    EXPECT_EQ(bed.plan.seats[1].weight, 0);
    EXPECT_EQ(bed.plan.seats[2].weight, 190);
    // Baggage follows the occupied seats: two passengers at 29 lb.
    EXPECT_EQ(bed.plan.bag_weight, 58);
}

TEST(LoadCommands, RandomCargoAddsTheBaggageUpToTheCapacity) {
    ModelBed bed;
    bed.choose(2);
    bed.model.load_full();
    bed.plan.diagram_view = kCargoView;
    bed.random.script = {0.0f};  // p = 10: 7169.3 + 8712 lb
    bed.model.load_random();
    // Ten percent of 71693 plus the 8712 lb of baggage is 15881.3. The tolerance of 2 covers the
    // rounding of the separate holds.
    EXPECT_NEAR(bed.plan.cargo_total, 15881, 2);
    bed.random.script = {0.999f};  // p = 97: capped at the capacity
    // 97 percent is about 69542 lb, and the baggage would bring it to some 78254, more than the
    // holds can take.
    bed.model.load_random();
    EXPECT_EQ(bed.plan.cargo_total, kTotalHoldCapacityLb);
}

// Seating.cfg names three holds: the other two take no cargo, whatever the command.
TEST(LoadCommands, HoldsThatDoNotExistTakeNoCargo) {
    ModelBed bed;
    // The last hold's index, so holds 0 to 2 exist. It is this number that keeps cargo out of the
    // others: in the test of holds without capacity it stays 4, and hold 3 still gets its share.
    bed.plan.number_cargo = 2;
    for (int k = 3; k < kHoldCount; ++k) bed.plan.holds[k].capacity = 0;
    bed.choose(2);
    bed.plan.diagram_view = kCargoView;
    bed.model.load_full();
    EXPECT_EQ(bed.plan.holds[2].weight, kHoldCapacitiesLb[2]);
    bed.random.script = {0.5f};
    bed.model.load_random();
    // A pointer above the gauge fills a hold that exists, so this would be full if the index were
    // not checked.
    bed.model.drag_hold(4, true, -5.0f);
    bed.plan.diagram_view = kPassengerView;
    // Full passengers send baggage to the holds, which is another way for weight to reach a hold
    // that is not there.
    bed.model.load_full();
    for (int k = 3; k < kHoldCount; ++k) {
        EXPECT_EQ(bed.plan.holds[k].weight, 0) << k;
        EXPECT_FLOAT_EQ(bed.plan.holds[k].fill_percent, 0.0f) << k;
    }
    EXPECT_EQ(bed.plan.cargo_total, bed.plan.holds[0].weight + bed.plan.holds[1].weight + bed.plan.holds[2].weight);
}

TEST(FuelSteps, StopAtTheEndsOfTheBar) {
    ModelBed bed;
    bed.choose(1);
    // The bar is set directly to one step below its top. A step is 5000 lb and the bar runs from
    // 10000 to 160000.
    bed.view.fuel = 155000;
    bed.model.step_fuel(+1);
    EXPECT_EQ(bed.view.fuel, 160000);
    EXPECT_EQ(bed.view.buttons[Button::Plus].state, ButtonState::disabled);
    EXPECT_FLOAT_EQ(bed.plan.proposed_fuel, 160000.0f);
    // At the end the call itself changes nothing, so the limit does not depend on the button being
    // disabled.
    bed.model.step_fuel(+1);  // refused
    EXPECT_EQ(bed.view.fuel, 160000);
    bed.view.fuel = 15000;
    bed.model.step_fuel(-1);
    EXPECT_EQ(bed.view.fuel, 10000);
    EXPECT_EQ(bed.view.buttons[Button::Minus].state, ButtonState::disabled);
    // Plus was disabled at the top and must come back once the bar has left it.
    EXPECT_EQ(bed.view.buttons[Button::Plus].state, ButtonState::enabled);
    const int drawn = bed.view.diagramsDrawn;
    bed.model.step_fuel(+1);
    EXPECT_EQ(bed.view.diagramsDrawn, drawn);  // fuel steps do not redraw the diagram
}

TEST(HoldDrag, ByThePointersHeightInTheGauge) {
    ModelBed bed;
    bed.choose(1);
    // The height counts down from the top of the gauge. A pointer above it gives a full hold and
    // one below it an empty hold, so a drag past the edge neither overfills nor goes negative.
    bed.model.drag_hold(0, true, -5.0f);
    EXPECT_EQ(bed.plan.holds[0].weight, 22804);
    EXPECT_FLOAT_EQ(bed.plan.holds[0].fill_percent, 100.0f);
    // Halfway down the gauge, so half the capacity: 22804 / 2 = 11402 lb.
    bed.model.drag_hold(0, true, 35.5f);
    EXPECT_EQ(bed.plan.holds[0].weight, 11402);
    EXPECT_NEAR(bed.plan.holds[0].fill_percent, 50.0f, 1e-4);
    bed.model.drag_hold(0, true, 80.0f);
    EXPECT_EQ(bed.plan.holds[0].weight, 0);
    bed.model.drag_hold(1, false, 0.0f);  // no button held: nothing
    EXPECT_EQ(bed.plan.holds[1].weight, 0);
}

TEST(Configuration, EmptyClearsTheLoadsAndDisablesTheLoadCommands) {
    ModelBed bed;
    bed.choose(2);
    bed.model.load_full();
    // The aircraft is full at this point, so passengers, baggage and cargo all have something to
    // lose.
    bed.choose(0);
    EXPECT_EQ(bed.plan.cargo_total, 0);
    EXPECT_EQ(bed.plan.bag_weight, 0);
    EXPECT_EQ(bed.plan.seats[10].weight, 0);
    EXPECT_FALSE(bed.view.holdsEnabled);
    for (Button b : {Button::Empty, Button::Random, Button::Full}) EXPECT_EQ(bed.view.buttons[b].state, ButtonState::disabled);
    // Another configuration brings the commands and the holds back, with its own weight and fuel.
    // The loads cleared above are not restored.
    bed.choose(1);
    EXPECT_TRUE(bed.view.holdsEnabled);
    EXPECT_EQ(bed.view.buttons[Button::Full].state, ButtonState::enabled);
    EXPECT_EQ(bed.plan.dry_operating_weight, 196000);
    EXPECT_EQ(bed.view.fuel, 75000);
}

TEST(Description, NamesTheConfigurationAndItsWeights) {
    ModelBed bed;
    bed.choose(2);
    // The \\n and \\t are a backslash and a letter in the text itself, not line breaks and tabs.
    // The fuel line shows the cap of 161000 lb, as 410000 - 197000 would allow 213000.
    EXPECT_EQ(bed.plan.aircraft_description,
              "Halvern Q52-300ER, configured for a long haul flight\\n\\nDry Operating Weight -\\t197000 lb (89359 kg)"
              "\\nMax Allowable TO Weight -\\t410000 lb (185975 kg)\\nTotal Zero Fuel Weight -\\t197000 lb (89359 kg)"
              "\\nMax Allowable Fuel Weight -\\t161000 lb (73029 kg)");
    // With no entry on the window, the description keeps the configuration named before and does
    // not lose its first words.
    bed.view.configuration = -1;
    bed.model.update_weights(1);
    EXPECT_EQ(bed.plan.aircraft_description.rfind("Halvern Q52-300ER, configured for a long haul flight", 0), 0u);
}

TEST(Diagram, PassengerAndCargoViews) {
    ModelBed bed(3);
    bed.choose(1);
    bed.plan.seats[1].weight = 190;
    bed.model.draw_load_diagram();
    EXPECT_EQ(bed.view.diagram.picture, "Media\\Q52Seating.bmp");
    ASSERT_EQ(bed.view.diagram.seats.size(), 3u);
    // The name is built from the seat's type and whether it is occupied. The three seats are all
    // of type 0, and the one with a weight gets the picture ending in 1.
    EXPECT_EQ(bed.view.diagram.seats[1].picture, "Media\\Seat_0_1.bmp");
    EXPECT_EQ(bed.view.diagram.seats[0].picture, "Media\\Seat_0_0.bmp");
    EXPECT_EQ(bed.view.diagram.seats[2].left, 12);
    EXPECT_TRUE(bed.view.diagram.gauges.empty());
    // The background's name comes from the plan and is joined to Media. A name with a separator or
    // a drive would point elsewhere, so it gives no picture.
    for (const char* name : {"..\\..\\secret", "C:/pictures/x", "sub\\name"}) {
        bed.plan.background = name;
        bed.model.draw_load_diagram();
        EXPECT_EQ(bed.view.diagram.picture, "") << name;
    }

    bed.plan.diagram_view = kCargoView;
    bed.plan.holds[2].fill_percent = 50.0f;
    // Set on the plan directly, which is where the drawing takes its scale from; the fake window
    // still reports 96 dpi.
    bed.plan.display_scale = 0.8f;  // a 120-dpi screen
    bed.model.draw_load_diagram();
    EXPECT_EQ(bed.view.diagram.picture, "Media\\CargoLayout.bmp");
    // The view not shown leaves its list empty, so seats from the drawing before do not stay on
    // the cargo layout.
    EXPECT_TRUE(bed.view.diagram.seats.empty());
    ASSERT_EQ(bed.view.diagram.gauges.size(), 5u);
    const HoldGauge& gauge = bed.view.diagram.gauges[2];
    // The product is 263.2 and is rounded to a whole pixel.
    EXPECT_EQ(gauge.left, 263);  // (105 + 224) x 0.8
    EXPECT_EQ(gauge.top, 29);
    EXPECT_EQ(gauge.width, 85);
    EXPECT_EQ(gauge.fillTop, 36);
    EXPECT_EQ(gauge.background, (Rgb{209, 222, 230}));
    EXPECT_EQ(gauge.fill, (Rgb{72, 123, 156}));
}

}  // namespace
}  // namespace cm_test
