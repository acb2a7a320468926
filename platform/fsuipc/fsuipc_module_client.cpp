/*
 * Builds a request list in the caller's own buffer and hands it over with one window message.
 * Reads and writes append records at link.used, and nothing reaches FSUIPC until
 * FsuipcModuleProcess closes the list and sends it. SendMessageA returns after the list was
 * handled, so the answers then lie in the same buffer and are copied to the destinations noted at
 * queue time. All state sits in the one global link, so the buffer must live until the close and
 * the read destinations until the list is processed.
 */
#include "fsuipc/fsuipc_module.h"

#include <cstdint>
#include <cstring>

#include "fsuipc/fsuipc_ipc.h"

namespace {

// At most one read per 16 bytes of a list; the buffers the modules pass are 1024 bytes.
constexpr int kMaxReads = 256;

struct QueuedRead {
    void* destination;
    DWORD size;
    DWORD answerAt;
};

struct ModuleLink {
    bool open;
    HWND window;
    UINT message;
    BYTE* buffer;
    DWORD bufferSize;
    DWORD used;
    QueuedRead reads[kMaxReads];
    int readCount;
};
ModuleLink link{};

void PutField(DWORD at, uint32_t value) { std::memcpy(link.buffer + at, &value, sizeof(value)); }

// The sum is taken in 64 bits so that a huge size cannot wrap. The closing 0 is counted for every
// request: an empty list in 1024 bytes takes a write of up to 1024 - 12 - 4 = 1008 bytes.
bool Room(DWORD header, DWORD size) {
    const uint64_t needed = uint64_t{link.used} + header + size + fsuipc::kIpcEndBytes;
    return needed <= link.bufferSize;
}

BOOL Refuse(DWORD* result, DWORD code) {
    if (result != nullptr) *result = code;
    return FALSE;
}

}  // namespace

BOOL FsuipcModuleOpen(DWORD, DWORD* result, BYTE* buffer, DWORD bufferSize) {
    if (link.open) return Refuse(result, FSUIPC_MODULE_ALREADY_OPEN);
    const HWND window = FindWindowExA(nullptr, nullptr, kFsuipcModuleWindowClass, nullptr);
    // A null buffer, or one too small for the closing 0, gets the same code as a missing window.
    if (window == nullptr || buffer == nullptr || bufferSize < fsuipc::kIpcEndBytes) {
        return Refuse(result, FSUIPC_MODULE_NO_FSUIPC);
    }
    link = ModuleLink{};
    link.open = true;
    link.window = window;
    link.message = RegisterWindowMessageA(kFsuipcModuleMessage);
    link.buffer = buffer;
    link.bufferSize = bufferSize;
    if (result != nullptr) *result = FSUIPC_MODULE_OK;
    return TRUE;
}

BOOL FsuipcModuleRead(DWORD offset, DWORD size, void* destination, DWORD* result) {
    if (!link.open) return Refuse(result, FSUIPC_MODULE_NOT_OPEN);
    if (!Room(fsuipc::kIpcReadHeaderBytes, size) || link.readCount == kMaxReads) return Refuse(result, FSUIPC_MODULE_NO_ROOM);
    PutField(link.used, fsuipc::kIpcRecordRead);
    PutField(link.used + 4, offset);
    PutField(link.used + 8, size);
    PutField(link.used + 12, static_cast<uint32_t>(link.readCount + 1));   // the module's own record of the read
    // For a first read of 4 bytes the answer starts at 16 and the next record at 20.
    link.reads[link.readCount++] = {destination, size, link.used + fsuipc::kIpcReadHeaderBytes};
    std::memset(link.buffer + link.used + fsuipc::kIpcReadHeaderBytes, 0, size);
    link.used += fsuipc::kIpcReadHeaderBytes + size;
    if (result != nullptr) *result = FSUIPC_MODULE_OK;
    return TRUE;
}

BOOL FsuipcModuleWrite(DWORD offset, DWORD size, void* source, DWORD* result) {
    if (!link.open) return Refuse(result, FSUIPC_MODULE_NOT_OPEN);
    if (!Room(fsuipc::kIpcWriteHeaderBytes, size)) return Refuse(result, FSUIPC_MODULE_NO_ROOM);
    PutField(link.used, fsuipc::kIpcRecordWrite);
    PutField(link.used + 4, offset);
    PutField(link.used + 8, size);
    std::memcpy(link.buffer + link.used + fsuipc::kIpcWriteHeaderBytes, source, size);
    link.used += fsuipc::kIpcWriteHeaderBytes + size;
    if (result != nullptr) *result = FSUIPC_MODULE_OK;
    return TRUE;
}

BOOL FsuipcModuleProcess(DWORD* result) {
    if (!link.open) return Refuse(result, FSUIPC_MODULE_NOT_OPEN);
    // Room kept these 4 bytes free with every request, so the closing 0 needs no check here.
    PutField(link.used, fsuipc::kIpcRecordEnd);
    const LRESULT served = SendMessageA(link.window, link.message, link.used + fsuipc::kIpcEndBytes,
                                        reinterpret_cast<LPARAM>(link.buffer));
    if (served == 1) {
        for (int i = 0; i < link.readCount; ++i) {
            const QueuedRead& read = link.reads[i];
            if (read.destination != nullptr) std::memcpy(read.destination, link.buffer + read.answerAt, read.size);
        }
    }
    // The queue is emptied after a failure too, so the caller must queue the requests again; the
    // destinations then still hold their old values.
    link.used = 0;
    link.readCount = 0;
    if (served != 1) return Refuse(result, FSUIPC_MODULE_SEND_FAILED);
    if (result != nullptr) *result = FSUIPC_MODULE_OK;
    return TRUE;
}

void FsuipcModuleClose() { link = ModuleLink{}; }
