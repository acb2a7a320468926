// make_configmanager_media AIRCRAFT_FOLDER PANEL_CFG: writes the configuration
// manager's skin into AIRCRAFT_FOLDER\Media (window and dialog pictures, diagram
// backgrounds, seat pictures, button sprite strips, the move cursor and the two
// region files, made from the pictures by the windows' own shaping), and the
// three panel variants into Panel\Panel Options, each the aircraft's panel with
// the virtual-cockpit window of that choice.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "configmanager/core/file_store.h"
#include "configmanager/core/load_plan.h"
#include "configmanager/core/skin.h"
#include "configmanager/core/window_shape.h"

namespace {

using cm::AircraftFolder;

// None of these skin colours is exact black, which write_region cuts away: an area painted in (0,
// 0, 0) would become a hole in the window.
const QColor kSkinDark(70, 84, 104);
const QColor kSkinLight(200, 206, 214);
const QColor kPanelFace(180, 186, 196);
const QColor kInk(40, 48, 60);

// Reports a failed write on stderr and returns false instead of ending the program, so that main
// can go on with the other pictures and still remember the failure.
bool save_bmp(const QImage& image, const AircraftFolder& folder, const std::string& relative) {
    // 24-bit pictures: the windows' shapes come from exact black.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const std::string path = folder.local_path(relative);
    if (!rgb.save(QString::fromStdString(path), "BMP")) {
        std::fprintf(stderr, "make_configmanager_media: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// The fill is needed because a new QImage holds undefined pixels. The default black serves the
// pictures whose outside is cut away; the others pass a colour of their own.
QImage blank(int width, int height, QColor colour = Qt::black) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A rounded skin plate on black, the black being cut away by the window region.
void draw_plate(QPainter& painter, QRectF rect, qreal radius) {
    // Both ends have the same x, so the colour changes from top to bottom only.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0.0, kSkinLight);
    gradient.setColorAt(1.0, kPanelFace);
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, gradient);
    // The pen is centred on the path, so the outline reaches 1.5 pixels beyond rect on each side;
    // callers leave that much room to the picture's edge.
    painter.setPen(QPen(kSkinDark, 3));
    painter.drawPath(path);
}

// The rectangles here are tied to the positions in main_window.cpp, where the controls stand on
// this picture; moving one means moving the other.
QImage main_background() {
    QImage image = blank(800, 600);
    QPainter painter(&image);
    // Smoothing would blend the plate's edge with the black around it. Those dark pixels are not
    // exact black, so they would stay in the region as a fringe.
    painter.setRenderHint(QPainter::Antialiasing, false);
    draw_plate(painter, QRectF(18, 28, 764, 560), 36);
    painter.fillRect(QRect(40, 40, 720, 38), kSkinDark);
    painter.setPen(QColor(230, 234, 240));
    painter.setFont(QFont("DejaVu Sans", 15, QFont::Bold));
    // On the right of the bar: the version label stands at its left end (296, 45).
    painter.drawText(QRect(40, 40, 720, 38), Qt::AlignVCenter | Qt::AlignRight, "Q52 Configuration Manager  ");
    // A 3-pixel frame for the load diagram, which is 738 by 143 and stands at (31, 296): 31 - 3 =
    // 28, 296 - 3 = 293, 738 + 6 = 744 and 143 + 6 = 149.
    painter.fillRect(QRect(28, 293, 744, 149), kSkinDark);
    // Backs the three rows of weight labels, which run from y 456 to 513, inside this block's 452
    // to 516.
    painter.fillRect(QRect(80, 452, 640, 64), QColor(192, 198, 206));
    return image;
}

// The kinds differ only in badge colour and glyph. The plate is the same for each, which lets main
// make one region file from the info picture for all three dialogs.
QImage dialog_picture(cm::MessageKind kind) {
    QImage image = blank(cm::kMessageWidth, cm::kMessageHeight);
    QPainter painter(&image);
    // The plate comes before antialiasing is turned on, so its edge against the black stays hard
    // for the region; the badge lies inside the plate and may be smoothed.
    draw_plate(painter, QRectF(4, 4, 432, 182), 24);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF badge(40, 50, 80, 80);
    const QColor colour = kind == cm::MessageKind::info       ? QColor(60, 110, 170)
                          : kind == cm::MessageKind::progress ? QColor(70, 140, 90)
                                                              : QColor(190, 60, 40);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(badge);
    painter.setPen(QColor(245, 245, 245));
    painter.setFont(QFont("DejaVu Sans", 36, QFont::Bold));
    // The glyph is spelled as UTF-8 bytes, so it does not depend on the source file's encoding;
    // fromUtf8 below turns it back into text.
    const char* glyph = kind == cm::MessageKind::info ? "i" : kind == cm::MessageKind::progress ? "\xE2\x80\xA6" : "!";
    painter.drawText(badge, Qt::AlignCenter, QString::fromUtf8(glyph));
    return image;
}

// The fuselage seen from above, across the diagram box.
void draw_fuselage(QPainter& painter) {
    // Smooth edges do no harm here, as the diagram pictures are not cut to a region.
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath body;
    // The outline mirrors itself about y 71, with the sides at 18 and 124, each 53 away. The last
    // curve returns to the starting point, so the path needs no closing line.
    body.moveTo(30, 71);
    body.cubicTo(40, 20, 90, 18, 130, 18);
    body.lineTo(640, 18);
    body.cubicTo(690, 18, 720, 60, 728, 71);
    body.cubicTo(720, 82, 690, 124, 640, 124);
    body.lineTo(130, 124);
    body.cubicTo(90, 124, 40, 122, 30, 71);
    painter.fillPath(body, QColor(236, 238, 241));
    painter.setPen(QPen(kSkinDark, 2));
    painter.drawPath(body);
}

QImage seating_picture() {
    // This must be the fixed size of LoadDiagramBox, which draws the picture unscaled at its top
    // left corner. The colour is also the one that box fills itself with when the picture is
    // missing.
    QImage image = blank(738, 143, QColor(214, 219, 226));
    QPainter painter(&image);
    draw_fuselage(painter);
    return image;
}

QImage cargo_picture() {
    QImage image = seating_picture();
    QPainter painter(&image);
    painter.setPen(QPen(kSkinDark, 1, Qt::DashLine));
    // Boxes start 112 pixels apart and are 107 wide, which leaves a gap of about 5. For k = 2 the
    // left edge is 104 + 224 = 328.
    for (int k = 0; k < cm::kHoldCount; ++k) painter.drawRect(QRect(104 + 112 * k, 35, 107, 72));
    return image;
}

// Indexed by the seat type in seat_picture, which does not check it: type has to be 0 to 3, the
// range main loops over.
const QColor kZoneColours[4] = {QColor(150, 70, 90), QColor(60, 110, 170), QColor(70, 140, 90), QColor(180, 130, 40)};

QImage seat_picture(int type, bool occupied) {
    // The corners outside the rounded seat take the fuselage's fill colour, so a seat drawn on the
    // body shows no square around it.
    QImage image = blank(10, 10, QColor(236, 238, 241));
    QPainter painter(&image);
    painter.setPen(kZoneColours[type]);
    painter.setBrush(occupied ? QBrush(kZoneColours[type]) : QBrush(QColor(250, 250, 250)));
    // The half-pixel inset centres the one-pixel outline on the outermost pixels, from 0.5 to 9.5,
    // and keeps it inside the 10 by 10 picture.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 9, 9), 2, 2);
    return image;
}

// Four frames top to bottom: enabled, down, highlight, disabled.
QImage sprite_strip(int width, int height, const QString& caption, int pointSize) {
    QImage image = blank(width, height * cm::kSpriteFrames, kPanelFace);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Faces and texts are both indexed by frame, so the two lists must keep the order named above;
    // a button picks its frame by position in the strip alone.
    const QColor faces[cm::kSpriteFrames] = {QColor(88, 104, 128), QColor(50, 62, 80), QColor(112, 134, 166),
                                             QColor(150, 154, 160)};
    const QColor texts[cm::kSpriteFrames] = {QColor(240, 242, 246), QColor(210, 214, 220), QColor(255, 255, 255),
                                             QColor(196, 198, 202)};
    for (int frame = 0; frame < cm::kSpriteFrames; ++frame) {
        // Each frame starts at frame * height: with a height of 30, frame 2 has its face from y 62
        // to 88.
        const QRectF face(2, frame * height + 2, width - 4, height - 4);
        painter.setPen(QPen(QColor(40, 48, 60), 1.5));
        painter.setBrush(faces[frame]);
        // The pressed face moves one pixel right and down while its caption stays. The 2-pixel
        // margin takes that shift and half the 1.5 pen, 1.75 in all, so nothing spills into the
        // next frame.
        painter.drawRoundedRect(face.translated(frame == 1 ? 1 : 0, frame == 1 ? 1 : 0), 7, 7);
        painter.setPen(texts[frame]);
        painter.setFont(QFont("DejaVu Sans", pointSize, QFont::Bold));
        painter.drawText(face, Qt::AlignCenter, caption);
    }
    return image;
}

// A four-way arrow for moving the windows, hotspot in the middle.
QImage move_cursor() {
    // The cursor needs an alpha channel, unlike the pictures made by blank, and must be cleared
    // first because a new image's pixels are undefined.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath arrows;
    // The tips lie at (16, 1), (31, 16), (16, 31) and (1, 16), with shafts from 14 to 18, so the
    // arms cross at (16, 16), the hotspot main passes on.
    arrows.moveTo(16, 1);
    arrows.lineTo(22, 8);
    arrows.lineTo(18, 8);
    arrows.lineTo(18, 14);
    arrows.lineTo(24, 14);
    arrows.lineTo(24, 10);
    arrows.lineTo(31, 16);
    arrows.lineTo(24, 22);
    arrows.lineTo(24, 18);
    arrows.lineTo(18, 18);
    arrows.lineTo(18, 24);
    arrows.lineTo(22, 24);
    arrows.lineTo(16, 31);
    arrows.lineTo(10, 24);
    arrows.lineTo(14, 24);
    arrows.lineTo(14, 18);
    arrows.lineTo(8, 18);
    arrows.lineTo(8, 22);
    arrows.lineTo(1, 16);
    arrows.lineTo(8, 10);
    arrows.lineTo(8, 14);
    arrows.lineTo(14, 14);
    arrows.lineTo(14, 8);
    arrows.lineTo(10, 8);
    arrows.closeSubpath();
    // White inside a black outline keeps the pointer visible over light and dark parts of the
    // skin.
    painter.fillPath(arrows, Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawPath(arrows);
    return image;
}

bool write_region(const QImage& picture, const AircraftFolder& folder, const std::string& relative) {
    // The region is worked out from the picture in memory with exact black as the colour to cut,
    // over the picture's full size. An empty error text means success.
    const cm::ShapeResult shaped =
        cm::shape_me(picture, qRgb(0, 0, 0), picture.width(), picture.height(), false, relative, folder);
    if (!shaped.error.empty()) std::fprintf(stderr, "make_configmanager_media: %s\n", shaped.error.c_str());
    return shaped.error.empty();
}

// The panel with the virtual-cockpit gauge window of a variant; "normal" has none.
std::string panel_variant(const std::string& panel, const char* sizeMm) {
    // A null size means no extra window, and the panel's text is returned unchanged.
    if (sizeMm == nullptr) return panel;
    // The added lines follow the panel's own line ends; a single CR LF anywhere in it selects CR
    // LF.
    const std::string end = panel.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    std::string text = panel;
    // Without this a panel whose last line is not ended would get only the end of that line below,
    // and no blank line before the new section.
    if (!text.empty() && text.back() != '\n') text += end;
    // The same text serves both sizes: "512, 512" gives size_mm = 512, 512 and pixel_size = 512,
    // 512.
    text += end + "[Vcockpit02]" + end + "size_mm = " + sizeMm + end + "pixel_size = " + sizeMm + end +
            "texture = $VC02" + end + "background_color = 0, 0, 0" + end;
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_configmanager_media AIRCRAFT_FOLDER PANEL_CFG\n");
        return 2;
    }
    // Has to be set before the application object exists, as Qt chooses its platform there. It
    // lets the tool draw text on a machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const AircraftFolder folder(argv[1]);
    // Taking an error code keeps create_directories from throwing. The code is not looked at: a
    // folder that could not be made shows up as failed writes.
    std::error_code error;
    std::filesystem::create_directories(folder.local_path("Media"), error);
    // The variants go beside the aircraft's panel, in the folder as the source spells
    // it: the simulator folder's copy of it may not be laid out yet.
    const std::filesystem::path panelFolder = std::filesystem::path(argv[2]).parent_path().filename();
    // Only the last folder name of PANEL_CFG is used: for "source/Panel/panel.cfg" this makes
    // "Panel/Panel Options" in the aircraft folder. The argument therefore has to include its
    // folder.
    std::filesystem::create_directories(std::filesystem::path(argv[1]) / panelFolder / "Panel Options", error);

    // The &= operator does not short-circuit, so each later file is still attempted after a
    // failure, and one failure is enough for exit code 1.
    bool ok = true;
    const QImage background = main_background();
    ok &= save_bmp(background, folder, "Media\\Background.bmp");
    ok &= write_region(background, folder, "Media\\MainRegion.dat");
    const QImage info = dialog_picture(cm::MessageKind::info);
    ok &= save_bmp(info, folder, "Media\\Info_Dialog.bmp");
    ok &= save_bmp(dialog_picture(cm::MessageKind::warn), folder, "Media\\Error_Dialog.bmp");
    ok &= save_bmp(dialog_picture(cm::MessageKind::progress), folder, "Media\\Progress_Dialog.bmp");
    ok &= write_region(info, folder, "Media\\MessageRegion.dat");
    ok &= save_bmp(seating_picture(), folder, "Media\\Q52Seating.bmp");
    ok &= save_bmp(cargo_picture(), folder, "Media\\CargoLayout.bmp");
    for (int type = 0; type < 4; ++type) {
        for (int occupied = 0; occupied < 2; ++occupied) {
            ok &= save_bmp(seat_picture(type, occupied != 0), folder,
                           "Media\\Seat_" + std::to_string(type) + "_" + std::to_string(occupied) + ".bmp");
        }
    }
    // The names become file names that must match what sprite_file builds from a button's picture
    // name; the captions are only drawn.
    const struct {
        const char* name;
        const char* caption;
    } large[] = {{"Reset", "RESET"}, {"Save", "SAVE"}, {"Exit", "EXIT"}, {"Cargo", "CARGO"}, {"Passenger", "PASSENGER"},
                 {"OK", "OK"}};
    for (const auto& button : large) {
        ok &= save_bmp(sprite_strip(cm::kLargeButtonWidth, cm::kLargeButtonHeight, button.caption, 11), folder,
                       std::string("Media\\") + button.name + ".bmp");
    }
    const struct {
        const char* name;
        const char* caption;
    } small[] = {{"Empty", "E"}, {"Random", "R"}, {"Full", "F"}, {"minus", "\xE2\x88\x92"}, {"plus", "+"}};
    for (const auto& button : small) {
        ok &= save_bmp(sprite_strip(cm::kSmallButtonSide, cm::kSmallButtonSide, QString::fromUtf8(button.caption), 14),
                       folder, std::string("Media\\") + button.name + ".bmp");
    }
    std::string reason;
    // toStdString copies by length, so zero bytes in the cursor data are kept.
    const QByteArray cursor = cm::cursor_file(move_cursor(), 16, 16);
    ok &= folder.write_atomically("Media\\HMOVE.cur", cursor.toStdString(), &reason);

    // Binary mode keeps the line ends as they are, which panel_variant relies on to recognise CR
    // LF.
    std::ifstream panelFile(argv[2], std::ios::binary);
    std::stringstream panel;
    panel << panelFile.rdbuf();
    // A file that could not be opened has already failed here. Copying through rdbuf does not mark
    // panelFile at its end, so a complete read passes.
    if (!panelFile) {
        std::fprintf(stderr, "make_configmanager_media: cannot read %s\n", argv[2]);
        return 1;
    }
    const struct {
        const char* file;
        const char* sizeMm;
    } variants[] = {{"panel_normal.cfg", nullptr}, {"panel_vc.cfg", "512, 512"}, {"panel_vchr.cfg", "1024, 1024"}};
    for (const auto& variant : variants) {
        ok &= folder.write_atomically(std::string("Panel\\Panel Options\\") + variant.file,
                                      panel_variant(panel.str(), variant.sizeMm), &reason);
    }
    return ok ? 0 : 1;
}
