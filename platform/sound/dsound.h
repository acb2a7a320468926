// DirectSound as the system calls it: a device object per sound, static secondary
// buffers filled through Lock and Unlock, and the play controls. Our own
// declarations, written from what the AFDS sound player uses; the interfaces keep
// the COM shape (methods through a table, Release frees) so the calls read as
// they do against the real library.
#pragma once

#include <cstdint>

#include "win32/win32.h"

#define DSOUND_EXPORT __attribute__((visibility("default")))

extern "C" {

typedef int32_t HRESULT;

struct GUID {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
};
static_assert(sizeof(GUID) == 16);
typedef const GUID* LPCGUID;

// The wave format as it stands in a "fmt " chunk (18 bytes, packed as the
// multimedia headers pack it). A 16-byte PCM chunk has no cbSize.
#pragma pack(push, 1)
struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);
typedef WAVEFORMATEX* LPWAVEFORMATEX;
typedef const WAVEFORMATEX* LPCWAVEFORMATEX;
#define WAVE_FORMAT_PCM 1

#define DSBCAPS_PRIMARYBUFFER 0x00000001u
#define DSBCAPS_STATIC 0x00000002u
#define DSBCAPS_LOCHARDWARE 0x00000004u
#define DSBCAPS_LOCSOFTWARE 0x00000008u
#define DSBCAPS_CTRLFREQUENCY 0x00000020u
#define DSBCAPS_CTRLPAN 0x00000040u
#define DSBCAPS_CTRLVOLUME 0x00000080u

struct DSBUFFERDESC {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    LPWAVEFORMATEX lpwfxFormat;
    GUID guid3DAlgorithm;
};
static_assert(sizeof(DSBUFFERDESC) == 36, "the size the system passes in dwSize");
typedef DSBUFFERDESC* LPDSBUFFERDESC;
typedef const DSBUFFERDESC* LPCDSBUFFERDESC;

#define DSSCL_NORMAL 1
#define DSSCL_PRIORITY 2
#define DSBPLAY_LOOPING 0x00000001u
#define DSBSTATUS_PLAYING 0x00000001u
#define DSBSTATUS_LOOPING 0x00000004u
#define DSBLOCK_ENTIREBUFFER 0x00000002u

// Volumes in hundredths of a decibel, 0 full and -10000 silence; frequencies in Hz.
#define DSBVOLUME_MAX 0
#define DSBVOLUME_MIN (-10000)
#define DSBFREQUENCY_ORIGINAL 0
#define DSBFREQUENCY_MIN 100
#define DSBFREQUENCY_MAX 200000

#define DS_OK 0
#define DSERR_GENERIC ((HRESULT)0x80004005)
#define DSERR_INVALIDPARAM ((HRESULT)0x80070057)
#define DSERR_OUTOFMEMORY ((HRESULT)0x8007000E)
#define DSERR_NODRIVER ((HRESULT)0x88780078)
#define DSERR_INVALIDCALL ((HRESULT)0x88780032)
#define DSERR_BUFFERLOST ((HRESULT)0x88780096)

#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

struct IDirectSoundBuffer {
    virtual ULONG Release() = 0;
    virtual HRESULT GetStatus(LPDWORD status) = 0;
    // A static buffer's lock may come back in two parts (the second from offset 0
    // when the locked range wraps); the caller fills both and unlocks both.
    virtual HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* part1, LPDWORD part1Bytes, LPVOID* part2,
                         LPDWORD part2Bytes, DWORD flags) = 0;
    virtual HRESULT Unlock(LPVOID part1, DWORD part1Bytes, LPVOID part2, DWORD part2Bytes) = 0;
    virtual HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) = 0;
    virtual HRESULT Stop() = 0;
    virtual HRESULT SetCurrentPosition(DWORD position) = 0;
    virtual HRESULT SetVolume(LONG volume) = 0;
    virtual HRESULT SetFrequency(DWORD frequency) = 0;

protected:
    ~IDirectSoundBuffer() = default;
};
typedef IDirectSoundBuffer* LPDIRECTSOUNDBUFFER;

struct IDirectSound {
    // Releasing the device releases every buffer it created.
    virtual ULONG Release() = 0;
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD level) = 0;
    virtual HRESULT CreateSoundBuffer(LPCDSBUFFERDESC description, LPDIRECTSOUNDBUFFER* buffer, void* outer) = 0;

protected:
    ~IDirectSound() = default;
};
typedef IDirectSound* LPDIRECTSOUND;

// device NULL = the default driver.
DSOUND_EXPORT HRESULT WINAPI DirectSoundCreate(LPCGUID device, LPDIRECTSOUND* directSound, void* outer);

}  // extern "C"
