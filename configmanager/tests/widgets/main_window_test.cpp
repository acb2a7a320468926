// The two windows under Qt's offscreen platform on a copy of the project's
// aircraft folder: start-up, buttons (hover, press, release, double-click),
// choosing the model, the fuel steps, the hold drag, tooltips, region masks,
// dragging the window, and the modal message confirmed by its button. Pictures
// of the main window and the message dialog go to the build's demo folder.
#include <QApplication>
#include <QEnterEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

#include "configmanager/core/window_shape.h"
#include "configmanager/ui/main_window.h"
#include "configmanager/ui/message_dialog.h"
#include "win32/host.h"

namespace cm_test {
namespace {

using namespace cm;

// Works the real windows and manager with synthetic mouse events and checks what the widgets and
// the plan then show. Most tests build a Program, which copies the aircraft, wires the windows to
// the manager and starts it, so a click travels from a button through the command callback to the
// manager and back to labels, gauges and messages. Modal messages go to a runner that records the
// title, lets the test look at the open dialog and then clicks its button, so no test waits for a
// person. Two tests build the windows themselves, because they need a damaged file or another
// screen resolution at construction.
class Scripted : public RandomSource {
public:
    // A constant draw makes the Random button give the same plan on each run, so the pictures
    // taken after it can be compared.
    float next() override { return 0.5f; }
};

std::string aircraft_folder() {
    // Without SIMROOT the path is relative, so the tests then depend on the directory they are
    // started from.
    const char* simroot = std::getenv("SIMROOT");
    return std::string(simroot != nullptr ? simroot : "simroot") + "/Aircraft/ZOMA_BQ53";
}

// The program as main() puts it together, on a scratch copy of the aircraft.
struct Program {
    // Members are built in the order of their declaration, not of this list: root has to come
    // first because the folder reads from the copy, and manager last because it is given the four
    // objects before it.
    Program() : root(make_copy()), folder(root), main(folder), message(folder), manager(folder, main, message, random) {
        // The callbacks are set before start_program, so a message raised during start-up would
        // already find its owner, its command and its runner.
        message.set_owner(&main);
        main.connect_manager(manager);
        message.set_command([this](ButtonKind kind, const std::string& word) { manager.run_command(kind, word, false); });
        manager.set_end_program([this] { ended = true; });
        // A modal message is confirmed with its own button, as a person would.
        message.set_modal_runner([this](MessageDialog& dialog) {
            modalTitles.push_back(dialog.title_label()->text().toStdString());
            // The test's hook runs before the click because the dialog is hidden once it has been
            // confirmed; geometry and visibility can only be read here.
            if (onModal) onModal(dialog);
            QTest::mouseClick(dialog.continue_button(), Qt::LeftButton);
        });
        manager.start_program();
        main.move(100, 80);
        main.show();
        // Delivers the pending show events, so that a test starts with a window that is laid out
        // and visible.
        QApplication::processEvents();
    }
    ~Program() {
        // The overload with an error code reports a failure instead of throwing, and an exception
        // leaving a destructor would end the whole test run. The windows and the manager still
        // exist at this point, as members are destroyed after this body.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    static std::string make_copy() {
        // mkdtemp writes the unique name over the six X's, so the pattern has to be a writable
        // array and not a string literal.
        char pattern[] = "/tmp/cm_widgets_XXXXXX";
        const std::string copy = mkdtemp(pattern);
        // The target directory already exists, so the contents of the aircraft folder land
        // directly in it, without a further ZOMA_BQ53 level.
        std::filesystem::copy(aircraft_folder(), copy, std::filesystem::copy_options::recursive);
        std::filesystem::remove(copy + "/ConfigurationManager_Q52");  // the files only, not the program
        return copy;
    }
    void click(Button which) { QTest::mouseClick(main.button(which), Qt::LeftButton); }

