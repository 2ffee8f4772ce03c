/*
 * Builds the panel of mission choices and turns clicks into changes of one values struct, which is
 * what gets saved. Construction copies the loaded settings into that struct, creates the widgets,
 * connects them, shows the values, and then applies the rule of the current game type. The rules
 * correct the side, enable or disable the side and slot controls, and finish in reset_config,
 * which recreates the front buttons and both side panels. Choices that affect the side panels go
 * through that rebuild, while the others just store their value. A failed rebuild leaves no side
 * panel at all, so callers must expect null from configure_frame.
 */
#include "frontend/map_frame.h"

#include <algorithm>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "data/maps.h"
#include "data/settings_vocabulary.h"
#include "frontend/choice_menu.h"
#include "frontend/configure_frame.h"
#include "frontend/main_application.h"
#include "frontend/widget_kit.h"
#include "data/side.h"
#include "toolkit/generation_error.h"
#include "toolkit/numbers.h"

namespace sortiemill::gui {
namespace {

// The length is passed explicitly because a string_view need not end in a zero byte.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QCheckBox* make_check_box(const char* text, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

// The steps depend on each other: the values are filled first, then the widgets exist before
// signals are connected or values shown, and the game type rule runs last because it touches the
// side buttons, the slot menu and the panels' column.
MapFrame::MapFrame(MainApplication* parent) : QFrame(parent), main_window_(parent) {
    const MissionConfig& config = parent->mission_config;
    values_.mission_map = config.mission_map;
    // The saved front when the map offers it; otherwise the front follows the mission date.
    const MapInfo& map = require_map(config.mission_map);
    // A code that is not among the map's periods is ignored, which leaves mission_period at its
    // default "X".
    if (std::any_of(map.periods.begin(), map.periods.end(),
                    [&](const FrontPeriod& period) { return period.code == config.period_c; }))
        values_.mission_period = config.period_c;
    values_.game_type = config.game_type_c;
    values_.side = config.side_c;
    values_.player_slot = config.player_slot_c;
    values_.historical = config.historical_c;
    values_.ai_flights = config.ai_flights_c;
    values_.ai_bombers = config.ai_bombers_c;
    values_.enemy_objective_visible = config.enemy_objective_visible_c;

    create_widgets();
    connect_signals();
    fill_from_values();

    // The show functions end in reset_config, so this call also creates the first front buttons
    // and side panels.
    if (values_.game_type == GameType::cooperative)
        show_coop();
    else if (values_.game_type == GameType::single)
        show_single();
    else
        show_dogfight();
    // Set only after the first build has succeeded: until then reset_config rethrows, so the error
    // leaves this constructor instead of opening a dialog.
    report_rebuild_errors_ = true;
}

// Lays the blocks into one column from top to bottom. The front buttons and the side panels get
// empty layouts here, which reset_period_menu and reset_config fill later. The object names give
// the widgets stable handles for lookup.
void MapFrame::create_widgets() {
    auto* column = make_column(this);

    // Map block: the maps banner beside the map row, the front row and a separator.
    auto* map_block = make_row(nullptr);
    column->addLayout(map_block);
    maps_banner_ = make_image_button(".\\media\\maps.png", this);
    maps_banner_->setObjectName("maps_banner");
    map_block->addWidget(maps_banner_, 0, Qt::AlignTop);
    auto* map_rows = make_column(nullptr);
    map_block->addLayout(map_rows, 1);

    auto* map_row_widget = new QWidget(this);
    auto* map_row = make_row(map_row_widget);
    add_padded(map_row, make_label("Choose a map:", map_row_widget), 20);
    map_group_ = new QButtonGroup(this);
    // The button's text doubles as the map's key: the click handler and fill_from_values compare
    // or store it as mission_map, so it must stay equal to the map's name.
    for (const MapInfo& map : MAPS) {
        QPushButton* button = make_toggle_button(qt(map.name), 11, map_group_, map_row_widget);
        button->setObjectName("map_" + qt(map.name));
        map_row->addWidget(button);
    }
    map_row->addStretch(1);
    map_rows->addWidget(map_row_widget);

    front_row_ = new QWidget(this);
    auto* front_row = make_row(front_row_);
    add_padded(front_row, make_label("Choose a front:", front_row_), 20);
    front_group_ = new QButtonGroup(this);
    // A layout of its own, placed between the label and the stretch, so that buttons added on a
    // rebuild land there and not after the stretch.
    front_buttons_ = make_row(nullptr);
    front_row->addLayout(front_buttons_);
    front_row->addStretch(1);
    map_rows->addWidget(front_row_);
    add_separator(map_rows, this);

    // Mode block: the mode banner beside the game type row and a separator.
    std::vector<ToggleChoice> game_types;
    // The id of a game type button is its index in GAME_TYPES, and the buttons are made in that
    // order; connect_signals and fill_from_values pair them by position.
    for (std::size_t i = 0; i < GAME_TYPES.size(); ++i)
        game_types.push_back({qt(GAME_TYPES[i].button), QStringLiteral("game_type_") + qt(GAME_TYPES[i].name),
                              static_cast<int>(i)});
    ToggleBlock mode_block(this, column, ".\\media\\mode.png", "Choose game type:", game_types, 12);
    mode_banner_ = mode_block.banner;
    mode_banner_->setObjectName("mode_banner");
    game_type_group_ = mode_block.group;

    // Side row, centred: the side buttons and the player slot menu.
    side_row_ = new QWidget(this);
    side_row_->setObjectName("side_row");
    auto* side_row = make_row(side_row_);
    side_row->setContentsMargins(20, 0, 20, 0);
    side_row->addStretch(1);
    side_row->addWidget(make_label("You will fight for ", side_row_));
    side_group_ = new QButtonGroup(this);
    for (const SidesFlownInfo& side : SIDES_FLOWN) {
        // The gap goes before every button but the first, so the row gets no extra space after its
        // label.
        if (side.value != SIDES_FLOWN.front().value) side_row->addSpacing(5);
        QPushButton* button = make_toggle_button(qt(side.button), 10, side_group_, side_row_);
        button->setObjectName(QStringLiteral("side_") + qt(side.name));
        // The id is the numeric value of SidesFlown. The click handler casts it back, and
        // set_side_buttons looks buttons up by it, so allied, axis and both must all be in
        // SIDES_FLOWN.
        side_group_->setId(button, static_cast<int>(side.value));
        side_row->addWidget(button);
    }
    side_row->addSpacing(10);
    side_row->addWidget(make_label("as ", side_row_));
    slot_menu_ = new ChoiceMenu(16, side_row_);
    slot_menu_->setObjectName("player_slot");
    slot_menu_->set_entries(row_names(PLAYER_SLOTS));
    add_padded(side_row, slot_menu_, 5);
    side_row->addStretch(1);
    column->addWidget(side_row_);

    // Options row, centred.
    options_row_ = new QWidget(this);
    options_row_->setObjectName("options_row");
    auto* options_row = make_row(options_row_, 10);
    options_row->setContentsMargins(20, 0, 20, 0);
    options_row->addStretch(1);
    historical_box_ = make_check_box("Historical planes", "historical", options_row_);
    ai_flights_box_ = make_check_box("Additional AI", "ai_flights", options_row_);
    ai_bombers_box_ = make_check_box("AI bombers (Dogfight)", "ai_bombers", options_row_);
    objective_box_ = make_check_box("Enemy targets visible", "enemy_objective_visible", options_row_);
    for (QCheckBox* box : {historical_box_, ai_flights_box_, ai_bombers_box_, objective_box_})
        options_row->addWidget(box);
    options_row->addStretch(1);
    column->addWidget(options_row_);

    // The side panels follow, allied above axis.
    panels_ = make_column(nullptr);
    // Added last, so that panels put into this layout by a rebuild appear below the options row.
    column->addLayout(panels_);
}

// Listens to clicked, idClicked and chosen rather than to toggled. In Qt, setChecked emits neither
// clicked nor idClicked, so showing values from code does not start a rebuild.
void MapFrame::connect_signals() {
    connect(mode_banner_, &QPushButton::clicked, this, &MapFrame::toggle_lines);
    for (QAbstractButton* button : map_group_->buttons())
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            values_.mission_map = button->text().toStdString();
            // The weather panel is followed only once the window has one; its pointer is null
            // until it has been built.
            if (const MapInfo* map = find_map(values_.mission_map); map && main_window_->weather_frame)
                main_window_->weather_frame->follow_map(*map);
            reset_config();
        });
    // These rules are matched to GAME_TYPES by index, so the order single, cooperative, dogfight
    // must be the same in both. Reordering the table alone would attach a button to the wrong
    // rule.
    const std::array<void (MapFrame::*)(), 3> game_type_rules{&MapFrame::show_single, &MapFrame::show_coop,
                                                              &MapFrame::show_dogfight};
    const QList<QAbstractButton*> game_type_buttons = game_type_group_->buttons();
    for (std::size_t i = 0; i < GAME_TYPES.size(); ++i)
        connect(game_type_buttons[static_cast<qsizetype>(i)], &QAbstractButton::clicked, this,
                [this, value = GAME_TYPES[i].value, rule = game_type_rules[i]] {
                    values_.game_type = value;
                    (this->*rule)();
                });
    // No rebuild here: the side flown is stored and read again when the settings are saved. The
    // slot menu and the three later check boxes work the same way.
    connect(side_group_, &QButtonGroup::idClicked, this,
            [this](int side) { values_.side = static_cast<SidesFlown>(side); });
    connect(slot_menu_, &ChoiceMenu::chosen, this, [this](const std::string& slot) { values_.player_slot = slot; });
    // Unlike the other options, this one rebuilds the front buttons and the side panels at once.
    connect(historical_box_, &QCheckBox::clicked, this, [this](bool checked) {
        values_.historical = checked;
        reset_config();
    });
    connect(ai_flights_box_, &QCheckBox::clicked, this, [this](bool checked) { values_.ai_flights = checked; });
    connect(ai_bombers_box_, &QCheckBox::clicked, this, [this](bool checked) { values_.ai_bombers = checked; });
    connect(objective_box_, &QCheckBox::clicked, this,
            [this](bool checked) { values_.enemy_objective_visible = checked; });
}

