/*
 * Passes announcements to the hub's sound hook, dropping them when it is null, and keeps tick
 * counts as signed stamps with -1 reserved.
 */
#include "systems/crew_phrases.h"

#include "afds/module/afds_services.h"
#include "win32/win32.h"

namespace {

int32_t NotIdle(uint32_t ms) {
    const auto stamp = static_cast<int32_t>(ms);
    return stamp == kIdleStampMs ? stamp - 1 : stamp;
}

}  // namespace

void Announce(int32_t phrase, int32_t mode) { AnnounceAtVolume(phrase, 1.0, mode); }

void AnnounceAtVolume(int32_t phrase, double volumeFactor, int32_t mode) {
    if (hubNumberedSound != nullptr) hubNumberedSound(phrase, volumeFactor, mode);
}

int32_t StampNowMs() { return NotIdle(GetTickCount()); }

int32_t StampBeforeNowMs(uint32_t offsetMs) { return NotIdle(GetTickCount() - offsetMs); }

// Unsigned subtraction wraps modulo 2^32: stamp 0xFFFFFFF0 read at 0x10 gives 32 ms.
uint32_t MsSince(int32_t stampMs) { return GetTickCount() - static_cast<uint32_t>(stampMs); }
