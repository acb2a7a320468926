/*
 * Builds the fixed 800 by 600 main window and offers the setters that change what it shows. The
 * constructor starts reading the background and button pictures aside, makes the controls
 * meanwhile, then adjusts the fonts and finally sets and shapes the background. connect_manager
 * passes the user's actions to the manager; set_label and the other setters put values, button
 * states and list entries on the screen. Buttons have no face until set_button_face names one, and
 * its first successful lookup of a button also collects the pictures read aside.
 */
#include "configmanager/ui/main_window.h"

#include <QSignalBlocker>

namespace cm {

namespace {

constexpr int kMainWidth = 800;
constexpr int kMainHeight = 600;
constexpr char kBackgroundFile[] = "Media\\Background.bmp";
constexpr char kMainRegionFile[] = "Media\\MainRegion.dat";
constexpr double kLabelPoints = 8.25;
constexpr double kListPoints = 9.75;
constexpr char kUnfilledValue[] = "0 lbs / 0 kgs";

QString css(Rgb colour) { return QString("rgb(%1, %2, %3)").arg(colour.red).arg(colour.green).arg(colour.blue); }

// Position and size of a label whose text changes. With inDiagram set, left and top count from the
// diagram box instead of the window.
struct ValueLabel {
    Label label;
    bool inDiagram;
    int left, top, width, height;
};
// For example, maxfuel at (593, 4) in the diagram, which stands at (31, 296), appears at (624,
// 300) in the window. The order of the rows is free, as each is stored under its own Label.
constexpr ValueLabel kValueLabels[] = {
    {Label::dow, false, 245, 456, 142, 17},      {Label::paxcrew, false, 245, 476, 142, 17},
    {Label::maxallow, false, 245, 496, 142, 17}, {Label::maxfuel, true, 593, 4, 142, 17},
    {Label::zfw, false, 573, 456, 142, 17},      {Label::MAC, false, 573, 476, 142, 17},
    {Label::Gross, false, 573, 496, 142, 17},    {Label::PropFuel, false, 553, 246, 142, 17},
    {Label::ZoneA, true, 18, 123, 103, 15},      {Label::ZoneB, true, 138, 123, 103, 15},
    {Label::ZoneE, true, 304, 123, 103, 15},     {Label::ZoneC, true, 494, 123, 103, 15},
    {Label::ZoneD, true, 614, 123, 103, 15},
};

// The version stands on the dark title bar of the background picture.
constexpr Rgb kVersionTextColour = {214, 220, 228};

// A label's text colour through its palette: a style sheet a label would cost a
// style of its own, parsed at each change of colour.
void set_text_colour(QLabel* label, Rgb colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(colour.red, colour.green, colour.blue));
    label->setPalette(palette);
}

}  // namespace

// The parent owns the new label, so the returned pointer needs no delete. Captions and values all
// start in the normal colour; set_label and the version line change it afterwards.
QLabel* MainWindow::add_label(QWidget* parent, int left, int top, int width, int height, const char* text, bool bold) {
    QLabel* label = new QLabel(QString::fromUtf8(text), parent);
    label->setGeometry(left, top, width, height);
    label->setFont(skin_font(kLabelPoints, bold));
    set_text_colour(label, kNormalTextColour);
    return label;
}