// Shows values_ in the widgets made once by create_widgets. The front buttons are not among them,
// as reset_period_menu checks the right one while creating them.
void MapFrame::fill_from_values() {
    for (QAbstractButton* button : map_group_->buttons())
        button->setChecked(button->text().toStdString() == values_.mission_map);
    const QList<QAbstractButton*> game_type_buttons = game_type_group_->buttons();
    for (std::size_t i = 0; i < GAME_TYPES.size(); ++i)
        game_type_buttons[static_cast<qsizetype>(i)]->setChecked(values_.game_type == GAME_TYPES[i].value);
    check_side_button();
    slot_menu_->show_value(values_.player_slot);
    historical_box_->setChecked(values_.historical);
    ai_flights_box_->setChecked(values_.ai_flights);
    ai_bombers_box_->setChecked(values_.ai_bombers);
    objective_box_->setChecked(values_.enemy_objective_visible);
}

ConfigureFrame* MapFrame::configure_frame(std::string_view side) const {
    // Index 0 is allied and 1 is axis, which relies on reset_config filling the array in the order
    // of BOTH_SIDES. Any text other than the allied name selects the second panel.
    return configure_frames_[side == side_name(Side::allied) ? 0 : 1];
}

void MapFrame::reset_period_menu() {
    // buttons() returns a list by value, so removing buttons from the group inside the loop does
    // not disturb the iteration. Deleting a button also takes it out of its layout.
    for (QAbstractButton* button : front_group_->buttons()) {
        front_group_->removeButton(button);
        delete button;
    }
    const MapInfo* map = find_map(values_.mission_map);
    if (map == nullptr) return;
    for (const FrontPeriod& period : map->periods) {
        QPushButton* button = make_toggle_button(qt(period.label), 15, front_group_, front_row_);
        button->setObjectName("front_" + qt(period.code));
        button->setChecked(period.code == values_.mission_period);
        front_buttons_->addWidget(button);
        // The code is copied into a string owned by the handler, which then does not depend on the
        // period entry. A front choice is only stored and rebuilds nothing.
        connect(button, &QPushButton::clicked, this,
                [this, code = std::string(period.code)] { values_.mission_period = code; });
    }
}

