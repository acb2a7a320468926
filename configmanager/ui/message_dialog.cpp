/*
 * Shows a titled message on a skinned picture, either modally until it is hidden or modelessly
 * while the caller goes on. The constructor sets only the title, picture and shape; contents()
 * builds the labels, scroll area and button at first use, and the header's accessors go through it
 * too. show() picks the picture, fills in the texts, centres the window and then sets the button
 * and the modality. A modal show() waits in run_modal(), and hide() ends that wait through loop_.
 */
#include "configmanager/ui/message_dialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>

#include "configmanager/core/skin.h"

namespace cm {

namespace {

constexpr char kMessageRegionFile[] = "Media\\MessageRegion.dat";
constexpr char kFirstPicture[] = "Media\\Info_Dialog.bmp";

QString shown_text(const std::string& text) {
    // A carriage return breaks the line.
    QString shown = QString::fromStdString(text);
    // The pair is replaced first: "a\r\nb" then gives one break, where replacing single returns
    // first would give two.
    shown.replace("\r\n", "\n");
    shown.replace('\r', '\n');
    return shown;
}

}  // namespace

MessageDialog::MessageDialog(const AircraftFolder& folder, int screenDpi)
    : SkinWindow(folder, kMessageWidth, kMessageHeight, nullptr, Qt::FramelessWindowHint | Qt::Tool),
      screenDpi_(screenDpi) {
    setWindowTitle("Configuration Manager Message");
    // The picture comes before the shape, because shape_from() works on the current picture and
    // falls back on it when the region file is of no use.
    set_picture(kFirstPicture);
    shape_from(kMessageRegionFile);
}

MessageDialog::Contents& MessageDialog::contents() {
    // The title pointer doubles as the mark that everything has been built, since contents_ is
    // filled in one go at the end.
    if (contents_.title != nullptr) return contents_;
    setFont(skin_font(8.25, false));
    const QString labelStyle = "QLabel { color: rgb(64, 64, 64); background: transparent; }";
    QLabel* title = new QLabel(this);
    title->setGeometry(158, 20, 258, 21);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setFont(skin_font(9.75, true));
    title->setStyleSheet(labelStyle);
    // The text's own room on the picture; a longer text (a list of files that were
    // not saved) scrolls within it, so its last line can always be read.
    QScrollArea* messageArea = new QScrollArea(this);
    messageArea->setGeometry(158, 45, 258, 73);
    messageArea->setFrameShape(QFrame::NoFrame);
    messageArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    messageArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    messageArea->setWidgetResizable(true);
    messageArea->setStyleSheet("QScrollArea { background: transparent; }");
    messageArea->viewport()->setAutoFillBackground(false);
    QLabel* message = new QLabel;
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message->setWordWrap(true);
    message->setStyleSheet(labelStyle);
    messageArea->setWidget(message);

    ImageButton* continueButton = new ImageButton(ButtonKind::large, folder_, this);
    continueButton->move(210, 125);
    continueButton->set_button_type("continue");
    continueButton->set_picture("OK");
    // A command given before the button existed is handed over here; set_command() passes later
    // ones on directly.
    if (command_) continueButton->set_command(command_);
    // Runs after the last child is made, because only widgets that exist by now are found and
    // scaled. It must run once only: a second pass would multiply the sizes again.
    fix_form_fonts(this, display_scale_for(screenDpi_));
    contents_ = {title, messageArea, message, continueButton};
    return contents_;
}

void MessageDialog::set_command(ImageButton::Command command) {
    command_ = std::move(command);
    if (contents_.continueButton != nullptr) contents_.continueButton->set_command(command_);
}

bool MessageDialog::show(MessageKind kind, const std::string& title, const std::string& text, bool modal) {
    // Hiding first also quits the loop of a modal message still up, so that its own show() can
    // return.
    if (isVisible()) hide();
    const std::string picture = message_picture(kind);
    // An empty name keeps the present picture. A picture that fails to load ends the call with the
    // old texts in place, but an earlier message is already hidden by then.
    if (!picture.empty() && !set_picture(picture)) return false;
    Contents& shown = contents();
    shown.title->setText(QString::fromStdString(title));
    shown.message->setText(shown_text(text));

    // owner_ turns null by itself when the owner is destroyed, and the message is then centred on
    // the primary screen.
    if (owner_ != nullptr) {
        const QRect main = owner_->frameGeometry();
        move(centred_origin(main.x(), main.width(), width()), centred_origin(main.y(), main.height(), height()));
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(centred_origin(area.x(), area.width(), width()), centred_origin(area.y(), area.height(), height()));
    }

    if (modal) {
        shown.continueButton->set_state(ButtonState::enabled);
        shown.continueButton->setVisible(true);
        setWindowModality(Qt::ApplicationModal);
        SkinWindow::show();
        fit_text();
        repaint();
        run_modal();
    } else {
        shown.continueButton->set_state(ButtonState::disabled);
        shown.continueButton->setVisible(false);
        setWindowModality(Qt::NonModal);
        SkinWindow::show();
        fit_text();
        raise();
        // Painted at once, since the caller of a modeless message may work on without returning to
        // the event loop.
        repaint();
    }
    return true;
}

// The text's height and the scroll range for the new text now, not at the next
// pass of the event loop (a modal runner may look at once).
void MessageDialog::fit_text() {
    QEvent layout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(contents().messageArea, &layout);
    // Back to the top, as an earlier long message may have been left scrolled down.
    contents().messageArea->verticalScrollBar()->setValue(0);
}

void MessageDialog::run_modal() {
    if (runner_) {
        runner_(*this);
        return;
    }
    QEventLoop loop;
    // loop_ points at a local and is set only around exec(), so hide() at another time finds null
    // and just hides the window.
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
}

void MessageDialog::hide() {
    SkinWindow::hide();
    if (loop_ != nullptr) loop_->quit();
}

}  // namespace cm