MainWindow::MainWindow(const AircraftFolder& folder, int screenDpi)
    : SkinWindow(folder, kMainWidth, kMainHeight), screenDpi_(screenDpi) {
    setWindowTitle("Q52 Configuration Manager");
    // The lists and the check box take the window's font: set on a list itself, a font
    // lays out its popup's items at once, which needs the fonts before the window does.
    setFont(skin_font(kListPoints, false));
    // The background is read aside while the controls are made.
    std::future<std::map<std::string, QImage>> background = load_pictures_aside(folder, {kBackgroundFile});
    std::vector<std::string> faceFiles;
    for (const ButtonSetup& setup : kMainButtons) faceFiles.push_back(sprite_file(setup.picture));
    // Only started here: the result is kept in facesComing_ and fetched by set_button_face, so the
    // constructor does not wait for the button pictures.
    facesComing_ = load_pictures_aside(folder, faceFiles);

    add_label(this, 60, 96, 243, 17, "Select Aircraft Visual Model", true);
    add_label(this, 59, 140, 243, 17, "Select Virtual Cockpit Options", true);
    QLabel* options = add_label(this, 361, 96, 382, 45,
                                "Instructions - Select aircraft options from the selections available on the left.  "
                                "Choose the type of visual model you would like displayed with the selection list and "
                                "check the appropriate option for VC gauge resolution.",
                                false);
    options->setWordWrap(true);
    QLabel* loads = add_label(this, 59, 213, 335, 81,
                              "Instructions - Select the basic aircraft weight configuration from the list to the right."
                              "  You can then use the 3 buttons to generate passenger and cargo loads for the aircraft."
                              "  Pressing the RANDOM button will result in different loads each time.  Press the SAVE "
                              "button to save your selections.  Press RESET to reset back to product defaults.",
                              false);
    loads->setWordWrap(true);
    add_label(this, 402, 143, 199, 17, "Select Basic Aircraft Configuration", true);
    QLabel* loadType = add_label(this, 449, 201, 142, 30, "  Select Load Type: Empty, Random, or Full", true);
    loadType->setAlignment(Qt::AlignCenter);
    loadType->setWordWrap(true);
    add_label(this, 457, 246, 93, 17, "Proposed Fuel - ", true);
    add_label(this, 86, 456, 156, 17, "Dry Operating Weight - ", false);
    add_label(this, 86, 476, 156, 17, "Passenger / Cargo Weight - ", false);
    add_label(this, 86, 496, 156, 17, "Max Allowable TO Weight - ", false);
    add_label(this, 414, 456, 156, 17, "Total Zero Fuel Weight - ", false);
    add_label(this, 414, 476, 156, 17, "%MAC / T.O. Trim Setting - ", false);
    add_label(this, 414, 496, 156, 17, "Total Gross Weight - ", false);

    const QString listStyle = "QComboBox { color: " + css(kNormalTextColour) + "; background-color: rgb(255, 255, 255); }";
    model_ = new QComboBox(this);
    model_->setGeometry(59, 111, 286, 24);
    for (const char* text : kModelEntryTexts) model_->addItem(text);
    // Adding the first item to an empty list makes Qt select it. Setting -1 shows no choice until
    // an entry is set.
    model_->setCurrentIndex(-1);
    configuration_ = new QComboBox(this);
    configuration_->setGeometry(401, 158, 195, 24);
    for (const BasicConfiguration& configuration : kConfigurations) configuration_->addItem(configuration.text);
    configuration_->setCurrentIndex(-1);
    for (QComboBox* list : {model_, configuration_}) list->setStyleSheet(listStyle);
    resolution_ = new QCheckBox("Check to use High Resolution VC Gauges", this);
    resolution_->setGeometry(59, 159, 271, 19);
    resolution_->setStyleSheet("QCheckBox { color: " + css(kNormalTextColour) + "; background-color: rgb(180, 180, 180); }");

    fuel_ = new QProgressBar(this);
    fuel_->setGeometry(454, 262, 255, 22);
    fuel_->setRange(kFuelBarMinLb, kFuelBarMaxLb);
    fuel_->setTextVisible(false);

    diagram_ = new LoadDiagramBox(folder, this);
    diagram_->move(31, 296);
    add_label(diagram_, 480, 4, 107, 17, "Max Allowable Fuel - ", false);
    // Each label is a child of the widget its coordinates refer to, so those in the diagram are
    // drawn over it and move with it. They show zero weights until set_label is called.
    for (const ValueLabel& value : kValueLabels) {
        labels_[static_cast<size_t>(value.label)] =
            add_label(value.inDiagram ? static_cast<QWidget*>(diagram_) : this, value.left, value.top, value.width,
                      value.height, kUnfilledValue, true);
    }

    for (const ButtonSetup& setup : kMainButtons) {
        // Made without picture, command or tooltip; set_button_face supplies these later, finding
        // the button through buttons_.
        ImageButton* button = new ImageButton(setup.kind, folder, this);
        button->move(setup.left, setup.top);
        buttons_[setup.button] = button;
    }

    version_ = add_label(this, 296, 45, 114, 15, kProgramVersion, false);
    set_text_colour(version_, kVersionTextColour);
    // One scale, derived from the screen's DPI, serves both the model units in the diagram and the
    // fonts of the form.
    const float scale = display_scale_for(screenDpi);
    diagram_->set_display_scale(scale);
    fix_form_fonts(this, scale);
    // Taken after fix_form_fonts, because set_label starts from these fonts each time; copies made
    // earlier would bring back the unadjusted size. Entries without a label are skipped.
    for (size_t i = 0; i < labels_.size(); ++i) {
        if (labels_[i] != nullptr) labelFonts_[i] = labels_[i]->font();
    }
    // get() waits here if the background is still being read. The key must be the very name given
    // to load_pictures_aside, as at() throws for an unknown one.
    set_picture(background.get().at(kBackgroundFile));
    shape_from(kMainRegionFile);
    // Polished now, while the fonts may still be read (program.h), rather than when shown.
    ensurePolished();
}

