#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "data/side.h"

namespace sortiemill {

// Equipment swaps by nationality. The map templates furnish the Allied side with Soviet
// equipment (country 101) and the Axis side with German WW2 equipment (country 201). When the
// user picks another country, these tables turn that equipment into the other nation's by plain
// text substitution on the finished mission: a key is a fragment of the path or file stem by
// which the mission names a game object, its replacement the matching fragment of the object that
// takes its place. "Blocks" tables change static objects, "vehicles" tables vehicles, guns,
// searchlights and boats.
//
// Rows run in table order and each row replaces every occurrence in the whole text before the
// next row starts. Where one key contains another the longer key comes first, and no replacement
// contains a later key of the same blocks-then-vehicles pair, so the result does not depend on
// chains of rows. Matching is exact and case-sensitive; a key ending in "." matches a file stem
// only where the extension follows. Backslashes are single characters (folder separators).

struct Substitution {
    std::string_view key;
    std::string_view replacement;
};

// The text with every row of `table` applied in order: for each row, every occurrence of its key
// replaced by its replacement in one pass over the current text.
std::string apply_substitutions(std::string_view text, std::span<const Substitution> table);

inline constexpr std::array<Substitution, 7> BLOCKS_US_WW2{{
    {R"(static_pe2)", R"(static_b25d)"},
    {R"(static_il2)", R"(static_typhoon)"},
    {R"(static_gazaa.)", R"(static_gmc-cckw.)"},
    {R"(static_gaz-m.)", R"(static_willysmb.)"},
    {R"(static_zis.)", R"(static_gmc-cckw.)"},
    {R"(static_zis_fuel.)", R"(static_gmc-cckw-fuel.)"},
    {R"(static_lagg3.)", R"(static_spitfiremkixe.)"},
}};

inline constexpr std::array<Substitution, 29> VEHICLES_US_WW2{{
    {R"(\61k)", R"(\m1a1gun-aa)"},
    {R"(\52k)", R"(\m1a1gun-aa)"},
    {R"(\vehicles\bm13)", R"(\vehicles\m1gun)"},
    {R"(\vehicles\zis\bm13)", R"(\artillery\m1gun\m1gun)"},
    {R"(\vehicles\dshk-aa.txt)", R"(\vehicles\m2mg-aa.txt)"},
    {R"(\artillery\dshk-aa\dshk-aa.mgm)", R"(\artillery\m2mg\m2mg-aa.mgm)"},
    {R"(\vehicles\dshk.txt)", R"(\vehicles\m2mg.txt)"},
    {R"(\artillery\dshk\dshk.mgm)", R"(\artillery\m2mg\m2mg.mgm)"},
    {R"(\m30)", R"(\m1gun)"},
    {R"(\vehicles\maksim4-aa)", R"(\vehicles\m2mg-aa)"},
    {R"(\artillery\maksim4-aa\maksim4-aa)", R"(\artillery\m2mg\m2mg-aa)"},
    {R"(\vehicles\72k.txt)", R"(\vehicles\m16.txt)"},
    {R"(\artillery\72k\72k.mgm)", R"(\vehicles\m16\m16.mgm)"},
    {R"(\vehicles\zis5-72k.txt)", R"(\vehicles\m16.txt)"},
    {R"(\vehicles\zis\zis5-72k.mgm)", R"(\vehicles\m16\m16.mgm)"},
    {R"(\searchlightsu)", R"(\searchlightus)"},
    {R"(\ba64)", R"(\m16)"},
    {R"(\vehicles\gaz-m)", R"(\vehicles\willysmb)"},
    {R"(\vehicles\gaz\gaz-m)", R"(\vehicles\willys\willysmb)"},
    {R"(\vehicles\gaz-aa.txt)", R"(\vehicles\gmc-cckw.txt)"},
    {R"(\vehicles\gaz\gaz-aa.mgm)", R"(\vehicles\gmc-cckw\gmc-cckw.mgm)"},
    {R"(\vehicles\zis5.txt)", R"(\vehicles\gmc-cckw.txt)"},
    {R"(\vehicles\zis\zis5.mgm)", R"(\vehicles\gmc-cckw\gmc-cckw.mgm)"},
    {R"(\vehicles\gaz-aa-m4-aa)", R"(\vehicles\m16)"},
    {R"(\vehicles\gaz\gaz-aa-m4-aa)", R"(\vehicles\m16\m16)"},
    {R"(\rivergunshipa)", R"(\penichegb)"},
    {R"(\1124)", R"(\penichegb)"},
    {R"(\t34-76stz-41)", R"(\m4a3)"},
    {R"(\t70)", R"(\m4a2)"},
}};

inline constexpr std::array<Substitution, 12> BLOCKS_GREAT_BRITAIN_WW1{{
    {R"(\blocks\static_gazaa.)", R"(\buildings\tentcart.)"},
    {R"(\Blocks\static_gazaa.)", R"(\Blocks\tentcart.)"},
    {R"(\blocks\static_zis.)", R"(\buildings\tentcart.)"},
    {R"(\Blocks\static_zis.)", R"(\Blocks\tentcart.)"},
    {R"(\blocks\static_zis_fuel.)", R"(\buildings\tentcart.)"},
    {R"(\Blocks\static_zis_fuel.)", R"(\Blocks\tentcart.)"},
    {R"(static_zis.)", R"(tentcart.)"},
    {R"(static_zis_fuel.)", R"(tentcart.)"},
    {R"(static_gaz-m.)", R"(art_position_amb1.)"},
    {R"(static_lagg3.)", R"(art_position_amb1.)"},
    {R"(static_pe2.)", R"(af_hangartent1.)"},
    {R"(static_il2.)", R"(af_hangartent1.)"},
}};

inline constexpr std::array<Substitution, 36> VEHICLES_GREAT_BRITAIN_WW1{{
    {R"(\vehicles\52k.txt)", R"(\vehicles\qf13pdr6cwt.txt)"},
    {R"(\artillery\52k\52k)", R"(\artillery\qf13pdr6cwt\qf13pdr6cwt)"},
    {R"(\vehicles\72k.txt)", R"(\vehicles\hotchkissmle14-aa.txt)"},
    {R"(\artillery\72k\72k)", R"(\artillery\hotchkissmle14\hotchkissmle14-aa)"},
    {R"(\vehicles\dshk-aa.txt)", R"(\vehicles\hotchkissmle14-aa.txt)"},
    {R"(\artillery\dshk-aa\dshk-aa.)", R"(\artillery\hotchkissmle14\hotchkissmle14-aa.)"},
    {R"(\vehicles\dshk.txt)", R"(\vehicles\hotchkissmle14.txt)"},
    {R"(\artillery\dshk\dshk.)", R"(\artillery\hotchkissmle14\hotchkissmle14.)"},
    {R"(\vehicles\61k.txt)", R"(\vehicles\qf13pdr6cwt.txt)"},
    {R"(\artillery\61k\61k)", R"(\artillery\qf13pdr6cwt\qf13pdr6cwt)"},
    {R"(\vehicles\maksim4-aa.txt)", R"(\vehicles\hotchkissmle14-aa.txt)"},
    {R"(\artillery\maksim4-aa\maksim4-aa)", R"(\artillery\hotchkissmle14\hotchkissmle14-aa)"},
    {R"(\vehicles\zis5-72k.txt)", R"(\vehicles\thorny13pdr-aa.txt)"},
    {R"(\vehicles\zis\zis5-72k)", R"(\vehicles\thornyjtype\thorny13pdr-aa)"},
    {R"(\vehicles\m30.txt)", R"(\vehicles\qf45in.txt)"},
    {R"(\artillery\m30\m30)", R"(\artillery\qf45in\qf45in)"},
    {R"(\vehicles\bm13.txt)", R"(\vehicles\qf45in.txt)"},
    {R"(\vehicles\zis\bm13)", R"(\artillery\qf45in\qf45in)"},
    {R"(\vehicles\gaz-m.txt)", R"(\vehicles\crossleyt5.txt)"},
    {R"(\vehicles\gaz\gaz-m)", R"(\vehicles\crossleyt5\crossleyt5)"},
    {R"(\vehicles\gaz-aa.txt)", R"(\vehicles\leyland3tonraf.txt)"},
    {R"(\vehicles\gaz\gaz-aa)", R"(\vehicles\leyland3tonraf\leyland3tonraf)"},
    {R"(\vehicles\zis5.txt)", R"(\vehicles\leyland3tonraf.txt)"},
    {R"(\vehicles\zis\zis5)", R"(\vehicles\leyland3tonraf\leyland3tonraf)"},
    {R"(\vehicles\ba64.txt)", R"(\vehicles\leyland3tonraf.txt)"},
    {R"(\vehicles\ba64\ba64)", R"(\vehicles\leyland3tonraf\leyland3tonraf)"},
    {R"(\vehicles\t34-76stz-41.txt)", R"(\vehicles\mk5m.txt)"},
    {R"(\vehicles\t34-76stz-41\t34-76stz-41)", R"(\vehicles\mk5m\mk5m)"},
    {R"(\vehicles\t70.txt)", R"(\vehicles\mk5f.txt)"},
    {R"(\vehicles\t70\t70)", R"(\vehicles\mk5f\mk5f)"},
    {R"(\Ships\rivergunshipa)", R"(\Ships\penichea)"},
    {R"(\ships\rivergunshipa\rivergunshipa)", R"(\ships\penichegb\penichea)"},
    {R"(\1124)", R"(\penichegb)"},
    {R"(\searchlightsu)", R"(\searchlightww1gb)"},
    {R"(\Trains\tankb.txt)", R"(\Trains\boxb.txt)"},
    {R"(\Trains\platformnb.txt)", R"(\Trains\boxnb.txt)"},
}};

inline constexpr std::array<Substitution, 11> BLOCKS_GERMANY_WW1{{
    {R"(\blocks\static_ford-g917.)", R"(\buildings\tentcart.)"},
    {R"(\Blocks\static_ford-g917.)", R"(\Blocks\tentcart.)"},
    {R"(\blocks\static_opel.)", R"(\buildings\tentcart.)"},
    {R"(\Blocks\static_opel.)", R"(\Blocks\tentcart.)"},
    {R"(\blocks\static_opel_fuel.)", R"(\buildings\tentcart.)"},
    {R"(\Blocks\static_opel_fuel.)", R"(\Blocks\tentcart.)"},
    {R"(static_horch830.)", R"(art_position_amb1.)"},
    {R"(static_bf109.)", R"(art_position_amb1.)"},
    {R"(static_he111.)", R"(af_hangartent1.)"},
    {R"(static_ju88.)", R"(af_hangartent1.)"},
    {R"(static_ju87.)", R"(af_hangartent1.)"},
}};

inline constexpr std::array<Substitution, 41> VEHICLES_GERMANY_WW1{{
    {R"(\vehicles\flak37.txt)", R"(\vehicles\flak77cml27.txt)"},
    {R"(\artillery\flak37\flak37)", R"(\artillery\flak77cml27\flak77cml27)"},
    {R"(\vehicles\flak38.txt)", R"(\vehicles\mg08-aa.txt)"},
    {R"(\artillery\flak38\flak38)", R"(\artillery\mg08\mg08-aa)"},
    {R"(\vehicles\mg34-aa.txt)", R"(\vehicles\mg08-aa.txt)"},
    {R"(\artillery\mg34-aa\mg34-aa)", R"(\artillery\mg08\mg08-aa)"},
    {R"(\vehicles\mg34.txt)", R"(\vehicles\mg08.txt)"},
    {R"(\artillery\mg34\mg34.)", R"(\artillery\mg08\mg08.)"},
    {R"(\vehicles\flak36.txt)", R"(\vehicles\flak77cml27.txt)"},
    {R"(\artillery\flak36\flak36)", R"(\artillery\flak77cml27\flak77cml27)"},
    {R"(\vehicles\sdkfz10-flak38.txt)", R"(\vehicles\daimlerflak77-aa.txt)"},
    {R"(\vehicles\sdkfz10-flak38\sdkfz10-flak38.mgm)",
     R"(\vehicles\daimlerm1914\daimlerflak77-aa.mgm)"},
    {R"(\vehicles\lefh18.txt)", R"(\vehicles\sfh13.txt)"},
    {R"(\artillery\lefh18\lefh18)", R"(\artillery\sfh13\sfh13)"},
    {R"(\vehicles\sdkfz251-szf.txt)", R"(\vehicles\sfh13.txt)"},
    {R"(\vehicles\sdkfz251\sdkfz251-szf)", R"(\artillery\sfh13\sfh13)"},
    {R"(\vehicles\horch830.txt)", R"(\vehicles\mercedeskw22.txt)"},
    {R"(\vehicles\horch\horch830)", R"(\vehicles\mercedeskw22\mercedeskw22)"},
    {R"(\vehicles\ford-g917.txt)", R"(\vehicles\benzlkw.txt)"},
    {R"(\vehicles\ford\ford-g917)", R"(\vehicles\benzlkw\benzlkw)"},
    {R"(\vehicles\opel-blitz.txt)", R"(\vehicles\benzlkw.txt)"},
    {R"(\vehicles\opel\opel-blitz)", R"(\vehicles\benzlkw\benzlkw)"},
    {R"(\vehicles\sdkfz251-1c.txt)", R"(\vehicles\benzlkw.txt)"},
    {R"(\vehicles\sdkfz251\sdkfz251-1c)", R"(\vehicles\benzlkw\benzlkw)"},
    {R"(\vehicles\pziii-l.txt)", R"(\vehicles\a7v.txt)"},
    {R"(\vehicles\pziii-l\pziii-l)", R"(\vehicles\a7v\a7v)"},
    {R"(\vehicles\stug40l43.txt)", R"(\vehicles\a7v.txt)"},
    {R"(\vehicles\stug40l43\stug40l43)", R"(\vehicles\a7v\a7v)"},
    {R"(\vehicles\marderiii-h.txt)", R"(\vehicles\a7v.txt)"},
    {R"(\vehicles\pz38t\marderiii-h)", R"(\vehicles\a7v\a7v)"},
    {R"(\Ships\landboata)", R"(\Ships\penicheb)"},
    {R"(\ships\landboata\landboata)", R"(\ships\penicheger\penicheb)"},
    {R"(\torpboats38)", R"(\penicheger)"},
    {R"(\searchlightger)", R"(\searchlightww1ger)"},
    {R"(\Trains\g8.txt)", R"(\Trains\e.txt)"},
    {R"(\trains\g8\g8.)", R"(\trains\e\e.)"},
    {R"(\Trains\g8t.txt)", R"(\Trains\et.txt)"},
    {R"(\Trains\platformaa-flak38.txt)", R"(\Trains\platformaa-61k.txt)"},
    {R"(\Trains\passc.txt)", R"(\Trains\pass.txt)"},
    {R"(\Trains\tankb.txt)", R"(\Trains\boxb.txt)"},
    {R"(\Trains\platformnb.txt)", R"(\Trains\boxnb.txt)"},
}};
// Rows applied only inside the blocks of the converted side's own objects, those whose country is
// the chosen one: equipment that the templates give both sides alike and that each nation of the
// first world war has its own of. Both sides' balloons are the same second-war balloon in the
// templates; the Entente's become Caquot balloons, the German ones Drachen.
inline constexpr std::array<Substitution, 2> OWN_OBJECTS_GREAT_BRITAIN_WW1{{
    {R"(\balloons\m1-vla\m1-vla.)", R"(\balloons\caquot\caquot.)"},
    {R"(\Balloons\m1-vla.)", R"(\Balloons\caquot.)"},
}};

inline constexpr std::array<Substitution, 2> OWN_OBJECTS_GERMANY_WW1{{
    {R"(\balloons\m1-vla\m1-vla.)", R"(\balloons\drachen\drachen.)"},
    {R"(\Balloons\m1-vla.)", R"(\Balloons\drachen.)"},
}};

// Which tables convert the equipment of a side to the country it flies for: the blocks table is
// applied first, then the vehicles table, both to the whole text, then the own-objects table to
// the side's objects only. An empty code never matches.
struct NationalityConversion {
    std::string_view side;
    std::array<std::string_view, 2> country_codes;
    std::span<const Substitution> blocks;
    std::span<const Substitution> vehicles;
    std::span<const Substitution> own_objects;
};

inline constexpr std::array<NationalityConversion, 3> NATIONALITY_CONVERSIONS{{
    {"allied", {"102", "103"}, BLOCKS_US_WW2, VEHICLES_US_WW2, {}},
    {"allied", {"301", "302"}, BLOCKS_GREAT_BRITAIN_WW1, VEHICLES_GREAT_BRITAIN_WW1, OWN_OBJECTS_GREAT_BRITAIN_WW1},
    {"axis", {"401", ""}, BLOCKS_GERMANY_WW1, VEHICLES_GERMANY_WW1, OWN_OBJECTS_GERMANY_WW1},
}};

// The conversion for `side` flying for `country_code`, or null when its equipment stays as the
// templates have it (Soviet, German WW2 and Italian forces).
const NationalityConversion* find_nationality_conversion(std::string_view side,
                                                         std::string_view country_code);

// The text with every row of `table` applied in order, as apply_substitutions does, but only
// inside the blocks that carry the field "Country = <country_code>;" themselves (not in a block
// nested in them); occurrences elsewhere stay.
std::string apply_substitutions_in_country(std::string_view text, std::span<const Substitution> table,
                                           std::string_view country_code);

// The country code the templates give every object of `side`: "101" for the Allies, "201" for
// the Axis.
std::string_view template_country_code(Side side);

// The text with the objects of `side` turned over to the country `country_code`: every
// "Country = <template code>" becomes "Country = <country_code>", and the side's conversion, if
// it has one, swaps its equipment. A code equal to the template's leaves the text as it is.
std::string convert_nationality(std::string_view text, Side side, std::string_view country_code);

}  // namespace sortiemill
