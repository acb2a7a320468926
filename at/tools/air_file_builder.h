// Writing .air flight-model files: records of a 4-byte id (the record number's
// decimal digits as hexadecimal digits: record 1204 is stored 0x1204), a 4-byte
// length and the data, little-endian. The aircraft's file tool writes the
// aircraft's file with it; the tests and the fuzz corpus build their files with it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace airfile {

// Record 1204 -> 0x1204.
inline uint32_t StoredRecordId(int32_t record) {
    uint32_t stored = 0;
    for (int shift = 0; record > 0; shift += 4, record /= 10) stored |= static_cast<uint32_t>(record % 10) << shift;
    return stored;
}

// The data of one record, field by field.
class RecordData {
public:
    RecordData& F64(double value) { return Put(&value, sizeof(value)); }
    RecordData& I32(int32_t value) { return Put(&value, sizeof(value)); }
    RecordData& I16(int16_t value) { return Put(&value, sizeof(value)); }
    RecordData& U16(uint16_t value) { return Put(&value, sizeof(value)); }
    RecordData& Zeros(size_t count) {
        bytes_.insert(bytes_.end(), count, 0);
        return *this;
    }
    // Count, then (x, y) pairs.
    RecordData& PointTable(const std::vector<std::pair<double, double>>& points) {
        I32(static_cast<int32_t>(points.size()));
        for (const auto& [x, y] : points) F64(x).F64(y);
        return *this;
    }
    // Rows, columns, then the cells row by row.
    RecordData& Grid(const std::vector<std::vector<double>>& rows) {
        I32(static_cast<int32_t>(rows.size()));
        I32(rows.empty() ? 0 : static_cast<int32_t>(rows[0].size()));
        for (const auto& row : rows) {
            for (double cell : row) F64(cell);
        }
        return *this;
    }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    RecordData& Put(const void* value, size_t size) {
        const auto* p = static_cast<const uint8_t*>(value);
        bytes_.insert(bytes_.end(), p, p + size);
        return *this;
    }
    std::vector<uint8_t> bytes_;
};

class FileBuilder {
public:
    // A record whose length field says what the data holds.
    FileBuilder& Record(int32_t record, const RecordData& data) {
        return Raw(StoredRecordId(record), static_cast<uint32_t>(data.bytes().size()), data.bytes());
    }
    // A record with any stored id and length field (for damaged files).
    FileBuilder& Raw(uint32_t storedId, uint32_t lengthField, const std::vector<uint8_t>& data) {
        Put(storedId);
        Put(lengthField);
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        return *this;
    }
    // Bytes as they stand (a cut-off tail).
    FileBuilder& Tail(const std::vector<uint8_t>& bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    void Put(uint32_t value) {
        uint8_t b[4];
        std::memcpy(b, &value, 4);
        bytes_.insert(bytes_.end(), b, b + 4);
    }
    std::vector<uint8_t> bytes_;
};

}  // namespace airfile
