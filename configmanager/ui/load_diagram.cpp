/*
 * Shows a load diagram: a background picture, seat pictures painted over it, and child widgets as
 * hold gauges. show_diagram stores the description, starts reading unknown pictures aside and
 * places the gauges; paintEvent later collects the pictures through picture() and draws them.
 * Model units are divided by scale_, and the gauges keep the pixel geometry worked out in
 * show_diagram, so set_display_scale has to come first.
 */
#include "configmanager/ui/load_diagram.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "configmanager/ui/skin_window.h"

namespace cm {

namespace {

constexpr int kDiagramWidth = 738;
constexpr int kDiagramHeight = 143;

QColor colour(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

}  // namespace

void HoldGaugeBox::show_gauge(const HoldGauge& gauge, float scale) {
    gauge_ = gauge;
    setGeometry(qRound(gauge.left / scale), qRound(gauge.top / scale), qRound(gauge.width / scale),
                qRound(gauge.height / scale));
    show();
    update();
}

// The gauge's background clears it; the box in the drawing colour from the
// bottom up to the fill shows the load.
void HoldGaugeBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colour(gauge_.background));
    const int bottom = height();
    // Scales the fill's top from model units to pixels: fillTop 540 of innerHeight 1080 in a
    // 72-pixel gauge gives 36, so the lower half is filled. Without an inner height, top equals
    // bottom and nothing is drawn.
    const int top = gauge_.innerHeight > 0 ? gauge_.fillTop * height() / gauge_.innerHeight : bottom;
    painter.fillRect(QRect(0, top, width(), bottom - top), colour(gauge_.fill));
}

void HoldGaugeBox::mouseMoveEvent(QMouseEvent* event) {
    const bool held = (event->buttons() & (Qt::LeftButton | Qt::RightButton)) != 0;
    if (drag_) drag_(index_, held, static_cast<float>(event->position().y()));
}

LoadDiagramBox::LoadDiagramBox(const AircraftFolder& folder, QWidget* parent) : QWidget(parent), folder_(folder) {
    setFixedSize(kDiagramWidth, kDiagramHeight);
    for (int k = 0; k < kHoldCount; ++k) {
        gauges_[static_cast<size_t>(k)] = new HoldGaugeBox(k, this);
        gauges_[static_cast<size_t>(k)]->hide();
    }
}

const QImage& LoadDiagramBox::picture(const std::string& relative) {
    // get() waits for the reading to finish and leaves the future invalid, so each batch is merged
    // once.
    if (coming_.valid()) pictures_.merge(coming_.get());
    auto known = pictures_.find(relative);
    // Whatever was loaded is kept, a null image too, so a missing file is not read again at every
    // repaint.
    if (known == pictures_.end()) known = pictures_.emplace(relative, load_picture(folder_, relative)).first;
    return known->second;
}

void LoadDiagramBox::show_diagram(const LoadDiagram& diagram) {
    diagram_ = diagram;
    // While a batch is still uncollected no second one is started; replacing the future could lose
    // its pictures. Names outside that batch are read by picture() when painting.
    if (!coming_.valid()) {
        std::vector<std::string> coming;
        auto unknown = [this, &coming](const std::string& name) {
            return pictures_.count(name) == 0 && std::find(coming.begin(), coming.end(), name) == coming.end();
        };
        if (unknown(diagram.picture)) coming.push_back(diagram.picture);
        for (const SeatImage& seat : diagram.seats) {
            if (unknown(seat.picture)) coming.push_back(seat.picture);
        }
        if (!coming.empty()) coming_ = load_pictures_aside(folder_, coming);
    }
    for (size_t k = 0; k < gauges_.size(); ++k) {
        if (k < diagram.gauges.size()) {
            gauges_[k]->show_gauge(diagram.gauges[k], scale_);
        } else {
            // Gauges beyond those the diagram lists are hidden, which on a diagram without gauges
            // means all of them.
            gauges_[k]->hide();
        }
    }
    update();
}

void LoadDiagramBox::set_holds_enabled(bool enabled) {
    for (HoldGaugeBox* gauge : gauges_) gauge->setEnabled(enabled);
}

void LoadDiagramBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage& background = picture(diagram_.picture);
    if (background.isNull()) {
        painter.fillRect(rect(), QColor(214, 219, 226));
    } else {
        painter.drawImage(0, 0, background);
    }
    for (const SeatImage& seat : diagram_.seats) {
        const QImage& image = picture(seat.picture);
        const QRect place(qRound(seat.left / scale_), qRound(seat.top / scale_), qRound(seat.width / scale_),
                          qRound(seat.height / scale_));
        if (!image.isNull()) painter.drawImage(place, image);
    }
}

}  // namespace cm
