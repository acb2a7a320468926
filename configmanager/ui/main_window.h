// frm_Main: the 800 x 600 skinned main window with its options, fuel bar, load
// diagram, weight summary and nine buttons. It shows what the manager sets and
// hands the user's choices to the manager's handlers.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <array>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "configmanager/core/config_manager.h"
#include "configmanager/ui/image_button.h"
#include "configmanager/ui/load_diagram.h"
#include "configmanager/ui/skin_window.h"

namespace cm {

class MainWindow : public SkinWindow, public ConfigView {
public:
    // The screen's resolution, the desktop's unless a test names another.
    explicit MainWindow(const AircraftFolder& folder, int screenDpi = desktop_dpi());

    // Wires the controls to the manager's handlers and the buttons to its commands.
    void connect_manager(ConfigManager& manager);
    // end_form_buttons: every button stops tracking and loses its tooltip.
    void end_form_buttons();

    // ConfigView
    void set_label(Label label, const std::string& text, Rgb colour) override;
    void set_button_state(Button button, ButtonState state) override;
    void set_button_face(Button button, const std::string& command, const std::string& picture,
                         const std::string& tooltip) override;
    int fuel_bar() const override { return fuel_->value(); }
    void set_fuel_bar(int lb) override { fuel_->setValue(lb); }
    int model_entry() const override { return model_->currentIndex(); }
    void set_model_entry(int entry) override;
    bool resolution_checked() const override { return resolution_->isChecked(); }
    void set_resolution_checked(bool checked) override { resolution_->setChecked(checked); }
    void set_resolution_enabled(bool enabled) override { resolution_->setEnabled(enabled); }
    int configuration_entry() const override { return configuration_->currentIndex(); }
    void set_configuration_entry(int entry) override;
    int screen_dpi() const override { return screenDpi_; }
    void set_holds_enabled(bool enabled) override { diagram_->set_holds_enabled(enabled); }
    void show_diagram(const LoadDiagram& diagram) override { diagram_->show_diagram(diagram); }

    QLabel* label(Label which) const { return labels_[static_cast<size_t>(which)]; }
    ImageButton* button(Button which) const { return buttons_.at(which); }
    QComboBox* model_list() const { return model_; }
    QComboBox* configuration_list() const { return configuration_; }
    QCheckBox* resolution_box() const { return resolution_; }
    QProgressBar* fuel_progress() const { return fuel_; }
    LoadDiagramBox* diagram() const { return diagram_; }
    QLabel* version_label() const { return version_; }

private:
    QLabel* add_label(QWidget* parent, int left, int top, int width, int height, const char* text, bool bold);

    std::array<QLabel*, kLabelCount> labels_{};
    std::array<QFont, kLabelCount> labelFonts_{};  // as made, before any value shrank one
    // What set_label last set each label to: the same again has nothing to fit or draw.
    struct SetValue {
        QString text;
        Rgb colour;
    };
    std::array<std::optional<SetValue>, kLabelCount> setValues_{};
    std::map<Button, ImageButton*> buttons_;
    // The buttons' first pictures, read aside while the window is made; each is
    // taken by the first face that names it.
    std::future<std::map<std::string, QImage>> facesComing_;   // by file
    std::map<std::string, QImage> faces_;
    QComboBox* model_;
    QComboBox* configuration_;
    QCheckBox* resolution_;
    QProgressBar* fuel_;
    LoadDiagramBox* diagram_;
    QLabel* version_;
    int screenDpi_;
};

}  // namespace cm
