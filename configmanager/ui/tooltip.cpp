/*
 * Shows a tip for one control at a time, driven by two single-shot timers. Entering the control
 * starts delay_; its timeout shows the tip and starts visible_, whose timeout hides it again.
 * Leaving, pressing or hiding the control stops both. Setters store their values, and window()
 * applies the width, font and caption when it makes the label, so they may be called before or
 * after that; colours wait for the next show.
 */
#include "configmanager/ui/tooltip.h"

#include <QEvent>
#include <QWidget>

#include "configmanager/core/skin.h"

namespace cm {

namespace {

QString css(Rgb colour) { return QString("rgb(%1, %2, %3)").arg(colour.red).arg(colour.green).arg(colour.blue); }

}  // namespace

Tooltip::Tooltip() : maxWidth_(kTooltipDefaultMaxWidth) {
    delay_.setSingleShot(true);
    visible_.setSingleShot(true);
    connect(&delay_, &QTimer::timeout, this, [this] { show_tip(); });
    connect(&visible_, &QTimer::timeout, this, [this] {
        if (tip_ != nullptr) tip_->hide();
    });
}

// The label has no parent to delete it, so it is deleted here; null is fine if no tip was made.
Tooltip::~Tooltip() { delete tip_; }

QLabel* Tooltip::window() {
    if (tip_ != nullptr) return tip_;
    tip_ = new QLabel(nullptr, Qt::ToolTip | Qt::WindowStaysOnTopHint);
    tip_->setTextFormat(Qt::PlainText);  // ampersands shown as they are
    tip_->setWordWrap(true);
    tip_->setMargin(4);
    tip_->setMaximumWidth(maxWidth_);
    if (font_) tip_->setFont(*font_);
    tip_->setText(caption_);
    return tip_;
}

// At the first show after a change: most tips are never shown, and a style sheet
// set is parsed at once.
void Tooltip::apply_colours() {
    if (!coloursPending_) return;
    coloursPending_ = false;
    window()->setStyleSheet("QLabel { color: " + css(fore_) + "; background-color: " + css(back_) +
                        "; border: 1px solid rgb(120, 120, 120); }");
}

void Tooltip::set_fore_color(Rgb colour) {
    fore_ = colour;
    coloursPending_ = true;
}

void Tooltip::set_back_color(Rgb colour) {
    back_ = colour;
    coloursPending_ = true;
}

void Tooltip::set_max_width(int pixels) {
    maxWidth_ = pixels;
    if (tip_ != nullptr) tip_->setMaximumWidth(pixels);
}

void Tooltip::set_visible_time(int ms) { visibleMs_ = tooltip_time(ms); }
void Tooltip::set_delay_time(int ms) { delayMs_ = tooltip_time(ms); }
void Tooltip::set_font(const QFont& font) {
    font_ = font;
    if (tip_ != nullptr) tip_->setFont(font);
}

void Tooltip::add_control(QWidget* control, const std::string& caption, bool centre) {
    // The former control is let go first, so its events no longer reach this filter.
    if (control_ != nullptr) control_->removeEventFilter(this);
    control_ = control;
    centre_ = centre;
    caption_ = QString::fromStdString(caption);
    if (tip_ != nullptr) tip_->setText(caption_);
    control->installEventFilter(this);
}

void Tooltip::show_tip() {
    // control_ becomes null if the control is destroyed during the delay; an empty caption shows
    // no tip.
    if (control_ == nullptr || caption_.isEmpty()) return;
    // The style sheet adds a border, so it has to be in place before adjustSize() measures the
    // label.
    apply_colours();
    QLabel* tip = window();
    tip->adjustSize();
    const QPoint below = control_->mapToGlobal(QPoint(0, control_->height() + 2));
    // For a control at x 200 and 80 wide with a tip 120 wide, the centred left edge is 200 + 40 -
    // 60 = 180.
    const int left = centre_ ? below.x() + control_->width() / 2 - tip->width() / 2 : below.x();
    tip->move(left, below.y());
    tip->show();
    tip->raise();
    visible_.start(visibleMs_);
}

bool Tooltip::eventFilter(QObject* watched, QEvent* event) {
    if (watched != control_) return false;
    switch (event->type()) {
        case QEvent::Enter: delay_.start(delayMs_); break;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::Hide:
            delay_.stop();
            visible_.stop();
            if (tip_ != nullptr) tip_->hide();
            break;
        default: break;
    }
    // False lets the event go on to the control, so a press that hides the tip still works the
    // button.
    return false;
}

}  // namespace cm
