/*
 * Keeps the weights, fuel limit, balance, labels and diagram of one LoadPlan in step. A load
 * command or configuration change edits seats, holds or the fuel bar and ends in recompute(),
 * which takes the fuel from the view and has update_weights() total the plan, run compute_mac()
 * and write the labels. cargo_total and max_fuel are stored results, current only after
 * update_weights(); the load commands read cargo_total back to tell freight from baggage.
 */
#include "configmanager/core/load_model.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

namespace cm {

// The row number is the entry number of the configuration list, so the order is fixed. Each row
// holds its dry operating weight twice, as a number and as Aircraft.cfg text, and both must change
// together.
const BasicConfiguration kConfigurations[kConfigurationCount] = {
    {"Empty", 192000, 52.9, 50000, 29, "configured empty", "192000.000000", "0.273000,0.000000,0.000000"},
    {"Short Haul Flight", 196000, 52.6, 75000, 29, "configured for a short haul flight", "196000.000000",
     "0.306000,0.000000,0.000000"},
    {"Long Haul Flight", 197000, 54.0, 125000, 33, "configured for a long haul flight", "197000.000000",
     "0.127000,0.000000,0.000000"},
};

const char* const kModelEntryTexts[kModelEntryCount] = {
    "Include Virtual Cockpit",
    "VC with Wing Views and VC Window Reflections",
    "No Virtual Cockpit",
};

// Any entry but 0 and 1 falls through to row 2, so the table is never read out of bounds:
// kNoConfiguration (-1) gives the long haul figures.
const BasicConfiguration& configuration_for(int entry) {
    if (entry == 0 || entry == 1) return kConfigurations[entry];
    return kConfigurations[2];
}

float lbs_to_kgs(float lb) { return lb / kPoundsPerKilogram; }
float kgs_to_lbs(float kg) { return kg * kPoundsPerKilogram; }

float fill_percent(int32_t weight, int32_t capacity) {
    if (capacity == 0) return 0.0f;
    return static_cast<float>(static_cast<double>(weight) / capacity * 100.0);
}

namespace {

class ClockRandom : public RandomSource {
public:
    ClockRandom()
        : engine_(static_cast<std::mt19937::result_type>(
              std::chrono::system_clock::now().time_since_epoch().count())) {}
    float next() override {
        float r = std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_);
        // Callers scale the number and cut it to an integer, so a 1 would land one above their
        // range: 1 x 88 + 10 is 98 where 97 is the highest meant.
        return r < 1.0f ? r : 0.0f;  // the distribution may round up to 1
    }

private:
    std::mt19937 engine_;
};

// The fuel index by whole thousands of kg above 5000 kg. Entry 32 (37000 to 38000
// kg) lies at the top of the curve between 10.2 and 10.5: 10.4 keeps it smooth.
constexpr float kFuelIndexTable[69] = {
    -1.7f, -1.9f, -2.1f, -2.3f, -2.5f, -2.7f, -2.8f, -2.9f, -3.0f, -3.1f,
    -3.1f, -3.2f, -3.2f, -3.2f, -3.1f, -2.9f, -2.7f, -2.3f, -2.0f, -1.5f,
    -1.1f, -0.5f, 0.1f, 0.8f, 1.6f, 2.5f, 3.5f, 4.6f, 5.8f, 7.1f,
    8.5f, 10.2f, 10.4f, 10.5f, 9.9f, 9.2f, 8.6f, 7.8f, 7.1f, 6.4f,
    5.7f, 5.0f, 4.3f, 3.6f, 2.9f, 2.2f, 1.4f, 0.7f, 0.0f, -0.7f,
    -1.4f, -2.1f, -2.9f, -3.6f, -4.3f, -5.0f, -5.7f, -6.4f, -7.1f, -7.9f,
    -8.6f, -9.3f, -10.1f, -10.8f, -11.6f, -12.5f, -13.3f, -14.2f, -15.2f,
};
constexpr int kFuelIndexLast = 68;
constexpr double kFuelIndexBaseKg = 5000.0;

// Trim lines L(k) = base - (%MAC - 7) x slope, one per take-off weight.
struct TrimLine {
    double weightLb;
    double base;
    double slope;
};
// compute_trim() searches these by weight and divides by the difference between neighbours, so the
// weights must rise strictly.
constexpr TrimLine kTrimLines[] = {
    {200000, 3.6, 0.165}, {240000, 4.6, 0.1813}, {280000, 5.5, 0.1895}, {320000, 6.9, 0.2033},
    {360000, 7.6, 0.2066}, {400000, 8.14, 0.2146}, {410000, 8.3, 0.22},
};
constexpr int kTrimLineCount = sizeof(kTrimLines) / sizeof(kTrimLines[0]);
constexpr double kTrimMacOrigin = 7.0;

// The base is the trim at 7 %MAC, and a higher %MAC gives less: on the first line, 23 %MAC gives
// 3.6 - 16 x 0.165 = 0.96.
double trim_line(const TrimLine& line, double percentMac) {
    return line.base - (percentMac - kTrimMacOrigin) * line.slope;
}

// The hold gauges of the cargo diagram, left to right.
constexpr int kGaugeWidth = 106;
constexpr int kGaugeHeight = 71;
constexpr int kGaugeFirstLeft = 105;
constexpr int kGaugeSpacing = 112;
constexpr int kGaugeTop = 36;
constexpr Rgb kGaugeBackgrounds[kHoldCount] = {
    {209, 230, 221}, {230, 216, 209}, {209, 222, 230}, {229, 230, 209}, {230, 209, 212}};
constexpr Rgb kGaugeFill = {72, 123, 156};

// The cargo view's weight labels of holds 1 to 5, left to right in the diagram.
constexpr Label kHoldLabels[kHoldCount] = {Label::ZoneA, Label::ZoneB, Label::ZoneE, Label::ZoneC, Label::ZoneD};
constexpr Label kZoneLabels[4] = {Label::ZoneA, Label::ZoneB, Label::ZoneC, Label::ZoneD};
constexpr const char* kZoneNames[4] = {"Zone A - ", "Zone B - ", "Zone C - ", "Zone D - "};

}  // namespace

