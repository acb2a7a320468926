// PlaySoundA and sndPlaySoundA, which only record what would have played.
#include <cctype>
#include <string>
#include <vector>

#include "win32/host.h"
#include "win32/internal.h"

namespace {

std::vector<std::string> soundsPlayed;

// "Sounds\click.wav" -> "CLICK": the name without folder and extension.
std::string SoundName(const std::string& text) {
    // The dot is sought after the folder is cut, so a dot in a folder name cannot truncate the
    // result. A leading dot is kept: ".wav" gives ".WAV", not an empty name.
    std::string name = text;
    const size_t separator = name.find_last_of("\\/");
    if (separator != std::string::npos) name.erase(0, separator + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

void win32impl::ResetSound() { soundsPlayed.clear(); }

BOOL WINAPI PlaySoundA(LPCSTR sound, HMODULE, DWORD flags) {
    if (sound == nullptr || (flags & SND_PURGE) != 0) return TRUE;
    // SND_RESOURCE includes the SND_MEMORY bit, so its full mask is compared, and before the
    // SND_MEMORY test; otherwise resources would take the memory branch.
    if ((flags & SND_RESOURCE) == SND_RESOURCE) {
        // A resource given by number is recorded in decimal, so MAKEINTRESOURCE(101) becomes
        // "101".
        win32host::RecordSound(IS_INTRESOURCE(sound) ? std::to_string(reinterpret_cast<uintptr_t>(sound)) : SoundName(sound));
    } else if ((flags & SND_MEMORY) != 0) {
        const char* resource = win32impl::ResourceNameAt(sound);
        win32host::RecordSound(resource != nullptr ? SoundName(resource) : "MEMORY");
    } else {
        win32host::RecordSound(SoundName(sound));
    }
    return TRUE;
}

BOOL WINAPI sndPlaySoundA(LPCSTR sound, UINT flags) {
    // The mask drops SND_PURGE and the upper bit of SND_RESOURCE, so this entry reaches just the
    // memory and file-name branches.
    return PlaySoundA(sound, nullptr, flags & (SND_ASYNC | SND_NODEFAULT | SND_MEMORY | SND_LOOP | SND_NOSTOP));
}

namespace win32host {

void RecordSound(const std::string& name) { soundsPlayed.push_back(name); }
const std::vector<std::string>& SoundsPlayed() { return soundsPlayed; }
void ClearSounds() { soundsPlayed.clear(); }

}  // namespace win32host
