// The CDU screen as a test compares it: one line a row, each non-empty cell left
// to right as c<column>/<size>/<alignment>"text" (entry boxes as [#], [~], [}]).
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "gaugekit/records/fmc_hub_records.h"

inline std::vector<std::string> CduPicture(const CduScreenBuffer& buffer) {
    std::vector<std::string> rows;
    for (int row = 0; row < kCduScreenRows; ++row) {
        std::string line = (row < 10 ? "0" : "") + std::to_string(row);
        for (int column = 0; column < kCduScreenColumns; ++column) {
            const CduScreenCell& cell = buffer.cells[column + kCduScreenColumns * row];
            const unsigned char first = static_cast<unsigned char>(cell.text[0]);
            if (first == 0) continue;
            line += " c" + std::to_string(column) + "/" + std::to_string(cell.sizeCode) + "/" +
                    std::to_string(cell.alignment);
            if (first == 127) line += "[#]";
            else if (first == '~') line += "[~]";
            else if (first == '}') line += "[}]";
            else line += "\"" + std::string(cell.text, strnlen(cell.text, 39)) + "\"";
        }
        rows.push_back(line);
    }
    return rows;
}
