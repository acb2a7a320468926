// The navigation database: loaders, record storage, side indexes and look-ups.
//
// The lists keep the published structure (doubly linked, head on the last record,
// counts). Beside them each list keeps, built once after loading:
//   - its records in file order (position -> record), and
//   - an ident index: one 64-bit word per record, the ident folded to lower case
//     and cut at the compare length and at its first NUL in the high 40 bits, the
//     record's position in the low 24, sorted. Two idents compare equal under the
//     look-ups' rule exactly when their folded keys are equal, and within one key
//     the words stand in file order, so the first word of a key is the record a
//     walk from the first record would find first.
// The RunwayIndex is sorted by key after loading: its binary search needs it.
#include "fmc/route/navdb.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmc/route/ident_candidates.h"
#include "fmc/route/navdata_text.h"
#include "fmc/route/navdb_numbers.h"
#include "win32/win32.h"

NavDatabase navDatabase;

const char* const kNavaidTypeWords[kNavaidTypeCount] = {"DME ", "ILS ", "ILSD", "LOC ", "MLS ", "MLSD",
                                                        "NDB ", "TACN", "VOR ", "VORD", "VORT"};

namespace {

// The files, below the current directory.
constexpr const char* kAirportFile = "\\Corvane\\navdata\\wpNavAPT.txt";
constexpr const char* kNavaidFile = "\\Corvane\\navdata\\wpNavAID.txt";
constexpr const char* kFixFile = "\\Corvane\\navdata\\wpNavFIX.txt";

// Columns of the three files (first column, width).
constexpr int kAptName = 0, kAptNameWidth = 24;
constexpr int kAptIdent = 24;
constexpr int kAptRunway = 28;
constexpr int kAptLength = 31, kAptLengthWidth = 5;
constexpr int kAptHeading = 36, kAptHeadingWidth = 3;
constexpr int kAptLatitude = 39, kAptLatitudeWidth = 10;
constexpr int kAptLongitude = 49, kAptLongitudeWidth = 11;
constexpr int kAptIls = 60, kAptIlsWidth = 6;
constexpr int kAptIlsCourse = 66, kAptIlsCourseWidth = 3;
constexpr int kAptElevation = 69, kAptElevationWidth = 5;
constexpr int kAptLineWidth = 74;

constexpr int kAidName = 0, kAidNameWidth = 24;
constexpr int kAidIdent = 24;
constexpr int kAidType = 29;
constexpr int kAidLatitude = 33, kAidLatitudeWidth = 10;
constexpr int kAidLongitude = 43, kAidLongitudeWidth = 11;
constexpr int kAidFrequency = 54, kAidFrequencyWidth = 6;
constexpr int kAidFlag = 60;
constexpr int kAidLineWidth = 61;

constexpr int kFixName = 0, kFixNameWidth = 24;
constexpr int kFixIdent = 24;
constexpr int kFixLatitude = 29, kFixLatitudeWidth = 10;
constexpr int kFixLongitude = 39, kFixLongitudeWidth = 11;
constexpr int kFixLineWidth = 50;

// Record storage: chunks that never move, so records keep their addresses. The
// record limit is the one the ident index's position field sets; the chunk table
// is sized to reach it.
constexpr int32_t kFirstChunkRecords = 1024;
constexpr int32_t kLargestChunkRecords = 65536;
constexpr int kPositionBits = 24;
constexpr int32_t kMaxRecords = kMaxNavListRecords;
static_assert(kMaxRecords <= (1 << kPositionBits) - 1);
constexpr uint64_t kPositionMask = (uint64_t{1} << kPositionBits) - 1;

constexpr int ChunksForRecords(int32_t records) {
    int chunks = 0;
    int64_t held = 0;
    for (int64_t capacity = kFirstChunkRecords; held < records; ++chunks) {
        held += capacity;
        capacity = std::min<int64_t>(capacity * 2, kLargestChunkRecords);
    }
    return chunks;
}
constexpr int kMaxChunks = ChunksForRecords(kMaxRecords);

// The highest frequency of any navaid band (NDBs reach 1750 kHz; VHF aids and
// ILS frequencies are given in MHz); 0 is "no frequency".
constexpr double kMaxNavaidFrequency = 1800.0;

struct RecordChunk {
    unsigned char* base;
    int32_t firstPosition;
    int32_t capacity;
};

struct ListStorage {
    RecordChunk chunks[kMaxChunks];
    int32_t chunkCount;
    void** order;              // position -> record
    int32_t orderCapacity;
    int32_t count;
    uint64_t* index;           // folded ident << 24 | position, sorted
    int32_t indexCount;
    bool indexValid;
};

ListStorage airportStorage;
ListStorage navaidStorage;
ListStorage fixStorage;

unsigned char LowerAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

// The folded key of an ident: up to length characters, stopping at a NUL, the
// first character in the highest byte.
uint64_t FoldedKey(const char* text, int32_t length) {
    unsigned char bytes[kNavaidIdentLength] = {};
    for (int32_t i = 0; i < length && i < kNavaidIdentLength; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0) break;
        bytes[i] = LowerAscii(c);
    }
    const uint32_t high = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
                          static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
    return static_cast<uint64_t>(high) << 8 | bytes[4];
}