std::string trim_blanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    // Text of nothing but blanks must leave here, because substr() throws when told to start at
    // npos.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::unique_ptr<RandomSource> make_clock_random() { return std::make_unique<ClockRandom>(); }

// ---- Number formats ---------------------------------------------------------------------

std::string weight_text(double lb) {
    if (!std::isfinite(lb)) return "0";
    return std::to_string(std::llround(lb));
}

std::string weight_label(double lb) {
    return weight_text(lb) + " lbs (" + weight_text(lbs_to_kgs(static_cast<float>(lb))) + " kgs)";
}

// The sign is written apart because a width of 2 would count the minus as a digit: -5.2 gives
// "-05", not "-5". A value that is not finite gives "00".
std::string mac_text(double percentMac) {
    const long long whole = std::isfinite(percentMac) ? std::llround(percentMac) : 0;
    char text[32];
    std::snprintf(text, sizeof(text), "%s%02lld", whole < 0 ? "-" : "", whole < 0 ? -whole : whole);
    return text;
}

// Whole tenths let integer division split the digits. The sign comes from the tenths, since -3 /
// 10 is 0 and would lose it: -0.34 prints "-0.3", while -0.04 rounds to 0 and prints "0.0".
std::string trim_text(double trim) {
    const long long tenths = std::isfinite(trim) ? std::llround(trim * 10.0) : 0;
    const long long magnitude = tenths < 0 ? -tenths : tenths;
    char text[32];
    std::snprintf(text, sizeof(text), "%s%lld.%lld", tenths < 0 ? "-" : "", magnitude / 10, magnitude % 10);
    return text;
}

// ---- The balance -------------------------------------------------------------------------

double fuel_index(float fuelKg) {
    const double above = static_cast<double>(fuelKg) - kFuelIndexBaseKg;
    int entry = 0;
    // The table is stepped, not interpolated: 37500 kg is 32500 above the base and selects entry
    // 32. Up to 5000 kg entry 0 applies, from 73000 kg the last. The limit is tested before the
    // cast, so an oversized quotient never reaches the int conversion.
    if (above > 0) entry = above / 1000.0 >= kFuelIndexLast ? kFuelIndexLast : static_cast<int>(above / 1000.0);
    return kFuelIndexTable[entry];
}

