// A borderless skinned window (clsTransForm and DragForm): its picture, its shape
// from the region file, the move pointer, and dragging by the background.
#pragma once

#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "configmanager/core/file_store.h"

namespace cm {

// Tahoma at a point size; where Tahoma is missing, a face of close metrics.
QFont skin_font(double points, bool bold);

// The desktop's horizontal logical dots per inch.
int desktop_dpi();
// fix_form_fonts: every font of the window and its controls times the display
// scale, so that text keeps its pixel size on a screen of any resolution; the
// layout is in pixels already.
void fix_form_fonts(QWidget* window, float displayScale);

// A picture of the aircraft folder, or a null image.
QImage load_picture(const AircraftFolder& folder, const std::string& relative);
// The same for each, read and decoded on a thread of their own while the caller goes
// on (the files are found here: the Win32 layer is the calling thread's).
std::future<std::map<std::string, QImage>> load_pictures_aside(const AircraftFolder& folder,
                                                                const std::vector<std::string>& relatives);

class SkinWindow : public QWidget {
public:
    SkinWindow(const AircraftFolder& folder, int width, int height, QWidget* parent = nullptr,
               Qt::WindowFlags flags = Qt::FramelessWindowHint);

    // ShapeMe with black and the load flag on. A region file that is missing or
    // not a region leaves the window shaped from its picture, and the reason is
    // kept (and written to the error stream) for whoever asks.
    void shape_from(const std::string& regionFile);
    const std::string& shape_error() const { return shapeError_; }
    // False when the picture could not be loaded (the window keeps the old one).
    bool set_picture(const std::string& relative);
    bool set_picture(const QImage& picture);
    // Made at the first press on the background.
    const QCursor& move_cursor() const;
    bool dragging() const { return dragStart_.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    const AircraftFolder& folder_;

private:
    QImage picture_;
    mutable std::optional<QCursor> moveCursor_;
    std::string shapeError_;
    // Where a drag the platform cannot run itself began: pointer and window.
    std::optional<QPoint> dragStart_;
    QPoint windowStart_;
    bool systemMove_ = false;
};

}  // namespace cm