// Tears down first and builds afterwards, so old and new panels never share the column. The
// outcome is both panels or neither: if the axis panel fails, the allied one already built is
// deleted too.
void MapFrame::reset_config() {
    reset_period_menu();
    // The loop takes references to the array's pointers, so the null is stored in the array itself
    // and configure_frame cannot return a deleted panel.
    for (ConfigureFrame*& panel : configure_frames_) {
        delete panel;
        panel = nullptr;
    }
    try {
        for (std::size_t i = 0; i < BOTH_SIDES.size(); ++i) {
            auto* panel = new ConfigureFrame(this, values_.mission_map, std::string(side_name(BOTH_SIDES[i])));
            panel->setContentsMargins(2, 5, 2, 5);
            panels_->addWidget(panel);
            // Stored before start_lines runs, so that if it throws, the handler below finds this
            // panel in the array and deletes it with the other.
            configure_frames_[i] = panel;
            panel->start_lines();
        }
    } catch (const GenerationError& error) {
        for (ConfigureFrame*& panel : configure_frames_) {
            delete panel;
            panel = nullptr;
        }
        // During construction there is no finished window to go on using, so the error goes to
        // whoever builds it. Later the dialog reports it and the rest of the panel stays usable.
        if (!report_rebuild_errors_) throw;
        main_window_->services.dialogs->show_error(
            this, QStringLiteral("Could not build the side panels: %1").arg(QString::fromStdString(error.what())));
    }
}