// Interpolates between the two trim lines around the weight: 220000 lb at 7 %MAC lies halfway
// between 3.6 and 4.6, giving about 4.1. Outside the table's weights the nearest line is used
// unchanged.
double compute_trim(double percentMac, double takeoffMassKg) {
    const double weightLb = kgs_to_lbs(static_cast<float>(takeoffMassKg));
    if (weightLb <= kTrimLines[0].weightLb) return trim_line(kTrimLines[0], percentMac);
    if (weightLb > kTrimLines[kTrimLineCount - 1].weightLb) return trim_line(kTrimLines[kTrimLineCount - 1], percentMac);
    int upper = 1;
    while (weightLb > kTrimLines[upper].weightLb) ++upper;
    const TrimLine& w1 = kTrimLines[upper - 1];
    const TrimLine& w2 = kTrimLines[upper];
    const double low = trim_line(w1, percentMac);
    return low + (trim_line(w2, percentMac) - low) * (weightLb - w1.weightLb) / (w2.weightLb - w1.weightLb);
}

// Each load shifts the index by its mass times the coefficient of its place: 100 passengers in the
// first zone add 100 x 76 x -0.00474 = -36.024. Fuel has no coefficient and goes through its table
// instead.
BalanceResult compute_mac(const int16_t zoneCounts[4], const float holdKg[kHoldCount], float fuelKg,
                          float zeroFuelKg, double dowIndex) {
    double index = dowIndex + fuel_index(fuelKg);
    for (int zone = 0; zone < 4; ++zone) index += (zoneCounts[zone] * kPassengerMassKg) * kZoneCoefficients[zone];
    for (int hold = 0; hold < kHoldCount; ++hold) index += holdKg[hold] * kHoldCoefficients[hold];
    const float massKg = zeroFuelKg + fuelKg;
    BalanceResult result;
    // An aircraft of no mass has no centre of gravity: the figures stay at 0 %MAC.
    if (massKg > 0.0f) {
        // The distance from the reference index, scaled and divided by the mass, is a distance
        // from the reference arm. At an index of 55 the mass drops out, and (972.6 - 913.2) /
        // 237.5 gives about 25.0 %MAC.
        const double arm = (index - kReferenceIndex) * kIndexConstant / massKg + kReferenceArm;
        result.percent_mac = (arm - kMacLeadingEdge) / kMacLength * 100.0;
    }
    result.takeoff_trim = compute_trim(result.percent_mac, massKg);
    return result;
}

// ---- The model ------------------------------------------------------------------------------

int32_t LoadModel::zero_fuel_weight() const {
    // The seats are added up afresh, but the cargo is the total last stored by update_weights(),
    // so a change to the holds shows here only after that method has run.
    int32_t passengers = 0;
    for (const SeatRecord& seat : plan_.seats) passengers += seat.weight;
    return plan_.dry_operating_weight + plan_.cargo_total + passengers;
}

std::string LoadModel::aircraft_description(int32_t zeroFuelLb) const {
    // The phrase follows the entry selected in the view, the weights come from the plan. max_fuel
    // must already be current, which is why update_weights() stores it before calling here.
    const int entry = view_.configuration_entry();
    auto pair = [](double lb) { return weight_text(lb) + " lb (" + weight_text(lbs_to_kgs(static_cast<float>(lb))) + " kg)"; };
    // The \n and \t are the two characters each: the simulator shows them as breaks.
    return std::string("Halvern Q52-300ER, ") + configuration_for(entry).description_phrase +
           "\\n\\nDry Operating Weight -\\t" + pair(plan_.dry_operating_weight) +
           "\\nMax Allowable TO Weight -\\t" + pair(plan_.max_gross_weight) +
           "\\nTotal Zero Fuel Weight -\\t" + pair(zeroFuelLb) +
           "\\nMax Allowable Fuel Weight -\\t" + pair(plan_.max_fuel);
}