// ---- storage --------------------------------------------------------------------------

void FreeStorage(ListStorage* storage) {
    for (int i = 0; i < storage->chunkCount; ++i) std::free(storage->chunks[i].base);
    std::free(storage->order);
    std::free(storage->index);
    std::memset(storage, 0, sizeof(*storage));
}

// A zeroed record at the next position; NULL when storage is exhausted.
int32_t navListRecordLimit = kMaxRecords;

void* NewRecord(ListStorage* storage, size_t recordSize) {
    if (storage->count >= navListRecordLimit) return nullptr;
    if (storage->count >= storage->orderCapacity) {
        const int32_t capacity = storage->orderCapacity == 0 ? kFirstChunkRecords : storage->orderCapacity * 2;
        void** order = static_cast<void**>(std::realloc(storage->order, sizeof(void*) * static_cast<size_t>(capacity)));
        if (order == nullptr) return nullptr;
        storage->order = order;
        storage->orderCapacity = capacity;
    }
    RecordChunk* chunk = storage->chunkCount > 0 ? &storage->chunks[storage->chunkCount - 1] : nullptr;
    if (chunk == nullptr || storage->count >= chunk->firstPosition + chunk->capacity) {
        if (storage->chunkCount >= kMaxChunks) return nullptr;
        int32_t capacity = chunk == nullptr ? kFirstChunkRecords : std::min(chunk->capacity * 2, kLargestChunkRecords);
        auto* base = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(capacity), recordSize));
        if (base == nullptr) return nullptr;
        chunk = &storage->chunks[storage->chunkCount++];
        chunk->base = base;
        chunk->firstPosition = storage->count;
        chunk->capacity = capacity;
    }
    void* record = chunk->base + static_cast<size_t>(storage->count - chunk->firstPosition) * recordSize;
    storage->order[storage->count++] = record;
    storage->indexValid = false;
    return record;
}

// Drops the last record (zeroed for a later reuse) and any chunk left empty.
void DropLastRecord(ListStorage* storage, size_t recordSize) {
    if (storage->count == 0) return;
    --storage->count;
    std::memset(storage->order[storage->count], 0, recordSize);
    RecordChunk* chunk = &storage->chunks[storage->chunkCount - 1];
    if (storage->count == chunk->firstPosition) {
        std::free(chunk->base);
        --storage->chunkCount;
    }
    storage->indexValid = false;
}

// The record's place in file order, -1 for a record that is not in the list.
int32_t PositionOf(const ListStorage* storage, const void* record, size_t recordSize) {
    const auto* address = static_cast<const unsigned char*>(record);
    for (int i = 0; i < storage->chunkCount; ++i) {
        const RecordChunk& chunk = storage->chunks[i];
        if (address < chunk.base || address >= chunk.base + static_cast<size_t>(chunk.capacity) * recordSize) continue;
        const size_t offset = static_cast<size_t>(address - chunk.base);
        if (offset % recordSize != 0) return -1;
        const int32_t position = chunk.firstPosition + static_cast<int32_t>(offset / recordSize);
        return position < storage->count ? position : -1;
    }
    return -1;
}

template <class Record>
Record* AllocRecords(ListStorage* storage, Record* head, int32_t n) {
    const Record* tail = storage->count > 0 ? static_cast<Record*>(storage->order[storage->count - 1]) : nullptr;
    if (head != tail) return head;
    Record* last = head;
    for (int32_t i = 0; i < n; ++i) {
        auto* record = static_cast<Record*>(NewRecord(storage, sizeof(Record)));
        if (record == nullptr) break;
        record->prev = last;
        if (last != nullptr) last->next = record;
        last = record;
    }
    return last;
}