    std::string root;
    AircraftFolder folder;
    Scripted random;
    MainWindow main;
    MessageDialog message;
    ConfigManager manager;
    bool ended = false;
    std::vector<std::string> modalTitles;
    // Empty unless a test sets it. It stays in place for later messages, so a test with two
    // messages replaces it between them.
    std::function<void(MessageDialog&)> onModal;
};

// Sends the enter notice straight to the widget, with no real pointer involved. sendEvent returns
// after the widget has handled it, so the new state can be checked on the next line.
void enter(QWidget* widget) {
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(widget, &event);
}

void leave(QWidget* widget) {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

std::string screenshot_path(const char* name) {
    // Does nothing when the folder is already there, so each picture can ask for it.
    std::filesystem::create_directories(CM_SCREENSHOT_DIR);
    return std::string(CM_SCREENSHOT_DIR) + "/" + name;
}

TEST(Screenshots, MainWindowAndMessageDialog) {
    Program program;
    program.click(Button::Random);
    ASSERT_TRUE(program.main.grab().save(QString::fromStdString(screenshot_path("configmanager_main.png"))));
    program.click(Button::Cargo);
    ASSERT_TRUE(program.main.grab().save(QString::fromStdString(screenshot_path("configmanager_cargo.png"))));
    program.onModal = [](MessageDialog& dialog) {
        // A failed ASSERT in a lambda leaves only the lambda: the failure is recorded, but the
        // runner still goes on to click the button and the test continues.
        ASSERT_TRUE(dialog.grab().save(QString::fromStdString(screenshot_path("configmanager_message.png"))));
    };
    program.click(Button::Save);
    // Also proves that the hook above ran: with no modal message there would be no dialog picture
    // and no title here.
    EXPECT_EQ(program.modalTitles, (std::vector<std::string>{"Settings Saved"}));
}

TEST(MainWindow, StartsFromTheAircraftsFiles) {
    Program program;
    MainWindow& main = program.main;
    EXPECT_EQ(main.configuration_list()->currentText().toStdString(), "Long Haul Flight");
    EXPECT_EQ(main.model_list()->currentText().toStdString(), "Include Virtual Cockpit");
    EXPECT_FALSE(main.resolution_box()->isChecked());  // the panel has no high-resolution gauges
    EXPECT_TRUE(main.resolution_box()->isEnabled());
    // The later fuel tests count from this start value: one step down gives 120000.
    EXPECT_EQ(main.fuel_progress()->value(), 125000);
    EXPECT_EQ(main.label(Label::dow)->text().toStdString(), "197000 lbs (89359 kgs)");
    EXPECT_EQ(main.label(Label::ZoneB)->text().toStdString(), "Zone B - 86 Pax");
    EXPECT_EQ(main.version_label()->text().toStdString(), kProgramVersion);
    EXPECT_EQ(main.size(), QSize(800, 600));
    EXPECT_EQ(main.windowTitle().toStdString(), "Q52 Configuration Manager");
    EXPECT_EQ(main.button(Button::Save)->pos(), QPoint(322, 525));
    EXPECT_EQ(main.button(Button::Plus)->size(), QSize(42, 42));
    EXPECT_EQ(main.diagram()->diagram().seats.size(), 264u);
}

// The window is cut to the region file, which the build made from the picture.
TEST(MainWindow, IsShapedByItsRegionFile) {
    Program program;
    EXPECT_TRUE(program.main.shape_error().empty());
    const QRegion mask = program.main.mask();
    EXPECT_FALSE(mask.contains(QPoint(2, 2)));      // the black corner
    EXPECT_TRUE(mask.contains(QPoint(400, 300)));
    std::string error;
    const std::optional<std::string> bytes = program.folder.read("Media\\MainRegion.dat", 1 << 20);
    ASSERT_TRUE(bytes);
    // Comparing with the file parsed afresh checks the whole outline, where the two points above
    // would miss a wrong edge.
    EXPECT_EQ(mask, *region_from_data(QByteArray::fromStdString(*bytes), &error));
    // The message window is 440 by 190 pixels, so this is its centre.
    EXPECT_TRUE(program.message.mask().contains(QPoint(220, 95)));
    EXPECT_FALSE(program.message.mask().contains(QPoint(0, 0)));
}

TEST(MainWindow, ABadRegionFileLeavesTheWindowShapedByItsPicture) {
    // The lengths are 0, 31 and 12 + 20 = 32 bytes: nothing, one byte less than a header, and a
    // full header that is refused for its contents. The explicit length 12 keeps the zero bytes,
    // at which a plain C string would stop.
    const std::string cases[] = {"", std::string(31, 'x'), std::string("\x20\0\0\0\x02\0\0\0\0\0\0\0", 12) + std::string(20, '\0')};
    for (const std::string& bytes : cases) {
        const std::string root = Program::make_copy();
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the window below reads them in its constructor.
        std::ofstream(root + "/Media/MainRegion.dat", std::ios::binary) << bytes;
        AircraftFolder folder(root);
        MainWindow main(folder);
        EXPECT_NE(main.shape_error().find(std::string(kRegionErrorSource) + ": Media\\MainRegion.dat: "), std::string::npos);
        // The same two points as with the good file: the fallback has to cut the corner too, not
        // leave a plain rectangle.
        EXPECT_FALSE(main.mask().contains(QPoint(2, 2)));
        EXPECT_TRUE(main.mask().contains(QPoint(400, 300)));
        std::filesystem::remove_all(root);
    }
}

// At 120 dots per inch the fonts shrink to keep their pixel sizes, and the
// diagram's scaled places come back to the designed pixels.
TEST(MainWindow, KeepsItsPixelLayoutOnA120DpiScreen) {
    const std::string root = Program::make_copy();
    {
        AircraftFolder folder(root);
        MainWindow main(folder, 120);
        MessageDialog message(folder, 120);
        Scripted random;
        ConfigManager manager(folder, main, message, random);
        main.connect_manager(manager);
        manager.start_program();
        // 96 / 120 = 0.8, with 96 dots per inch as the design resolution.
        EXPECT_FLOAT_EQ(manager.plan().display_scale, 0.8f);
        // 8.25 points at 96 dots per inch are 8.25 / 72 * 96 = 11 pixels; 6.6 points at 120 are
        // 6.6 / 72 * 120 = 11 as well. The tolerance allows for rounding in the font's stored
        // size.
        EXPECT_NEAR(main.label(Label::dow)->font().pointSizeF(), 8.25 * 0.8, 0.01);
        EXPECT_NEAR(message.title_label()->font().pointSizeF(), 9.75 * 0.8, 0.01);
        EXPECT_EQ(main.size(), QSize(800, 600));
        // Switches to the cargo view without a mouse click, as this window is never shown.
        manager.run_command(ButtonKind::large, "cargo", true);
        EXPECT_EQ(main.diagram()->gauge(2)->geometry(), QRect(329, 36, 106, 71));
    }
    std::filesystem::remove_all(root);
}

TEST(Buttons, HoverPressAndReleaseRunTheCommand) {
    Program program;
    ImageButton* minus = program.main.button(Button::Minus);
    EXPECT_EQ(minus->sprite_top(), 0);
    enter(minus);
    EXPECT_EQ(minus->state(), ButtonState::highlight);
    // The frames of a button's picture lie 42 pixels apart, so the highlight frame at -84 is the
    // third and the disabled frame at -126 the fourth.
    EXPECT_EQ(minus->sprite_top(), -84);
    QTest::mousePress(minus, Qt::LeftButton);
    EXPECT_EQ(minus->state(), ButtonState::down);
    // Released after the pointer has left: the button kept the mouse, the step runs.
    QTest::mouseRelease(minus, Qt::LeftButton, {}, QPoint(-20, -20));
    // One step is 5000 lbs: 125000 - 5000.
    EXPECT_EQ(program.main.fuel_bar(), 120000);
    // The leave notice follows the release.
    EXPECT_EQ(minus->state(), ButtonState::enabled);
    // A double-click (down, up, double-click, up) is two steps.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        // Qt reports the second press of a quick pair as a double-click event, so a button that
        // handled only presses would lose a step. A release carries NoButton as the held buttons,
        // since the left one is no longer down.
        QMouseEvent event(type, QPointF(10, 10), minus->mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(minus, &event);
    }
    EXPECT_EQ(program.main.fuel_bar(), 110000);
    // The kilograms fit a factor of 0.4536: 110000 * 0.4536 = 49896, whereas 0.45359237 would give
    // 49895.
    EXPECT_EQ(program.main.label(Label::PropFuel)->text().toStdString(), "110000 lbs (49896 kgs)");
}

TEST(Buttons, ADisabledButtonShowsItsDisabledFrameWhateverTheMouseDoes) {
    Program program;
    program.manager.select_configuration(0);
    ImageButton* full = program.main.button(Button::Full);
    // The rest proves nothing unless this configuration really disables the button, so the test
    // stops here if it does not.
    ASSERT_EQ(full->state(), ButtonState::disabled);
    enter(full);
    QTest::mouseClick(full, Qt::LeftButton);
    leave(full);
    EXPECT_EQ(full->state(), ButtonState::disabled);
    EXPECT_EQ(full->sprite_top(), -126);
    // The picture alone could look right while the command still ran; an unchanged weight shows
    // that the click was dropped.
    EXPECT_EQ(program.manager.plan().bag_weight, 0);
}

TEST(Buttons, TheViewToggleChangesItsFaceAndTooltip) {
    Program program;
    ImageButton* cargo = program.main.button(Button::Cargo);
    program.click(Button::Cargo);
    // The button names the view that the next click leads to, so in the cargo view it reads
    // "passenger".
    EXPECT_EQ(cargo->button_type(), "passenger");
    EXPECT_EQ(cargo->picture(), "Passenger");
    EXPECT_EQ(cargo->tool_tip(), kPassengerViewTooltip);
    EXPECT_EQ(program.main.diagram()->diagram().gauges.size(), 5u);
    // isVisible also asks whether the parents are shown, so this depends on the fixture having
    // shown the main window.
    EXPECT_TRUE(program.main.diagram()->gauge(0)->isVisible());
    program.click(Button::Cargo);
    EXPECT_EQ(cargo->button_type(), "cargo");
    EXPECT_FALSE(program.main.diagram()->gauge(0)->isVisible());
}

TEST(Buttons, TooltipAppearsAfterItsDelayInItsColours) {
    Program program;
    ImageButton* save = program.main.button(Button::Save);
    Tooltip* tip = save->tooltip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->delay_time(), 250);
    EXPECT_EQ(tip->visible_time(), 10000);
    enter(save);
    EXPECT_FALSE(tip->window()->isVisible());
    // qWait keeps the event loop running, without which the tooltip's timer could not fire. 400 ms
    // lies past the 250 ms delay and well short of the 10000 ms after which the tip goes away.
    QTest::qWait(400);
    ASSERT_TRUE(tip->window()->isVisible());
    EXPECT_EQ(tip->window()->text().toStdString(), "Click to Save all changes made to the Corvane Q52-300 configuration.");
    EXPECT_LE(tip->window()->width(), 400);
    const QImage shown = tip->window()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, 2), QColor(231, 231, 231));
    leave(save);
    EXPECT_FALSE(tip->window()->isVisible());
}

