// The FMC state file: the module's whole state between sessions (mode 0, its own
// file) and beside each saved flight (mode 1). A raw dump of the records in a fixed
// order behind a tag word that carries the format version.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr char kFmcStateFilePath[] = ".\\Corvane\\VI52-300\\BQ52WFMC.dat";
// Appended to the saved flight's path to name its state file.
inline constexpr char kSavedFlightStateSuffix[] = "FMC";

inline constexpr uint32_t kFmcStateFileTag = 0xEE200029u;
// The oldest format the reader converts; tags are compared unsigned, and a tag
// above the current one is a format this module does not know.
inline constexpr uint32_t kOldestFmcStateFileTag = 0xEE200021u;

// The file's size with six empty routes, and what each leg adds (current format).
inline constexpr size_t kFmcStateFileEmptyBytes = 9038;
inline constexpr size_t kFmcStateFileLegBytes = 448;

// The steps of the frame's table. Mode 1 clears the cockpit's save or load request.
void SaveFmcState(int32_t mode);
void LoadFmcState(int32_t mode);

// Writes the state to a temporary file beside path and renames it over path, so a
// failed write leaves the last good file. 1 when written.
int32_t WriteFmcStateFile(const char* path);
// Reads the state from a file's bytes. A file that is short, of an unknown tag or
// with a leg count above the route limit changes nothing and answers 0 (the caller
// then clears the FMC data); so does one holding a number outside its field's
// range, after it was taken; 1 when loaded.
int32_t ReadFmcStateBytes(const uint8_t* bytes, size_t size);
