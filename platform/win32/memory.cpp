// GlobalAlloc and the clipboard that takes such blocks over.
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "win32/host.h"
#include "win32/internal.h"

namespace {

// Every block handed out, so that a foreign or twice-freed handle is refused
// instead of corrupting the heap.
std::map<void*, size_t> blocks;
bool clipboardOpen = false;
// The clipboard owns this block until it is replaced, emptied or freed; nullptr means there is no
// text.
HGLOBAL clipboardText = nullptr;

bool IsBlock(HGLOBAL memory) { return memory != nullptr && blocks.count(memory) != 0; }

void DropClipboardText() {
    if (clipboardText != nullptr) {
        HGLOBAL text = clipboardText;
        clipboardText = nullptr;
        GlobalFree(text);
    }
}

}  // namespace

// Only the clipboard's block is freed; other blocks stay valid and remain with their callers.
void win32impl::ResetMemory() {
    DropClipboardText();
    clipboardOpen = false;
}

HGLOBAL WINAPI GlobalAlloc(UINT flags, size_t bytes) {
    // One byte at least, so that an empty block is still a distinct handle.
    const size_t allocated = bytes != 0 ? bytes : 1;
    // The handle is the address itself, so GlobalLock can return it unchanged. Of the flags, only
    // GMEM_ZEROINIT has an effect.
    void* memory = (flags & GMEM_ZEROINIT) != 0 ? std::calloc(1, allocated) : std::malloc(allocated);
    if (memory == nullptr) {
        win32impl::SetError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // Records the size asked for, not the size allocated: an empty block takes one byte, yet
    // GlobalSize answers 0.
    blocks[memory] = bytes;
    return memory;
}

// Returns nullptr on success and the handle itself on failure.
HGLOBAL WINAPI GlobalFree(HGLOBAL memory) {
    if (memory == nullptr) return nullptr;
    if (!IsBlock(memory)) {
        win32impl::SetError(ERROR_INVALID_HANDLE);
        return memory;
    }
    // Freeing the clipboard's own block empties the clipboard, which would otherwise point at
    // freed memory.
    if (memory == clipboardText) clipboardText = nullptr;
    blocks.erase(memory);
    std::free(memory);
    return nullptr;
}

LPVOID WINAPI GlobalLock(HGLOBAL memory) {
    if (!IsBlock(memory)) {
        win32impl::SetError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return memory;
}

// Fixed memory has no lock count: FALSE with NO_ERROR, as Windows answers.
BOOL WINAPI GlobalUnlock(HGLOBAL memory) {
    win32impl::SetError(IsBlock(memory) ? NO_ERROR : ERROR_INVALID_HANDLE);
    return FALSE;
}

size_t WINAPI GlobalSize(HGLOBAL memory) {
    auto it = blocks.find(memory);
    return it == blocks.end() ? 0 : it->second;
}

BOOL WINAPI OpenClipboard(HWND) {
    // No owner is recorded, so a second open is refused even for the same window.
    if (clipboardOpen) {
        win32impl::SetError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    clipboardOpen = true;
    return TRUE;
}

BOOL WINAPI CloseClipboard(void) {
    if (!clipboardOpen) {
        win32impl::SetError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    clipboardOpen = false;
    return TRUE;
}

BOOL WINAPI EmptyClipboard(void) {
    if (!clipboardOpen) {
        win32impl::SetError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    DropClipboardText();
    return TRUE;
}

HANDLE WINAPI GetClipboardData(UINT format) {
    if (!clipboardOpen) {
        win32impl::SetError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    // The block still belongs to the clipboard, so the caller must not free it.
    return format == CF_TEXT ? clipboardText : nullptr;
}

HANDLE WINAPI SetClipboardData(UINT format, HANDLE memory) {
    if (!clipboardOpen) {
        win32impl::SetError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    if (format != CF_TEXT || !IsBlock(memory)) {
        win32impl::SetError(format != CF_TEXT ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Setting the block that is already there must not free it. After success the clipboard owns
    // the block, and a failed call leaves it with the caller.
    if (memory != clipboardText) DropClipboardText();
    clipboardText = memory;
    return memory;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format) { return format == CF_TEXT && clipboardText != nullptr; }

namespace win32host {

std::string ClipboardText() {
    if (clipboardText == nullptr) return "";
    const char* text = static_cast<const char*>(clipboardText);
    // Bounded by the block: the text's owner may have left out the terminator.
    return std::string(text, strnlen(text, GlobalSize(clipboardText)));
}

// Needs no open clipboard. The new block is filled before the old text is dropped, so a failed
// allocation keeps the old text.
void SetClipboardText(const std::string& text) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (memory == nullptr) return;
    std::memcpy(memory, text.c_str(), text.size() + 1);
    DropClipboardText();
    clipboardText = memory;
}

}  // namespace win32host