TEST(Options, ChoosingNoVirtualCockpitClearsAndDisablesTheCheckBox) {
    Program program;
    MainWindow& main = program.main;
    // Ticked first, so that the clearing further down is a real change; the box starts unticked.
    main.resolution_box()->click();
    EXPECT_EQ(program.manager.plan().vc_resolution, 2);
    main.model_list()->setCurrentIndex(kModelEntryNoVc);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the signal
    // is sent by hand to stand for one.
    emit main.model_list()->activated(kModelEntryNoVc);
    EXPECT_FALSE(main.resolution_box()->isChecked());
    EXPECT_FALSE(main.resolution_box()->isEnabled());
    EXPECT_EQ(program.manager.plan().visual_model, 0);
    EXPECT_EQ(program.manager.plan().vc_resolution, 0);
    main.configuration_list()->setCurrentIndex(0);
    emit main.configuration_list()->activated(0);
    EXPECT_EQ(main.fuel_progress()->value(), 50000);
    EXPECT_EQ(main.label(Label::MAC)->text().toStdString(), "23% / 1.8");
}

TEST(LoadDiagram, DraggingAHoldGaugeLoadsIt) {
    Program program;
    program.click(Button::Cargo);
    HoldGaugeBox* gauge = program.main.diagram()->gauge(1);
    // A move with the left button held counts as a drag without a press before it. The height 0 is
    // the top edge of the gauge, the highest load that can be pointed at.
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 0), gauge->mapToGlobal(QPointF(50, 0)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(gauge, &move);
    EXPECT_EQ(program.manager.plan().holds[1].weight, 15946);
    // In the cargo view the zone labels carry hold weights: gauge 1, hold 1 and ZoneB are the same
    // place.
    EXPECT_EQ(program.main.label(Label::ZoneB)->text().toStdString(), "15946 lbs (7233 kgs)");
    // The fill box reaches the top of the gauge.
    const QImage shown = gauge->grab().toImage();
    EXPECT_EQ(shown.pixelColor(50, 2), QColor(72, 123, 156));
}

