// The load and balance model: weights, maximum fuel, %MAC and take-off trim, the
// load commands, cargo distribution, the weight summary, the aircraft description
// and the load diagram. It works on the LoadPlan and shows through a ConfigView.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "configmanager/core/config_view.h"
#include "configmanager/core/load_plan.h"

namespace cm {

// Uniform numbers in [0, 1). The program's is seeded from the clock; tests script it.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual float next() = 0;
};
std::unique_ptr<RandomSource> make_clock_random();

// ---- Number formats of the texts ---------------------------------------------------

// Whole pounds, halves away from zero, no separators.
std::string weight_text(double lb);
// "192000 lbs (87091 kgs)"
std::string weight_label(double lb);
// At least two digits, no decimals: 23.79 -> "24", 5.2 -> "05".
std::string mac_text(double percentMac);
// One decimal, at least one integer digit: 3.518 -> "3.5".
std::string trim_text(double trim);

// ---- The balance ---------------------------------------------------------------------

struct BalanceResult {
    double percent_mac = 0.0;
    double takeoff_trim = 0.0;
};
// Zone passenger counts, hold masses, fuel and zero fuel mass in kg.
BalanceResult compute_mac(const int16_t zoneCounts[4], const float holdKg[kHoldCount], float fuelKg,
                          float zeroFuelKg, double dowIndex);
double fuel_index(float fuelKg);
double compute_trim(double percentMac, double takeoffMassKg);

// ---- The model --------------------------------------------------------------------------

class LoadModel {
public:
    LoadModel(LoadPlan& plan, ConfigView& view, RandomSource& random) : plan_(plan), view_(view), random_(random) {}

    void update_weights(int withoutRedraw);
    void update_fuel_label();
    void distribute_cargo(int32_t totalLb);
    void load_random();
    void load_full();
    void load_empty();
    void step_fuel(int direction);
    // Gauge 0 to 4; only while the left or the right mouse button is held.
    void drag_hold(int hold, bool buttonHeld, float y);
    void draw_load_diagram();
    // The configuration change of lst_Configuration.
    void change_configuration(int entry);

    // The Aircraft.cfg description of the plan as it stands.
    std::string aircraft_description(int32_t zeroFuelLb) const;
    // Zero fuel weight: DOW, cargo and every seat of any type.
    int32_t zero_fuel_weight() const;

    // The bar's fuel into the plan, then the weights with the diagram redrawn and
    // the fuel label: what every load command and configuration change ends with.
    void recompute();

private:
    int32_t baggage_per_passenger() const;
    void set_fill(HoldRecord& hold);

    LoadPlan& plan_;
    ConfigView& view_;
    RandomSource& random_;
};

// weight / capacity x 100; a hold without capacity is 0 % full.
float fill_percent(int32_t weight, int32_t capacity);

}  // namespace cm
