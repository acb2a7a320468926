// LargeButton and SmallButton: a four-frame sprite strip, the hover and press
// state machine of ButtonModel, a tooltip and a command word that the owning
// window carries out on release. Qt's Enter and Leave events stand for the
// subclassing component's one-time leave notice.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "configmanager/core/file_store.h"
#include "configmanager/core/skin.h"
#include "configmanager/ui/tooltip.h"

namespace cm {

// The skin's bitmap of a button picture's name.
std::string sprite_file(const std::string& name);

class ImageButton : public QWidget {
public:
    using Command = std::function<void(ButtonKind kind, const std::string& word)>;
    ImageButton(ButtonKind kind, const AircraftFolder& folder, QWidget* parent);

    ButtonKind kind() const { return kind_; }
    const std::string& button_type() const { return command_; }
    void set_button_type(const std::string& command) { command_ = command; }
    const std::string& picture() const { return picture_; }
    void set_picture(const std::string& name);
    // The same with its bitmap read already (a null sprite keeps the old one).
    void set_picture(const std::string& name, const QImage& sprite);
    ButtonState state() const { return model_.state(); }
    void set_state(ButtonState state);
    const std::string& tool_tip() const { return toolTip_; }
    void set_tool_tip(const std::string& text);
    Tooltip* tooltip() const { return tooltip_.get(); }
    // Who carries out the command word.
    void set_command(Command command) { run_ = std::move(command); }
    // end_sub_class: no hover tracking, no tooltip.
    void end_sub_class();
    // The top of the sprite strip inside the button, as shown.
    int sprite_top() const { return cm::sprite_top(kind_, model_.state()); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ButtonKind kind_;
    const AircraftFolder& folder_;
    ButtonModel model_;
    std::string command_;
    std::string picture_;
    std::string toolTip_;
    QImage sprite_;
    std::unique_ptr<Tooltip> tooltip_;
    Command run_;
    bool tracked_ = true;
};

}  // namespace cm