void MainWindow::connect_manager(ConfigManager& manager) {
    // activated and clicked are sent for the user's actions, not for changes made by the program,
    // so the entry setters below do not call back into the manager. The lambdas hold the manager
    // by reference; it has to live as long as these controls can send signals.
    QObject::connect(configuration_, &QComboBox::activated, this, [&manager](int) { manager.configuration_click(); });
    QObject::connect(model_, &QComboBox::activated, this, [&manager](int) { manager.model_click(); });
    QObject::connect(resolution_, &QCheckBox::clicked, this, [&manager](bool) { manager.resolution_click(); });
    for (auto& [which, button] : buttons_) {
        button->set_command([&manager](ButtonKind kind, const std::string& word) { manager.run_command(kind, word, true); });
    }
    for (size_t k = 0; k < kHoldCount; ++k) {
        // The manager's model is asked for at each drag rather than kept, and the hold number
        // comes from the gauge itself.
        diagram_->gauge(static_cast<int>(k))->set_drag(
            [&manager](int hold, bool held, float y) { manager.model().drag_hold(hold, held, y); });
    }
}

// Takes hover and tooltips from the buttons but leaves them visible and their commands connected.
void MainWindow::end_form_buttons() {
    for (auto& [which, button] : buttons_) button->end_sub_class();
}

void MainWindow::set_label(Label label, const std::string& text, Rgb colour) {
    QLabel* shown = labels_[static_cast<size_t>(label)];
    const QString value = QString::fromStdString(text);
    std::optional<SetValue>& set = setValues_[static_cast<size_t>(label)];
    // The same text in the same colour needs no work, which spares the measuring below and a
    // repaint. setValues_ is empty until the first call, so that one always goes through.
    if (set && set->text == value && set->colour == colour) return;
    set = SetValue{value, colour};
    // A value wider than its label (a hold's five-digit weight) is set smaller, not cut.
    QFont font = labelFonts_[static_cast<size_t>(label)];
    constexpr double kSmallestPoints = 5.0;
    constexpr double kPointStep = 0.25;
    // Shrinks in quarter points until the value fits or 5 points are reached; from 8.25 that is at
    // most 13 steps. Since each call starts from the stored font, a shorter value returns to full
    // size.
    while (QFontMetrics(font).horizontalAdvance(value) > shown->width() && font.pointSizeF() > kSmallestPoints) {
        font.setPointSizeF(font.pointSizeF() - kPointStep);
    }
    shown->setFont(font);
    shown->setText(value);
    set_text_colour(shown, colour);
}

// A button this window does not have is ignored, here and in set_button_face.
void MainWindow::set_button_state(Button button, ButtonState state) {
    const auto found = buttons_.find(button);
    if (found != buttons_.end()) found->second->set_state(state);
}

void MainWindow::set_button_face(Button button, const std::string& command, const std::string& picture,
                                 const std::string& tooltip) {
    const auto found = buttons_.find(button);
    if (found == buttons_.end()) return;
    found->second->set_button_type(command);
    // The first call waits for the pictures read aside and moves them into faces_; after get() the
    // future is invalid, so later calls skip this.
    if (facesComing_.valid()) faces_.merge(facesComing_.get());
    if (const auto ready = faces_.find(sprite_file(picture)); ready != faces_.end()) {
        found->second->set_picture(picture, ready->second);
        // A picture read ahead is handed out once and then dropped, as the button keeps its own
        // image. When the same name is asked for again, the branch below reads it from the folder.
        faces_.erase(ready);
    } else {
        found->second->set_picture(picture);
    }
    found->second->set_tool_tip(tooltip);
}

void MainWindow::set_model_entry(int entry) {
    // Signals stay blocked until this function returns, when the blocker restores the earlier
    // setting. An entry of -1 clears the selection.
    const QSignalBlocker quiet(model_);
    model_->setCurrentIndex(entry);
}

void MainWindow::set_configuration_entry(int entry) {
    // Blocked for the same reason as in set_model_entry: the change comes from the program and is
    // not to be announced as a new choice.
    const QSignalBlocker quiet(configuration_);
    configuration_->setCurrentIndex(entry);
}

}  // namespace cm