// "11241 lbs (5099 kgs)" is wider than its 103 pixels in the cargo diagram: it is
// set smaller rather than cut; a value that fits keeps the label's face.
TEST(LoadDiagram, AHoldsFiveDigitWeightFitsItsLabel) {
    Program program;
    program.click(Button::Cargo);
    program.click(Button::Full);
    QLabel* first = program.main.label(Label::ZoneA);
    EXPECT_EQ(first->text().toStdString(), weight_label(22804));
    // Measured with the label's current font, so it is the reduced size that has to fit.
    EXPECT_LE(QFontMetrics(first->font()).horizontalAdvance(first->text()), first->width());
    QLabel* last = program.main.label(Label::ZoneD);
    EXPECT_EQ(last->text().toStdString(), weight_label(5571));
    // The weight label of the main window serves as the unreduced size.
    EXPECT_EQ(last->font().pointSizeF(), program.main.label(Label::dow)->font().pointSizeF());
    program.click(Button::Cargo);
    // The size has to be worked out anew for each text; a reduction that stuck would leave the
    // first label smaller than the last.
    EXPECT_EQ(first->font().pointSizeF(), last->font().pointSizeF());  // "n Pax" fits again
}

TEST(MainWindow, TheVersionStandsOutOnTheDarkTitleBar) {
    Program program;
    QLabel* version = program.main.version_label();
    const QImage background = load_picture(program.folder, "Media\\Background.bmp");
    ASSERT_FALSE(background.isNull());
    // The usual luma weights for red, green and blue; they add up to 1, so the result runs from 0
    // to 255 and the difference of 100 below is on that scale.
    auto lightness = [](QColor c) { return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue(); };
    // The label's centre serves as a picture coordinate, which holds as long as the picture is
    // drawn unscaled from the window's top left corner.
    const QColor bar = background.pixelColor(version->geometry().center());
    const QColor text = version->palette().color(QPalette::WindowText);
    EXPECT_GT(lightness(text) - lightness(bar), 100.0) << bar.name().toStdString() << " " << text.name().toStdString();
}

