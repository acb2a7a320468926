// The host side: the record of drawing calls and PNG files of an image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <png.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "test_image.h"

namespace {

using gdihost::DrawCall;
using gdihost::DrawKind;
using gditest::TestImage;

const COLORREF kGreen = RGB(0, 159, 0);

// The draw call record is reached through free functions and belongs to no DC or image, so it
// outlives a test. Each test therefore starts with recording on and an empty record, which lets it
// compare exact call counts.
class Recorded : public ::testing::Test {
protected:
    void SetUp() override {
        gdihost::SetRecording(true);
        gdihost::ClearDrawCalls();
    }
    // One test switches recording off. Turning it on again here works even when a test stops early
    // at a failed ASSERT, as TearDown still runs.
    void TearDown() override { gdihost::SetRecording(true); }
};

TEST_F(Recorded, TextKeepsItsPlaceFontColourAndAlignment) {
    TestImage image(250, 200);
    SelectObject(image.dc(), image.MakeFont("Arial", 16));
    SetTextColor(image.dc(), kGreen);
    SetBkMode(image.dc(), OPAQUE);
    SetTextAlign(image.dc(), TA_RIGHT);
    ASSERT_TRUE(TextOutA(image.dc(), 250, 28, "NAV DATA>", 9));
    SIZE size;
    // This measures while the same font is still selected, so size.cx is the width the text was
    // drawn with. Measuring must not add a record of its own: the count checked next is exactly
    // one.
    GetTextExtentPoint32A(image.dc(), "NAV DATA>", 9, &size);

    ASSERT_EQ(gdihost::DrawCalls().size(), 1u);
    const DrawCall& call = gdihost::DrawCalls()[0];
    EXPECT_EQ(call.kind, DrawKind::Text);
    EXPECT_EQ(call.dc, image.dc());
    EXPECT_EQ(call.text, "NAV DATA>");
    EXPECT_EQ(call.x, 250);
    EXPECT_EQ(call.y, 28);
    // With TA_RIGHT the reference point is the right edge of the cell, so the cell runs from 250 -
    // size.cx to 250, while call.x keeps the argument as passed. The bottom is 28 + 16 = 44,
    // because a positive font height is the height of the whole cell.
    EXPECT_EQ(call.cell.left, 250 - size.cx);
    EXPECT_EQ(call.cell.top, 28);
    EXPECT_EQ(call.cell.right, 250);
    EXPECT_EQ(call.cell.bottom, 28 + 16);
    EXPECT_EQ(call.fontFace, "Arial");
    EXPECT_EQ(call.fontHeight, 16);
    EXPECT_EQ(call.fontWeight, FW_NORMAL);
    EXPECT_EQ(call.color, kGreen);
    EXPECT_EQ(call.textAlign, static_cast<UINT>(TA_RIGHT));
    EXPECT_EQ(call.bkMode, OPAQUE);
}

TEST_F(Recorded, LinesRectanglesAndFillsKeepTheirCornersPenAndBrush) {
    TestImage image(250, 200);
    HPEN dotted = image.MakePen(PS_DOT, 0, kGreen);
    HBRUSH black = image.MakeBrush(RGB(0, 0, 0));
    SelectObject(image.dc(), dotted);
    SelectObject(image.dc(), black);
    // Moving leaves no record. The point appears only as the start of the line drawn next, which
    // is why four calls give three records.
    MoveToEx(image.dc(), 1, 112, nullptr);
    LineTo(image.dc(), 250, 112);
    Rectangle(image.dc(), 4, 30, 20, 43);
    // The box reaches one pixel past the 250 by 200 image on purpose. The record keeps the corners
    // as passed, 251 and 201, and not the clipped ones.
    RECT rect = {0, 0, 251, 201};
    FillRect(image.dc(), &rect, black);

    const std::vector<DrawCall>& calls = gdihost::DrawCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, DrawKind::Line);
    EXPECT_EQ(calls[0].x, 1);
    EXPECT_EQ(calls[0].y, 112);
    EXPECT_EQ(calls[0].x2, 250);
    EXPECT_EQ(calls[0].y2, 112);
    EXPECT_EQ(calls[0].penStyle, PS_DOT);
    // The pen was made with width 0, which draws one pixel wide, and the record holds that
    // effective width.
    EXPECT_EQ(calls[0].penWidth, 1);
    EXPECT_EQ(calls[0].color, kGreen);
    EXPECT_EQ(calls[1].kind, DrawKind::Rectangle);
    EXPECT_EQ(calls[1].x2, 20);
    EXPECT_EQ(calls[1].y2, 43);
    EXPECT_EQ(calls[1].brushColor, RGB(0, 0, 0));
    EXPECT_FALSE(calls[1].brushNull);
    EXPECT_EQ(calls[2].kind, DrawKind::Fill);
    EXPECT_EQ(calls[2].x2, 251);
    EXPECT_EQ(calls[2].y2, 201);
    // The color field follows the kind of call: the pen's colour for a line, the brush's colour
    // for a fill.
    EXPECT_EQ(calls[2].color, RGB(0, 0, 0));
}