// The caller must have put the fuel into proposed_fuel, since the bar is not read here. A nonzero
// argument skips the diagram, which suits a change of fuel alone because the diagram shows none.
void LoadModel::update_weights(int withoutRedraw) {
    if (withoutRedraw == 0) draw_load_diagram();
    int32_t cargo = 0;
    for (const HoldRecord& hold : plan_.holds) cargo += hold.weight;
    plan_.cargo_total = cargo < 0 ? 0 : cargo;
    int32_t passengers = 0;
    int16_t zoneCounts[4] = {0, 0, 0, 0};
    for (const SeatRecord& seat : plan_.seats) {
        passengers += seat.weight;
        // A seat of another type still adds its weight to the passengers, so it counts in the mass
        // but not in the index. The range test also keeps the type from indexing outside
        // zoneCounts.
        if (seat.type >= 0 && seat.type <= 3 && seat.weight >= 1) ++zoneCounts[seat.type];
    }
    const int32_t zeroFuel = plan_.dry_operating_weight + plan_.cargo_total + passengers;
    // What the gross weight leaves above the zero fuel weight, held between 0 and the cap: 400000
    // - 230000 leaves 170000 lb, so 161000 is stored.
    float maxFuel = static_cast<float>(plan_.max_gross_weight - zeroFuel);
    if (maxFuel < 0.0f) maxFuel = 0.0f;
    if (maxFuel > kMaxFuelCapLb) maxFuel = kMaxFuelCapLb;
    plan_.max_fuel = maxFuel;
    const double takeoff = zeroFuel + static_cast<double>(plan_.proposed_fuel);
    const int32_t payload = passengers + plan_.cargo_total;

    view_.set_label(Label::dow, weight_label(plan_.dry_operating_weight), kNormalTextColour);
    view_.set_label(Label::paxcrew, weight_label(payload), kNormalTextColour);
    view_.set_label(Label::maxallow, weight_label(plan_.max_gross_weight), kNormalTextColour);
    view_.set_label(Label::maxfuel, weight_label(plan_.max_fuel), kNormalTextColour);
    // The warning colour starts at the limit, not above it: exactly 288000 lb already warns. Gross
    // weight and proposed fuel follow the same rule.
    view_.set_label(Label::zfw, weight_label(zeroFuel), zeroFuel >= kZfwWarningLb ? kWarningTextColour : kNormalTextColour);
    if (plan_.diagram_view == kPassengerView) {
        for (int zone = 0; zone < 4; ++zone) {
            view_.set_label(kZoneLabels[zone], kZoneNames[zone] + std::to_string(zoneCounts[zone]) + " Pax", kNormalTextColour);
        }
        // In the cargo view this label carries a hold's weight; no passenger zone uses it, so it
        // is blanked lest that weight stay on show.
        view_.set_label(Label::ZoneE, "", kNormalTextColour);
    } else {
        for (int hold = 0; hold < kHoldCount; ++hold) {
            view_.set_label(kHoldLabels[hold], weight_label(plan_.holds[hold].weight), kNormalTextColour);
        }
    }
    view_.set_label(Label::Gross, weight_label(takeoff),
                    takeoff >= plan_.max_gross_weight ? kWarningTextColour : kNormalTextColour);
    plan_.aircraft_description = aircraft_description(zeroFuel);

    float holdKg[kHoldCount];
    for (int hold = 0; hold < kHoldCount; ++hold) holdKg[hold] = lbs_to_kgs(static_cast<float>(plan_.holds[hold].weight));
    const BalanceResult balance = compute_mac(zoneCounts, holdKg, lbs_to_kgs(plan_.proposed_fuel),
                                              lbs_to_kgs(static_cast<float>(zeroFuel)), plan_.dow_index);
    plan_.percent_mac = balance.percent_mac;
    plan_.takeoff_trim = balance.takeoff_trim;
    view_.set_label(Label::MAC, mac_text(plan_.percent_mac) + "% / " + trim_text(plan_.takeoff_trim), kNormalTextColour);
}

// Stores the bar's fuel as well as showing it. The colour compares it with max_fuel as last
// computed.
void LoadModel::update_fuel_label() {
    plan_.proposed_fuel = static_cast<float>(view_.fuel_bar());
    view_.set_label(Label::PropFuel, weight_label(plan_.proposed_fuel),
                    plan_.proposed_fuel >= plan_.max_fuel ? kWarningTextColour : kNormalTextColour);
}

// The bar's fuel goes into the plan before the weights, so that the balance
// belongs to the fuel shown; the fuel label's colour follows the new maximum.
void LoadModel::recompute() {
    plan_.proposed_fuel = static_cast<float>(view_.fuel_bar());
    update_weights(0);
    update_fuel_label();
}

void LoadModel::set_fill(HoldRecord& hold) { hold.fill_percent = fill_percent(hold.weight, hold.capacity); }

// Below the total capacity each hold gets a fixed share: 10000 lb splits into 3180, 2220, 2150,
// 1670 and 780. From 71693 lb, the sum of the five capacities, holds take their listed capacity
// and any surplus is dropped. cargo_total is left alone, so callers follow with recompute().
void LoadModel::distribute_cargo(int32_t totalLb) {
    for (int k = 0; k < kHoldCount; ++k) {
        HoldRecord& hold = plan_.holds[k];
        // number_cargo is the highest index, not a count, hence the strict comparison: with 3,
        // holds 0 to 3 are loaded and hold 4 is not.
        if (k > plan_.number_cargo) {
            // A hold Seating.cfg does not name takes nothing: the saved stations
            // and cargoCurrent keys must carry the same cargo.
            hold.weight = 0;
            hold.fill_percent = 0.0f;
        } else if (totalLb < kTotalHoldCapacityLb) {
            hold.weight = static_cast<int32_t>(std::nearbyint(totalLb * kHoldShares[k]));  // halves to even
            set_fill(hold);
        } else {
            hold.weight = kHoldCapacitiesLb[k];
            hold.fill_percent = 100.0f;
        }
    }
}

