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
    void set_command(ImageButton::Command command);

    bool show(MessageKind kind, const std::string& title, const std::string& text, bool modal) override;
    void hide() override;

    QLabel* title_label() { return contents().title; }
    QLabel* message_label() { return contents().message; }
    QScrollArea* message_area() { return contents().messageArea; }
    ImageButton* continue_button() { return contents().continueButton; }

private:
    // The title, the text and the button, made at their first use: most starts
    // show no message, and the window's picture and shape are made at once.
    struct Contents {
        QLabel* title = nullptr;
        QScrollArea* messageArea = nullptr;
        QLabel* message = nullptr;
        ImageButton* continueButton = nullptr;
    };
    Contents& contents();
    void fit_text();
    void run_modal();

    int screenDpi_;
    Contents contents_;
    ImageButton::Command command_;
    QPointer<QWidget> owner_;
    ModalRunner runner_;
    QEventLoop* loop_ = nullptr;
};

}  // namespace cm
