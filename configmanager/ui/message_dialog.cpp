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
    shown.replace("\r\n", "\n");
    shown.replace('\r', '\n');
    return shown;
}

}  // namespace

MessageDialog::MessageDialog(const AircraftFolder& folder, int screenDpi)
    : SkinWindow(folder, kMessageWidth, kMessageHeight, nullptr, Qt::FramelessWindowHint | Qt::Tool) {
    setWindowTitle("Configuration Manager Message");
    setFont(skin_font(8.25, false));
    set_picture(kFirstPicture);
    shape_from(kMessageRegionFile);

    const QString labelStyle = "QLabel { color: rgb(64, 64, 64); background: transparent; }";
    title_ = new QLabel(this);
    title_->setGeometry(158, 20, 258, 21);
    title_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title_->setFont(skin_font(9.75, true));
    title_->setStyleSheet(labelStyle);
    // The text's own room on the picture; a longer text (a list of files that were
    // not saved) scrolls within it, so its last line can always be read.
    messageArea_ = new QScrollArea(this);
    messageArea_->setGeometry(158, 45, 258, 73);
    messageArea_->setFrameShape(QFrame::NoFrame);
    messageArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    messageArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    messageArea_->setWidgetResizable(true);
    messageArea_->setStyleSheet("QScrollArea { background: transparent; }");
    messageArea_->viewport()->setAutoFillBackground(false);
    message_ = new QLabel;
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message_->setWordWrap(true);
    message_->setStyleSheet(labelStyle);
    messageArea_->setWidget(message_);

    continue_ = new ImageButton(ButtonKind::large, folder, this);
    continue_->move(210, 125);
    continue_->set_button_type("continue");
    continue_->set_picture("OK");
    fix_form_fonts(this, display_scale_for(screenDpi));
}

bool MessageDialog::show(MessageKind kind, const std::string& title, const std::string& text, bool modal) {
    if (isVisible()) hide();
    const std::string picture = message_picture(kind);
    if (!picture.empty() && !set_picture(picture)) return false;
    title_->setText(QString::fromStdString(title));
    message_->setText(shown_text(text));

    if (owner_ != nullptr) {
        const QRect main = owner_->frameGeometry();
        move(centred_origin(main.x(), main.width(), width()), centred_origin(main.y(), main.height(), height()));
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(centred_origin(area.x(), area.width(), width()), centred_origin(area.y(), area.height(), height()));
    }

    if (modal) {
        continue_->set_state(ButtonState::enabled);
        continue_->setVisible(true);
        setWindowModality(Qt::ApplicationModal);
        SkinWindow::show();
        fit_text();
        repaint();
        run_modal();
    } else {
        continue_->set_state(ButtonState::disabled);
        continue_->setVisible(false);
        setWindowModality(Qt::NonModal);
        SkinWindow::show();
        fit_text();
        raise();
        repaint();
    }
    return true;
}

// The text's height and the scroll range for the new text now, not at the next
// pass of the event loop (a modal runner may look at once).
void MessageDialog::fit_text() {
    QEvent layout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(messageArea_, &layout);
    messageArea_->verticalScrollBar()->setValue(0);
}

void MessageDialog::run_modal() {
    if (runner_) {
        runner_(*this);
        return;
    }
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
}

void MessageDialog::hide() {
    SkinWindow::hide();
    if (loop_ != nullptr) loop_->quit();
}

}  // namespace cm
