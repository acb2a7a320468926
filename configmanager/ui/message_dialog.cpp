#include "configmanager/ui/message_dialog.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

#include "configmanager/core/skin.h"

namespace cm {

namespace {

constexpr char kMessageRegionFile[] = "Media\\MessageRegion.dat";
constexpr char kFirstPicture[] = "Media\\Info_Dialog.bmp";

QString shown_text(const std::string& text) {
    // The runtime's carriage returns break the line.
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
    message_ = new QLabel(this);
    message_->setGeometry(158, 45, 258, 73);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message_->setWordWrap(true);
    message_->setStyleSheet(labelStyle);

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
        repaint();
        run_modal();
    } else {
        continue_->set_state(ButtonState::disabled);
        continue_->setVisible(false);
        setWindowModality(Qt::NonModal);
        SkinWindow::show();
        raise();
        repaint();
    }
    return true;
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
