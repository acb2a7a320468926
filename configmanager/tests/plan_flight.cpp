// configmanager_plan_flight AIRCRAFT_FOLDER: the crew's session before the
// scenario's flight, on the real windows under the offscreen platform: "Long Haul
// Flight", wing views with high-resolution gauges, a full passenger load, a full
// cargo load, two fuel steps down, Save, every message confirmed with its button.
// Exits non-zero unless the save completed.
#include <QApplication>
#include <QTest>
#include <cstdio>

#include "configmanager/ui/main_window.h"
#include "configmanager/ui/message_dialog.h"

namespace {

class NoDraws : public cm::RandomSource {
public:
    float next() override { return 0.0f; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: configmanager_plan_flight AIRCRAFT_FOLDER\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const cm::AircraftFolder folder(argv[1]);
    cm::MainWindow main(folder);
    cm::MessageDialog message(folder);
    NoDraws random;
    cm::ConfigManager manager(folder, main, message, random);
    main.connect_manager(manager);
    message.set_owner(&main);
    message.set_command([&manager](cm::ButtonKind kind, const std::string& word) { manager.run_command(kind, word, false); });
    std::string confirmed;
    message.set_modal_runner([&confirmed](cm::MessageDialog& dialog) {
        confirmed = dialog.title_label()->text().toStdString();
        QTest::mouseClick(dialog.continue_button(), Qt::LeftButton);
    });
    manager.start_program();
    main.show();

    auto choose = [](QComboBox* list, int entry) {
        list->setCurrentIndex(entry);
        emit list->activated(entry);
    };
    choose(main.configuration_list(), 2);
    choose(main.model_list(), cm::kModelEntryVcWingViews);
    if (!main.resolution_box()->isChecked()) main.resolution_box()->click();
    auto click = [&main](cm::Button which) { QTest::mouseClick(main.button(which), Qt::LeftButton); };
    click(cm::Button::Full);
    click(cm::Button::Cargo);
    click(cm::Button::Full);
    click(cm::Button::Minus);
    click(cm::Button::Minus);
    click(cm::Button::Save);
    std::printf("%s: %s, ZFW %s, TOW %s, %s\n", argv[1], confirmed.c_str(),
                main.label(cm::Label::zfw)->text().toStdString().c_str(),
                main.label(cm::Label::Gross)->text().toStdString().c_str(),
                main.label(cm::Label::MAC)->text().toStdString().c_str());
    return confirmed == "Settings Saved" ? 0 : 1;
}
