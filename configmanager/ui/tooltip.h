// cls_Tooltip: a button's tooltip window with its own colours, width and times.
// Qt's own tooltip has one wake-up delay for the whole application, so the
// buttons keep a small window of their own.
#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <optional>
#include <string>

#include "configmanager/core/config_view.h"

namespace cm {

class Tooltip : public QObject {
public:
    Tooltip();
    ~Tooltip() override;

    void set_fore_color(Rgb colour);
    void set_back_color(Rgb colour);
    void set_max_width(int pixels);
    void set_visible_time(int ms);
    void set_delay_time(int ms);
    void set_font(const QFont& font);
    int max_width() const { return maxWidth_; }
    int visible_time() const { return visibleMs_; }
    int delay_time() const { return delayMs_; }

    // Watches the control's mouse: the tip appears once the pointer has rested
    // for the delay, below the control (centred when asked), and goes with the
    // pointer, a press or the visible time.
    void add_control(QWidget* control, const std::string& caption, bool centre);
    QLabel* window();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply_colours();
    void show_tip();

    // The tip's window, made at its first use: most tips are never shown.
    QLabel* tip_ = nullptr;
    QString caption_;
    std::optional<QFont> font_;
    QPointer<QWidget> control_;
    bool centre_ = false;
    Rgb fore_ = {0, 0, 0};
    Rgb back_ = {255, 255, 225};
    bool coloursPending_ = true;
    int maxWidth_;
    int visibleMs_ = 5000;
    int delayMs_ = 500;
    QTimer delay_;
    QTimer visible_;
};

}  // namespace cm