TEST_F(Recorded, DrawTextRecordsEachLineWhereItLanded) {
    TestImage image(250, 200);
    SelectObject(image.dc(), image.MakeFont("Arial", 16));
    RECT rect = {10, 20, 200, 100};
    // One call gives two records, one for each line. Without DT_NOPREFIX the ampersand is a prefix
    // mark and is dropped from the text, and the second line starts one font height lower, at 20 +
    // 16 = 36.
    DrawTextA(image.dc(), "&INIT\nREF", -1, &rect, DT_LEFT);
    const std::vector<DrawCall>& calls = gdihost::DrawCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "INIT");
    EXPECT_EQ(calls[1].text, "REF");
    EXPECT_EQ(calls[1].cell.top, 36);
    EXPECT_EQ(calls[1].drawTextFormat, DT_LEFT);
}

TEST_F(Recorded, ClearEmptiesTheRecordAndStoppingKeepsItEmpty) {
    TestImage image(20, 20);
    MoveToEx(image.dc(), 0, 0, nullptr);
    LineTo(image.dc(), 5, 5);
    EXPECT_EQ(gdihost::DrawCalls().size(), 1u);
    gdihost::ClearDrawCalls();
    EXPECT_TRUE(gdihost::DrawCalls().empty());
    // The record is already empty at this point, so the last check can only fail if one of the
    // next two calls was still recorded.
    gdihost::SetRecording(false);
    LineTo(image.dc(), 9, 9);
    TextOutA(image.dc(), 0, 0, "A", 1);
    EXPECT_TRUE(gdihost::DrawCalls().empty());
}

TEST_F(Recorded, StaysBoundedOverALongRun) {
    TestImage image(20, 20);
    // 70000 calls overrun the limit of 65536. The checks below let the record drop older entries
    // in bulk, as long as at least 32768 stay and the newest call is among them: its x2 is 69999 %
    // 20 = 19.
    for (int i = 0; i < 70000; ++i) LineTo(image.dc(), i % 20, 3);
    EXPECT_LE(gdihost::DrawCalls().size(), 65536u);
    EXPECT_GE(gdihost::DrawCalls().size(), 32768u);
    EXPECT_EQ(gdihost::DrawCalls().back().x2, 69999 % 20);
}

// Each test gets a new folder of its own, so the list of names in it can be compared exactly.
class PngFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/gdi32-tests-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    // The names in the folder, so that a test sees every file a write left.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) names.push_back(entry.path().filename());
        // A directory iterator gives entries in no particular order; sorting makes the comparison
        // with a fixed list reliable.
        std::sort(names.begin(), names.end());
        return names;
    }
    void TearDown() override {
        // The removal is recursive because tests leave folders inside folders, such as
        // blocked.png/x.
        std::string command = "rm -rf '" + folder_ + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
    static bool Exists(const std::string& path) {
        struct stat info;
        return stat(path.c_str(), &info) == 0;
    }
    std::string folder_;
};

