// The simulator-era C runtime's generator and text-mode files, whose behaviour the
// system depends on. Each gauge module links its own copy (hidden visibility), so
// each module has its own generator, as each DLL had its own runtime.
#pragma once

#include <cstdio>

extern "C" {

// rand(): seed 1, x = x * 214013 + 2531011, result (x >> 16) & 0x7fff, so the
// first values are 41, 18467, 6334, 26500, 19169.
int crt_rand(void);
void crt_srand(unsigned seed);

// Test hooks. crt_rand_script makes crt_rand answer values[0..count-1] in order and
// then the last value for ever (the values are copied; count 0 or NULL ends the
// script and the generator goes on where it was; crt_srand leaves a script in
// place). crt_rand_count is the number of crt_rand calls since crt_rand_reset,
// which also ends any script and seeds 1 again.
void crt_rand_script(const int* values, int count);
unsigned crt_rand_count(void);
void crt_rand_reset(void);

// fopen on a Windows path (resolved as win32host::ResolvePath does). Without 'b'
// in the mode the file is in text mode, as the Windows runtime has it: reading
// turns CR LF into LF and stops at a Ctrl-Z, writing turns LF into CR LF. In text
// mode ftell and fseek count the translated characters, which keeps the only
// uses the runtime promises for text streams (offset 0 from any origin, and back
// to a position ftell gave). Close with fclose.
FILE* crt_fopen(const char* windowsPath, const char* mode);

}  // extern "C"
