/*
 * Builds one side's mission panel from the settings file and keeps its menus and its values in
 * step. Data flows from init_config, which fills lists_, saved_ and values_, through make_line,
 * which ties each menu to a field of values_, to fill_from_values, which pushes those fields into
 * the menus. A pick in a menu travels back through the chosen signal into values_ and on to the
 * other menus of the same field. Scenario changes run through reset_lines, which resets the target
 * and aircraft types before showing the new lines. The lists must be filled before the widgets are
 * made.
 */
#include "frontend/configure_frame.h"
#include "data/settings_keys.h"

#include <algorithm>
#include <map>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>

#include "data/maps.h"
#include "data/objective_tables.h"
#include "data/settings.h"
#include "frontend/choice_menu.h"
#include "frontend/map_frame.h"
#include "frontend/mission_config.h"
#include "frontend/widget_kit.h"
#include "toolkit/generation_error.h"

namespace sortiemill::gui {
namespace {

using Values = ConfigureFrame::Values;
using Lists = ConfigureFrame::Lists;

// One element of a sentence line: a label, or a menu showing `value` with the entries of `entries`.
struct LineElement {
    // When this is set the element is a label and the members below stay unused; make_line takes a
    // null text to mean a menu.
    const char* text = nullptr;
    const char* name = nullptr;
    // A pointer to a member, not to a string: the constant LINES table can name a field before any
    // panel exists, and make_line applies it to its own values_.
    std::string Values::*value = nullptr;
    std::vector<std::string> Lists::*entries = nullptr;
    int chars = 0;
};

constexpr LineElement label(const char* text) { return {text}; }
constexpr LineElement menu(const char* name, std::string Values::*value, std::vector<std::string> Lists::*entries,
                           int chars) {
    return {nullptr, name, value, entries, chars};
}

// The seven sentence lines, left to right. The transport line's target menu starts with the
// transport targets; reset_lines fills it for the current scenario.
const std::array<std::vector<LineElement>, 7> LINES{{
    {label("Blue flight with "), menu("bomber_count", &Values::bomber_count, &Lists::bomber_counts, 2),
     label(" bombers of the type "), menu("bomber_type", &Values::bomber_type, &Lists::bombers, 14),
     label(" will bomb the enemy "),
     menu("mission_target", &Values::mission_target, &Lists::mission_targets_aircraft, 11)},
    {label("escorted by "), menu("fighter_type", &Values::fighter_type, &Lists::fighters, 15),
     label(" in Red flight with mostly "), menu("fighter_skill", &Values::fighter_skill, &Lists::fighter_skills, 6),
     label(" pilots in a group of "), menu("fighter_count", &Values::fighter_count, &Lists::fighter_counts, 2)},
    {label("The aircraft start "), menu("plane_start", &Values::plane_start, &Lists::plane_starts, 12), label(" ,"),
     menu("start_location", &Values::start_location, &Lists::start_locations, 12),
     label("the front and will fly at "),
     menu("plane_altitude", &Values::plane_altitude, &Lists::plane_altitudes, 8), label("altitude.")},
    {label("Blue flight with "), menu("escort_count", &Values::escort_count, &Lists::bomber_counts, 2),
     label(" fighters of the type "), menu("escort_type", &Values::escort_type, &Lists::fighters, 14),
     label(" will patrol over the lines,")},
    {label("Blue flight with "), menu("bomber_count", &Values::bomber_count, &Lists::bomber_counts, 2),
     label(" aircraft of the type "), menu("attacker_type", &Values::attacker_type, &Lists::attackers, 14),
     label(" will attack the enemy "),
     menu("mission_target", &Values::mission_target, &Lists::mission_targets_aircraft, 11)},
    {label("Country:"), menu("country", &Values::country, &Lists::countries, 15),
     label(" Enemy air activity is "),
     menu("intercept_chance", &Values::intercept_chance, &Lists::intercept_chances, 7), label(" Enemy AAA is "),
     menu("AAA_gunner", &Values::AAA_gunner, &Lists::AAA_gunners, 9)},
    {label("Blue flight with "), menu("bomber_count", &Values::bomber_count, &Lists::bomber_counts, 2),
     label(" transports of the type "), menu("transport_type", &Values::transport_type, &Lists::transports, 14),
     label(" will fly a "),
     menu("mission_target", &Values::mission_target, &Lists::mission_targets_transports, 10), label("mission,")},
}};
// Counted from 1 like the numbers in SCENARIO_LINES, so this line is LINES[6] and all_lines_[6].
constexpr int TRANSPORT_LINE = 7;

// The lines each scenario shows, top to bottom.
const std::map<Scenario, std::vector<int>> SCENARIO_LINES{
    {Scenario::random, {3, 6}},       {Scenario::patrol, {4, 2, 3, 6}},    {Scenario::bombing, {1, 2, 3, 6}},
    {Scenario::attack, {5, 2, 3, 6}}, {Scenario::transport, {7, 2, 3, 6}}};

// Both ends are included: a range of 2 to 4 gives "2", "3", "4". When low is above high the result
// is empty.
std::vector<std::string> numbers(DrawRange range) {
    std::vector<std::string> result;
    for (int n = range.low; n <= range.high; ++n) result.push_back(std::to_string(n));
    return result;
}

// The display names of an aircraft list, in file order, with "Any" at the end.
std::vector<std::string> aircraft_menu(const Settings& settings, const KeyAt& key) {
    // Only the display names are kept, as the menus and the settings work with text. The closing
    // "Any" entry also means that this list is never empty, so taking its first entry gives "Any"
    // when a section holds no aircraft.
    std::vector<std::string> names;
    for (auto& [display_name, plane_id] : settings.aircraft_entries(key)) names.push_back(display_name);
    names.emplace_back(ANY_AIRCRAFT);
    return names;
}

// The test comes first because front() on an empty vector is undefined behaviour.
std::string first_or_empty(const std::vector<std::string>& list) { return list.empty() ? std::string() : list.front(); }

// `saved` when `list` offers it, otherwise the list's first entry.
std::string saved_or_first(const std::string& saved, const std::vector<std::string>& list) {
    // With a list of "A" and "B", a saved "B" stays "B" and a saved "C" becomes "A". An empty list
    // gives an empty string. The comparison is exact, so case and spaces count.
    return std::find(list.begin(), list.end(), saved) != list.end() ? saved : first_or_empty(list);
}

}  // namespace

// Pairs each text field with its settings key, so that init_config can load them all in one loop.
// A text field left out here would stay empty after loading. The scenario has no row because it is
// not a string.
const std::array<ConfigureFrame::SavedText, 16> ConfigureFrame::SAVED_TEXTS{{
    {&Values::country, &settings_keys::COUNTRY},
    {&Values::fighter_type, &settings_keys::FIGHTER_TYPE},
    {&Values::escort_type, &settings_keys::ESCORT_TYPE},
    {&Values::bomber_type, &settings_keys::BOMBER_TYPE},
    {&Values::attacker_type, &settings_keys::ATTACKER_TYPE},
    {&Values::transport_type, &settings_keys::TRANSPORT_TYPE},
    {&Values::fighter_count, &settings_keys::FIGHTER_COUNT},
    {&Values::escort_count, &settings_keys::ESCORT_COUNT},
    {&Values::bomber_count, &settings_keys::BOMBER_COUNT},
    {&Values::start_location, &settings_keys::START_LOCATION},
    {&Values::fighter_skill, &settings_keys::FIGHTER_SKILL},
    {&Values::mission_target, &settings_keys::MISSION_TARGET},
    {&Values::intercept_chance, &settings_keys::INTERCEPT_CHANCE},
    {&Values::plane_start, &settings_keys::PLANE_START},
    {&Values::plane_altitude, &settings_keys::PLANE_ALTITUDE},
    {&Values::AAA_gunner, &settings_keys::AAA_GUNNERS},
}};

// The order of the calls matters: make_line reads the lists set by init_config, connect_signals
// needs the widgets, and fill_from_values needs both menus and values. The saved aircraft types
// and target are shown here as they were read, and start_lines is what checks them against the
// lists.
ConfigureFrame::ConfigureFrame(MapFrame* parent, const std::string& mission_map, const std::string& side)
    : QFrame(parent), map_frame_(parent), side_(side) {
    setObjectName(QString::fromStdString("configure_" + side));
    init_config(mission_map, side);
    show_ = true;
    // A dogfight offers Attack alone, whatever the map or the saved value says. This must follow
    // init_config, which sets both members, and precede create_widgets, which makes one button for
    // each listed scenario.
    if (map_frame_->values().game_type == GameType::dogfight) {
        lists_.scenarios_list = {Scenario::attack};
        values_.scenario = Scenario::attack;
    }
    create_widgets();
    connect_signals();
    fill_from_values();
    show_lines();
}

// Several steps depend on earlier ones: the scenario needs the map, the countries need the
// theatre, and values_ is copied from saved_ only after the loop has filled it.
void ConfigureFrame::init_config(const std::string& mission_map, const std::string& side) {
    const Settings settings = Settings::read(std::string(CONFIG_FILE));
    const MapInfo& map = require_map(mission_map);
    lists_.scenarios_list.assign(map.scenarios.begin(), map.scenarios.end());

    // A saved scenario the map does not offer (or that is no number) falls back to the second
    // listed one, Patrol on every map.
    const Side side_value = side_named(side);
    const std::string& saved_scenario = settings.text({settings_keys::SCENARIO, side_value});
    const std::optional<Scenario> saved = find_scenario(saved_scenario);
    // The saved optional is tested before it is dereferenced. The fallback reads index 1, so each
    // map must list at least two scenarios.
    values_.scenario = saved && offers_scenario(map, *saved) ? *saved : map.scenarios[1];

    // With historical planes the aircraft come from the section named after the map, otherwise
    // from one custom section used for every map. The targets below come from the map's section in
    // both cases.
    const std::string aircraft_section = map_frame_->values().historical ? mission_map : std::string(SECTION_CUSTOM);
    lists_.fighters = aircraft_menu(settings, {settings_keys::FIGHTERS, aircraft_section, side_value});
    lists_.bombers = aircraft_menu(settings, {settings_keys::BOMBERS, aircraft_section, side_value});
    lists_.attackers = aircraft_menu(settings, {settings_keys::ATTACKERS, aircraft_section, side_value});
    lists_.transports = aircraft_menu(settings, {settings_keys::TRANSPORTS, aircraft_section, side_value});

    lists_.mission_targets_aircraft = settings.json_list({settings_keys::TARGETS_AIRCRAFT, mission_map});
    // This entry keeps the aircraft target list from being empty. The transport list gets no such
    // entry, which is why an empty one is an error when the map offers Transport.
    lists_.mission_targets_aircraft.emplace_back(ANY_TARGET);
    lists_.mission_targets_transports = settings.json_list({settings_keys::TARGETS_TRANSPORTS, mission_map});
    if (lists_.mission_targets_transports.empty() && offers_scenario(map, Scenario::transport))
        throw GenerationError(settings.describe({settings_keys::TARGETS_TRANSPORTS, mission_map}) +
                              " is empty, but the map offers the Transport scenario");

    lists_.theatre = settings.one_of({settings_keys::THEATRE, mission_map}, THEATRES);
    // Cleared first because the loop below appends, so a second call would otherwise list the
    // countries twice.
    lists_.countries.clear();
    for (const Country& country : countries_for(side, lists_.theatre)) lists_.countries.emplace_back(country.name);

    // Every saved text value; the country, the aircraft types and the target count only where the
    // menus offer them (here and in start_lines).
    const Scenario scenario = values_.scenario;
    // saved_ keeps the raw file values, even those no menu offers, so that start_lines can still
    // compare them with the lists after values_ has been reset.
    for (const auto& [value, key] : SAVED_TEXTS) saved_.*value = settings.text({*key, side_value});
    values_ = saved_;
    // The loop fills only text fields, so saved_.scenario still holds its default and the copy
    // above has just overwritten the chosen scenario. The local copy puts it back.
    values_.scenario = scenario;
    // The country is checked here because reset_lines and start_lines leave it alone.
    values_.country = saved_or_first(saved_.country, lists_.countries);

    // This list serves the bomber count and the escort count alike. Saved counts, skill, start and
    // altitude are not checked against their lists; a menu shows such a value as it is.
    lists_.bomber_counts = numbers(BLUE_FLIGHT_COUNTS);
    lists_.fighter_counts = numbers(RED_FLIGHT_COUNTS);
    lists_.fighter_skills = row_names(FIGHTER_SKILLS);
    lists_.plane_starts = row_names(PLANE_STARTS);
    lists_.start_locations = row_names(START_LOCATIONS);
    lists_.plane_altitudes = row_names(ALTITUDE_BASES);
    lists_.intercept_chances = row_names(INTERCEPT_CHANCES);
    lists_.AAA_gunners = row_names(AAA_GUNNER_LEVELS);
}

void ConfigureFrame::create_widgets() {
    std::vector<ToggleChoice> scenarios;
    for (const Scenario scenario : lists_.scenarios_list) {
        const ScenarioInfo& info = scenario_info(scenario);
        // The length is passed along with the pointer, so the name need not end in a null
        // character.
        scenarios.push_back({QString::fromUtf8(info.name.data(), static_cast<qsizetype>(info.name.size())),
                             QStringLiteral("scenario_%1").arg(info.code), info.code});
    }
    // Every side other than "allied" gets the cross.
    const char* banner_image = side_ == "allied" ? ".\\media\\star.png" : ".\\media\\cross.png";
    ToggleBlock block(this, make_column(this), banner_image, "Choose scenario:", scenarios, 10);
    banner_ = block.banner;
    banner_->setObjectName("banner");
    scenario_group_ = block.group;

    // This layout holds just the sentence lines, so they can be taken out and added again without
    // disturbing the banner and buttons. The stretch after it keeps them packed at the top.
    lines_layout_ = make_column(nullptr, 2);
    block.column->addLayout(lines_layout_);
    block.column->addStretch(1);
    // All seven lines are made once, whatever the scenario, and then only shown or hidden. They
    // enter lines_layout_ later, in show_lines.
    for (int number = 1; number <= 7; ++number) all_lines_[number - 1] = make_line(number);
}

QWidget* ConfigureFrame::make_line(int number) {
    auto* line = new QWidget(this);
    line->setObjectName(QStringLiteral("line_%1").arg(number));
    // Hidden until show_lines picks it, since it has no place in lines_layout_ yet.
    line->hide();
    auto* row = make_row(line);
    row->setContentsMargins(20, 0, 20, 0);
    for (const LineElement& element : LINES[number - 1]) {
        if (element.text != nullptr) {
            row->addWidget(make_label(QString::fromLatin1(element.text), line));
            continue;
        }
        auto* menu = new ChoiceMenu(element.chars, line);
        menu->setObjectName(QString::fromLatin1(element.name));
        menu->set_entries(lists_.*element.entries);
        row->addWidget(menu);
        // The address of a field inside values_, which stays valid when values_ is assigned as a
        // whole. Menus made from the same field hold the same address, and connect_signals uses
        // that to find them.
        std::string* value = &(values_.*element.value);
        menus_.emplace_back(value, menu);
        if (number == TRANSPORT_LINE && element.value == &Values::mission_target) transport_target_menu_ = menu;
    }
    row->addStretch(1);
    return line;
}

void ConfigureFrame::connect_signals() {
    connect(banner_, &QPushButton::clicked, this, &ConfigureFrame::toggle_lines);
    // idClicked comes from a click and not from setChecked, so fill_from_values can check a button
    // without setting off a reset.
    connect(scenario_group_, &QButtonGroup::idClicked, this, [this](int code) {
        // The buttons carry the codes of the offered scenarios.
        values_.scenario = find_scenario(code).value_or(values_.scenario);
        reset_lines();
    });
    for (auto& [value, menu] : menus_)
        connect(menu, &ChoiceMenu::chosen, this, [this, value = value](const std::string& entry) {
            *value = entry;
            // Lines share values (one bomber count, one target): every menu of the value follows.
            for (auto& [other_value, other_menu] : menus_)
                if (other_value == value) other_menu->show_value(entry);
        });
}

void ConfigureFrame::fill_from_values() {
    // button() returns null when no button has that code, and then the check marks stay as they
    // are.
    if (QAbstractButton* chosen = scenario_group_->button(scenario_code(values_.scenario))) chosen->setChecked(true);
    for (auto& [value, menu] : menus_) menu->show_value(*value);
}

const std::vector<std::string>& ConfigureFrame::targets(Scenario scenario) const {
    return scenario == Scenario::transport ? lists_.mission_targets_transports : lists_.mission_targets_aircraft;
}

std::vector<int> ConfigureFrame::shown_lines() const {
    std::vector<int> shown;
    for (int i = 0; i < lines_layout_->count(); ++i) {
        QWidget* line = lines_layout_->itemAt(i)->widget();
        // isHidden reports whether the line itself was hidden, not whether it is on screen, so the
        // result is right even before the window appears.
        if (line == nullptr || line->isHidden()) continue;
        const auto position = std::find(all_lines_.begin(), all_lines_.end(), line);
        shown.push_back(static_cast<int>(position - all_lines_.begin()) + 1);
    }
    return shown;
}

void ConfigureFrame::show_lines() {
    // Takes all lines out of the layout first, as addWidget appends at the end. Going from Bombing
    // to Patrol thus leaves 4, 2, 3, 6 and nothing of the earlier 1.
    hide_lines();
    const auto lines = SCENARIO_LINES.find(values_.scenario);
    if (lines == SCENARIO_LINES.end()) return;
    // Re-adding the lines puts them in the scenario's order.
    for (int number : lines->second) {
        QWidget* line = all_lines_[static_cast<std::size_t>(number - 1)];
        lines_layout_->addWidget(line);
        line->show();
    }
}

void ConfigureFrame::hide_lines() {
    for (QWidget* line : all_lines_) {
        // Taking a widget out of a layout does not hide it, so both calls are needed. For a line
        // that is not in the layout the removal does nothing.
        lines_layout_->removeWidget(line);
        line->hide();
    }
}

// Folding changes no values, so unfolding brings back the same choices. show_ is set here and not
// in hide_lines, because show_lines also calls hide_lines.
void ConfigureFrame::toggle_lines() {
    if (show_) {
        hide_lines();
        show_ = false;
    } else {
        show_lines();
        show_ = true;
    }
}

void ConfigureFrame::reset_lines() {
    // A folded panel opens again when a scenario is picked.
    show_ = true;
    // The target list depends on the scenario, so values_.scenario must be set before this call.
    // The country, counts, skill, start, altitude and enemy settings keep their values.
    values_.mission_target = first_or_empty(targets(values_.scenario));
    values_.fighter_type = first_or_empty(lists_.fighters);
    values_.bomber_type = first_or_empty(lists_.bombers);
    values_.escort_type = first_or_empty(lists_.fighters);
    values_.attacker_type = first_or_empty(lists_.attackers);
    values_.transport_type = first_or_empty(lists_.transports);
    // The entries are replaced before fill_from_values shows the new target, so that the menu can
    // select it from the right list.
    transport_target_menu_->set_entries(targets(values_.scenario));
    fill_from_values();
    show_lines();
}

void ConfigureFrame::start_lines() {
    // Does the shared work first: it fills the transport target menu and shows the lines. The
    // saved choices then replace the first entries it has set; in the opposite order they would be
    // lost.
    reset_lines();
    values_.mission_target = saved_or_first(saved_.mission_target, targets(values_.scenario));
    values_.fighter_type = saved_or_first(saved_.fighter_type, lists_.fighters);
    values_.bomber_type = saved_or_first(saved_.bomber_type, lists_.bombers);
    values_.escort_type = saved_or_first(saved_.escort_type, lists_.fighters);
    values_.attacker_type = saved_or_first(saved_.attacker_type, lists_.attackers);
    values_.transport_type = saved_or_first(saved_.transport_type, lists_.transports);
    // Needed a second time, because reset_lines has already shown the first entries in the menus.
    fill_from_values();
}

}  // namespace sortiemill::gui