template <class Record>
Record* FreeRecords(ListStorage* storage, Record* head, int32_t n) {
    const Record* tail = storage->count > 0 ? static_cast<Record*>(storage->order[storage->count - 1]) : nullptr;
    if (head == nullptr || head != tail) return head == tail ? nullptr : head;
    for (int32_t i = 0; i < n && storage->count > 0; ++i) DropLastRecord(storage, sizeof(Record));
    if (storage->count == 0) return nullptr;
    auto* newTail = static_cast<Record*>(storage->order[storage->count - 1]);
    newTail->next = nullptr;
    return newTail;
}

// ---- ident index ----------------------------------------------------------------------

constexpr int kKeyBytes = 5;

// Byte b of an index word's key, b = 0 the last character. The word is the key
// above a 24-bit position: byte 0 is the top byte of the low half, bytes 1 to 4
// the high half (read in 32 bits, which the 32-bit build does cheaply).
uint32_t KeyByte(uint64_t word, int b) {
    if (b == 0) return static_cast<uint32_t>(word) >> 24;
    return (static_cast<uint32_t>(word >> 32) >> (8 * (b - 1))) & 0xffu;
}

uint64_t KeyOfWord(uint64_t word) { return word >> kPositionBits; }

// LSD radix sort of the index words on their key bytes only: stable, so the
// positions of one key stay in file order. One pass counts every byte; a byte
// that is the same in every word needs no pass, and an index already in order
// (a file sorted by ident) needs none at all.
void SortByKey(uint64_t* words, int32_t count) {
    if (count < 2) return;
    bool sorted = true;
    for (int32_t i = 1; i < count && sorted; ++i) sorted = KeyOfWord(words[i - 1]) <= KeyOfWord(words[i]);
    if (sorted) return;
    auto* scratch = static_cast<uint64_t*>(std::malloc(sizeof(uint64_t) * static_cast<size_t>(count)));
    auto* buckets = static_cast<int32_t*>(std::calloc(kKeyBytes * 256, sizeof(int32_t)));
    if (scratch == nullptr || buckets == nullptr) {
        std::free(scratch);
        std::free(buckets);
        std::stable_sort(words, words + count, [](uint64_t a, uint64_t b) { return KeyOfWord(a) < KeyOfWord(b); });
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        for (int b = 0; b < kKeyBytes; ++b) ++buckets[b * 256 + KeyByte(words[i], b)];
    }
    uint64_t* from = words;
    uint64_t* to = scratch;
    for (int b = 0; b < kKeyBytes; ++b) {
        int32_t* bucket = buckets + b * 256;
        if (bucket[KeyByte(from[0], b)] == count) continue;
        int32_t start = 0;
        for (int v = 0; v < 256; ++v) {
            const int32_t n = bucket[v];
            bucket[v] = start;
            start += n;
        }
        for (int32_t i = 0; i < count; ++i) to[bucket[KeyByte(from[i], b)]++] = from[i];
        std::swap(from, to);
    }
    if (from != words) std::memcpy(words, from, sizeof(uint64_t) * static_cast<size_t>(count));
    std::free(scratch);
    std::free(buckets);
}

template <class Record>
void BuildIdentIndex(ListStorage* storage, int32_t identLength) {
    std::free(storage->index);
    storage->index = nullptr;
    storage->indexCount = 0;
    storage->indexValid = true;
    if (storage->count == 0) return;
    storage->index = static_cast<uint64_t*>(std::malloc(sizeof(uint64_t) * static_cast<size_t>(storage->count)));
    if (storage->index == nullptr) {
        storage->indexValid = false;
        return;
    }
    for (int32_t i = 0; i < storage->count; ++i) {
        const auto* record = static_cast<const Record*>(storage->order[i]);
        storage->index[i] = FoldedKey(record->ident, identLength) << kPositionBits | static_cast<uint64_t>(i);
    }
    storage->indexCount = storage->count;
    SortByKey(storage->index, storage->indexCount);
}

void EnsureIndexes() {
    if (!airportStorage.indexValid) BuildIdentIndex<AirportRecord>(&airportStorage, kAirportIdentLength);
    if (!navaidStorage.indexValid) BuildIdentIndex<NavaidRecord>(&navaidStorage, kNavaidIdentLength);
    if (!fixStorage.indexValid) BuildIdentIndex<FixRecord>(&fixStorage, kNavaidIdentLength);
}

