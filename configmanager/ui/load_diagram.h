// pic_AircraftBackground: the load diagram, showing the seat pictures on the
// passenger diagram or the five hold gauges on the cargo diagram, as the load
// model describes them. A drag on a gauge goes to the model's drag_hold.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "configmanager/core/config_view.h"
#include "configmanager/core/file_store.h"
#include "configmanager/core/load_plan.h"

namespace cm {

class HoldGaugeBox : public QWidget {
public:
    using Drag = std::function<void(int hold, bool buttonHeld, float y)>;
    HoldGaugeBox(int index, QWidget* parent) : QWidget(parent), index_(index) {}
    void show_gauge(const HoldGauge& gauge, float scale);
    void set_drag(Drag drag) { drag_ = std::move(drag); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int index_;
    HoldGauge gauge_;
    Drag drag_;
};

class LoadDiagramBox : public QWidget {
public:
    LoadDiagramBox(const AircraftFolder& folder, QWidget* parent);
    void show_diagram(const LoadDiagram& diagram);
    void set_holds_enabled(bool enabled);
    // The model places seats and gauges in the box's units, the display scale to
    // a pixel; the box keeps its pixels.
    void set_display_scale(float scale) { scale_ = scale > 0.0f ? scale : 1.0f; }
    HoldGaugeBox* gauge(int index) const { return gauges_[static_cast<size_t>(index)]; }
    const LoadDiagram& diagram() const { return diagram_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& picture(const std::string& relative);

    const AircraftFolder& folder_;
    LoadDiagram diagram_;
    std::map<std::string, QImage> pictures_;
    // The pictures a diagram names that were not known when it was set, read aside
    // until the box is painted.
    std::future<std::map<std::string, QImage>> coming_;
    std::array<HoldGaugeBox*, kHoldCount> gauges_;
    float scale_ = 1.0f;
};

}  // namespace cm