int32_t LoadModel::baggage_per_passenger() const {
    const int entry = view_.configuration_entry();
    // configuration_for() would answer a negative entry with row 2 and its 33 lb; with nothing
    // selected, no baggage is counted.
    if (entry < 0) return 0;
    return configuration_for(entry).baggage_per_passenger_lb;
}

// The passenger view draws the seats anew and replaces their baggage; the cargo view leaves the
// seats alone. A scripted source must supply one number for the spread and then two per seat, or a
// single number in the cargo view.
void LoadModel::load_random() {
    if (plan_.diagram_view == kPassengerView) {
        // Only the total and the baggage are stored, so the freight must be worked out before
        // bag_weight changes: 12000 lb with 9000 of bags leaves 3000, and 6000 of new bags then
        // make 9000 to distribute.
        const int32_t freight = plan_.cargo_total - plan_.bag_weight;
        int32_t bags = 0;
        const int spread = static_cast<int>(random_.next() * 15.0f + 2.0f);  // 2 to 16
        for (SeatRecord& seat : plan_.seats) {
            const int a = static_cast<int>(random_.next() * spread + 1.0f);
            const int b = static_cast<int>(random_.next() * 10.0f + 1.0f);
            // a runs from 1 to spread and b from 1 to 10, so the spread sets how full the cabin
            // gets: about 95 % of the seats at 2, about 34 % at 16.
            if (b >= a) {
                seat.weight = plan_.passenger_weight;
                bags += baggage_per_passenger();
            } else {
                seat.weight = 0;
            }
        }
        plan_.bag_weight = bags;
        distribute_cargo(bags + freight);
    } else {
        const int percent = static_cast<int>(random_.next() * 88.0f + 10.0f);  // 10 to 97
        // The passengers' bags come on top of the random cargo: 50 % is 35846.5 lb, and 4000 lb of
        // bags make 39846.5, rounded to the even 39846.
        double total = percent / 100.0 * kTotalHoldCapacityLb + plan_.bag_weight;
        if (total > kTotalHoldCapacityLb) total = kTotalHoldCapacityLb;
        distribute_cargo(static_cast<int32_t>(std::nearbyint(total)));
    }
    recompute();
}

void LoadModel::load_full() {
    if (plan_.diagram_view == kPassengerView) {
        const int32_t freight = plan_.cargo_total - plan_.bag_weight;
        int32_t bags = 0;
        for (SeatRecord& seat : plan_.seats) {
            seat.weight = plan_.passenger_weight;
            bags += baggage_per_passenger();
        }
        plan_.bag_weight = bags;
        distribute_cargo(bags + freight);
    } else {
        distribute_cargo(kTotalHoldCapacityLb);
    }
    recompute();
}

// Empties only the load of the current view. The passenger view keeps the freight aboard; the
// cargo view keeps the bags, because the seats stay occupied.
void LoadModel::load_empty() {
    if (plan_.diagram_view == kPassengerView) {
        const int32_t freight = plan_.cargo_total - plan_.bag_weight;
        for (SeatRecord& seat : plan_.seats) seat.weight = 0;
        plan_.bag_weight = 0;
        distribute_cargo(freight);
    } else {
        distribute_cargo(plan_.bag_weight);
    }
    recompute();
}

void LoadModel::step_fuel(int direction) {
    const int fuel = view_.fuel_bar() + kFuelStepLb * direction;
    // A step that would leave the range is refused whole, not shortened: 160000 + 5000 changes
    // nothing.
    if (fuel < kFuelBarMinLb || fuel > kFuelBarMaxLb) return;
    // The bar moves first because update_fuel_label() reads it back from the view; that call then
    // stores the fuel update_weights() needs.
    view_.set_fuel_bar(fuel);
    view_.set_button_state(Button::Plus, fuel < kFuelBarMaxLb ? ButtonState::enabled : ButtonState::disabled);
    view_.set_button_state(Button::Minus, fuel > kFuelBarMinLb ? ButtonState::enabled : ButtonState::disabled);
    update_fuel_label();
    update_weights(1);
}