// The first index word of key at or after position; indexCount when none.
int32_t FirstOfKey(const ListStorage* storage, uint64_t key, int32_t position) {
    const uint64_t probe = key << kPositionBits | static_cast<uint64_t>(position);
    const uint64_t* found = std::lower_bound(storage->index, storage->index + storage->indexCount, probe);
    return static_cast<int32_t>(found - storage->index);
}

bool WordHasKey(const ListStorage* storage, int32_t i, uint64_t key) {
    return i < storage->indexCount && (storage->index[i] >> kPositionBits) == key;
}

void* RecordOfWord(const ListStorage* storage, int32_t i) {
    return storage->order[storage->index[i] & kPositionMask];
}

template <class Record>
Record* FindFirstFrom(ListStorage* storage, const char* key, int32_t identLength, int32_t position) {
    EnsureIndexes();
    if (key == nullptr || storage->indexCount == 0) return nullptr;
    const uint64_t folded = FoldedKey(key, identLength);
    const int32_t i = FirstOfKey(storage, folded, position);
    return WordHasKey(storage, i, folded) ? static_cast<Record*>(RecordOfWord(storage, i)) : nullptr;
}

// ---- loading --------------------------------------------------------------------------

// The line's columns 0..width-1: the line itself when it is long enough, else the
// line padded with blanks in scratch, so that missing fields read blank (texts)
// and 0 (numbers).
const char* ColumnsOf(const TextLine& line, int32_t width, char* scratch) {
    if (line.length >= width) return line.text;
    std::memset(scratch, ' ', static_cast<size_t>(width));
    std::memcpy(scratch, line.text, static_cast<size_t>(line.length));
    return scratch;
}

void CopyText(char* out, const char* columns, int32_t width) {
    std::memcpy(out, columns, static_cast<size_t>(width));
    out[width] = '\0';
}

bool FrequencyValid(double frequency) { return std::isfinite(frequency) && frequency >= 0.0 && frequency <= kMaxNavaidFrequency; }

// Each fills the record from the line's columns and answers whether it is one to
// keep: a position off the earth or a frequency in no band is a line in error.
bool FillAirport(AirportRecord* record, const char* c) {
    CopyText(record->name, c + kAptName, kAptNameWidth);
    CopyText(record->ident, c + kAptIdent, kAirportIdentLength);
    CopyText(record->runway, c + kAptRunway, kRunwayIdentLength);
    if (record->runway[2] == ' ') record->runway[2] = '\0';
    record->runwayLength = static_cast<int16_t>(ReadUnsignedField(c + kAptLength, kAptLengthWidth));
    record->runwayHeading = static_cast<int16_t>(ReadUnsignedField(c + kAptHeading, kAptHeadingWidth));
    record->latitude = ReadDecimalField(c + kAptLatitude, kAptLatitudeWidth);
    record->longitude = ReadDecimalField(c + kAptLongitude, kAptLongitudeWidth);
    const double ilsFrequency = ReadDecimalField(c + kAptIls, kAptIlsWidth);
    if (!FrequencyValid(ilsFrequency)) return false;
    record->ilsFrequency = static_cast<float>(ilsFrequency);
    record->ilsCourse = static_cast<int16_t>(ReadUnsignedField(c + kAptIlsCourse, kAptIlsCourseWidth));
    record->elevation = ReadSignedField(c + kAptElevation, kAptElevationWidth);
    return PositionOnEarth(record->latitude, record->longitude);
}

bool FillNavaid(NavaidRecord* record, const char* c) {
    CopyText(record->name, c + kAidName, kAidNameWidth);
    CopyText(record->ident, c + kAidIdent, kNavaidIdentLength);
    CopyText(record->type, c + kAidType, kNavaidTypeLength);
    record->latitude = ReadDecimalField(c + kAidLatitude, kAidLatitudeWidth);
    record->longitude = ReadDecimalField(c + kAidLongitude, kAidLongitudeWidth);
    const double frequency = ReadDecimalField(c + kAidFrequency, kAidFrequencyWidth);
    if (!FrequencyValid(frequency)) return false;
    record->frequency = static_cast<float>(frequency);
    record->flag = static_cast<uint8_t>(c[kAidFlag]);
    return PositionOnEarth(record->latitude, record->longitude);
}

