#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace sortiemill {

// Which war a game object belongs to, by the file stem of its model or script path ("t70" for
// "graphics\vehicles\t70\t70.mgm"), in lower case. The game's second-war and first-war sets of
// objects overlap (locomotives, cargo ships, some carriages and static trucks serve both); the
// tables below name only the objects of one war, which a map of the other war must not carry.
// The vehicles, guns, ships, trains, balloons and static trucks follow the game's object catalogue;
// the parked aircraft blocks ("static_" and an aircraft) follow the aircraft they show.

enum class War { first, second };

// The war of a map by its theatre ("WW1", "WW2_EAST", "WW2_WEST").
War war_of_theatre(std::string_view theatre);

// "the first world war" or "the second world war".
std::string_view war_name(War war);

inline constexpr std::array<std::string_view, 33> FIRST_WAR_ONLY_ASSETS{
    "a7v", "benzlkw", "benzlkw-ammo", "benzlkw-open", "benzlkw-searchlight", "caquot", "crossleyt5",
    "daimlerdr4", "daimlerdr4-ambulance", "daimlerflak77-aa", "drachen", "fk96na", "flak77cml27", "french75",
    "hotchkissmle14", "hotchkissmle14-aa", "leyland3tonraf", "leyland3tonraf-ammo", "leyland3tonraf-open",
    "m-flak", "mercedeskw22", "mg08", "mg08-aa", "mk5f", "mk5m", "parseval", "qf13pdr6cwt", "quad-ambulance",
    "quad-searchlight", "renaultft", "schneiderca1", "sfh13", "thorny13pdr-aa"
};

inline constexpr std::array<std::string_view, 159> SECOND_WAR_ONLY_ASSETS{
    "1124bm13", "52k", "53k", "61k", "72k", "_kv1s", "_m4a2", "_pziii-l", "_pziii-m", "_pziv-g", "_pzv-d",
    "_pzvi-h1", "_sdkfz184", "_su122", "_su152", "_t34-76stz", "_t34-76uvz-43", "art_position_big",
    "art_position_medium", "art_position_small", "austin-k2-ambulance", "ba10m", "ba64", "bedfordqlc",
    "bedfordqld", "bedfordqld-ammo", "bl55in", "bm13", "boforsl60", "brenmki", "brenmki-aa", "bt7m", "chl",
    "destroyergleaves", "dodge-wc54-ambulance", "dshk", "dshk-aa", "flak36", "flak37", "flak38", "flak38-39",
    "flak43", "flakvierling38", "ford-g917", "ford-g917-ammo", "fumg401", "g8", "g8t", "gaz-aa", "gaz-aa-ammo",
    "gaz-aa-m4-aa", "gaz-m", "gmc-cckw", "gmc-cckw-ammo", "gmc-cckw-fuel", "gondolab", "gondolanb", "horch830",
    "humbermkiv", "jagdpz4l70", "kv1-41", "kv1-42", "kv1s", "largetankershiptype1ger", "lca", "lci", "lcm",
    "lct", "lcvp", "lefh18", "m1-vla", "m16", "m1a1gun-aa", "m1gun", "m2mg", "m2mg-aa", "m30", "m3a1", "m42",
    "m4a2", "m4a3", "m5gun", "m8greyhound", "maksim4-aa", "marderiii-h", "mg34", "mg34-aa", "mg_position",
    "ml20", "morrisc9b", "opel-ambulance", "opel-blitz", "opel-blitz-ammo", "opel-tankwagen", "pak35", "pak38",
    "pak40", "passc", "penichea", "penicheb", "penichegb", "penicheger", "platformaa-flak38", "platformaa-m4",
    "platformaa-mg34", "platformb", "platformemptyb", "platformemptynb", "platformnb", "pz38t", "pziii-h",
    "pziii-l", "pziv-f1", "pziv-g", "pzvi-h1", "qf17pdr", "qf37in", "rivergunshipa", "rivershipgeorgia",
    "sdkfz10-flak38", "sdkfz222", "sdkfz251-1c", "sdkfz251-szf", "sdkfz7-flakvierling38", "searchlightger",
    "searchlightsu", "searchlightuk", "searchlightus", "static_ford-g917", "static_gmc-cckw",
    "static_gmc-cckw-fuel", "static_willysmb", "stug37l24", "stug40l43", "subtypesh10", "t34-76-43",
    "t34-76stz", "t34-76stz-41", "t70", "tankb", "tanknb", "torpboatg5s11b", "torpboatg5s11b213", "torpboats38",
    "willysmb", "zis2gun", "zis3gun", "zis5", "zis5-72k",
    // parked aircraft
    "static_b25d", "static_bf109", "static_he111", "static_il2", "static_ju87", "static_ju88", "static_lagg3",
    "static_pe2", "static_spitfiremkixe", "static_typhoon",
};

// The war of the object whose model or script path is `path`, when it belongs to one war only.
std::optional<War> war_of_asset(std::string_view path);

}  // namespace sortiemill