void MapFrame::set_side_buttons(bool allies, bool axis, bool both, bool slot) {
    side_group_->button(static_cast<int>(SidesFlown::allied))->setEnabled(allies);
    side_group_->button(static_cast<int>(SidesFlown::axis))->setEnabled(axis);
    side_group_->button(static_cast<int>(SidesFlown::both))->setEnabled(both);
    slot_menu_->setEnabled(slot);
}

// Makes the checked button match values_.side, for changes made by code rather than by a click.
void MapFrame::check_side_button() {
    // An exclusive group cannot have all its buttons cleared; lift it while changing.
    side_group_->setExclusive(false);
    for (QAbstractButton* button : side_group_->buttons()) button->setChecked(side_group_->id(button) == static_cast<int>(values_.side));
    side_group_->setExclusive(true);
}

// A single mission is flown for one side, so "both", as left behind by a dogfight, becomes allied,
// while allied or axis is kept. This is the one game type in which the slot menu is enabled.
void MapFrame::show_single() {
    if (values_.side == SidesFlown::both) values_.side = SidesFlown::allied;
    check_side_button();
    set_side_buttons(true, true, false, true);
    reset_config();
}

// All three sides are allowed, so the current side needs no correction and its button stays
// checked.
void MapFrame::show_coop() {
    set_side_buttons(true, true, true, false);
    reset_config();
}

// Forces "both" and disables the other two buttons. The earlier side is not remembered: going from
// axis through dogfight to single ends at allied.
void MapFrame::show_dogfight() {
    values_.side = SidesFlown::both;
    check_side_button();
    set_side_buttons(false, false, true, false);
    reset_config();
}

// Unfolding also rebuilds the front buttons and side panels; folding leaves them as they are.
void MapFrame::toggle_lines() {
    if (show_) {
        side_row_->hide();
        options_row_->hide();
        show_ = false;
    } else {
        side_row_->show();
        options_row_->show();
        show_ = true;
        reset_config();
    }
}

}  // namespace sortiemill::gui
