// The module's pictures: every bitmap its gauges' elements name lies in both
// copies' resource folders at the size its art row gives, every face is the size
// of its gauge's mouse area, and no art row is left without an element.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "afds/afds_art.h"
#include "afds/cockpit_gauges.h"
#include "afds/mcp_gauge.h"

namespace afds_test {
namespace {

// The comparison operator lets a test check width and height in one expectation.
struct Size {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const Size&) const = default;
};

struct ArtRow {
    const PanelArt* art = nullptr;
    bool used = false;
};

// Both tests walk this list, so a gauge missing from it goes unchecked, and pictures that it alone
// uses would be reported as having no element.
std::vector<PGAUGEHDR> Gauges() {
    return {&mcpGauge, &gaSwitchGauge, &smcGauge, &nav1Gauge, &nav2Gauge, &autolandGauge, &masterSwitchGauge,
            &radarAltimeterGauge, &altAlertGauge, &instrSelectGauge, &instrSelectFoGauge, &gearGauge, &gearFoGauge,
            &autobrakesGauge, &omiGauge, &foBrakePressGauge, &foSwitchGauge, &gearClickGauge, &vcMasterSwitchGauge,
            &nav1VcGauge, &nav2VcGauge};
}

// The id of every picture an element can show, with its gauge's name.
void CollectPictures(PELEMENT_HEADER* list, const char* gauge, std::multimap<uint32_t, std::string>* pictures) {
    for (int i = 0; list != nullptr && list[i] != nullptr; ++i) {
        PELEMENT_HEADER element = list[i];
        // A string element draws text and has no picture of its own, but its children are still
        // visited.
        int count = element->element_type == ELEMENT_TYPE_STRING ? 0 : 1;
        // An icon uses consecutive ids: resource id 100 with three pictures gives 100, 101 and
        // 102. The cast is valid because the element type has just been checked.
        if (element->element_type == ELEMENT_TYPE_ICON) count = reinterpret_cast<PELEMENT_ICON>(element)->picture_count;
        for (int n = 0; n < count; ++n) pictures->emplace(element->resource_id + n, gauge);
        CollectPictures(element->next_element, gauge, pictures);
    }
}

// The gauge's mouse area, else its header size.
Size GaugeArea(PGAUGEHDR gauge) {
    // The first rectangle counts if it is a parent, since that one encloses the others.
    if (gauge->mouse_rect != nullptr && gauge->mouse_rect[0].rect_type == MOUSE_RECT_PARENT) {
        return {gauge->mouse_rect[0].relative_box.size_x, gauge->mouse_rect[0].relative_box.size_y};
    }
    // The header sizes are named as millimeters but are compared with pixel sizes as they stand.
    return {static_cast<int32_t>(gauge->size_x_mm), static_cast<int32_t>(gauge->size_y_mm)};
}

// Width and height of a 24-bit .bmp file; false when it is missing or not one.
bool BitmapSize(const std::string& path, Size* size) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The 14-byte file header and the 40-byte info header. Width, height and bits per pixel lie at
    // offsets 18, 22 and 28, so a shorter file is rejected before those reads.
    constexpr size_t kHeaders = 54;
    if (bytes.size() < kHeaders || bytes[0] != 'B' || bytes[1] != 'M') return false;
    uint16_t bits = 0;
    std::memcpy(&size->width, bytes.data() + 18, 4);
    std::memcpy(&size->height, bytes.data() + 22, 4);
    std::memcpy(&bits, bytes.data() + 28, 2);
    // Bitmap rows are padded to a multiple of four bytes: a width of 5 needs 15 and takes 16.
    const size_t rowBytes = (static_cast<size_t>(size->width) * 3 + 3) / 4 * 4;
    // The sign tests come before the length test, so a top-down bitmap with its negative height is
    // refused and does not enter the multiplication. The length test catches files cut off within
    // the pixels.
    return bits == 24 && size->width > 0 && size->height > 0 && bytes.size() >= kHeaders + rowBytes * size->height;
}