TEST_F(PngFile, HoldsTheImageAsRgb) {
    TestImage image(250, 200);
    // The two boxes share the edge 125. As right edges are exclusive, the left one fills columns 0
    // to 124 and the right one 125 to 249.
    RECT left = {0, 0, 125, 200};
    RECT right = {125, 0, 250, 200};
    FillRect(image.dc(), &left, image.MakeBrush(RGB(0, 159, 0)));
    FillRect(image.dc(), &right, image.MakeBrush(RGB(200, 10, 30)));
    std::string path = folder_ + "/cdu.png";
    // Another writer's partial file of the same picture is in the way of none.
    ASSERT_EQ(mkdir((path + ".part").c_str(), 0700), 0);
    ASSERT_TRUE(gdihost::WritePng(image.dc(), path));
    // The second name is the folder made above. A temporary file left by the write would show up
    // as a third.
    EXPECT_EQ(Names(), (std::vector<std::string>{"cdu.png", "cdu.png.part"}));

    png_image read;
    // The simplified libpng interface expects a zeroed structure with its version set before
    // reading begins.
    std::memset(&read, 0, sizeof read);
    read.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&read, path.c_str())) << read.message;
    EXPECT_EQ(read.width, 250u);
    EXPECT_EQ(read.height, 200u);
    // Until the next line overwrites it, format describes what the file itself holds, so the check
    // for alpha has to come first.
    EXPECT_EQ(read.format & PNG_FORMAT_FLAG_ALPHA, 0u);
    // The format chosen here sets the layout of the decoded pixels and must be set before
    // PNG_IMAGE_SIZE is used, which derives the buffer size from it: 250 * 200 * 3 = 150000 bytes.
    read.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(read));
    ASSERT_TRUE(png_image_finish_read(&read, nullptr, rgb.data(), 0, nullptr)) << read.message;
    // A row stride of 0 packed the rows without gaps, so pixel (10, 100) starts at byte (100 * 250
    // + 10) * 3 = 75030.
    auto at = [&rgb](int x, int y) { return &rgb[(static_cast<size_t>(y) * 250 + x) * 3]; };
    EXPECT_EQ(at(10, 100)[0], 0);
    EXPECT_EQ(at(10, 100)[1], 159);
    EXPECT_EQ(at(10, 100)[2], 0);
    // All three channels differ in this half, so swapped red and blue would show here. In the
    // green half both are 0.
    EXPECT_EQ(at(240, 199)[0], 200);
    EXPECT_EQ(at(240, 199)[1], 10);
    EXPECT_EQ(at(240, 199)[2], 30);
}

TEST_F(PngFile, FailureLeavesNoFileBehind) {
    TestImage image(8, 8);
    std::string missingFolder = folder_ + "/no/such/folder/cdu.png";
    EXPECT_FALSE(gdihost::WritePng(image.dc(), missingFolder));
    EXPECT_FALSE(gdihost::WritePng(image.dc(), ""));
    EXPECT_FALSE(gdihost::WritePng(gdihost::Surface{}, folder_ + "/empty.png"));
    EXPECT_FALSE(Exists(folder_ + "/empty.png"));
    // A folder in the way of the rename keeps it, and the partial file goes.
    std::string blocked = folder_ + "/blocked.png";
    ASSERT_EQ(mkdir(blocked.c_str(), 0700), 0);
    // With an entry inside, the folder could not be cleared away by a plain remove either.
    std::string inside = blocked + "/x";
    ASSERT_EQ(mkdir(inside.c_str(), 0700), 0);
    EXPECT_FALSE(gdihost::WritePng(image.dc(), blocked));
    // The listing also covers the failed writes above: none of them may have left a file in this
    // folder.
    EXPECT_EQ(Names(), (std::vector<std::string>{"blocked.png"}));
}

}  // namespace
