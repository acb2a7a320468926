/*
 * Loads skin pictures from the aircraft folder and gives a window its picture, outline and
 * dragging by the background, with helpers for its fonts. set_picture() belongs before
 * shape_from(), which hands the current picture to shape_me; paintEvent() draws that picture
 * unscaled. A drag starts with a press that records pointer and window positions. Moves then offer
 * it to the platform and, while that is refused, place the window themselves; the release clears
 * the state.
 */
#include "configmanager/ui/skin_window.h"

#include <strings.h>

#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWindow>
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>

#include "configmanager/core/skin.h"
#include "configmanager/core/window_shape.h"

namespace cm {

namespace {

constexpr char kMoveCursorFile[] = "Media\\HMOVE.cur";
constexpr size_t kCursorFileLimitBytes = 1u << 20;

// The standard move pointer stands in when the read yields nothing or the bytes do not make a
// cursor, so the caller gets a usable one either way.
QCursor load_move_cursor(const AircraftFolder& folder) {
    const std::optional<std::string> bytes = folder.read(kMoveCursorFile, kCursorFileLimitBytes);
    if (bytes) {
        const std::optional<CursorImage> cursor =
            cursor_from_file(QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())));
        if (cursor) return QCursor(QPixmap::fromImage(cursor->image), cursor->hotspot_x, cursor->hotspot_y);
    }
    return QCursor(Qt::SizeAllCursor);
}

}  // namespace

QFont skin_font(double points, bool bold) {
    QFont font;
    font.setFamilies({"Tahoma", "Liberation Sans", "DejaVu Sans"});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

int desktop_dpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen the design resolution is returned.
    return screen != nullptr ? qRound(screen->logicalDotsPerInchX()) : kDesignDpi;
}

void fix_form_fonts(QWidget* window, float displayScale) {
    if (displayScale == 1.0f) return;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    QList<QFont> fonts;
    // All fonts are read before the first is set. A child without a font of its own inherits its
    // parent's, so reading it after the parent was scaled would scale it twice: at 0.75, 8 points
    // would become 6 and then 4.5.
    for (const QWidget* widget : widgets) fonts.append(widget->font());
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        QFont font = fonts[i];
        font.setPointSizeF(font.pointSizeF() * displayScale);
        widgets[i]->setFont(font);
    }
}

namespace {

// The picture at a path of this machine; bmp: a bitmap by its name.
QImage read_picture(const QString& path, bool bmp) {
    if (!bmp) return QImage(path);
    // The skin's own kind of bitmap is read from its bytes in one pass (Qt's reader
    // takes a few nanoseconds a pixel through its colour masks: milliseconds for the
    // background); any other goes straight to Qt's own reader, as finding the format
    // by probing would load every image plugin first.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // Mapped rather than copied: a megabyte read into fresh memory costs its page faults.
        if (const uchar* mapped = file.map(0, file.size())) {
            // fromRawData() copies nothing: the array points into the mapping, so the picture must
            // hold its own pixels before the unmap below.
            const QImage picture =
                picture_from_bmp(QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file.size()));
            file.unmap(const_cast<uchar*>(mapped));
            if (!picture.isNull()) return picture;
        }
    }
    QImageReader reader(path, "BMP");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

bool is_bmp(const std::string& relative) {
    // The length test keeps the pointer inside the string for names shorter than four characters;
    // the case of the extension does not matter.
    return relative.size() >= 4 && strcasecmp(relative.c_str() + relative.size() - 4, ".bmp") == 0;
}

}  // namespace

QImage load_picture(const AircraftFolder& folder, const std::string& relative) {
    if (!folder.exists(relative)) return {};
    return read_picture(QString::fromStdString(folder.local_path(relative)), is_bmp(relative));
}

std::future<std::map<std::string, QImage>> load_pictures_aside(const AircraftFolder& folder,
                                                                const std::vector<std::string>& relatives) {
    struct Found {
        std::string relative;
        QString path;  // empty: no such file
        bool bmp;
    };
    std::vector<Found> files;
    for (const std::string& relative : relatives) {
        files.push_back({relative, folder.exists(relative) ? QString::fromStdString(folder.local_path(relative)) : QString(),
                         is_bmp(relative)});
    }
    // The task owns its list of paths and uses neither the folder nor the caller's names, so it
    // does not depend on their lifetime. A future from std::async waits in its destructor, so
    // dropping the result early still blocks until the decoding ends.
    return std::async(std::launch::async, [files = std::move(files)] {
        std::map<std::string, QImage> pictures;
        for (const Found& file : files) {
            // A missing file is entered under its name with a null image, and a name listed twice
            // keeps its first picture.
            pictures.emplace(file.relative, file.path.isEmpty() ? QImage() : read_picture(file.path, file.bmp));
        }
        return pictures;
    });
}

SkinWindow::SkinWindow(const AircraftFolder& folder, int width, int height, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), folder_(folder) {
    setFixedSize(width, height);
}

const QCursor& SkinWindow::move_cursor() const {
    // Loaded once and then kept; the member is mutable so that this const getter can fill it.
    if (!moveCursor_) moveCursor_ = load_move_cursor(folder_);
    return *moveCursor_;
}

bool SkinWindow::set_picture(const std::string& relative) { return set_picture(load_picture(folder_, relative)); }

bool SkinWindow::set_picture(const QImage& picture) {
    if (picture.isNull()) return false;
    picture_ = picture;
    update();
    return true;
}

void SkinWindow::shape_from(const std::string& regionFile) {
    ShapeResult shaped = shape_me(picture_, qRgb(0, 0, 0), width(), height(), true, regionFile, folder_);
    // The reason is copied before the second attempt overwrites the result, so shape_error() still
    // tells why the region file failed even though the window got a shape.
    shapeError_ = shaped.error;
    if (!shaped.region) {
        std::fprintf(stderr, "%s\n", shaped.error.c_str());
        shaped = shape_me(picture_, qRgb(0, 0, 0), width(), height(), false, "", folder_);
    }
    setMask(*shaped.region);
}

void SkinWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.isNull()) {
        painter.fillRect(rect(), QColor(180, 186, 196));
    } else {
        painter.drawImage(0, 0, picture_);
    }
}

// Only the background moves the window: a press on a control stays with it.
void SkinWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || childAt(event->position().toPoint()) != nullptr) return;
    setCursor(move_cursor());
    dragStart_ = event->globalPosition().toPoint();
    windowStart_ = pos();
    systemMove_ = false;
}

void SkinWindow::mouseMoveEvent(QMouseEvent* event) {
    // dragStart_ is empty when the press landed on a control, so moving with the button held there
    // does not drag the window.
    if (!dragStart_ || (event->buttons() & Qt::LeftButton) == 0) return;
    if (!systemMove_ && windowHandle() != nullptr && windowHandle()->startSystemMove()) {
        // The platform moves the window until the button is released.
        systemMove_ = true;
        // The drag is closed here, because once the platform has taken over, the release may never
        // reach this window.
        dragStart_.reset();
        unsetCursor();
        return;
    }
    // Measured from the start of the drag in global coordinates, as local ones shift with the
    // window. With the window at (100, 50), a press at (300, 200) and the pointer now at (310,
    // 195), the window goes to (110, 45).
    if (!systemMove_) move(windowStart_ + event->globalPosition().toPoint() - *dragStart_);
}

void SkinWindow::mouseReleaseEvent(QMouseEvent*) {
    dragStart_.reset();
    systemMove_ = false;
    unsetCursor();
}

}  // namespace cm