bool FillFix(FixRecord* record, const char* c) {
    CopyText(record->name, c + kFixName, kFixNameWidth);
    CopyText(record->ident, c + kFixIdent, kNavaidIdentLength);
    record->latitude = ReadDecimalField(c + kFixLatitude, kFixLatitudeWidth);
    record->longitude = ReadDecimalField(c + kFixLongitude, kFixLongitudeWidth);
    return PositionOnEarth(record->latitude, record->longitude);
}

// Reads every line of the file into the list: one record a line, in file order,
// a line in error left out. The answer is the number of lines left out because
// the list was full (or memory ran out): the first records are kept.
template <class Record>
int32_t LoadList(const char* windowsPath, ListStorage* storage, Record** head, int32_t* count, int32_t bufferSize,
                 int32_t lineWidth, int32_t identLength, bool (*fill)(Record*, const char*)) {
    FreeStorage(storage);
    *head = nullptr;
    *count = 0;
    int32_t linesLeftOut = 0;
    TextFile file;
    if (OpenTextFile(windowsPath, &file)) {
        char scratch[kAirportLineBuffer];
        const char* cursor = file.text;
        const char* end = file.text + file.size;
        TextLine line;
        while (NextTextLine(&cursor, end, bufferSize, &line)) {
            if (linesLeftOut > 0) {
                ++linesLeftOut;
                continue;
            }
            Record* record = AllocRecords(storage, *head, 1);
            if (record == *head) {
                linesLeftOut = 1;
                continue;
            }
            if (!fill(record, ColumnsOf(line, lineWidth, scratch))) {
                *head = FreeRecords(storage, record, 1);
                continue;
            }
            *head = record;
            ++*count;
        }
        CloseTextFile(&file);
    }
    BuildIdentIndex<Record>(storage, identLength);
    return linesLeftOut;
}

int CompareRunwayKeys(const char* a, const char* b) { return std::memcmp(a, b, kRunwayKeyLength); }

// The key of a runway: up to 4 ident characters, then runway characters up to 7
// in all, NUL-padded to 8 bytes so that a byte compare is strncmp's.
void MakeRunwayKey(char* key, const char* ident, const char* runway) {
    std::memset(key, 0, 8);
    int n = 0;
    for (int i = 0; i < kAirportIdentLength && ident[i] != '\0'; ++i) key[n++] = ident[i];
    for (int i = 0; n < kRunwayKeyLength && runway[i] != '\0'; ++i) key[n++] = runway[i];
}

void BuildRunwayIndex() {
    std::free(navDatabase.runwayIndex);
    navDatabase.runwayIndex = nullptr;
    navDatabase.runwayIndexCount = 0;
    if (airportStorage.count == 0) return;
    auto* index = static_cast<RunwayIndexEntry*>(std::malloc(sizeof(RunwayIndexEntry) * static_cast<size_t>(airportStorage.count)));
    if (index == nullptr) return;
    for (int32_t i = 0; i < airportStorage.count; ++i) {
        auto* record = static_cast<AirportRecord*>(airportStorage.order[i]);
        MakeRunwayKey(index[i].key, record->ident, record->runway);
        index[i].record = record;
    }
    auto keyLess = [](const RunwayIndexEntry& a, const RunwayIndexEntry& b) { return CompareRunwayKeys(a.key, b.key) < 0; };
    if (!std::is_sorted(index, index + airportStorage.count, keyLess)) {
        std::stable_sort(index, index + airportStorage.count, keyLess);
    }
    navDatabase.runwayIndex = index;
    navDatabase.runwayIndexCount = airportStorage.count;
}

}  // namespace

// ---- interface ---------------------------------------------------------------------------

int32_t IdentEquals(const char* field, const char* key, int32_t length) {
    for (int32_t i = 0; i < length; ++i) {
        const unsigned char a = LowerAscii(static_cast<unsigned char>(field[i]));
        const unsigned char b = LowerAscii(static_cast<unsigned char>(key[i]));
        if (a != b) return 0;
        if (b == 0) return 1;
    }
    return 1;
}

bool PositionOnEarth(double latitude, double longitude) {
    return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90.0 &&
           std::fabs(longitude) <= 180.0;
}

int32_t NavaidTypeIndex(const char* typeWord) {
    for (int32_t t = 0; t < kNavaidTypeCount; ++t) {
        if (IdentEquals(typeWord, kNavaidTypeWords[t], kNavaidTypeLength)) return t;
    }
    return -1;
}

