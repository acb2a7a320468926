#include "configmanager/ui/tooltip.h"

#include <QEvent>
#include <QWidget>

#include "configmanager/core/skin.h"

namespace cm {

namespace {

QString css(Rgb colour) { return QString("rgb(%1, %2, %3)").arg(colour.red).arg(colour.green).arg(colour.blue); }

}  // namespace

Tooltip::Tooltip() : tip_(new QLabel(nullptr, Qt::ToolTip | Qt::WindowStaysOnTopHint)), maxWidth_(kTooltipDefaultMaxWidth) {
    tip_->setTextFormat(Qt::PlainText);  // ampersands shown as they are
    tip_->setWordWrap(true);
    tip_->setMargin(4);
    tip_->setMaximumWidth(maxWidth_);
    delay_.setSingleShot(true);
    visible_.setSingleShot(true);
    connect(&delay_, &QTimer::timeout, this, [this] { show_tip(); });
    connect(&visible_, &QTimer::timeout, tip_, &QWidget::hide);
}

Tooltip::~Tooltip() { delete tip_; }

// At the first show after a change: most tips are never shown, and a style sheet
// set is parsed at once.
void Tooltip::apply_colours() {
    if (!coloursPending_) return;
    coloursPending_ = false;
    tip_->setStyleSheet("QLabel { color: " + css(fore_) + "; background-color: " + css(back_) +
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
    tip_->setMaximumWidth(pixels);
}

void Tooltip::set_visible_time(int ms) { visibleMs_ = tooltip_time(ms); }
void Tooltip::set_delay_time(int ms) { delayMs_ = tooltip_time(ms); }
void Tooltip::set_font(const QFont& font) { tip_->setFont(font); }

void Tooltip::add_control(QWidget* control, const std::string& caption, bool centre) {
    if (control_ != nullptr) control_->removeEventFilter(this);
    control_ = control;
    centre_ = centre;
    tip_->setText(QString::fromStdString(caption));
    control->installEventFilter(this);
}

void Tooltip::show_tip() {
    if (control_ == nullptr || tip_->text().isEmpty()) return;
    apply_colours();
    tip_->adjustSize();
    const QPoint below = control_->mapToGlobal(QPoint(0, control_->height() + 2));
    const int left = centre_ ? below.x() + control_->width() / 2 - tip_->width() / 2 : below.x();
    tip_->move(left, below.y());
    tip_->show();
    tip_->raise();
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
            tip_->hide();
            break;
        default: break;
    }
    return false;
}

}  // namespace cm
