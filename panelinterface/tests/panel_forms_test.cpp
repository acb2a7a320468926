// The smaller forms without a screen: the counter dialogs' live values and their
// record kept or restored, the LED walk and the snapshots, the set-up files
// opened and saved through their dialogs, the folder browser, the preferences as
// their check boxes, the Electrical page with a lower-EICAS client, and the
// pictures of each form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <cstring>
#include <fstream>

#include "displayclient/display_client.h"
#include "window_test_bed.h"

namespace {

QPushButton* ButtonOf(QWidget& parent, const QString& caption) {
    for (QPushButton* b : parent.findChildren<QPushButton*>()) {
        if (b->text() == caption) return b;
    }
    return nullptr;
}

void Later(QObject* context, int ms, std::function<void()> action) { QTimer::singleShot(ms, context, std::move(action)); }

// Runs the action once the condition holds, or after two seconds so that its checks
// fail and close the dialog: a live loop's packet is taken in its own time, which a
// loaded machine stretches past any fixed delay.
void When(QObject* context, std::function<bool()> condition, std::function<void()> action, int triesLeft = 400) {
    if (condition() || triesLeft == 0) {
        action();
        return;
    }
    Later(context, 5, [=] { When(context, condition, action, triesLeft - 1); });
}

void Receive(TComms& comms, uint8_t type, uint8_t sub, uint8_t lo, uint8_t hi) {
    const uint8_t bytes[kPacketBytes] = {type, sub, lo, hi, PacketCheck(type, sub, lo, hi)};
    comms.ReceiveBytes(bytes, kPacketBytes);
}

void Click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

}  // namespace

// The list shows what its live loop takes from the port; the assignment shows
// every counter packet as its own counter's value; Apply stores and Cancel puts
// back the record as it was when the dialog opened; OK keeps it and refills the list.
TEST_F(WindowBed, TheCounterDialogsShowLiveValuesAndKeepOrRestoreTheirRecord) {
    Make();
    UserFunctions& f = window->Functions();
    EncoderDialog& list = *window->Encoders();
    EncoderAssignDialog& assign = *window->EncoderAssign();
    int assignOpenings = 0;
    window->runDialog = [&](QDialog& dialog) {
        if (&dialog == &list) {
            Later(&list, 30, [&] { Receive(comms, PKT_COUNTER, 2 + kCounterChannelBase, 100, 1); });
            When(&list, [&] { return list.List()->topLevelItem(1)->text(1) == "356"; }, [&] {
                EXPECT_TRUE(list.Live());
                EXPECT_EQ(list.List()->topLevelItem(1)->text(1), "356");
                EXPECT_EQ(f.counters[1].currentValue, 356);
                list.OpenAssignment(1);   // Cancel after Apply
                list.OpenAssignment(1);   // OK
                ButtonOf(list, "&Close")->click();
            });
        } else if (&dialog == &assign) {
            ++assignOpenings;
            Later(&assign, 30, [&, opening = assignOpenings] {
                EXPECT_EQ(assign.counter, 2);
                EXPECT_EQ(assign.Panel()->text(), "Encoder Assignment: 2   Current Value: 356");
                Receive(comms, PKT_COUNTER, 5 + kCounterChannelBase, 9, 0);
                When(&assign, [&] { return assign.Panel()->text().endsWith("Current Value: 9"); }, [&, opening] {
                    EXPECT_EQ(assign.Panel()->text(), "Encoder Assignment: 2   Current Value: 9");
                    assign.PortCombo()->setCurrentIndex(2);
                    assign.StartSpin()->setValue(opening == 1 ? 250 : 100);
                    ButtonOf(assign, "&Apply")->click();
                    EXPECT_EQ(f.counters[1].port, 3);
                    EXPECT_EQ(f.counters[1].startValue, opening == 1 ? 250 : 100);
                    ButtonOf(assign, opening == 1 ? "Cancel" : "OK")->click();
                });
            });
        }
        return dialog.exec();
    };
    window->Encoders1Click();
    EXPECT_EQ(assignOpenings, 2);
    EXPECT_FALSE(list.Live());
    EXPECT_FALSE(assign.Live());
    // The first opening's Cancel put back the record as it was (port 0, current 356);
    // the second's OK kept its own and the list shows it.
    EXPECT_EQ(f.counters[1].port, 3);
    EXPECT_EQ(f.counters[1].startValue, 100);
    EXPECT_EQ(f.counters[1].currentValue, 9);
    EXPECT_EQ(list.List()->topLevelItem(1)->text(9), "100");
    EXPECT_EQ(list.List()->topLevelItem(1)->text(2), "3");
    EXPECT_EQ(list.List()->topLevelItem(0)->text(0), "1");
    EXPECT_EQ(list.List()->topLevelItem(15)->text(0), "16");
}

