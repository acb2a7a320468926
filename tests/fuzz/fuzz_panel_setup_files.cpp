// The hardware panel interface's outside files: the first byte picks the reader
// (variables.txt, analog.txt, a .MSW, .MJY, .FLP or .SNP set-up file); the rest is the
// file. Whatever it holds, every reference left in the records is in its list.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_harness.h"
#include "panelinterface/data_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t listLength = data[0] >> 3;
    switch (data[0] % 6) {
        case 0: {
            for (const TFS2002item& item : ParseVariables(body)) FUZZ_CHECK(item.name.size() <= body.size());
            break;
        }
        case 1: {
            for (const TFS2002item& item : ParseAnalog(body)) FUZZ_CHECK(item.name.size() <= body.size());
            break;
        }
        case 2: {
            static SwitchTable table;
            table = {};
            ReadSwitchTable(body, table, listLength);
            for (const auto& row : table.entries) {
                for (const SwitchEntry& entry : row) {
                    FUZZ_CHECK(entry.kind < kSwitchKindCount);
                    FUZZ_CHECK(entry.itemIndex >= -1 && entry.itemIndex < static_cast<int32_t>(listLength));
                }
            }
            break;
        }
        case 3: {
            JoystickRecord records[kJoystickChannels];
            ReadJoystickRecords(body, records, listLength);
            for (const JoystickRecord& record : records) {
                FUZZ_CHECK(record.axisItem >= -1 && record.axisItem < static_cast<int32_t>(listLength));
                FUZZ_CHECK(record.sensitivity <= kSensitivityMax);
            }
            break;
        }
        case 5: {
            // Snapshots: any bytes give finite positions and names within their field.
            for (size_t at = 0; at + sizeof(SnapshotRecord) <= body.size(); at += sizeof(SnapshotRecord)) {
                SnapshotRecord record;
                std::memcpy(&record, body.data() + at, sizeof(record));
                FUZZ_CHECK(std::isfinite(ExtendedToDouble(record.latitude)));
                FUZZ_CHECK(std::isfinite(ExtendedToDouble(record.longitude)));
                FUZZ_CHECK(SnapshotName(record).size() <= 255);
            }
            break;
        }
        default: {
            FlapDetentTable table;
            ReadFlapTable(body, table);
            break;
        }
    }
    return 0;
}
