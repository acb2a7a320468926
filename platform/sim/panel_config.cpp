/*
 * Reads the text of a panel configuration into its windows and their gauge lines. The text is
 * taken line by line: comments are stripped, a section header chooses the current window, and the
 * key=value lines after it fill that window until the next header. Sections that are not numbered
 * windows or virtual cockpits are passed over. A line that cannot be used is noted with its number
 * among the problems and the reading goes on, so the caller gets a configuration in any case and
 * must look at the problems itself.
 */
#include "sim/panel_config.h"

#include <strings.h>

#include <cctype>
#include <charconv>

#include "sim/sim_state.h"

namespace sim {

namespace {

// The result is a view into the caller's text, so it lives no longer than that text. The casts are
// needed because isspace is undefined for negative characters.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The length is tested first, because a view has no terminating zero to stop the comparison.
    return text.size() >= prefix.size() && strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

bool DigitsOnly(std::string_view text) {
    // No digits at all is not a number, so a plain [Window] is not a numbered section.
    if (text.empty()) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// "Window00", "VCockpit01" and the like: a prefix followed by digits.
bool IsNumberedSection(std::string_view name, std::string_view prefix) {
    // The prefix test must stay on the left: it guarantees that the text is long enough for the
    // substr.
    return StartsWithNoCase(name, prefix) && DigitsOnly(name.substr(prefix.size()));
}

std::optional<int32_t> ParseInt(std::string_view text) {
    text = Trim(text);
    // from_chars accepts a minus sign but not a plus, so a plus is removed here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so 12px is refused like an empty text or a number too large
    // for 32 bits.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string_view StripComment(std::string_view line) {
    const size_t slashes = line.find("//");
    if (slashes != std::string_view::npos) line = line.substr(0, slashes);
    const std::string_view trimmed = Trim(line);
    // A semicolon starts a comment only as the first character of a line, while two slashes cut
    // the line wherever they stand. In "a=b ; c // d" the value keeps "b ; c".
    if (!trimmed.empty() && trimmed.front() == ';') return {};
    return trimmed;
}

// "module!gauge, x, y[, w[, h[, parameter]]]"; the parameter is the rest of the
// line after the fifth comma, commas included. A width without a height takes
// the height from the gauge, as the simulator does.
bool ParseGaugeValue(std::string_view value, PanelGaugeLine* gauge, std::string* reason) {
    std::vector<std::string_view> fields;
    std::string_view rest = value;
    // Stops after five commas, so "m!g, 10, 20, 300, 200, a,b" gives five fields here and leaves
    // "a,b" whole as the sixth.
    while (fields.size() < 5) {
        const size_t comma = rest.find(',');
        if (comma == std::string_view::npos) break;
        fields.push_back(Trim(rest.substr(0, comma)));
        rest = rest.substr(comma + 1);
    }
    fields.push_back(Trim(rest));

    const std::string_view name = fields[0];
    const size_t bang = name.find('!');
    // Both sides of the mark must have something: "!g" and "m!" are refused.
    if (bang == std::string_view::npos || bang == 0 || bang + 1 == name.size()) {
        *reason = "expected module!gauge";
        return false;
    }
    // Written before the numbers are checked, so after a failure the gauge is half filled and the
    // caller must drop it.
    gauge->module = std::string(Trim(name.substr(0, bang)));
    gauge->gauge = std::string(Trim(name.substr(bang + 1)));
    if (fields.size() < 3) {
        *reason = "expected a position x, y";
        return false;
    }
    const char* const kFieldNames[] = {"", "x", "y", "width", "height"};
    // A size that is not given stays 0. An empty field between commas is different: it is refused
    // as a bad number.
    int32_t numbers[5] = {0, 0, 0, 0, 0};
    // Ends before the sixth field, which is free text and need not be a number.
    for (size_t i = 1; i < fields.size() && i < 5; ++i) {
        const std::optional<int32_t> number = ParseInt(fields[i]);
        if (!number) {
            *reason = std::string("bad ") + kFieldNames[i] + " '" + std::string(fields[i]) + "'";
            return false;
        }
        numbers[i] = *number;
    }
    gauge->x = numbers[1];
    gauge->y = numbers[2];
    gauge->width = numbers[3];
    gauge->height = numbers[4];
    if (gauge->width < 0 || gauge->height < 0) {
        *reason = "negative size";
        return false;
    }
    gauge->parameter = fields.size() == 6 ? std::string(fields[5]) : std::string();
    return true;
}

}  // namespace

PanelConfig ParsePanelConfig(std::string_view text) {
    PanelConfig config;
    // Points at the last element of config.windows. Adding a window can move the vector's
    // elements, so the pointer is set anew after each addition.
    PanelWindowConfig* window = nullptr;
    int lineNumber = 0;
    auto problem = [&](const std::string& reason, std::string_view line) {
        config.problems.push_back("line " + std::to_string(lineNumber) + ": " + reason + ": " + std::string(line));
    };

    while (!text.empty()) {
        ++lineNumber;
        const size_t newline = text.find('\n');
        const std::string_view raw = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        // Trimming also removes the carriage return that a file with Windows line ends leaves
        // before the newline.
        const std::string_view line = StripComment(raw);
        if (line.empty()) continue;

        if (line.front() == '[') {
            // Cleared before the header is examined, so the lines after a broken or foreign header
            // are skipped instead of landing in the previous window.
            window = nullptr;
            if (line.back() != ']') {
                problem("unclosed section name", line);
                continue;
            }
            const std::string_view name = Trim(line.substr(1, line.size() - 2));
            const bool isWindow = IsNumberedSection(name, "window");
            const bool isVirtualCockpit = IsNumberedSection(name, "vcockpit");
            if (isWindow || isVirtualCockpit) {
                // True when nothing but zeros follows the word window: Window00 counts, Window01
                // and VCockpit00 do not.
                const bool mainWindow = isWindow && name.substr(6).find_first_not_of('0') == std::string_view::npos;
                config.windows.push_back({std::string(name), isVirtualCockpit, std::nullopt, mainWindow, {}});
                window = &config.windows.back();
            }
            continue;
        }
        if (window == nullptr) continue;   // the other sections are not the gauges' business

        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            problem("expected key=value", line);
            continue;
        }
        // Lowered, so the key names below match however the file spells them.
        const std::string key = LowerCase(Trim(line.substr(0, equals)));
        const std::string_view value = Trim(line.substr(equals + 1));

        if (IsNumberedSection(key, "gauge")) {
            PanelGaugeLine gauge{lineNumber, key, {}, {}, 0, 0, 0, 0, {}};
            std::string reason;
            // A bad gauge line is reported and left out, while the window keeps its other gauges.
            if (ParseGaugeValue(value, &gauge, &reason)) window->gauges.push_back(std::move(gauge));
            else problem(reason, line);
        } else if (key == "ident") {
            // A value that is not a number leaves the ident as it was and is not listed as a
            // problem.
            if (const std::optional<int32_t> ident = ParseInt(value)) window->ident = static_cast<uint32_t>(*ident);
        } else if (key == "visible") {
            const std::optional<int32_t> visible = ParseInt(value);
            // Any number other than zero means visible; a bad value keeps the setting the window
            // had.
            if (visible) window->visible = *visible != 0;
            else problem("bad visible value", line);
        }
    }
    return config;
}

}  // namespace sim
