/*
 * Packs reads and writes into request lists, passes them to the simulator through a shared view
 * and a socket message, and copies the answers back. SetUp has to create the view and
 * FindSimulator has to connect before an exchange can succeed; until then Exchange returns false.
 * Requests go through Add, which may send a full list early, and FsuipcProcess or SendOwnList
 * sends the rest. Write data is copied when it is added, but a read's destination must stay valid
 * until its list has been exchanged.
 */
#include "panelinterface/fsuipc_client.h"

#include <cstdio>

#include <unistd.h>

// The order matters because blocks overlap: 0x0C48 with 40 bytes runs to 0x0C6F and takes in the
// later 0x0C5E. The sizes add up to 1215, the value of kFsuipcBlockBytes, which is not computed
// from this table, so a changed row needs that constant changed too.
const FsuipcBlock FsuipcBlockTable[kFsuipcBlockCount] = {
    {0x02A0, 2},  {0x02B4, 12}, {0x02C8, 4},  {0x0330, 8},  {0x034C, 16}, {0x036E, 1},   {0x037C, 2},
    {0x04E0, 86}, {0x0560, 24}, {0x0570, 8},  {0x057A, 2},  {0x057E, 2},  {0x0582, 2},   {0x05DC, 2},
    {0x07BC, 84}, {0x0810, 4},  {0x0870, 2},  {0x088C, 608}, {0x0B18, 8}, {0x0B4C, 2},   {0x0B7C, 4},
    {0x0B94, 4},  {0x0BAC, 2},  {0x0BAE, 2},  {0x0BB0, 2},  {0x0BB2, 2},  {0x0BB6, 2},   {0x0BBA, 2},
    {0x0BC0, 2},  {0x0BE0, 4},  {0x0BDC, 4},  {0x0BEC, 4},  {0x0BF0, 4},  {0x0BF4, 4},   {0x0C29, 10},
    {0x0C33, 10}, {0x0C48, 40}, {0x0C59, 1},  {0x0C5B, 1},  {0x0C5E, 2},  {0x0C6A, 2},   {0x0D0C, 2},
    {0x0EC6, 2},  {0x11BE, 2},  {0x11C6, 2},  {0x2EE0, 24}, {0x3000, 96}, {0x3160, 24},  {0x3300, 8},
    {0x3F02, 2},  {0x5280, 2},  {0x5400, 64},
};

namespace {

void AppendField(std::vector<uint8_t>& bytes, uint32_t value) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof(value));
}

}  // namespace

bool RequestList::Fits(uint32_t header, uint32_t size) const {
    // The sum is taken in 64 bits because a huge size would wrap in 32: 0xFFFFFFFF + 16 would come
    // out as 15 and seem to fit.
    const uint64_t needed = uint64_t{Bytes()} + header + size + fsuipc::kIpcEndBytes;
    return needed <= fsuipc::kIpcViewBytes;
}

void RequestList::AddRead(uint16_t offset, uint32_t size, void* destination) {
    AppendField(bytes_, fsuipc::kIpcRecordRead);
    AppendField(bytes_, offset);
    AppendField(bytes_, size);
    // The destination on the wire is the read's number in the client's table.
    AppendField(bytes_, static_cast<uint32_t>(reads_.size() + 1));
    // Taken after the header and before the room for the answer, so Bytes() is where the answer
    // will lie. A first read of 2 bytes has its answer at 16 and ends at 18; the next one's answer
    // is at 34.
    reads_.push_back({destination, size, Bytes()});
    bytes_.insert(bytes_.end(), size, 0);
}

void RequestList::AddWrite(uint16_t offset, uint32_t size, const void* source) {
    AppendField(bytes_, fsuipc::kIpcRecordWrite);
    AppendField(bytes_, offset);
    AppendField(bytes_, size);
    const uint8_t* p = static_cast<const uint8_t*>(source);
    // The value is copied here, which is why the callers below can pass the address of a parameter
    // or local.
    bytes_.insert(bytes_.end(), p, p + size);
}

void CopyFsuipcResults(const uint8_t* view, uint32_t viewBytes, const RequestList& list) {
    for (const RequestList::Read& read : list.Reads()) {
        if (read.destination == nullptr || read.size == 0) continue;
        // The first test keeps the subtraction from going below zero, and subtracting avoids a sum
        // that could wrap. With a view of 100 bytes, 8 bytes at 96 are skipped because only 4
        // remain.
        if (read.answerAt > viewBytes || read.size > viewBytes - read.answerAt) continue;
        std::memcpy(read.destination, view + read.answerAt, read.size);
    }
}

FsuipcLink::~FsuipcLink() {
    if (socket_ >= 0) close(socket_);
}

bool FsuipcLink::SetUp(uint32_t processId) {
    messageId_ = fsuipc::RegisterIpcMessage();
    viewName_ = fsuipc::IpcViewName(processId);
    // GlobalAddAtom gives a number of the string range; this one is the client's own.
    atom_ = 0xC000u + (processId & 0x3FFFu);
    if (socketPath_.empty()) socketPath_ = fsuipc::SimulatorSocketPath();
    return view_.Create(viewName_, fsuipc::kIpcViewBytes);
}

