// make_gauge_bitmap FILE: writes the AT gauge's picture (bitmap resource 4096):
// a small dark-grey panel plate, 32 x 8 pixels, 24-bit BMP.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "tools/whole_file.h"

namespace {

constexpr int kWidth = 32;
constexpr int kHeight = 8;
constexpr uint8_t kPlateGrey = 0x30;

void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_gauge_bitmap FILE\n");
        return 2;
    }
    const uint32_t rowBytes = (kWidth * 3 + 3) / 4 * 4;
    const uint32_t pixelBytes = rowBytes * kHeight;
    std::vector<uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    Put32(b, 14 + 40 + pixelBytes);
    Put32(b, 0);
    Put32(b, 14 + 40);
    Put32(b, 40);
    Put32(b, kWidth);
    Put32(b, kHeight);
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);
    Put32(b, pixelBytes);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
    b.insert(b.end(), pixelBytes, kPlateGrey);
    if (!wholefile::Write(argv[1], b.data(), b.size())) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
