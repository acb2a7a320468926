// Region files, regions from pictures, the cursor file and the skin's pictures.
#include "configmanager/core/window_shape.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <cstring>

#include "fake_view.h"

namespace cm_test {
namespace {

// Builds region files, pictures and cursor files in memory and checks that the readers accept the
// good ones, refuse the damaged ones with a reason or an empty result, and give back what the
// writers stored. Region data is spelled out as 32-bit numbers, which this helper turns into bytes
// with the lowest first on any machine. The shape_me test goes through a scratch aircraft folder,
// saving a region first because the second call has to load it.
QByteArray le32(std::initializer_list<int32_t> values) {
    QByteArray bytes;
    for (int32_t value : values) {
        // The cast to unsigned gives negative numbers their two's complement bytes, so -1 becomes
        // four bytes of 0xFF.
        for (int shift = 0; shift < 32; shift += 8) bytes.append(static_cast<char>((static_cast<uint32_t>(value) >> shift) & 0xFF));
    }
    return bytes;
}

TEST(RegionFile, ThreeRectanglesMakeTheWindow) {
    // Eight header numbers (size 32, kind 1, 3 rectangles, 48 bytes of them, the bounds), then
    // left, top, right and bottom for each rectangle. Right and bottom lie outside: 0, 5, 30, 10
    // is 30 wide and 5 high.
    const QByteArray file = le32({32, 1, 3, 48, 0, 0, 30, 20, 0, 0, 10, 5, 0, 5, 30, 10, 20, 10, 30, 20});
    ASSERT_EQ(file.size(), 32 + 16 * 3);
    std::string error;
    const std::optional<QRegion> region = region_from_data(file, &error);
    ASSERT_TRUE(region) << error;
    EXPECT_EQ(*region, QRegion(0, 0, 10, 5) + QRegion(0, 5, 30, 5) + QRegion(20, 10, 10, 10));
    // The round trip compares regions rather than bytes, so the writer may split the area into
    // rectangles in its own way.
    EXPECT_EQ(*region_from_data(region_data(*region), &error), *region);
}

TEST(RegionFile, IsCheckedBeforeUse) {
    // Each entry breaks one rule. In the fifth, 12 numbers make 48 bytes where two rectangles need
    // 32 + 2 * 16 = 64. The count 0x7FFFFFFF times 16 does not fit in 32 bits, so a size check in
    // that width could be fooled.
    struct Case {
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {QByteArray(), "shorter than its header"},
        {le32({32, 1, 0}), "shorter than its header"},
        {le32({40, 1, 0, 0, 0, 0, 0, 0}), "header size is 40"},
        {le32({32, 2, 0, 0, 0, 0, 0, 0}), "kind is 2"},
        {le32({32, 1, 2, 32, 0, 0, 1, 1, 0, 0, 1, 1}), "holds 48 bytes for 2 rectangles"},
        {le32({32, 1, -1, 0, 0, 0, 0, 0}), "for -1 rectangles"},
        {le32({32, 1, 0x7FFFFFFF, 0, 0, 0, 0, 0}), "rectangles"},
        {le32({32, 1, 1, 16, 0, 0, 0, 0, 10, 10, 5, 5}), "inverted"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(region_from_data(c.bytes, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(RegionFromPicture, CutsTheRunsOfTheTransparentColour) {
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(1, 0, qRgb(0, 0, 0));
    picture.setPixel(2, 0, qRgb(0, 0, 0));
    // The black pixels at x 1 and 2 of the top row form one run, cut out as a rectangle 2 wide and
    // 1 high.
    EXPECT_EQ(region_from_picture(picture, qRgb(0, 0, 0), 4, 2), QRegion(0, 0, 4, 2) - QRegion(1, 0, 2, 1));
    // A run at the last column is closed by the column beyond it.
    picture.setPixel(3, 1, qRgb(0, 0, 0));
    EXPECT_EQ(region_from_picture(picture, qRgb(0, 0, 0), 4, 2),
              QRegion(0, 0, 4, 2) - QRegion(1, 0, 2, 1) - QRegion(3, 1, 1, 1));
}

TEST(ShapeMe, SavesTheRegionWithTheLoadFlagOffAndLoadsItWithItOn) {
    ScratchFolder folder;
    // The placeholder file brings the Media folder into being, so the region has a place to be
    // saved.
    folder.write("Media/.keep", "");
    const AircraftFolder aircraft(folder.root());
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::black);
    // x runs from 5 to 14, which gives the 10 by 1 region at (5, 4) expected below.
    for (int x = 5; x < 15; ++x) picture.setPixel(x, 4, qRgb(9, 9, 9));
    const ShapeResult made = shape_me(picture, qRgb(0, 0, 0), 20, 10, false, "Media\\Region.dat", aircraft);
    ASSERT_TRUE(made.error.empty()) << made.error;
    EXPECT_EQ(*made.region, QRegion(5, 4, 10, 1));
    // The empty picture proves that the region comes from the file, and the capitals that file
    // names are found whatever their case.
    const ShapeResult loaded = shape_me(QImage(), qRgb(0, 0, 0), 20, 10, true, "Media\\REGION.DAT", aircraft);
    EXPECT_EQ(*loaded.region, *made.region);
    const ShapeResult missing = shape_me(QImage(), qRgb(0, 0, 0), 20, 10, true, "Media\\None.dat", aircraft);
    EXPECT_FALSE(missing.region);
    EXPECT_EQ(missing.error, "ConfigurationManager_Q52.cDIBSectionRegion: Media\\None.dat: the file cannot be read");
}

TEST(CursorFile, KeepsItsImageAndHotspot) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 0));
    // One coloured pixel off the centre line shows a flipped image: upside down it would be in row
    // 31 - 7 = 24.
    image.setPixel(3, 7, qRgba(255, 0, 0, 255));
    const QByteArray file = cursor_file(image, 16, 15);
    const std::optional<CursorImage> cursor = cursor_from_file(file);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->hotspot_x, 16);
    EXPECT_EQ(cursor->hotspot_y, 15);
    EXPECT_EQ(cursor->image.pixel(3, 7), qRgba(255, 0, 0, 255));
    EXPECT_FALSE(cursor_from_file(file.left(60)));
    QByteArray foreign = file;
    foreign[2] = 1;  // an icon, not a cursor
    EXPECT_FALSE(cursor_from_file(foreign));
}

// The skin's pictures read from their bytes come out as Qt's own reader makes them,
// bottom-up or top-down; any other kind of file is left to Qt's reader.
TEST(SkinPicture, ReadsAs24BitBmpAsQtsReader) {
    QImage image(7, 5, QImage::Format_RGB32);   // 21 bytes a row: padded to 24
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 30, y * 50, (x * y * 17) & 0xFF));
    }
    // Two different resolutions, so that swapping them would be noticed.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(3000);
    QByteArray file;
    QBuffer out(&file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly) && image.save(&out, "BMP"));
    auto qtRead = [](QByteArray bytes) {
        QBuffer in(&bytes);
        QImageReader reader(&in, "BMP");
        // Makes Qt use the named BMP reader instead of guessing the format from the contents.
        reader.setAutoDetectImageFormat(false);
        return reader.read();
    };
    // The same rows top-down: a negative height, the top row first.
    QByteArray topDown = file;
    const int stride = 24;
    const int32_t negative = -image.height();
    // The height is at offset 22, after the 14-byte file header and 8 bytes of the info header;
    // the pixels start at 14 + 40 = 54.
    std::memcpy(topDown.data() + 22, &negative, 4);
    for (int row = 0; row < image.height(); ++row) {
        // Row 0 takes the file's row 4, row 1 its row 3, and so on, padding included.
        std::memcpy(topDown.data() + 54 + row * stride, file.constData() + 54 + (image.height() - 1 - row) * stride, stride);
    }
    for (const QByteArray& bytes : {file, topDown}) {
        const QImage read = picture_from_bmp(bytes);
        const QImage expected = qtRead(bytes);
        ASSERT_FALSE(read.isNull());
        EXPECT_EQ(read.format(), expected.format());
        EXPECT_EQ(read, expected);
        // Checked against the source picture too, as both readers could agree on a picture that is
        // upside down.
        EXPECT_EQ(read.pixel(6, 4), image.pixel(6, 4));
        EXPECT_EQ(read.dotsPerMeterX(), 2835);
        EXPECT_EQ(read.dotsPerMeterY(), 3000);
    }
    QByteArray indexed;
    QBuffer indexedOut(&indexed);
    ASSERT_TRUE(indexedOut.open(QIODevice::WriteOnly) &&
                image.convertToFormat(QImage::Format_Indexed8).save(&indexedOut, "BMP"));
    EXPECT_TRUE(picture_from_bmp(indexed).isNull());
    // One byte short of the last row is enough for a refusal; the 40 bytes below end inside the
    // 54-byte header.
    EXPECT_TRUE(picture_from_bmp(file.left(file.size() - 1)).isNull());
    EXPECT_TRUE(picture_from_bmp(file.left(40)).isNull());
}

}  // namespace
}  // namespace cm_test