// y counts down from the gauge's top in its unscaled height of 71: 17.75 is a share of 0.75, which
// in a hold of 15946 lb makes 11959.5, rounded to the even 11960. At the top or above the hold is
// full, at the bottom or below it is empty.
void LoadModel::drag_hold(int index, bool buttonHeld, float y) {
    if (!buttonHeld || index < 0 || index >= kHoldCount) return;
    HoldRecord& hold = plan_.holds[index];
    const double share = (kGaugeHeight - static_cast<double>(y)) / kGaugeHeight;
    const double percent = share * 100.0;
    if (index > plan_.number_cargo) {
        hold.fill_percent = 0.0f;
        hold.weight = 0;
    } else if (percent >= 100.0) {
        hold.fill_percent = 100.0f;
        hold.weight = hold.capacity;
    } else if (percent > 0.0) {
        hold.fill_percent = static_cast<float>(percent);
        hold.weight = static_cast<int32_t>(std::nearbyint(share * hold.capacity));
    } else {
        hold.fill_percent = 0.0f;
        hold.weight = 0;
    }
    recompute();
}

void LoadModel::draw_load_diagram() {
    const float s = plan_.display_scale;
    auto scaled = [s](int value) { return static_cast<int>(std::lround(value * s)); };
    LoadDiagram diagram;
    if (plan_.diagram_view == kPassengerView) {
        // The name comes from Seating.cfg: one that would leave Media names no picture.
        const std::string background = trim_blanks(plan_.background);
        const bool insideMedia = background.find_first_of("\\/:") == std::string::npos && background.find("..") == std::string::npos;
        diagram.picture = insideMedia ? "Media\\" + background + ".bmp" : "";
        for (const SeatRecord& seat : plan_.seats) {
            SeatImage image;
            image.left = scaled(seat.x);
            image.top = scaled(seat.y);
            image.width = scaled(seat.width);
            image.height = scaled(seat.height);
            // Below 1 lb a seat is empty, the same limit by which update_weights() counts
            // passengers, so pictures and zone counts agree.
            image.picture = "Media\\Seat_" + std::to_string(seat.type) + (seat.weight < 1 ? "_0.bmp" : "_1.bmp");
            diagram.seats.push_back(image);
        }
    } else {
        diagram.picture = "Media\\CargoLayout.bmp";
        for (int k = 0; k < kHoldCount; ++k) {
            HoldGauge gauge;
            gauge.left = scaled(kGaugeFirstLeft + kGaugeSpacing * k);
            gauge.top = scaled(kGaugeTop);
            gauge.width = scaled(kGaugeWidth);
            gauge.height = scaled(kGaugeHeight);
            gauge.background = kGaugeBackgrounds[k];
            gauge.fill = kGaugeFill;
            gauge.innerHeight = kGaugeHeight;
            // Unlike the gauge's outer edges this stays unscaled, to match innerHeight, and counts
            // from the top: 75 % full gives 71 - 53.25 = 17.75, rounded to 18. An empty hold gives
            // 71, a full one 0.
            gauge.fillTop = static_cast<int>(std::lround(kGaugeHeight - kGaugeHeight * plan_.holds[k].fill_percent / 100.0));
            diagram.gauges.push_back(gauge);
        }
    }
    view_.show_diagram(diagram);
}

// The view must already have this entry selected, because the description and the baggage ask the
// view for it. The fuel goes only to the bar, from which recompute() takes it into the plan.
void LoadModel::change_configuration(int entry) {
    const BasicConfiguration& configuration = configuration_for(entry);
    plan_.dry_operating_weight = configuration.dry_operating_weight;
    plan_.dow_index = configuration.dow_index;
    view_.set_fuel_bar(configuration.fuel_bar_lb);
    const bool empty = entry == 0;
    if (empty) {
        for (SeatRecord& seat : plan_.seats) seat.weight = 0;
        for (HoldRecord& hold : plan_.holds) {
            hold.weight = 0;
            hold.fill_percent = 0.0f;
        }
        plan_.cargo_total = 0;
        // If the old baggage stayed, the next passenger load command would subtract it from a
        // cargo total of 0 and get negative freight.
        plan_.bag_weight = 0;
    }
    const ButtonState loads = empty ? ButtonState::disabled : ButtonState::enabled;
    for (Button button : {Button::Empty, Button::Random, Button::Full}) view_.set_button_state(button, loads);
    view_.set_holds_enabled(!empty);
    recompute();
}

}  // namespace cm