bool FsuipcLink::FindSimulator() {
    if (socket_ < 0) socket_ = fsuipc::ConnectSimulator(socketPath_);
    return socket_ >= 0;
}

void FsuipcLink::Add(RequestList& list, bool read, uint16_t offset, uint32_t size, void* data) {
    const uint32_t header = read ? fsuipc::kIpcReadHeaderBytes : fsuipc::kIpcWriteHeaderBytes;
    if (RequestList{}.Fits(header, size) == false) return;   // could never be sent
    // A list that would overrun the view is sent as it stands and a new one begun.
    if (!list.Fits(header, size)) {
        // Answers of this part reach their destinations now, before the caller has finished adding
        // requests.
        Exchange(list);
        list.Clear();
    }
    if (read) {
        list.AddRead(offset, size, data);
    } else {
        list.AddWrite(offset, size, data);
    }
}

void FsuipcLink::FsuipcRead(uint16_t offset, uint32_t size, void* destination) {
    Add(pass_, true, offset, size, destination);
}

void FsuipcLink::FsuipcWrite(uint16_t offset, uint32_t size, const void* source) {
    // Add takes one pointer type for both directions; on the write path it only reads through it.
    Add(pass_, false, offset, size, const_cast<void*>(source));
}

void FsuipcLink::FsuipcWriteByte(uint16_t offset, uint8_t value) {
    if (SimulatorKnown()) FsuipcWrite(offset, 1, &value);
}

void FsuipcLink::FsuipcWriteWord(uint16_t offset, int32_t value) {
    // Keeps the low 16 bits, so -500 is sent as 0xFE0C.
    const uint16_t word = static_cast<uint16_t>(value);
    if (SimulatorKnown()) FsuipcWrite(offset, 2, &word);
}

void FsuipcLink::FsuipcWriteDword(uint16_t offset, int32_t value) {
    if (SimulatorKnown()) FsuipcWrite(offset, 4, &value);
}

bool FsuipcLink::FsuipcProcess() {
    const bool ok = Exchange(pass_);
    // Cleared after a failure as well, so a failed list is not sent again.
    pass_.Clear();
    return ok;
}

bool FsuipcLink::SendOwnList(RequestList& list) {
    const bool ok = Exchange(list);
    list.Clear();
    return ok;
}

// The list goes into the view with its closing 0, the message to the simulator;
// on success the answers are copied to their destinations.
bool FsuipcLink::Exchange(RequestList& list) {
    ++exchanges_;
    // Cleared first so that each early return leaves the link marked as down.
    linkOk_ = false;
    uint8_t* view = view_.Data();
    if (view == nullptr || socket_ < 0) return false;
    // An empty vector may give a null pointer, which memcpy must not get even for 0 bytes.
    if (!list.Empty()) std::memcpy(view, list.Data().data(), list.Bytes());
    std::memset(view + list.Bytes(), 0, fsuipc::kIpcEndBytes);
    fsuipc::PeerRequest request{};
    request.kind = fsuipc::kFrameSendMessage;
    request.messageId = messageId_;
    request.atom = atom_;
    request.wParam = atom_;
    request.lParam = 0;
    std::snprintf(request.atomName, sizeof(request.atomName), "%s", viewName_.c_str());
    fsuipc::PeerReplyHeader reply{};
    if (!fsuipc::ExchangeFrame(socket_, request, timeoutMs_, &reply, nullptr, 0, nullptr)) {
        // The simulator's old handle stays in use; the exchanges fail from here on.
        return false;
    }
    linkOk_ = reply.result != 0;
    // A reply of 0 leaves the destinations with their earlier values.
    if (linkOk_) CopyFsuipcResults(view, view_.Bytes(), list);
    return linkOk_;
}

void FsuipcLink::ReadFsuipcBlocks(FsuipcShadow& shadow) {
    RequestList list;
    // Later blocks are read after earlier ones, so the later wins where they overlap.
    for (const FsuipcBlock& block : FsuipcBlockTable) Add(list, true, block.offset, block.size, shadow.bytes + block.offset);
    SendOwnList(list);
}

void FsuipcLink::ShowSimulatorMessage(const std::string& text) {
    if (!SimulatorKnown()) return;
    RequestList list;
    // Leaves room for the closing zero: a text of 200 characters is cut to 127 and sent as 128
    // bytes.
    const std::string shown = text.substr(0, kFsuipcMessageTextBytes - 1);
    Add(list, false, offsets::kMessageText, static_cast<uint32_t>(shown.size() + 1), const_cast<char*>(shown.c_str()));
    const uint16_t seconds = kSimulatorMessageSeconds;
    Add(list, false, offsets::kMessageSeconds, sizeof(seconds), const_cast<uint16_t*>(&seconds));
    SendOwnList(list);
}
