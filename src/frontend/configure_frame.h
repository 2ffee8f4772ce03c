#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QFrame>

#include "data/scenarios.h"
#include "data/settings_keys.h"

class QBoxLayout;
class QButtonGroup;
class QPushButton;

namespace sortiemill::gui {

class ChoiceMenu;
class MapFrame;

// The panel of one side ("allied" or "axis"): its scenario, and sentence lines the user completes
// with drop-down menus for aircraft types and counts, skill, start, altitude, target, country,
// enemy air activity and enemy anti-aircraft. Which lines are shown depends on the scenario. The
// map panel destroys and re-creates it whenever the map, the game type or "Historical planes"
// changes, and every new panel reads the settings file as last saved.
class ConfigureFrame : public QFrame {
    Q_OBJECT

public:
    // The panel's choices, saved into the MISSION keys ending in the side.
    struct Values {
        Scenario scenario = Scenario::patrol;
        std::string country;
        std::string fighter_type;
        std::string escort_type;
        std::string bomber_type;
        std::string attacker_type;
        std::string transport_type;
        std::string mission_target;
        std::string fighter_count;
        std::string escort_count;
        std::string bomber_count;
        std::string fighter_skill;
        std::string plane_start;
        std::string start_location;
        std::string plane_altitude;
        std::string intercept_chance;
        std::string AAA_gunner;
        bool operator==(const Values&) const = default;
    };

    // The panel's text values, each with the per-side MISSION key it is saved under; the
    // scenario is saved under its own key.
    struct SavedText {
        std::string Values::*value;
        const SettingsKey* key;
    };
    static const std::array<SavedText, 16> SAVED_TEXTS;

    // What the menus offer, in menu order.
    struct Lists {
        std::vector<Scenario> scenarios_list;
        std::string theatre;
        std::vector<std::string> fighters;
        std::vector<std::string> bombers;
        std::vector<std::string> attackers;
        std::vector<std::string> transports;
        std::vector<std::string> mission_targets_aircraft;
        std::vector<std::string> mission_targets_transports;
        std::vector<std::string> countries;
        std::vector<std::string> bomber_counts;
        std::vector<std::string> fighter_counts;
        std::vector<std::string> fighter_skills;
        std::vector<std::string> plane_starts;
        std::vector<std::string> start_locations;
        std::vector<std::string> plane_altitudes;
        std::vector<std::string> intercept_chances;
        std::vector<std::string> AAA_gunners;
    };

    // Reads the settings file for `mission_map` and `side` and builds the panel. Throws
    // GenerationError naming the section and key when the file lacks what the panel needs.
    ConfigureFrame(MapFrame* parent, const std::string& mission_map, const std::string& side);

    // Reads "config.ini" afresh and sets the values and lists.
    void init_config(const std::string& mission_map, const std::string& side);
    // Shows the sentence lines of the current scenario, in their order.
    void show_lines();
    void hide_lines();
    // Folds or unfolds the sentence lines (the side's banner).
    void toggle_lines();
    // The target and the five aircraft types back to the first entries of their lists, the
    // transport line's target menu filled for the scenario, and the scenario's lines shown.
    void reset_lines();
    // As reset_lines for a new panel, except that the target and the aircraft types the settings
    // file holds stay when their menus offer them: a saved choice comes back as it was saved.
    void start_lines();

    const Values& values() const { return values_; }
    const Lists& lists() const { return lists_; }
    const std::string& side() const { return side_; }
    bool lines_shown() const { return show_; }
    // The numbers (1 to 7) of the sentence lines now shown, top to bottom.
    std::vector<int> shown_lines() const;

private:
    void create_widgets();
    void connect_signals();
    void fill_from_values();
    QWidget* make_line(int number);
    const std::vector<std::string>& targets(Scenario scenario) const;

    MapFrame* map_frame_;
    std::string side_;
    Values values_;
    Values saved_;  // the settings file's values when the panel was built
    Lists lists_;
    bool show_ = true;

    QPushButton* banner_ = nullptr;
    QButtonGroup* scenario_group_ = nullptr;
    QBoxLayout* lines_layout_ = nullptr;
    std::array<QWidget*, 7> all_lines_{};
    ChoiceMenu* transport_target_menu_ = nullptr;
    // Every menu with the value it shows; several menus can show one value.
    std::vector<std::pair<std::string*, ChoiceMenu*>> menus_;
};

}  // namespace sortiemill::gui