// Spreads the art tables out into one map entry per picture before each test, so that a picture
// inside a multi-picture row can be found by its own id.
class AfdsArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& table : {std::vector<PanelArt>(std::begin(kMcpArt), std::end(kMcpArt)),
                                  std::vector<PanelArt>(std::begin(kNavArt), std::end(kNavArt)),
                                  std::vector<PanelArt>(std::begin(kAlertArt), std::end(kAlertArt)),
                                  std::vector<PanelArt>(std::begin(kSourceArt), std::end(kSourceArt)),
                                  std::vector<PanelArt>(std::begin(kGearArt), std::end(kGearArt))}) {
            for (const PanelArt& art : table) {
                for (uint32_t n = 0; n < art.pictures; ++n) {
                    // Checked before the assignment, which would otherwise silently replace the
                    // first row. The expectation does not stop the setup, so all clashes are
                    // reported in one run.
                    EXPECT_EQ(pictures.count(art.id + n), 0u) << "two rows draw picture " << art.id + n;
                    pictures[art.id + n] = art;
                }
            }
        }
    }
    std::map<uint32_t, PanelArt> pictures;   // each picture's row
};

TEST_F(AfdsArtTest, EveryPictureTheGaugesNameIsInBothModulesResourcesAtItsSize) {
    // The resource folders are found through this environment variable; without it the test fails
    // instead of skipping.
    const char* root = std::getenv("SIMROOT");
    ASSERT_NE(root, nullptr);
    std::multimap<uint32_t, std::string> named;
    for (PGAUGEHDR gauge : Gauges()) CollectPictures(gauge->elements_list, gauge->gauge_name, &named);
    // Guards against a pass without any checks, should the walk find no pictures.
    ASSERT_FALSE(named.empty());
    std::map<uint32_t, bool> drawn;
    for (const auto& [id, gauge] : named) {
        // Missing rows and unreadable files end the test at once, because the size check needs
        // both; a wrong size is reported and the loop goes on.
        const auto row = pictures.find(id);
        ASSERT_NE(row, pictures.end()) << gauge << " names picture " << id << ", which no art row draws";
        drawn[id] = true;
        const Size expected = {row->second.width, row->second.height};
        // The same id must exist in both folders, so a picture added to one copy alone fails here.
        for (const char* module : {"BQ52Afds", "BQ52AfdsVC"}) {
            const std::string path = std::string(root) + "/gauges/" + module + ".gau.res/2/" + std::to_string(id) + ".bmp";
            Size size;
            ASSERT_TRUE(BitmapSize(path, &size)) << path;
            EXPECT_EQ(size, expected) << path << " of " << gauge;
        }
    }
    // The reverse check: an id that no element named is absent from drawn, and the lookup then
    // yields false.
    for (const auto& [id, art] : pictures) EXPECT_TRUE(drawn[id]) << "picture " << id << " has no element";
}

TEST_F(AfdsArtTest, EachFaceIsItsGaugesMouseAreaAndEachDrumHoldsTenDigits) {
    for (PGAUGEHDR gauge : Gauges()) {
        ASSERT_NE(gauge->elements_list[0], nullptr) << gauge->gauge_name;
        // The first element is taken as the face. A face without an art row makes at() throw,
        // which fails the test.
        const PanelArt& face = pictures.at(gauge->elements_list[0]->resource_id);
        EXPECT_EQ((Size{face.width, face.height}), GaugeArea(gauge)) << gauge->gauge_name;
    }
    // One speed drum stands for the drums here; its strip must be 160 pixels high.
    const PanelArt& drum = pictures.at(McpElement("SpeedDrum0")->resource_id);
    EXPECT_EQ(drum.kind, ART_DRUM);
    EXPECT_EQ(drum.height, 10 * 16);   // the digits 0..9, 16 rows each, as the drums scroll them
}

}  // namespace
}  // namespace afds_test