TEST_F(WindowBed, TheLedWalkAndTheSnapshots) {
    Make();
    UserFunctions& f = window->Functions();
    window->LedAssign()->ScrollBar()->setValue(15);
    EXPECT_EQ(f.ledScrollPosition, 15);
    EXPECT_EQ(window->LedAssign()->ScrollBar()->maximum(), 1535);

    SnapshotForm& snapshots = *window->Snapshots();
    window->Core().State().latitudeDeg = 47.4638;
    window->Core().State().longitudeDeg = -122.3079;
    ButtonOf(snapshots, "Learn")->click();
    window->Core().State().latitudeDeg = 0.0;
    ButtonOf(snapshots, "Go to")->click();
    EXPECT_TRUE(window->Core().State().snapshotMoveActive);
    EXPECT_DOUBLE_EQ(window->Core().State().snapshotLatitudeDeg, 47.4638);
    f.snapshots[0].name[0] = 3;
    std::memcpy(f.snapshots[0].name + 1, "SEA", 3);
    snapshots.FillNames();
    ASSERT_EQ(snapshots.List()->count(), kSnapshots);
    EXPECT_EQ(snapshots.List()->item(0)->text(), "SEA");
}

// Save with the switch filter to a name that already ends in the extension (in
// another case) writes that name; Open reads it back; an .MLD file changes
// nothing; snapshots opened fill the snapshot list.
TEST_F(WindowBed, SetUpFilesOpenAndSaveThroughTheirDialogs) {
    Make();
    UserFunctions& f = window->Functions();
    const std::string folder = programFolder.string();
    std::string chosen;
    QString filter;
    std::vector<QStringList> filters;
    window->runDialog = [&](QDialog& dialog) {
        auto* box = dynamic_cast<QFileDialog*>(&dialog);
        if (box == nullptr) return static_cast<int>(QDialog::Rejected);
        filters.push_back(box->nameFilters());
        box->selectNameFilter(filter);
        box->selectFile(QString::fromStdString(chosen));
        return static_cast<int>(QDialog::Accepted);
    };
    f.Entry(3, 4).kind = SWITCH_TOGGLE;
    chosen = folder + "/mine.msw";
    filter = "MCP Switch  Assignments (*.MSW)";
    window->Save1Click();
    EXPECT_TRUE(std::filesystem::exists(folder + "/mine.msw"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/mine.msw.MSW"));
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_EQ(filters[0].size(), 3);

    f.Entry(3, 4).kind = SWITCH_NONE;
    window->Open1Click();
    EXPECT_EQ(f.Entry(3, 4).kind, SWITCH_TOGGLE);
    EXPECT_EQ(filters[1].size(), 4);

    std::ofstream(folder + "/any.MLD") << "not read";
    chosen = folder + "/any.MLD";
    filter = "MCP LED Assignments (*.MLD)";
    f.Entry(3, 4).kind = SWITCH_NONE;
    window->Open1Click();
    EXPECT_EQ(f.Entry(3, 4).kind, SWITCH_NONE);

    SnapshotRecord stored[kSnapshots] = {};
    stored[4].name[0] = 4;
    std::memcpy(stored[4].name + 1, "KPDX", 4);
    std::ofstream(folder + "/trip.SNP", std::ios::binary).write(reinterpret_cast<const char*>(stored), sizeof(stored));
    chosen = folder + "/trip.SNP";
    filter = "Position Snapshots (*.SNP)";
    window->Open1Click();
    EXPECT_EQ(window->Snapshots()->List()->item(4)->text(), "KPDX");
}

// The browser starts at the current folder; the folder chosen holds the default
// files saved at exit.
TEST_F(WindowBed, TheFolderBrowserMovesTheProgramFolder) {
    Make();
    const std::filesystem::path chosen = programFolder / "elsewhere";
    std::filesystem::create_directories(chosen / "User Files");
    window->runDialog = [&](QDialog& dialog) {
        BrowseFolderDialog* browser = window->BrowseFolder();
        EXPECT_EQ(&dialog, browser);
        EXPECT_EQ(browser->Status()->text().toStdString(), programFolder.string());
        browser->Select(QString::fromStdString(chosen.string()));
        EXPECT_EQ(browser->Status()->text().toStdString(), chosen.string());
        return static_cast<int>(QDialog::Accepted);
    };
    window->MCPfilespath1Click();
    EXPECT_EQ(window->Functions().programFolder, chosen.string());
    window->close();
    EXPECT_TRUE(std::filesystem::exists(chosen / "User Files" / "default.MSW"));
}

// The settings file's preferences go into the check boxes at start; from then
// on the boxes are the preferences, and OK reopens the chosen port.
TEST_F(WindowBed, ThePreferencesAreTheirCheckBoxes) {
    settings.WriteInteger("PelbrookSystems", "sound", 1);
    settings.WriteInteger("Night", "lightsDim", 0);
    Make();
    PreferencesDialog& preferences = *window->Preferences();
    EXPECT_EQ(preferences.CommBox()->count(), 255);
    EXPECT_EQ(preferences.CommBox()->itemText(254), "COM255");
    window->show();
    window->Start();
    EXPECT_TRUE(preferences.Sound()->isChecked());
    EXPECT_FALSE(preferences.LightsDim()->isChecked());
    EXPECT_FALSE(preferences.StartMinimised()->isChecked());
    EXPECT_TRUE(window->Functions().soundOn);
    window->runDialog = [&](QDialog& dialog) {
        EXPECT_EQ(&dialog, &preferences);
        preferences.CommBox()->setCurrentIndex(2);
        preferences.Sound()->setChecked(false);
        preferences.LightsDim()->setChecked(true);
        return static_cast<int>(QDialog::Accepted);
    };
    Later(window.get(), 300, [&] {
        window->Preferences1Click();
        window->close();
    });
    while (window->isVisible() || window->Core().Running()) QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(window->Functions().soundOn);
    EXPECT_EQ(settings.ReadInteger("Comms", "port", -1), 2);
    EXPECT_EQ(settings.ReadInteger("Night", "lightsDim", -1), 1);
    EXPECT_EQ(preferences.CommBox()->currentIndex(), 2);   // a later opening shows the last choice
}

// A client naming itself the lower EICAS gets the page's command record on every
// pass; its state draws the lights, and the selectors follow the commands.
TEST_F(WindowBed, TheElectricalPageServesTheLowerEicas) {
    Make();
    UserFunctions& f = window->Functions();
    ASSERT_TRUE(f.display.Listen(0, false));
    DisplayClient client(f.display.Port());
    ASSERT_TRUE(client.Connected());
    const auto passes = [&](int n) {
        for (int i = 0; i < n; ++i) {
            f.UpdateDisplayClients();
            QApplication::processEvents();
            usleep(2000);
        }
    };
    client.Name("EICASL");
    passes(5);
    EXPECT_NE(window->NetworkMemo()->toPlainText().indexOf("EICAS Lower"), -1);
    ElectricalPage& page = *window->Electrical();
    Click(page.Image("ImageBattery"));
    Click(page.Image("imagestandByPowerOFF"));
    Click(page.Image("ImageDriveDisc2"));
    passes(3);
    client.Read();
    const std::vector<uint8_t> commands = client.Latest(kElectricalRecordBytes);
    ASSERT_EQ(commands.size(), static_cast<size_t>(kElectricalRecordBytes));
    EXPECT_EQ(commands[ELEC_BATTERY], 1);
    EXPECT_EQ(commands[ELEC_STANDBY_POWER], 1);
    EXPECT_EQ(commands[ELEC_DRIVE_DISC_1 + 1], 1);

    std::string indication(kElectricalRecordBytes, '\0');
    indication[ELEC_BATTERY] = 2;
    indication[ELEC_BUS_TIE_1] = 1;
    indication[ELEC_APU_GEN_1] = 3;   // no picture: the designed one stays
    client.Send(indication);
    passes(5);
    EXPECT_EQ(page.Shown(ELEC_BATTERY), PICTURE_BUTTON_ON);
    EXPECT_EQ(page.Shown(ELEC_BUS_TIE_1), PICTURE_ISLN_ON);
    EXPECT_EQ(page.Shown(ELEC_APU_GEN_1), PICTURE_AVAIL_OFF);
    EXPECT_TRUE(page.Image("imagestandByPowerAUTO")->isVisibleTo(&page));
    EXPECT_FALSE(page.Image("imagestandByPowerOFF")->isVisibleTo(&page));
    QDir().mkpath(SCREENSHOT_FOLDER);
    page.resize(760, 400);
    EXPECT_TRUE(page.grab().save(SCREENSHOT_FOLDER "/mcpr19_electrical.png"));
}

// Each of the smaller forms as a picture for a person to look at.
TEST_F(WindowBed, FormScreenshots) {
    Make();
    window->show();
    QDir().mkpath(SCREENSHOT_FOLDER);
    std::vector<std::string> saved;
    const auto picture = [&](QDialog& dialog, const char* name) {
        dialog.show();
        Later(&dialog, 50, [&dialog, name, &saved] {
            const QString file = QString(SCREENSHOT_FOLDER "/mcpr19_%1.png").arg(name);
            if (dialog.grab().save(file)) saved.push_back(name);
            dialog.reject();
        });
        return dialog.exec();
    };
    picture(*window->Encoders(), "encoders");
    picture(*window->EncoderAssign(), "counter_assignment");
    picture(*window->Leds(), "led");
    picture(*window->LedAssign(), "led_assignment");
    picture(*window->Snapshots(), "snapshot");
    window->BrowseFolder()->ShowFolder(QString::fromStdString(programFolder.string()));
    picture(*window->BrowseFolder(), "mcp_folder");
    EXPECT_EQ(saved.size(), 6u);
    // The counter and LED items of the File menu are designed invisible.
    for (QMenu* menu : window->menuBar()->findChildren<QMenu*>()) {
        for (QAction* item : menu->actions()) {
            if (item->text() == "&Encoders..." || item->text() == "&LED...") {
                EXPECT_FALSE(item->isVisible());
            }
        }
    }
}
