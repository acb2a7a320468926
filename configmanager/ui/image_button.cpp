/*
 * Draws a button as one frame of a vertical sprite strip and runs a command word when the button
 * is released. Mouse events feed model_, which keeps the state; each handler then asks for a
 * repaint, and paintEvent places the strip by sprite_top() for that state. Only a release reaches
 * run_, and only if the model agrees. After end_sub_class the tooltip and the hover handling are
 * gone, while presses still work.
 */
#include "configmanager/ui/image_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "configmanager/core/load_plan.h"
#include "configmanager/ui/skin_window.h"

namespace cm {

namespace {

// Under the sprite: the colour the control is made with; the sprite covers it.
const QColor kButtonBackground(217, 223, 219);

}  // namespace

ImageButton::ImageButton(ButtonKind kind, const AircraftFolder& folder, QWidget* parent)
    : QWidget(parent), kind_(kind), folder_(folder) {
    setFixedSize(button_width(kind), button_height(kind));
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);  // the button's own pointer, whatever the window shows
    setFont(skin_font(9.75, false));
}

std::string sprite_file(const std::string& name) { return "Media\\" + trim_blanks(name) + ".bmp"; }

void ImageButton::set_picture(const std::string& name) { set_picture(name, load_picture(folder_, sprite_file(name))); }

void ImageButton::set_picture(const std::string& name, const QImage& sprite) {
    picture_ = name;
    if (!sprite.isNull()) sprite_ = sprite;  // a missing bitmap leaves the old one
    update();
}

void ImageButton::set_state(ButtonState state) {
    model_.set_state(state);
    update();
}

void ImageButton::set_tool_tip(const std::string& text) {
    toolTip_ = text;
    // The new Tooltip replaces and destroys any earlier one, so colours, times and font are set
    // afresh at each call.
    tooltip_ = std::make_unique<Tooltip>();
    tooltip_->set_fore_color(kTooltipText);
    tooltip_->set_back_color(kTooltipBackground);
    tooltip_->set_max_width(kTooltipMaxWidth);
    tooltip_->set_visible_time(kTooltipVisibleMs);
    tooltip_->set_delay_time(kTooltipDelayMs);
    tooltip_->add_control(this, text, false);
    tooltip_->set_font(font());
}

void ImageButton::end_sub_class() {
    tooltip_.reset();
    tracked_ = false;
}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kButtonBackground);
    // The widget clips the strip to one frame: with 30-pixel frames, the third shows when the
    // strip's top is at -60.
    if (!sprite_.isNull()) painter.drawImage(0, sprite_top(), sprite_);
}

void ImageButton::enterEvent(QEnterEvent*) {
    if (!tracked_) return;
    model_.mouse_move();
    update();
}

void ImageButton::leaveEvent(QEvent*) {
    if (!tracked_) return;
    model_.mouse_left();
    update();
}

void ImageButton::mousePressEvent(QMouseEvent*) {
    model_.press();
    update();
}

// A double-click is one more press; its release runs the command again.
void ImageButton::mouseDoubleClickEvent(QMouseEvent*) {
    model_.press();
    update();
}

void ImageButton::mouseReleaseEvent(QMouseEvent*) {
    const bool runs = model_.release();
    update();
    // The command runs last, once the model has dealt with the release, so a state set by the
    // handler is not overwritten here.
    if (runs && run_) run_(kind_, command_);
}

}  // namespace cm
