// Writes the BQ52FMC module's bitmap resources into the folder given: the CDU
// screen, the CDU face with its overlays and the two carrier gauges' images.
// Plain generated art (8-bit packed DIBs, as the module's resources are stored):
// what the panel needs of them is their sizes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/whole_file.h"

namespace {

struct Bitmap {
    int id;
    int width;
    int height;
    uint8_t background;   // palette index
    uint8_t frame;
};

// Palette: 0 black, 1 face grey, 2 key grey, 3 legend white, 4 amber, 5 green bar.
constexpr uint8_t kPalette[][3] = {
    {0, 0, 0}, {58, 60, 64}, {96, 98, 104}, {235, 235, 235}, {255, 176, 0}, {40, 200, 40},
};
constexpr int kPaletteEntries = sizeof(kPalette) / sizeof(kPalette[0]);

constexpr Bitmap kBitmaps[] = {
    {4096, 250, 200, 0, 0},    // CDU screen
    {8192, 318, 481, 1, 2},    // CDU face
    {8448, 278, 32, 5, 5},     // EXEC light bar
    {8704, 318, 481, 0, 3},    // key legends
    {8960, 10, 36, 4, 4},      // DSPY
    {9216, 10, 36, 4, 4},      // FAIL
    {9472, 10, 36, 4, 4},      // MSG
    {9728, 10, 36, 4, 4},      // OFST
    {12288, 8, 8, 0, 0},       // FMS carrier
    {16384, 8, 8, 0, 0},       // XNAV carrier
};

void Put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

bool WriteBitmap(const std::string& folder, const Bitmap& bitmap) {
    const int rowBytes = (bitmap.width + 3) / 4 * 4;
    std::vector<uint8_t> out;
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(bitmap.width));
    Put32(out, static_cast<uint32_t>(bitmap.height));
    Put16(out, 1);
    Put16(out, 8);
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>(rowBytes * bitmap.height));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, kPaletteEntries);
    Put32(out, 0);
    for (const auto& colour : kPalette) {
        out.push_back(colour[2]);
        out.push_back(colour[1]);
        out.push_back(colour[0]);
        out.push_back(0);
    }
    for (int y = bitmap.height - 1; y >= 0; --y) {
        for (int x = 0; x < rowBytes; ++x) {
            const bool edge = x == 0 || y == 0 || x == bitmap.width - 1 || y == bitmap.height - 1;
            out.push_back(x < bitmap.width ? (edge ? bitmap.frame : bitmap.background) : 0);
        }
    }
    const std::string path = folder + "/" + std::to_string(bitmap.id) + ".bmp";
    return wholefile::Write(path, out.data(), out.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: fmc_make_bitmaps FOLDER\n");
        return 2;
    }
    for (const Bitmap& bitmap : kBitmaps) {
        if (!WriteBitmap(argv[1], bitmap)) {
            fprintf(stderr, "fmc_make_bitmaps: cannot write %d.bmp in %s\n", bitmap.id, argv[1]);
            return 1;
        }
    }
    return 0;
}