int32_t LoadAirportsFile(const char* windowsPath) {
    const int32_t linesLeftOut =
        LoadList<AirportRecord>(windowsPath, &airportStorage, &navDatabase.airports, &navDatabase.airportCount,
                                kAirportLineBuffer, kAptLineWidth, kAirportIdentLength, FillAirport);
    BuildRunwayIndex();
    return linesLeftOut;
}

int32_t LoadNavaidsFile(const char* windowsPath) {
    return LoadList<NavaidRecord>(windowsPath, &navaidStorage, &navDatabase.navaids, &navDatabase.navaidCount,
                                  kNavaidLineBuffer, kAidLineWidth, kNavaidIdentLength, FillNavaid);
}

int32_t LoadFixesFile(const char* windowsPath) {
    return LoadList<FixRecord>(windowsPath, &fixStorage, &navDatabase.fixes, &navDatabase.fixCount, kFixLineBuffer,
                               kFixLineWidth, kNavaidIdentLength, FillFix);
}

void SetNavListRecordLimit(int32_t records) {
    navListRecordLimit = records > 0 && records < kMaxRecords ? records : kMaxRecords;
}

void LoadAirports() {
    char path[MAX_PATH];
    LoadAirportsFile(BuildDataPath(path, sizeof(path), kAirportFile) ? path : nullptr);
}

void LoadNavaids() {
    char path[MAX_PATH];
    LoadNavaidsFile(BuildDataPath(path, sizeof(path), kNavaidFile) ? path : nullptr);
}

void LoadFixes() {
    char path[MAX_PATH];
    LoadFixesFile(BuildDataPath(path, sizeof(path), kFixFile) ? path : nullptr);
}

void FreeNavDatabase() {
    FreeStorage(&airportStorage);
    FreeStorage(&navaidStorage);
    FreeStorage(&fixStorage);
    std::free(navDatabase.runwayIndex);
    std::memset(&navDatabase, 0, sizeof(navDatabase));
}

AirportRecord* AllocAirportRecords(AirportRecord* head, int32_t n) { return AllocRecords(&airportStorage, head, n); }

NavaidRecord* AllocNavaidRecords(NavaidRecord* head, int32_t n) { return AllocRecords(&navaidStorage, head, n); }

FixRecord* AllocFixRecords(FixRecord* head, int32_t n) { return AllocRecords(&fixStorage, head, n); }

AirportRecord* FreeAirportRecords(AirportRecord* head, int32_t n) { return FreeRecords(&airportStorage, head, n); }

NavaidRecord* FreeNavaidRecords(NavaidRecord* head, int32_t n) { return FreeRecords(&navaidStorage, head, n); }

FixRecord* FreeFixRecords(FixRecord* head, int32_t n) { return FreeRecords(&fixStorage, head, n); }

AirportRecord* FirstAirportRecord() {
    return airportStorage.count > 0 ? static_cast<AirportRecord*>(airportStorage.order[0]) : nullptr;
}

NavaidRecord* FirstNavaidRecord() {
    return navaidStorage.count > 0 ? static_cast<NavaidRecord*>(navaidStorage.order[0]) : nullptr;
}

FixRecord* FirstFixRecord() { return fixStorage.count > 0 ? static_cast<FixRecord*>(fixStorage.order[0]) : nullptr; }

AirportRecord* FindAirport(const char* key) {
    return FindFirstFrom<AirportRecord>(&airportStorage, key, kAirportIdentLength, 0);
}

AirportRecord* FindAirportFrom(const char* key, AirportRecord* record) {
    if (record == nullptr) return nullptr;
    const int32_t position = PositionOf(&airportStorage, record, sizeof(AirportRecord));
    if (position < 0) return nullptr;
    return FindFirstFrom<AirportRecord>(&airportStorage, key, kAirportIdentLength, position);
}

NavaidRecord* FindNavaid(const char* key) {
    return FindFirstFrom<NavaidRecord>(&navaidStorage, key, kNavaidIdentLength, 0);
}

FixRecord* FindFix(const char* key) { return FindFirstFrom<FixRecord>(&fixStorage, key, kNavaidIdentLength, 0); }

