// The aircraft folder and the few file operations the manager needs beyond the
// INI routines. Paths are Windows paths relative to the folder ("Panel\panel.cfg");
// the Win32 layer resolves them without regard to case. Every rewrite goes
// through a temporary file beside the old one and a rename, so an interrupted or
// failed save leaves the user's file whole.
#pragma once

#include <cstddef>
#include <utility>
#include <optional>
#include <string>

namespace cm {

class AircraftFolder {
public:
    // A POSIX folder path; the program's own folder unless a test names another.
    explicit AircraftFolder(std::string root) : root_(std::move(root)) {}

    const std::string& root() const { return root_; }
    // The Windows path the INI routines take: root, '\', the relative path.
    std::string path(const std::string& relative) const;
    // Where that lands on this machine.
    std::string local_path(const std::string& relative) const;

    bool exists(const std::string& relative) const;
    bool parent_exists(const std::string& relative) const;
    // The whole file, or nothing when it cannot be read or exceeds the limit.
    std::optional<std::string> read(const std::string& relative, size_t limitBytes) const;
    // Writes the bytes to a temporary file in the same folder and renames it over
    // the old one; on failure the old file is untouched and error says why.
    bool write_atomically(const std::string& relative, const std::string& bytes, std::string* error) const;

private:
    std::string root_;
};

}  // namespace cm
