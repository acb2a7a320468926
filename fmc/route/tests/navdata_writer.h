// A fixed-column writer for navigation data fixtures: each line is built from its
// fields at the columns of the file formats, so a fixture shows its case field by
// field. And a temporary simulator folder that the tests make the current
// directory, with Corvane\navdata below it.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "win32/host.h"

namespace navtest {

// Puts text at column `column` of line, padding with blanks; a text longer than
// width is cut.
inline void PutField(std::string& line, size_t column, size_t width, const std::string& text) {
    if (line.size() < column + width) line.resize(column + width, ' ');
    line.replace(column, width, text.substr(0, width) + std::string(width - std::min(width, text.size()), ' '));
}

// Right-aligned, as the files write numbers.
inline std::string Right(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

inline std::string Fixed(double value, int decimals, size_t width) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.*f", decimals, value);
    return Right(text, width);
}

struct RunwayLine {
    std::string name = "TEST AIRPORT";
    std::string ident = "KTST";
    std::string runway = "16L";
    int lengthFt = 10000;
    int headingDeg = 160;
    double latitude = 47.0;
    double longitude = -122.0;
    double ilsMhz = 0.0;
    int ilsCourseDeg = 0;
    int elevationFt = 400;
};

inline std::string AptLine(const RunwayLine& r) {
    std::string line;
    PutField(line, 0, 24, r.name);
    PutField(line, 24, 4, r.ident);
    PutField(line, 28, 3, r.runway);
    PutField(line, 31, 5, Right(std::to_string(r.lengthFt), 5));
    PutField(line, 36, 3, Right(std::to_string(r.headingDeg), 3));
    PutField(line, 39, 10, Fixed(r.latitude, 6, 10));
    PutField(line, 49, 11, Fixed(r.longitude, 6, 11));
    PutField(line, 60, 6, Fixed(r.ilsMhz, 2, 6));
    PutField(line, 66, 3, Right(std::to_string(r.ilsCourseDeg), 3));
    PutField(line, 69, 5, Right(std::to_string(r.elevationFt), 5));
    return line;
}

struct NavaidLine {
    std::string name = "TEST VOR";
    std::string ident = "TST";
    std::string type = "VORD";
    double latitude = 47.0;
    double longitude = -122.0;
    double frequency = 116.80;
    char flag = 'H';
};

inline std::string AidLine(const NavaidLine& n) {
    std::string line;
    PutField(line, 0, 24, n.name);
    PutField(line, 24, 5, n.ident);
    PutField(line, 29, 4, n.type);
    PutField(line, 33, 10, Fixed(n.latitude, 6, 10));
    PutField(line, 43, 11, Fixed(n.longitude, 6, 11));
    PutField(line, 54, 6, Fixed(n.frequency, 2, 6));
    PutField(line, 60, 1, std::string(1, n.flag));
    return line;
}

struct FixLine {
    std::string name = "TESTX";
    std::string ident = "TESTX";
    double latitude = 47.0;
    double longitude = -122.0;
};

inline std::string FixLineText(const FixLine& f) {
    std::string line;
    PutField(line, 0, 24, f.name);
    PutField(line, 24, 5, f.ident);
    PutField(line, 29, 10, Fixed(f.latitude, 6, 10));
    PutField(line, 39, 11, Fixed(f.longitude, 6, 11));
    return line;
}

enum class LineEnd { CrLf, Lf };

// The lines joined with line ends; without a final line end when `finalEnd` is false.
inline std::string JoinLines(const std::vector<std::string>& lines, LineEnd end = LineEnd::CrLf, bool finalEnd = true) {
    const std::string separator = end == LineEnd::CrLf ? "\r\n" : "\n";
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size() || finalEnd) text += separator;
    }
    return text;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    FILE* file = std::fopen(path.string().c_str(), "wb");
    if (file == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

// A fresh simulator folder made the current directory of the Win32 layer; the
// navdata files go to Corvane/navdata below it. Removed again at the end.
class SimFolder {
public:
    SimFolder() {
        char pattern[] = "/tmp/fmcroute_XXXXXX";
        root_ = mkdtemp(pattern);
        win32host::SetCurrentDirectory(root_.string());
    }
    ~SimFolder() {
        win32host::SetCurrentDirectory("");
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    SimFolder(const SimFolder&) = delete;
    SimFolder& operator=(const SimFolder&) = delete;

    std::filesystem::path Navdata(const std::string& file) const { return root_ / "Corvane" / "navdata" / file; }
    void WriteNavdata(const std::string& file, const std::string& text) const { WriteFile(Navdata(file), text); }
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace navtest
