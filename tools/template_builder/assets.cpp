/*
 * Holds the equipment of the two sides and builds the paths of the game's objects from short
 * stems. equipment_of hands out one of two sets, each filled once by its own function. Those
 * functions pass stems to the path functions at the end, which pair a graphics path with a script
 * path, so a folder name is spelled in one place for its whole family.
 */
#include "template_builder/assets.h"

namespace sortiemill::builder {
namespace {

// Nothing makes the two sides set the same fields: one added to Equipment must be filled in here
// and in axis_equipment, or a string stays empty without a compile error.
Equipment allied_equipment() {
    Equipment e;
    e.heavy_flak = artillery_asset("52k");
    e.light_flak = artillery_asset("61k");
    e.aa_machine_gun = artillery_asset("dshk-aa");
    e.machine_gun = artillery_asset("dshk");
    e.howitzer = artillery_asset("m30");
    e.truck = vehicle_asset("gaz", "gaz-aa");
    e.second_truck = vehicle_asset("zis", "zis5");
    e.aa_truck = vehicle_asset("zis", "zis5-72k");
    e.staff_car = vehicle_asset("gaz", "gaz-m");
    e.armoured_car = vehicle_asset("ba64", "ba64");
    e.tank = vehicle_asset("t34-76stz-41", "t34-76stz-41");
    e.second_tank = vehicle_asset("t70", "t70");
    e.locomotive = train_asset("e");
    // Script paths alone, as this list holds strings and not Assets. The order counts and repeats
    // are meant to stay: "tankb" stands in it twice.
    e.carriages = {carriage_script("et"),    carriage_script("platformaa-61k"), carriage_script("pass"),
                   carriage_script("tankb"), carriage_script("platformnb"),     carriage_script("tankb")};
    e.cargo_ship = ship_asset("largecargoshiptype1", "largecargoshiptype1");
    e.tanker = ship_asset("largetankershiptype1", "largetankershiptype1");
    e.escort_ship = ship_asset("1124", "1124");
    e.boat = ship_asset("rivergunshipa", "rivergunshipa");
    e.second_boat = ship_asset("1124", "1124");
    e.river_cargo = ship_asset("rivershipgeorgia", "rivershipgeorgia");
    e.river_escort = ship_asset("1124", "1124");
    e.balloon = balloon_asset("m1-vla");
    // From here on the values are bare names that have not gone through a path function.
    e.parked_bombers = {"static_pe2", "static_il2", "static_pe2", "static_il2"};
    e.parked_fighter = "static_lagg3";
    e.parked_truck = "static_gazaa";
    e.parked_fuel_truck = "static_zis_fuel";
    e.parked_car = "static_gaz-m";
    e.fighter = "yak1s69";
    e.bomber = "pe2s87";
    e.transport = "u2vs";
    return e;
}

Equipment axis_equipment() {
    Equipment e;
    e.heavy_flak = artillery_asset("flak37");
    e.light_flak = artillery_asset("flak38");
    e.aa_machine_gun = artillery_asset("mg34-aa");
    e.machine_gun = artillery_asset("mg34");
    e.howitzer = artillery_asset("lefh18");
    e.truck = vehicle_asset("opel", "opel-blitz");
    e.second_truck = vehicle_asset("ford", "ford-g917");
    e.aa_truck = vehicle_asset("sdkfz10-flak38", "sdkfz10-flak38");
    e.staff_car = vehicle_asset("horch", "horch830");
    e.armoured_car = vehicle_asset("sdkfz251", "sdkfz251-1c");
    e.tank = vehicle_asset("stug40l43", "stug40l43");
    // Folder and stem are unrelated here, so neither can be worked out from the other.
    e.second_tank = vehicle_asset("pz38t", "marderiii-h");
    e.locomotive = train_asset("g8");
    e.carriages = {carriage_script("g8t"),   carriage_script("platformaa-flak38"), carriage_script("passc"),
                   carriage_script("tankb"), carriage_script("platformnb"),        carriage_script("tankb")};
    e.cargo_ship = ship_asset("largecargoshiptype1", "largecargoshiptype1");
    // Shares the Allied tanker's folder but has its own stem, so the path ends in
    // largetankershiptype1\largetankershiptype1ger.mgm.
    e.tanker = ship_asset("largetankershiptype1", "largetankershiptype1ger");
    e.escort_ship = ship_asset("torpboats38", "torpboats38");
    e.boat = ship_asset("landboata", "landboata");
    e.second_boat = ship_asset("landboata", "landboata");
    e.river_cargo = ship_asset("penicheb", "penicheb");
    e.river_escort = ship_asset("penicheger", "penicheger");
    e.balloon = balloon_asset("m1-vla");
    e.parked_bombers = {"static_he111", "static_ju88", "static_he111", "static_ju87"};
    e.parked_fighter = "static_bf109";
    e.parked_truck = "static_opel";
    e.parked_fuel_truck = "static_opel_fuel";
    e.parked_car = "static_horch830";
    e.fighter = "bf109f4";
    e.bomber = "he111h6";
    e.transport = "ju523mg4e";
    return e;
}

}  // namespace

// The first call builds both sets, whichever side it asks for, and they live until the program
// ends, so callers may keep the reference. Any value other than Side::allied gets the Axis set.
const Equipment& equipment_of(Side side) {
    static const Equipment allied = allied_equipment();
    static const Equipment axis = axis_equipment();
    return side == Side::allied ? allied : axis;
}

// The script lies among the vehicles although the graphics have a folder of their own: "m30" gives
// graphics\artillery\m30\m30.mgm and LuaScripts\WorldObjects\vehicles\m30.txt.
Asset artillery_asset(std::string_view stem) {
    const std::string s(stem);
    return {"graphics\\artillery\\" + s + "\\" + s + ".mgm", "LuaScripts\\WorldObjects\\vehicles\\" + s + ".txt"};
}

// The folder is separate because several vehicles can share one: "gaz" holds both gaz-aa.mgm and
// gaz-m.mgm. The script path leaves it out, so the stem alone must tell the scripts apart.
Asset vehicle_asset(std::string_view folder, std::string_view stem) {
    const std::string s(stem);
    return {"graphics\\vehicles\\" + std::string(folder) + "\\" + s + ".mgm",
            "LuaScripts\\WorldObjects\\vehicles\\" + s + ".txt"};
}

// The capital in "Ships" belongs to the script path only; the graphics folder is "ships". Evening
// them out would break the editor's spelling.
Asset ship_asset(std::string_view folder, std::string_view stem) {
    const std::string s(stem);
    return {"graphics\\ships\\" + std::string(folder) + "\\" + s + ".mgm",
            "LuaScripts\\WorldObjects\\Ships\\" + s + ".txt"};
}

// Locomotives share the carriages' script folder, hence the call: "g8" gives
// LuaScripts\WorldObjects\Trains\g8.txt.
Asset train_asset(std::string_view stem) {
    const std::string s(stem);
    return {"graphics\\trains\\" + s + "\\" + s + ".mgm", carriage_script(stem)};
}

std::string carriage_script(std::string_view stem) {
    return "LuaScripts\\WorldObjects\\Trains\\" + std::string(stem) + ".txt";
}

Asset balloon_asset(std::string_view stem) {
    const std::string s(stem);
    return {"graphics\\balloons\\" + s + "\\" + s + ".mgm", "LuaScripts\\WorldObjects\\Balloons\\" + s + ".txt"};
}

}  // namespace sortiemill::builder
