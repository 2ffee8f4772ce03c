/*
 * Checks the nationality conversion and the briefing by comparing whole strings, so a stray change
 * anywhere in the output fails a test. A conversion case builds a mission text from default parts,
 * converts it, and compares it with the same builder fed the expected parts. A briefing case fills
 * a state with one fixed set of values, alters a few of them, and compares the composed HTML with
 * a chain of shared text pieces. Each case makes its own state, so none sees what an earlier one
 * left behind.
 */
#include "generator/briefing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/checks.h"
#include "support/generation_fixture.h"
#include "support/mission_texts.h"
#include "toolkit/names.h"

namespace sortiemill {
namespace {

// One generation state with empty [MISSION] settings.
struct Harness : test::GenerationFixture {
    // The second argument seeds the state's random source. The expected texts are fixed strings
    // that follow no draw, so one constant seed is enough.
    Harness() : GenerationFixture("[MISSION]\n", 1) {}
};

// ---- Nationality conversion ------------------------------------------------------------------

// The parts of the fixture mission that a conversion may change.
struct MissionParts {
    // The defaults describe the mission before a conversion. An expected result overrides just
    // what must change, so a part left at its default says that the conversion must not touch it.
    std::string allied_code = "101";
    std::string axis_code = "201";
    std::string truck_model = R"(graphics\blocks\static_zis.mgm)";
    std::string truck_script = R"(LuaScripts\WorldObjects\blocks\static_zis.txt)";
    std::string gun_model = R"(graphics\artillery\52k\52k.mgm)";
    std::string gun_script = R"(LuaScripts\WorldObjects\vehicles\52k.txt)";
    std::string flak_model = R"(graphics\artillery\flak37\flak37.mgm)";
    std::string flak_script = R"(LuaScripts\WorldObjects\vehicles\flak37.txt)";
    std::string fighter_model = R"(graphics\blocks\static_bf109.mgm)";
    std::string fighter_script = R"(LuaScripts\WorldObjects\blocks\static_bf109.txt)";
    // Both sides' balloons are the same object in the templates.
    std::string allied_balloon_model = R"(graphics\balloons\m1-vla\m1-vla.mgm)";
    std::string allied_balloon_script = R"(LuaScripts\WorldObjects\Balloons\m1-vla.txt)";
    std::string axis_balloon_model = R"(graphics\balloons\m1-vla\m1-vla.mgm)";
    std::string axis_balloon_script = R"(LuaScripts\WorldObjects\Balloons\m1-vla.txt)";
    std::string allied_coalition = "[1]";
    // No expected result overrides this part: a list naming both sides stays "[1, 2]" even in the
    // WW1 cases, where "[1]" becomes "[3]" and "[2]" becomes "[4]".
    std::string both_coalitions = "[1, 2]";
    std::string axis_coalition = "[2]";
};

std::string object(const std::string& type, const std::string& name, int index, const std::string& model,
                   const std::string& script, const std::string& country, const std::string& coalitions) {
    return test::block(0, type,
                       test::field(1, "Name", in_quotes(name)) + test::field(1, "Index", std::to_string(index)) +
                           test::field(1, "Model", in_quotes(model)) + test::field(1, "Script", in_quotes(script)) +
                           test::field(1, "Country", country) + test::field(1, "Coalitions", coalitions));
}

// Names and indexes are fixed here, not taken from the parts, so they must survive each
// conversion: the Soviet truck keeps its name even when its country becomes 102.
std::string fixture_mission(const MissionParts& p) {
    return "# Mission File Version = 1.0;\n\n" +
           object("Block", "Soviet truck", 1, p.truck_model, p.truck_script, p.allied_code, p.allied_coalition) +
           object("Vehicle", "Soviet gun", 2, p.gun_model, p.gun_script, p.allied_code, p.both_coalitions) +
           object("Vehicle", "German gun", 3, p.flak_model, p.flak_script, p.axis_code, p.axis_coalition) +
           object("Block", "German fighter", 4, p.fighter_model, p.fighter_script, p.axis_code,
                  p.axis_coalition) +
           object("Vehicle", "German balloon", 5, p.axis_balloon_model, p.axis_balloon_script, p.axis_code,
                  p.axis_coalition) +
           object("Vehicle", "Soviet balloon", 6, p.allied_balloon_model, p.allied_balloon_script, p.allied_code,
                  p.allied_coalition) +
           "\n# end of file";
}

// Serves the 102 and the 103 case, which differ in the code alone. Only the Allied truck and gun
// change; both balloons and the other Axis objects keep their defaults.
MissionParts us_equipment(std::string code) {
    MissionParts p;
    p.allied_code = std::move(code);
    p.truck_model = R"(graphics\blocks\static_gmc-cckw.mgm)";
    p.truck_script = R"(LuaScripts\WorldObjects\blocks\static_gmc-cckw.txt)";
    p.gun_model = R"(graphics\artillery\m1a1gun-aa\m1a1gun-aa.mgm)";
    p.gun_script = R"(LuaScripts\WorldObjects\vehicles\m1a1gun-aa.txt)";
    return p;
}

MissionParts ww1_equipment() {
    MissionParts p;
    p.allied_code = "301";
    p.axis_code = "401";
    // "\blocks\static_zis." comes before the shorter "static_zis." in the table.
    p.truck_model = R"(graphics\buildings\tentcart.mgm)";
    // The folder changes together with the file, from blocks to buildings. A rule that swapped the
    // file name alone would leave a path into the old folder.
    p.truck_script = R"(LuaScripts\WorldObjects\buildings\tentcart.txt)";
    p.gun_model = R"(graphics\artillery\qf13pdr6cwt\qf13pdr6cwt.mgm)";
    p.gun_script = R"(LuaScripts\WorldObjects\vehicles\qf13pdr6cwt.txt)";
    p.flak_model = R"(graphics\artillery\flak77cml27\flak77cml27.mgm)";
    p.flak_script = R"(LuaScripts\WorldObjects\vehicles\flak77cml27.txt)";
    p.fighter_model = R"(graphics\blocks\art_position_amb1.mgm)";
    p.fighter_script = R"(LuaScripts\WorldObjects\blocks\art_position_amb1.txt)";
    // Each side's balloon becomes its own nation's.
    p.allied_balloon_model = R"(graphics\balloons\caquot\caquot.mgm)";
    p.allied_balloon_script = R"(LuaScripts\WorldObjects\Balloons\caquot.txt)";
    p.axis_balloon_model = R"(graphics\balloons\drachen\drachen.mgm)";
    p.axis_balloon_script = R"(LuaScripts\WorldObjects\Balloons\drachen.txt)";
    p.allied_coalition = "[3]";
    p.axis_coalition = "[4]";
    return p;
}

TEST(NationalityConversion, CountryCodesAndEquipmentByTheChosenCountries) {
    struct Case {
        std::string label, allied, axis, theatre;
        MissionParts expected;
    };
    MissionParts italy;
    // Only the code changes: an Italian side keeps the German gun, fighter and balloon.
    italy.axis_code = "202";
    MissionParts ww1_codes_only;  // WW1 coalitions with the templates' own countries
    // Coalitions follow the theatre and equipment follows the country codes. With 101 and 201 in
    // the WW1 theatre, the coalitions turn to 3 and 4 while each model stays as it was.
    ww1_codes_only.allied_coalition = "[3]";
    ww1_codes_only.axis_coalition = "[4]";
    const Case cases[] = {
        {"Russia and Germany", "101", "201", "WW2_EAST", MissionParts{}},
        {"Italy", "101", "202", "WW2_EAST", italy},
        {"Great Britain", "102", "201", "WW2_WEST", us_equipment("102")},
        {"USA", "103", "201", "WW2_WEST", us_equipment("103")},
        {"France WW1 and Germany WW1", "301", "401", "WW1", ww1_equipment()},
        {"WW1 coalitions", "101", "201", "WW1", ww1_codes_only},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Harness h;
        h.state.country_flight = {c.allied, c.axis};
        h.state.theatre = c.theatre;
        h.state.mission = fixture_mission(MissionParts{});
        convert_nationalities(h.state);
        EXPECT_EQ(h.state.mission, fixture_mission(c.expected));
    }
}

TEST(NationalityConversion, ASideWithoutCountryCodeIsAnError) {
    Harness h;
    // The allied code is filled in, so the message has to single out the axis as the side without
    // a country.
    h.state.country_flight = {"101", ""};
    h.state.mission = fixture_mission(MissionParts{});
    EXPECT_EQ(test::error_of([&] { convert_nationalities(h.state); }),
              "no country code chosen for side \"axis\" before the nationality conversion");
}

// ---- Briefing --------------------------------------------------------------------------------

void fill_briefing_values(GenerationState& state) {
    state.mission_map = "Stalingrad";
    state.date = "15.07.1942";
    state.time_new = "06:30";
    state.temp = 24;
    state.cloud_type = 2;
    state.cloud_desc = "Scattered";
    state.cloud_level = 1500;
    state.wind_speed = 5;
    state.wind_dir = 135;
    state.season = "summer";
    state.side_c = SidesFlown::both;
    // Paired values are given allied first, axis second. The sides get different orders and planes
    // so that a mix-up shows in the text.
    state.mission_objective_desc = {"ALLIED ORDERS", "AXIS ORDERS"};
    state.plane_name_blue = {"IL-2 AM-38 (42)", "Ju 88 A-4"};
    state.plane_name_red = {"Yak-1 Series 69", "Bf 109 F-4"};
    // The numbers 2 and 4 do not appear in the expected text. A count of 0 matters, because it
    // removes Red Flight's entry.
    state.fighter_count = {2, 4};
    // Neither value is "in the air", so the base state calls for no warning.
    state.plane_start = {"on the runway", "parking"};
    state.created_at = "2024-05-01 12:34";
}

// The literal is split after the degree sign because "C" is a hex digit: joined, "\xB0C" would be
// read as a single escape. C2 B0 is the sign in UTF-8.
const std::string WEATHER_HEAD =
    "<b>Location: </b>Stalingrad area<br><br><b>Date: </b>15.07.1942<br><b>Time: </b>06:30<br><br>"
    "<b>Weather: </b>24 \xC2\xB0"
    "C, Clouds: ";
const std::string SCATTERED = "Scattered at 1500 m. ";
// The state holds 135, and the text names the opposite direction: 135 + 180 = 315.
const std::string WIND = "<br>Wind strength is 5 m/s from 315 degrees<br>";
const std::string AXIS_SECTION =
    "<br><b><u>Axis</u></b><br>AXIS ORDERS<br><b>Your mission: </b><ul><li>Blue Flight, flying the Ju 88 A-4, is "
    "in the lead.</li><li>Red Flight, flying the Bf 109 F-4, will take off first and then escort Blue Flight on "
    "it's sortie.</li></ul>";
// Stops short of the closing "</ul>" so that the case without fighters can end the list right
// after Blue Flight's entry.
const std::string ALLIED_HEAD =
    "<br><b><u>Allies</u></b><br>ALLIED ORDERS<br><b>Your mission: </b><ul><li>Blue Flight, flying the IL-2 "
    "AM-38 (42), is in the lead.</li>";
const std::string ALLIED_RED =
    "<li>Red Flight, flying the Yak-1 Series 69, will take off first and then escort Blue Flight on it's "
    "sortie.</li>";
// Constants in one source file are initialised in the order of their definitions, so the two
// pieces joined here must stay above this line.
const std::string ALLIED_SECTION = ALLIED_HEAD + ALLIED_RED + "</ul>";
// Follows directly after the section of the side it concerns; with both sides flown, the Axis
// warning stands before the Allied section.
const std::string AIR_START = "<br>WARNING: You will start in the air!<br>";
const std::string CREATED = "<br>Mission created: 2024-05-01 12:34";

TEST(Briefing, ExactHtmlForEachCase) {
    struct Case {
        std::string label;
        std::function<void(GenerationState&)> change;
        std::string expected;
    };
    const Case cases[] = {
        {"both sides, axis first", [](GenerationState&) {},
         WEATHER_HEAD + SCATTERED + WIND + AXIS_SECTION + ALLIED_SECTION + CREATED},
        {"allies only", [](GenerationState& s) { s.side_c = SidesFlown::allied; },
         WEATHER_HEAD + SCATTERED + WIND + ALLIED_SECTION + CREATED},
        {"axis only", [](GenerationState& s) { s.side_c = SidesFlown::axis; },
         WEATHER_HEAD + SCATTERED + WIND + AXIS_SECTION + CREATED},
        {"allies without fighters", [](GenerationState& s) { s.fighter_count.allied = 0; },
         WEATHER_HEAD + SCATTERED + WIND + AXIS_SECTION + ALLIED_HEAD + "</ul>" + CREATED},
        {"axis starts in the air", [](GenerationState& s) { s.plane_start.axis = "in the air"; },
         WEATHER_HEAD + SCATTERED + WIND + AXIS_SECTION + AIR_START + ALLIED_SECTION + CREATED},
        {"allies start in the air, allies only",
         [](GenerationState& s) {
             s.side_c = SidesFlown::allied;
             s.plane_start.allied = "in the air";
         },
         WEATHER_HEAD + SCATTERED + WIND + ALLIED_SECTION + AIR_START + CREATED},
        {"clear sky",
         [](GenerationState& s) {
             s.side_c = SidesFlown::axis;
             // Type 0 drops the height from the text: the level is still 1500, yet "Clear. " is
             // all that is expected.
             s.cloud_type = 0;
             s.cloud_desc = "Clear";
         },
         WEATHER_HEAD + "Clear. " + WIND + AXIS_SECTION + CREATED},
        {"winter, frost and northerly wind",
         [](GenerationState& s) {
             s.side_c = SidesFlown::axis;
             // The snow sentence follows the cloud sentence, which already ends in a blank, and
             // comes before the line break that opens the wind text.
             s.season = "winter";
             s.temp = -12;
             // The opposite is 179 + 180 = 359, the last whole degree before a full circle.
             s.wind_dir = 179;
         },
         "<b>Location: </b>Stalingrad area<br><br><b>Date: </b>15.07.1942<br><b>Time: </b>06:30<br><br>"
         "<b>Weather: </b>-12 \xC2\xB0"
         "C, Clouds: Scattered at 1500 m. Snow has fallen.<br>Wind strength is 5 m/s from 359 degrees<br>" +
             AXIS_SECTION + CREATED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Harness h;
        fill_briefing_values(h.state);
        c.change(h.state);
        EXPECT_EQ(compose_briefing(h.state), c.expected);
    }
}

TEST(Briefing, FillsNameDescriptionAndAuthorEverywhereInTheLabels) {
    Harness h;
    fill_briefing_values(h.state);
    h.state.side_c = SidesFlown::axis;
    h.state.mission_name = "Kuban_Strike";
    h.state.labels = "0:<name>\n1:<description>\n2:<author>\n7:Objective\n9:<name> - <author>\n";
    write_briefing(h.state);
    const std::string briefing = WEATHER_HEAD + SCATTERED + WIND + AXIS_SECTION + CREATED;
    // The same text has to end up in two places: stored on the state and set into label 1.
    EXPECT_EQ(h.state.mission_description, briefing);
    EXPECT_EQ(h.state.labels,
              "0:Kuban_Strike\n1:" + briefing + "\n2:Tavrek\n7:Objective\n9:Kuban_Strike - Tavrek\n");
}

}  // namespace
}  // namespace sortiemill