NavaidRecord* FindNavaidOfType(const char* key, const char* typeWord, NavaidRecord* record, int32_t* count) {
    if (record == nullptr || key == nullptr || typeWord == nullptr) return nullptr;
    EnsureIndexes();
    const int32_t position = PositionOf(&navaidStorage, record, sizeof(NavaidRecord));
    if (position < 0) return nullptr;
    const uint64_t folded = FoldedKey(key, kNavaidIdentLength);
    for (int32_t i = FirstOfKey(&navaidStorage, folded, position); WordHasKey(&navaidStorage, i, folded); ++i) {
        auto* found = static_cast<NavaidRecord*>(RecordOfWord(&navaidStorage, i));
        if (IdentEquals(found->type, typeWord, kNavaidTypeLength)) {
            if (count != nullptr) --*count;
            return found;
        }
    }
    return nullptr;
}

FixRecord* FindFixFrom(const char* key, FixRecord* record, int32_t* count) {
    if (record == nullptr) return nullptr;
    const int32_t position = PositionOf(&fixStorage, record, sizeof(FixRecord));
    if (position < 0) return nullptr;
    FixRecord* found = FindFirstFrom<FixRecord>(&fixStorage, key, kNavaidIdentLength, position);
    if (found != nullptr && count != nullptr) --*count;
    return found;
}

void CountNavaidsOfIdent(const char* key, int16_t counts[kNavaidTypeCount]) {
    EnsureIndexes();
    if (key == nullptr || navaidStorage.indexCount == 0) return;
    const uint64_t folded = FoldedKey(key, kNavaidIdentLength);
    for (int32_t i = FirstOfKey(&navaidStorage, folded, 0); WordHasKey(&navaidStorage, i, folded); ++i) {
        const int32_t type = NavaidTypeIndex(static_cast<const NavaidRecord*>(RecordOfWord(&navaidStorage, i))->type);
        if (type >= 0) ++counts[type];
    }
}

int32_t CountFixesOfIdent(const char* key) {
    EnsureIndexes();
    if (key == nullptr || fixStorage.indexCount == 0) return 0;
    const uint64_t folded = FoldedKey(key, kNavaidIdentLength);
    const uint64_t* begin = fixStorage.index;
    const uint64_t* end = begin + fixStorage.indexCount;
    const uint64_t* first = std::lower_bound(begin, end, folded << kPositionBits);
    const uint64_t* last = std::upper_bound(first, end, folded << kPositionBits | kPositionMask);
    return static_cast<int32_t>(last - first);
}

void* FindSingleMatch(const IdentMatchRecord* match, double* latitude, double* longitude) {
    if (match == nullptr) return nullptr;
    bool anyNavaid = false;
    for (int32_t t = 0; t < kNavaidTypeCount; ++t) anyNavaid = anyNavaid || match->navaidCounts[t] > 0;
    double lat = 0.0;
    double lon = 0.0;
    void* record = nullptr;
    if (match->airportFound == 1) {
        if (AirportRecord* airport = FindAirport(match->ident)) {
            lat = airport->latitude;
            lon = airport->longitude;
            record = airport;
        }
    } else if (match->fixCount >= 1 && !anyNavaid) {
        // A match of fixes only is a fix, however many the ident has.
        if (FixRecord* fix = FindFix(match->ident)) {
            lat = fix->latitude;
            lon = fix->longitude;
            record = fix;
        }
    } else if (NavaidRecord* navaid = FindNavaid(match->ident)) {
        lat = navaid->latitude;
        lon = navaid->longitude;
        record = navaid;
    }
    if (record != nullptr) {
        if (latitude != nullptr) *latitude = lat;
        if (longitude != nullptr) *longitude = lon;
    }
    return record;
}

void FindRunwayRecord(RunwayRecord* out, const char* airportIdent, const char* runway) {
    if (out == nullptr) return;
    std::memset(out, 0, sizeof(*out));
    if (airportIdent == nullptr || runway == nullptr || navDatabase.runwayIndexCount == 0) return;
    char key[8];
    MakeRunwayKey(key, airportIdent, runway);
    const RunwayIndexEntry* begin = navDatabase.runwayIndex;
    const RunwayIndexEntry* end = begin + navDatabase.runwayIndexCount;
    const RunwayIndexEntry* found = std::lower_bound(
        begin, end, key, [](const RunwayIndexEntry& entry, const char* k) { return CompareRunwayKeys(entry.key, k) < 0; });
    if (found != end && CompareRunwayKeys(found->key, key) == 0) std::memcpy(out, found->record, sizeof(*out));
}
