// What every fuzz target shares: one scratch folder per process, below the
// temporary folder, made on first use, made the Win32 layer's current directory
// and removed when the process ends; files written into it from the input; and
// the check that stops a run as the sanitizers do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// The folder (a POSIX path). Also the Win32 layer's current directory again, as a
// target that resets the layer needs it after each reset.
const std::string& ScratchFolder();
void EnterScratchFolder();

// Writes the bytes to relative (below the folder, its folders made); the POSIX
// path of the file, empty when it could not be written.
std::string WriteScratchFile(std::string_view relative, const uint8_t* data, size_t size);
// Removes a file below the folder, so that a reader sees it missing.
void RemoveScratchFile(std::string_view relative);

// The input as text, for readers that take a string.
inline std::string_view Text(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz

// A property of the reader's result that must hold whatever the input.
#define FUZZ_CHECK(condition) \
    do {                      \
        if (!(condition)) __builtin_trap(); \
    } while (false)
