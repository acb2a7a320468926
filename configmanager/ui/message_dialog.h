// frm_Message: the skinned message dialog with its title, text and confirmation
// button. A modal message runs through a replaceable runner, so that tests
// confirm it instead of waiting for a person.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <functional>

#include "configmanager/core/config_view.h"
#include "configmanager/ui/image_button.h"
#include "configmanager/ui/skin_window.h"

class QEventLoop;

namespace cm {

class MessageDialog : public SkinWindow, public MessageView {
public:
    // Runs a modal message: returns once the dialog has been hidden.
    using ModalRunner = std::function<void(MessageDialog& dialog)>;

    explicit MessageDialog(const AircraftFolder& folder, int screenDpi = desktop_dpi());

    // The main window it is centred over; none centres it on the screen.
    void set_owner(QWidget* owner) { owner_ = owner; }
    void set_modal_runner(ModalRunner runner) { runner_ = std::move(runner); }
    void set_command(ImageButton::Command command) { continue_->set_command(std::move(command)); }

    bool show(MessageKind kind, const std::string& title, const std::string& text, bool modal) override;
    void hide() override;

    QLabel* title_label() const { return title_; }
    QLabel* message_label() const { return message_; }
    QScrollArea* message_area() const { return messageArea_; }
    ImageButton* continue_button() const { return continue_; }

private:
    void fit_text();
    void run_modal();

    QLabel* title_;
    QScrollArea* messageArea_;
    QLabel* message_;
    ImageButton* continue_;
    QPointer<QWidget> owner_;
    ModalRunner runner_;
    QEventLoop* loop_ = nullptr;
};

}  // namespace cm