TEST(Window, DragsByItsBackgroundOnly) {
    Program program;
    MainWindow& main = program.main;
    const QPoint start = main.pos();
    QTest::mousePress(&main, Qt::LeftButton, {}, QPoint(30, 300));
    EXPECT_TRUE(main.dragging());
    EXPECT_EQ(main.cursor().shape(), Qt::BitmapCursor);  // Media\HMOVE.cur
    // From (30, 300) to (60, 320) is a shift of 30 and 20. The global point is worked out before
    // the event is sent, while the window is still at its old place.
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 320), main.mapToGlobal(QPointF(60, 320)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&main, &move);
    QTest::mouseRelease(&main, Qt::LeftButton, {}, QPoint(60, 320));
    EXPECT_EQ(main.pos(), start + QPoint(30, 20));
    EXPECT_EQ(main.cursor().shape(), Qt::ArrowCursor);
    // A press on a label does not start a drag.
    QTest::mousePress(&main, Qt::LeftButton, {}, main.label(Label::dow)->geometry().center());
    EXPECT_FALSE(main.dragging());
}

TEST(Messages, AModalMessageIsCentredOverTheMainWindowAndConfirmedByItsButton) {
    Program program;
    // Drops the sounds of the start-up, leaving only those of the Reset below.
    win32host::ClearSounds();
    QRect shownAt;
    bool continueVisible = false;
    program.onModal = [&](MessageDialog& dialog) {
        shownAt = dialog.geometry();
        continueVisible = dialog.continue_button()->isVisible();
    };
    program.click(Button::Reset);
    EXPECT_EQ(program.modalTitles, (std::vector<std::string>{"Defaults Saved"}));
    EXPECT_TRUE(continueVisible);
    EXPECT_EQ(shownAt.size(), QSize(440, 190));
    // Halving ignores a difference of one pixel from rounding: centres of 498 and 499 both give
    // 249.
    EXPECT_EQ(shownAt.center().x() / 2, program.main.frameGeometry().center().x() / 2);
    EXPECT_FALSE(program.message.isVisible());
    EXPECT_EQ(win32host::SoundsPlayed(), (std::vector<std::string>{"SYSTEMNOTIFICATION", "SYSTEMNOTIFICATION"}));
    EXPECT_TRUE(program.main.resolution_box()->isChecked());
}

TEST(Messages, AProgressMessageStaysUpWithoutItsButton) {
    Program program;
    // The last argument makes a message modal or not. With false the runner is not called, and the
    // dialog stays up after the call returns.
    program.manager.show_message(MessageKind::progress, "Saving Settings", "Please stand by...", false);
    EXPECT_TRUE(program.message.isVisible());
    EXPECT_FALSE(program.message.continue_button()->isVisible());
    EXPECT_EQ(program.message.continue_button()->state(), ButtonState::disabled);
    // The next message replaces it.
    program.manager.show_message(MessageKind::warn, "Warning", "Line one\rLine two", true);
    // Only the second title is recorded, since the progress message never reached the runner.
    EXPECT_EQ(program.modalTitles, (std::vector<std::string>{"Warning"}));
    // Message texts separate their lines with \r, which the dialog turns into the \n that a label
    // breaks at.
    EXPECT_EQ(program.message.message_label()->text().toStdString(), "Line one\nLine two");
}

