#pragma once

#include <array>
#include <string>
#include <string_view>

#include <QFrame>

#include "data/settings_vocabulary.h"

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QPushButton;

namespace sortiemill::gui {

class ChoiceMenu;
class ConfigureFrame;
class MainApplication;

// The upper panel: map, front period, game type, the side people fly, the player's slot and four
// options; below them the two side panels, allied above axis, which it rebuilds whenever a choice
// that changes their content is made.
class MapFrame : public QFrame {
    Q_OBJECT

public:
    // The panel's choices, saved into the MISSION section.
    struct Values {
        std::string mission_map;
        std::string mission_period = "X";  // "By mission date" unless the map offers the saved front
        GameType game_type = GameType::single;
        SidesFlown side = SidesFlown::allied;
        std::string player_slot;
        bool historical = false;
        bool ai_flights = false;
        bool ai_bombers = false;
        bool enemy_objective_visible = false;
        bool operator==(const Values&) const = default;
    };

    // Builds the panel from the settings held by `parent`. Throws GenerationError when the side
    // panels cannot be built from the settings file.
    explicit MapFrame(MainApplication* parent);

    const Values& values() const { return values_; }
    MainApplication* main_window() const { return main_window_; }
    // The side panel of "allied" or "axis"; null after a rebuild that could not read the settings.
    ConfigureFrame* configure_frame(std::string_view side) const;
    // Whether the side row and the options row are shown.
    bool rows_shown() const { return show_; }

    // Replaces the front buttons by those of the current map; the chosen front code stays.
    void reset_period_menu();
    // Rebuilds the front buttons and both side panels from the settings file as last saved.
    void reset_config();
    // The game type rules: each sets the side and which side buttons and slot menu are enabled,
    // then rebuilds the side panels.
    void show_single();
    void show_coop();
    void show_dogfight();
    // Folds or unfolds the side row and the options row (the mode banner).
    void toggle_lines();

private:
    void create_widgets();
    void connect_signals();
    void fill_from_values();
    void set_side_buttons(bool allies, bool axis, bool both, bool slot);
    void check_side_button();

    MainApplication* main_window_;
    Values values_;
    bool show_ = true;
    // During construction a failed rebuild is thrown to the caller; afterwards it is reported.
    bool report_rebuild_errors_ = false;
    std::array<ConfigureFrame*, 2> configure_frames_{};

    QPushButton* maps_banner_ = nullptr;
    QPushButton* mode_banner_ = nullptr;
    QButtonGroup* map_group_ = nullptr;
    QButtonGroup* front_group_ = nullptr;
    QBoxLayout* front_buttons_ = nullptr;
    QWidget* front_row_ = nullptr;
    QButtonGroup* game_type_group_ = nullptr;
    QButtonGroup* side_group_ = nullptr;
    QWidget* side_row_ = nullptr;
    ChoiceMenu* slot_menu_ = nullptr;
    QWidget* options_row_ = nullptr;
    QCheckBox* historical_box_ = nullptr;
    QCheckBox* ai_flights_box_ = nullptr;
    QCheckBox* ai_bombers_box_ = nullptr;
    QCheckBox* objective_box_ = nullptr;
    QBoxLayout* panels_ = nullptr;
};

}  // namespace sortiemill::gui
