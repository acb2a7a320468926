// rc_strings SOURCE FOLDER: compiles one language's string table source into the
// module's resource folder, as the resource compiler puts a STRINGTABLE into the
// DLL: FOLDER/6/<block>/<language>, one file per block of 16 texts. The
// language's earlier blocks go first, so a text removed from the source is gone.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "rc/string_table_source.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: rc_strings SOURCE RESOURCE_FOLDER\n";
        return 2;
    }
    const std::string sourcePath = argv[1];
    const std::filesystem::path stringFolder = std::filesystem::path(argv[2]) / "6";
    std::ifstream source(sourcePath, std::ios::binary);
    if (!source) {
        std::cerr << sourcePath << ": cannot be read\n";
        return 1;
    }
    std::stringstream text;
    text << source.rdbuf();
    const rc::StringTableSource table = rc::ParseStringTable(text.str());
    for (const std::string& problem : table.problems) std::cerr << sourcePath << ": " << problem << "\n";
    if (!table.problems.empty()) return 1;

    const std::string language = std::to_string(table.language);
    std::error_code error;
    if (std::filesystem::is_directory(stringFolder, error)) {
        for (const auto& block : std::filesystem::directory_iterator(stringFolder)) {
            std::filesystem::remove(block.path() / language, error);
        }
    }
    for (const rc::StringBlock& block : rc::BuildStringBlocks(table)) {
        const std::filesystem::path folder = stringFolder / std::to_string(block.number);
        std::filesystem::create_directories(folder, error);
        std::ofstream out(folder / language, std::ios::binary | std::ios::trunc);
        out << block.bytes;
        if (!out.flush()) {
            std::cerr << (folder / language).string() << ": cannot be written\n";
            return 1;
        }
    }
    return 0;
}