// Six files not saved: the list runs past the text's room on the picture, and
// scrolls so that every name and the closing line can be read.
TEST(Messages, ALongNotSavedListScrollsToItsLastLine) {
    Program program;
    const std::string text =
        "Corvane Q52-300 settings could not all be saved; these files were left as they were:\r\r"
        "Panel\\panel.cfg (access denied)\rmodel\\model.cfg (access denied)\rmodel.PW\\model.cfg (access denied)\r"
        "Seating.cfg (access denied)\rAircraft.cfg (access denied)\rQ52LoadSheet.txt (access denied)\r\r"
        "Please press OK to continue.";
    int needed = 0;
    int shownHeight = 0;
    int scrollRange = 0;
    int viewHeight = 0;
    program.onModal = [&](MessageDialog& dialog) {
        QLabel* label = dialog.message_label();
        // The height the wrapped text needs at the label's present width, to be compared with the
        // height it was given.
        needed = label->heightForWidth(label->width());
        shownHeight = label->height();
        scrollRange = dialog.message_area()->verticalScrollBar()->maximum();
        viewHeight = dialog.message_area()->viewport()->height();
    };
    program.manager.show_message(MessageKind::warn, "Settings Not Saved", text, true);
    // Confirms that the text really is too tall; otherwise the scrolling below would go untested.
    EXPECT_GT(needed, 73);
    EXPECT_GE(shownHeight, needed);
    // The furthest scroll position has to bring the label's last row to the bottom of the view: a
    // label of 120 pixels in a view of 73 needs a range of 47.
    EXPECT_EQ(scrollRange, shownHeight - viewHeight);
    // A short text needs no scrolling.
    program.onModal = [&](MessageDialog& dialog) { scrollRange = dialog.message_area()->verticalScrollBar()->maximum(); };
    program.manager.show_message(MessageKind::info, "Settings Saved", "Saved.", true);
    // The same dialog is used again, so the range left by the long text has to shrink back.
    EXPECT_EQ(scrollRange, 0);
}

TEST(Messages, WithoutTheMainWindowAMessageIsCentredOnTheScreenAndDragsLikeIt) {
    Program program;
    // This dialog has no owner and no runner; a progress message suits it because it is not modal.
    MessageDialog alone(program.folder);
    alone.show(MessageKind::progress, "Saving Settings", "Please stand by...", false);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // 220 and 95 are half of the dialog's 440 by 190 pixels.
    EXPECT_EQ(alone.pos(), QPoint(screen.x() + screen.width() / 2 - 220, screen.y() + screen.height() / 2 - 95));
    const QPoint start = alone.pos();
    QTest::mousePress(&alone, Qt::LeftButton, {}, QPoint(60, 160));
    QMouseEvent move(QEvent::MouseMove, QPointF(70, 150), alone.mapToGlobal(QPointF(70, 150)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&alone, &move);
    QTest::mouseRelease(&alone, Qt::LeftButton, {}, QPoint(70, 150));
    EXPECT_EQ(alone.pos(), start + QPoint(10, -10));
    EXPECT_EQ(alone.cursor().shape(), Qt::ArrowCursor);
}

TEST(Messages, ADialogWithoutItsPicturesEndsTheProgramOnce) {
    Program program;
    // Removed after the start, when the dialog already exists, so the loss shows only when a
    // message is to be displayed.
    std::filesystem::remove(program.root + "/Media/Error_Dialog.bmp");
    program.manager.show_message(MessageKind::warn, "Warning", "text", true);
    EXPECT_TRUE(program.ended);
    // The program ends without the runner being called, as a dialog that cannot be drawn offers no
    // button to confirm.
    EXPECT_TRUE(program.modalTitles.empty());
}

TEST(Messages, AConfirmedProgramErrorEndsTheProgram) {
    Program program;
    // The odd spacing and capitals show that the title is matched without regard to case or outer
    // blanks, and the info kind that the title is what decides.
    program.manager.show_message(MessageKind::info, "  PROGRAM error ", "text", true);
    EXPECT_TRUE(program.ended);
}

}  // namespace
}  // namespace cm_test

int main(int argc, char** argv) {
    // Qt reads the platform name while QApplication is being constructed, so it has to be set
    // before that; the application in turn has to exist before a test makes a widget.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
