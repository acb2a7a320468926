// The configuration manager's one record of seats, holds, weights, fuel, balance
// results, option codes and window flags, with the model's fixed numbers. Weights
// are pounds; only the balance works in kilograms.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace cm {

struct SeatRecord {
    int16_t type = 0;  // 0 to 3 are the zones A to D; other types sit outside the zones
    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;
    int16_t weight = 0;  // lb; 0 is an empty seat
};

struct HoldRecord {
    std::string position_text;
    int32_t capacity = 0;
    int32_t weight = 0;
    float fill_percent = 0.0f;
    int32_t reset_weight = 0;
};

// The five holds always exist; those Seating.cfg does not name have capacity,
// weight and fill 0.
inline constexpr int kHoldCount = 5;

enum DiagramView : int16_t { kPassengerView = 0, kCargoView = 1 };

struct LoadPlan {
    int32_t dry_operating_weight = 0;
    double dow_index = 0.0;
    int32_t max_gross_weight = 0;
    int16_t passenger_weight = 0;
    std::string background;
    int16_t number_seats = 0;  // highest seat index; -1 for no seats
    std::vector<SeatRecord> seats;
    std::vector<int16_t> seat_resets;
    int16_t number_cargo = 0;  // highest hold index read from Seating.cfg
    std::array<HoldRecord, kHoldCount> holds;
    int32_t cargo_total = 0;
    int32_t bag_weight = 0;
    float proposed_fuel = 0.0f;
    float max_fuel = 0.0f;
    double percent_mac = 0.0;
    double takeoff_trim = 0.0;
    std::string aircraft_description;
    int16_t aircraft_count = 0;
    int16_t diagram_view = kPassengerView;
    int16_t visual_model = 0;
    int16_t vc_resolution = 0;
    int32_t screen_dpi = 96;
    float display_scale = 1.0f;
    bool main_loaded = false;
    bool message_loaded = false;
};

// ---- The model's numbers ---------------------------------------------------------

inline constexpr float kPoundsPerKilogram = 2.2046f;
inline constexpr int kFuelBarMinLb = 10000;
inline constexpr int kFuelBarMaxLb = 160000;
inline constexpr int kFuelStepLb = 5000;
inline constexpr int kFuelBarStartLb = 70000;          // the bar when the window loads
inline constexpr float kMaxFuelCapLb = 161000.0f;      // not the bar's 160000
inline constexpr int32_t kZfwWarningLb = 288000;
inline constexpr int32_t kTotalHoldCapacityLb = 71693;
inline constexpr int32_t kHoldCapacitiesLb[kHoldCount] = {22804, 15946, 15430, 11942, 5571};
inline constexpr double kHoldShares[kHoldCount] = {0.318, 0.222, 0.215, 0.167, 0.078};
inline constexpr int kPassengerMassKg = 76;            // per occupied seat, whatever PassengerWeight says
inline constexpr double kZoneCoefficients[4] = {-0.00474, -0.00261, 0.00063, 0.00325};
inline constexpr double kHoldCoefficients[kHoldCount] = {-0.00447, -0.0026, 0.00182, 0.00343, 0.00459};
inline constexpr double kReferenceIndex = 55.0;
inline constexpr double kIndexConstant = 136078.0;
inline constexpr double kReferenceArm = 972.6;
inline constexpr double kMacLeadingEdge = 913.2;
inline constexpr double kMacLength = 237.5;

// The three basic configurations of lst_Configuration.
struct BasicConfiguration {
    const char* text;
    int32_t dry_operating_weight;
    double dow_index;
    int fuel_bar_lb;
    int32_t baggage_per_passenger_lb;
    const char* description_phrase;
    const char* empty_weight_text;   // Aircraft.cfg empty_weight
    const char* empty_weight_cg_text;  // Aircraft.cfg empty_weight_CG_position
};
inline constexpr int kConfigurationCount = 3;
inline constexpr int kNoConfiguration = -1;
extern const BasicConfiguration kConfigurations[kConfigurationCount];
// Entry 2's figures serve any entry above 1; entry 2's phrase also serves none.
const BasicConfiguration& configuration_for(int entry);

// The entries of lst_Model and the visual-model code of each.
inline constexpr int kModelEntryCount = 3;
inline constexpr int kModelEntryVc = 0;
inline constexpr int kModelEntryVcWingViews = 1;
inline constexpr int kModelEntryNoVc = 2;
extern const char* const kModelEntryTexts[kModelEntryCount];

// Trim: the blanks at both ends removed.
std::string trim_blanks(const std::string& text);

float lbs_to_kgs(float lb);
float kgs_to_lbs(float kg);

}  // namespace cm
