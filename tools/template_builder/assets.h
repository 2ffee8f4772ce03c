#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/side.h"
#include "template_builder/editor_blocks.h"

namespace sortiemill::builder {

// The equipment the templates give each side: Soviet for the Allies (country 101), German for the
// Axis (country 201). The asset names are the keys of the nationality substitution tables wherever
// those tables know the object, so that a mission for another country gets that country's
// equipment; the paths are written exactly as the game's editor writes them.
struct Equipment {
    Asset heavy_flak;
    Asset light_flak;
    Asset aa_machine_gun;
    Asset machine_gun;
    Asset howitzer;
    Asset truck;
    Asset second_truck;
    Asset aa_truck;
    Asset staff_car;
    Asset armoured_car;
    Asset tank;
    Asset second_tank;
    Asset locomotive;
    std::vector<std::string> carriages;  // scripts, tender first
    Asset cargo_ship;
    Asset tanker;
    Asset escort_ship;
    Asset boat;
    Asset second_boat;
    Asset river_cargo;   // a column on a river: its cargo vessel and escort
    Asset river_escort;
    Asset balloon;
    // Static blocks by file stem.
    std::vector<std::string> parked_bombers;
    std::string parked_fighter;
    std::string parked_truck;
    std::string parked_fuel_truck;
    std::string parked_car;
    // Default aircraft of the template's flights; the generator swaps them for the chosen types.
    std::string fighter;
    std::string bomber;
    std::string transport;
};

const Equipment& equipment_of(Side side);

// The country and coalition the templates give each side.
inline int country_of(Side side) { return side == Side::allied ? ALLIED_COUNTRY : AXIS_COUNTRY; }
inline int coalition_of(Side side) { return side == Side::allied ? 1 : 2; }
// The coalitions a side's aircraft and vehicles can belong to in a generated mission: 1 and 2 in
// the theatres of the second world war, 3 and 4 once the first world war's coalitions are set.
// Triggers that filter by coalition list both, because the nationality conversion rewrites only
// the one-element lists of icons and subtitles.
inline std::vector<int> coalitions_of(Side side) {
    return side == Side::allied ? std::vector<int>{1, 3} : std::vector<int>{2, 4};
}
inline std::string side_text(Side side) { return std::string(side_name(side)); }

// Paths of the editor's families of objects.
Asset artillery_asset(std::string_view stem);
Asset vehicle_asset(std::string_view folder, std::string_view stem);
Asset ship_asset(std::string_view folder, std::string_view stem);
Asset train_asset(std::string_view stem);
std::string carriage_script(std::string_view stem);
Asset balloon_asset(std::string_view stem);

// Effects (fires and smoke columns) are scripts only.
inline constexpr std::string_view LANDFIRE = "luascripts\\worldobjects\\mapemitters\\landfire.txt";
inline constexpr std::string_view CITY_FIRE = "luascripts\\worldobjects\\mapemitters\\city_fire.txt";

}  // namespace sortiemill::builder
