// Reading the navdata text files as the runtime's text mode reads them, with the
// line reader of the FMC's loaders (a read buffer per file).
#pragma once

#include <cstddef>
#include <cstdint>

// A text file's characters up to the Ctrl-Z that ends a text file. Its CR LF
// pairs are taken as line ends by NextTextLine, which is what text mode makes of
// them. The file is mapped read-only where it can be (else read into memory):
// the runtime's text stream hands out one character at a time, which costs more
// than all the rest of loading the world's navigation data.
struct TextFile {
    const char* text;
    size_t size;
    void* fileHandle;
    void* mappingHandle;
    const void* view;
    char* heapCopy;
};

// false when the file cannot be opened; an empty file is an empty text.
bool OpenTextFile(const char* windowsPath, TextFile* file);
void CloseTextFile(TextFile* file);

// Where a file path is built: "<current directory><relative>" into path; false
// when it does not fit.
bool BuildDataPath(char* path, size_t size, const char* relative);

// One line as a read with a buffer of bufferSize characters takes it: the
// characters up to the line end (LF, or CR LF), at most bufferSize - 1 of them.
struct TextLine {
    const char* text;
    int32_t length;
};

// The next line from *cursor (moved behind it); false at the end of the text.
// The characters of an over-long line past the buffer are skipped with its line
// end (they are no line of their own), and a last line without a line end is a
// line like every other.
bool NextTextLine(const char** cursor, const char* end, int32_t bufferSize, TextLine* line);
