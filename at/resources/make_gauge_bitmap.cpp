// make_gauge_bitmap FILE: writes the AT gauge's picture (bitmap resource 4096):
// a small dark-grey panel plate, 32 x 8 pixels, 24-bit BMP.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "tools/bmp_file.h"
#include "tools/whole_file.h"

namespace {

constexpr int kWidth = 32;
constexpr int kHeight = 8;
constexpr uint8_t kPlateGrey = 0x30;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_gauge_bitmap FILE\n");
        return 2;
    }
    const std::vector<uint32_t> pixels(kWidth * kHeight, kPlateGrey * 0x010101u);
    const std::vector<uint8_t> b = bmpfile::Bmp24(kWidth, kHeight, pixels.data());
    if (!wholefile::Write(argv[1], b.data(), b.size())) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
