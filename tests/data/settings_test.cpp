/*
 * Checks how Settings turns the texts of an INI file into flags, numbers, table choices, aircraft
 * lists and month tables. The tests parse their files from memory, call the typed readers and
 * compare either the value or the GenerationError, whose message names key, section and file. The
 * readers take a section and a key as plain texts, or a KeyAt built from the key table, which
 * supplies the spelling and the section. A KeyAt that does not fit its key raises
 * std::logic_error, keeping a caller's mistake apart from a faulty file.
 */
#include "data/settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/generation_error.h"
#include "toolkit/interruption.h"

namespace sortiemill {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;
using testing::StartsWith;
using testing::StrEq;
using testing::ThrowsMessage;

// GoogleTest builds a new fixture for each test, so settings is parsed afresh every time.
// [MISSION] and [Moscow] hold mostly good values, [Broken] a set of values that the list readers
// must refuse.
class SettingsTest : public testing::Test {
protected:
    // The second argument is the name that turns up in the messages; nothing is read from disk.
    // Moscow's months begin with 12 so that file order differs from sorted order, and its fighters
    // mix apostrophes with quotes.
    const Settings settings{IniFile::parse(
        "[DEFAULT]\n"
        "il2_path = C:\\Games\\IL-2\n"
        "[MISSION]\n"
        "enemy_objective_visible = True\n"
        "hidden = False\n"
        "lower_case_flag = true\n"
        "historical = True\n"
        "ai_flights = yes\n"
        "side = 2\n"
        "bad_side = two\n"
        "game_type = solo\n"
        "good_type = dogfight\n"
        "[Moscow]\n"
        "lines = {\"12\": \"A\", \"01\": \"A\", \"02\": \"A\", \"03\": \"B\", \"04\": \"B\", \"05\": \"C\", "
        "\"06\": \"C\", \"07\": \"C\", \"08\": \"C\", \"09\": \"A\", \"10\": \"A\", \"11\": \"A\"}\n"
        "fighters_allied = {'Yak-1 ser.69': 'yak1s69', 'La-5 ser.8': 'la5s8', \"I-16 type 24\": \"i16t24\"}\n"
        "bombers_allied = {}\n"
        "targets_aircraft = [\"airfield\", \"bridge\", \"depot\"]\n"
        "[Broken]\n"
        "invalid = {'A': }\n"
        "array = ['A', 'a']\n"
        "number = {'A': 5}\n"
        "lines = {\"01\": \"A\", \"13\": \"B\"}\n"
        "object_list = {\"a\": \"b\"}\n"
        "mixed_list = [\"a\", 1]\n",
        "config.ini")};
};

TEST_F(SettingsTest, TextFallsBackToDefault) {
    // il2_path stands in [DEFAULT] alone, and a lookup in [MISSION] still finds it. map is in
    // neither section, and the error names the section that was asked for, not the fallback.
    EXPECT_EQ(settings.text("MISSION", "il2_path"), "C:\\Games\\IL-2");
    EXPECT_THAT([&] { settings.text("MISSION", "map"); },
                ThrowsMessage<GenerationError>(StrEq("settings key \"map\" missing in section [MISSION] of config.ini")));
}

TEST_F(SettingsTest, FlagsStrictAndLenient) {
    EXPECT_TRUE(settings.flag("MISSION", "enemy_objective_visible"));
    EXPECT_FALSE(settings.flag("MISSION", "hidden"));
    // flag takes the exact spellings True and False and nothing else, so a lower-case true is an
    // error, not a false.
    EXPECT_THAT([&] { settings.flag("MISSION", "lower_case_flag"); },
                ThrowsMessage<GenerationError>(StrEq("settings key \"lower_case_flag\" in section [MISSION] of "
                                                     "config.ini has the value \"true\"; allowed: \"True\", "
                                                     "\"False\"")));
    // is_true asks whether the text is exactly True; yes and true therefore read as false without
    // an error. A missing key still throws, as the last check shows.
    const std::pair<const char*, bool> lenient[] = {
        {"historical", true}, {"ai_flights", false}, {"hidden", false}, {"lower_case_flag", false}};
    for (const auto& [key, expected] : lenient) {
        SCOPED_TRACE(key);
        EXPECT_EQ(settings.is_true("MISSION", key), expected);
    }
    EXPECT_THROW(settings.is_true("MISSION", "absent"), GenerationError);
}

TEST_F(SettingsTest, WholeNumbersAndChoices) {
    EXPECT_EQ(settings.whole("MISSION", "side"), 2);
    EXPECT_THAT([&] { settings.whole("MISSION", "bad_side"); },
                ThrowsMessage<GenerationError>(StrEq(
                    "settings key \"bad_side\" in section [MISSION] of config.ini: \"two\" is not a whole number")));

    // choice looks the text up in a table and returns the matching row, so dogfight yields the
    // enum value and the text 2 yields SidesFlown::axis. one_of works from a plain list of texts
    // and hands back the text.
    EXPECT_EQ(settings.choice("MISSION", "good_type", GAME_TYPES).value, GameType::dogfight);
    EXPECT_EQ(settings.choice("MISSION", "side", SIDES_FLOWN).value, SidesFlown::axis);
    EXPECT_THAT([&] { settings.choice("MISSION", "game_type", GAME_TYPES); },
                ThrowsMessage<GenerationError>(StrEq("settings key \"game_type\" in section [MISSION] of config.ini "
                                                     "has the value \"solo\"; allowed: \"single\", \"cooperative\", "
                                                     "\"dogfight\"")));
    EXPECT_EQ(settings.one_of("MISSION", "good_type", std::array<std::string_view, 2>{"single", "dogfight"}),
              "dogfight");

    // Counts: the window's range, both ends included; anything else names the range.
    EXPECT_EQ(settings.whole_in("MISSION", "side", {0, 2}), 2);
    // A number out of range and a text that is no number fall under one message here: 2 lies above
    // 0 to 1, and two cannot be read. Plain whole has its own wording for the second.
    for (const char* key : {"side", "bad_side"}) {
        SCOPED_TRACE(key);
        EXPECT_THAT([&] { settings.whole_in("MISSION", key, {0, 1}); },
                    ThrowsMessage<GenerationError>(HasSubstr("in section [MISSION] of config.ini has the value")));
    }
    EXPECT_THAT([&] { settings.whole_in("MISSION", "side", {3, 10}); },
                ThrowsMessage<GenerationError>(StrEq("settings key \"side\" in section [MISSION] of config.ini has "
                                                     "the value \"2\"; allowed: 3 to 10")));

    // A key that came later: its default when the file lacks it, the same checks when it has it.
    EXPECT_EQ(settings.whole_in_or("MISSION", "no_such_key", {1, 5}, 3), 3);
    EXPECT_EQ(settings.whole_in_or("MISSION", "side", {0, 5}, 3), 2);
    // The fallback 3 stands in for a missing key alone. A present but unreadable value must not
    // slip through as 3.
    EXPECT_THAT([&] { settings.whole_in_or("MISSION", "bad_side", {0, 5}, 3); },
                ThrowsMessage<GenerationError>(HasSubstr("\"bad_side\" in section [MISSION] of config.ini has the value")));
}

TEST_F(SettingsTest, AircraftListsKeepFileOrderAndReadApostrophesAsQuotes) {
    // aircraft_list returns the ids and aircraft_entries the name and id pairs, both in file
    // order. An empty object is a valid, empty list.
    EXPECT_THAT(settings.aircraft_list("Moscow", "fighters_allied"), ElementsAre("yak1s69", "la5s8", "i16t24"));
    EXPECT_THAT(settings.aircraft_entries("Moscow", "fighters_allied"),
                ElementsAre(Pair("Yak-1 ser.69", "yak1s69"), Pair("La-5 ser.8", "la5s8"), Pair("I-16 type 24", "i16t24")));
    EXPECT_TRUE(settings.aircraft_list("Moscow", "bombers_allied").empty());
}

TEST_F(SettingsTest, LinesAndListsKeepFileOrder) {
    const auto lines = settings.lines("Moscow");
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_THAT(lines.front(), Pair("12", "A"));
    // Counting from the first entry, 12, 01, 02, 03, 04, 05, index 5 is month 05; in sorted order
    // it would be 06.
    EXPECT_THAT(lines[5], Pair("05", "C"));
    EXPECT_THAT(settings.json_list("Moscow", "targets_aircraft"), ElementsAre("airfield", "bridge", "depot"));
}

TEST_F(SettingsTest, WrongJsonNamesSectionKeyAndReason) {
    const std::string prefix = "settings key ";
    // Each case pairs a call with the start of its message; a prefix is enough because the JSON
    // library's own detail follows in syntax errors. The lines entry lacks 02 to 12 as well, yet
    // 13 is reported, so unknown months are refused before missing ones are looked for.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { settings.aircraft_list("Broken", "invalid"); },
         "\"invalid\" in section [Broken] of config.ini is not valid JSON: [json.exception.parse_error"},
        {[&] { settings.aircraft_list("Broken", "array"); },
         "\"array\" in section [Broken] of config.ini must be a JSON object, not array"},
        {[&] { settings.aircraft_entries("Broken", "number"); },
         "\"number\" in section [Broken] of config.ini: the value of \"A\" must be a text, not 5"},
        {[&] { settings.lines("Broken"); },
         "\"lines\" in section [Broken] of config.ini: \"13\" is not a month \"01\" to \"12\""},
        {[&] { settings.json_list("Broken", "object_list"); },
         "\"object_list\" in section [Broken] of config.ini must be a JSON list, not object"},
        {[&] { settings.json_list("Broken", "mixed_list"); },
         "\"mixed_list\" in section [Broken] of config.ini: list item 1 must be a text"},
        {[&] { settings.json_list("Broken", "invalid"); },
         "\"invalid\" in section [Broken] of config.ini is not valid JSON: [json.exception.parse_error"},
    };
    for (const auto& [call, message] : cases) {
        SCOPED_TRACE(message);
        EXPECT_THAT(call, ThrowsMessage<GenerationError>(StartsWith(prefix + message)));
    }
}

// A key given twice keeps its first place and takes its last value, and long lists come back
// whole and in order; a long faulty value is quoted cut short.
TEST(SettingsAircraftListTest, LongListsKeepOrderAndRepeatedKeysTheirFirstPlace) {
    std::string list = "{\"A\": \"a1\", \"B\": \"b\", \"A\": \"a2\"";
    for (int i = 0; i < 20000; ++i) list += ", \"P" + std::to_string(i) + "\": \"p" + std::to_string(i) + "\"";
    const std::string long_value = "[\"" + std::string(500, '1') + "\"]";
    const Settings settings{IniFile::parse("[Map]\nfighters_allied = " + list + "}\nbombers_allied = {\"C\": " +
                                               long_value + "}\nnumber = {\"D\": " + std::string(500, '1') + "}\n",
                                           "config.ini")};
    const auto entries = settings.aircraft_entries("Map", "fighters_allied");
    // 20000 generated entries plus A and B make 20002; the second A adds none but replaces a1 with
    // a2 in the first place.
    ASSERT_EQ(entries.size(), 20002u);
    EXPECT_THAT(entries[0], Pair("A", "a2"));
    EXPECT_THAT(entries[1], Pair("B", "b"));
    EXPECT_THAT(entries.back(), Pair("P19999", "p19999"));
    // The lambda turns the exception into its text. If nothing is thrown it returns an empty text,
    // and the check below fails.
    const std::string message = [&] {
        try {
            settings.aircraft_list("Map", "bombers_allied");
        } catch (const GenerationError& error) {
            return std::string(error.what());
        }
        return std::string();
    }();
    // The quoted value is cut after 80 characters: the bracket and the quote take two, leaving 78
    // of the 500 digits.
    EXPECT_THAT(message, HasSubstr("the value of \"C\" must be a text, not \"[\"" + std::string(78, '1') + "...\""));
    // The JSON reader's own message quotes the token it stopped at; cut short too.
    try {
        settings.aircraft_list("Map", "number");
        ADD_FAILURE() << "a number too large for any type was read";
    } catch (const GenerationError& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"" + std::string(80, '1') + "...\""));
        // With 500 digits in the value, a total below 300 shows that the uncut token does not
        // appear elsewhere in the message.
        EXPECT_LT(std::string(error.what()).size(), 300u) << error.what();
    }
}

// A stop request (Ctrl-C, SIGTERM) that arrives while a long list is read is answered there.
TEST(SettingsAircraftListTest, AStopRequestIsAnsweredWhileAListIsRead) {
    std::string list = "{\"A\": \"a\"";
    for (int i = 0; i < 10000; ++i) list += ", \"P" + std::to_string(i) + "\": \"p\"";
    const Settings settings{IniFile::parse("[Map]\nfighters_allied = " + list + "}\n", "config.ini")};
    // The guard has to exist before the signal is raised, since the default action of SIGTERM ends
    // the process. raise returns after the handler has run, so the request is already pending when
    // the list is read and must surface as RunInterrupted.
    const InterruptionGuard guard;
    std::raise(SIGTERM);
    EXPECT_THROW(settings.aircraft_list("Map", "fighters_allied"), RunInterrupted);
}

TEST_F(SettingsTest, LinesNeedEveryMonth) {
    // 01 and 02 are present, so the first gap, 03, is the month the message names.
    const Settings short_lines{IniFile::parse("[Map]\nlines = {\"01\": \"A\", \"02\": \"B\"}\n", "config.ini")};
    EXPECT_THAT([&] { short_lines.lines("Map"); },
                ThrowsMessage<GenerationError>(
                    StrEq("settings key \"lines\" in section [Map] of config.ini: month \"03\" missing")));
}

}  // namespace
}  // namespace sortiemill

namespace sortiemill {
namespace {

TEST(SettingsNestingTest, DeeplyNestedListsAreRefusedBeforeTheyAreRead) {
    // A hostile nesting once crashed every reader of the lists while its message was written.
    const std::string deep = std::string(100000, '[') + "\"a\"" + std::string(100000, ']');
    // A hundred brackets inside one text: counting them as nesting would exceed the limit of 2 and
    // refuse a valid list.
    const std::string quoted_brackets = "[\"" + std::string(100, '[') + "\"]";
    const Settings settings{IniFile::parse("[Map]\ntargets_aircraft = " + deep +
                                               "\nfighters_allied = {\"A\": " + deep + "}\nlines = " + deep +
                                               "\nquoted = " + quoted_brackets + "\nshallow = [[\"a\"]]\n",
                                           "config.ini")};
    const std::string refused = "nests lists or objects more than 2 levels deep; it holds texts, one level deep";
    EXPECT_THAT([&] { settings.json_list("Map", "targets_aircraft"); },
                ThrowsMessage<GenerationError>(StrEq(
                    "settings key \"targets_aircraft\" in section [Map] of config.ini " + refused)));
    EXPECT_THAT([&] { settings.aircraft_list("Map", "fighters_allied"); },
                ThrowsMessage<GenerationError>(HasSubstr(refused)));
    EXPECT_THAT([&] { settings.lines("Map"); }, ThrowsMessage<GenerationError>(HasSubstr(refused)));
    // Brackets inside texts are no nesting; two levels still get the message about their content.
    EXPECT_EQ(settings.json_list("Map", "quoted"), std::vector<std::string>{std::string(100, '[')});
    // shallow is exactly two levels deep, so it passes the depth check and fails on its item. The
    // message shows the item's value, not its position.
    EXPECT_THAT([&] { settings.json_list("Map", "shallow"); },
                ThrowsMessage<GenerationError>(HasSubstr("list item [\"a\"] must be a text")));
}

TEST(SettingsKeyAt, TheSectionFollowsFromTheKey) {
    const Settings settings{IniFile::parse("[DEFAULT]\ntemplate_path = templates\\\n"
                                           "[MISSION]\nmap = Kuban\nscenario_allied = 3\nscenario_axis = 5\n"
                                           "fighter_count_axis = 11\n"
                                           "[Kuban]\ntheatre = WW2_EAST\nbombers_axis = {'He 111 H-6': 'he111h6'}\n"
                                           "[Custom]\nbombers_axis = {'Ju 88 A-4': 'ju88a4'}\n",
                                           "config.ini")};
    using namespace settings_keys;
    EXPECT_EQ(settings.text(TEMPLATE_PATH), "templates\\");
    EXPECT_EQ(settings.text(MAP), "Kuban");
    EXPECT_EQ(settings.whole({SCENARIO, Side::allied}), 3);
    EXPECT_EQ(settings.whole({SCENARIO, Side::axis}), 5);
    EXPECT_EQ(settings.text({THEATRE, "Kuban"}), "WW2_EAST");
    // An aircraft key can stand in a map's section or in [Custom], so the caller names which one;
    // the two hold different bombers here.
    EXPECT_EQ(settings.aircraft_list({BOMBERS, "Kuban", Side::axis}), std::vector<std::string>{"he111h6"});
    EXPECT_EQ(settings.aircraft_list({BOMBERS, SECTION_CUSTOM, Side::axis}), std::vector<std::string>{"ju88a4"});
    EXPECT_EQ(settings.describe({SCENARIO, Side::axis}),
              "settings key \"scenario_axis\" in section [MISSION] of config.ini");
    // A number is read within the key's own range, and a missing key with a fallback gets it.
    EXPECT_THAT([&] { settings.whole_in({FIGHTER_COUNT, Side::axis}); },
                ThrowsMessage<GenerationError>(HasSubstr("\"11\"")));
    // The file above has no resaver time limit, and the key brings its own default.
    // fighter_count_allied is missing too, but gets no default, so the next check expects an
    // error.
    EXPECT_EQ(settings.whole_in(RESAVER_TIME_LIMIT), DEFAULT_RESAVER_TIME_LIMIT);
    EXPECT_THAT([&] { settings.whole_in({FIGHTER_COUNT, Side::allied}); },
                ThrowsMessage<GenerationError>(HasSubstr("fighter_count_allied")));

    // A key given what it does not take, or lacking what it needs, is refused before any reading.
    const std::vector<std::function<void()>> misuses{
        [] { KeyAt{SCENARIO}; },                      // per side, given no side
        [] { KeyAt{MAP, Side::axis}; },               // no side of its own
        [] { KeyAt{THEATRE}; },                       // a map key, given no map
        [] { KeyAt{MAP, "Kuban"}; },                  // a MISSION key, given a map
        [] { KeyAt{BOMBERS, "Kuban"}; },              // per side, given no side
        [] { KeyAt{SCENARIO, "Kuban", Side::axis}; },  // a MISSION key, given a section
        [] { KeyAt{THEATRE, "Kuban", Side::axis}; },   // no side of its own
    };
    for (std::size_t i = 0; i < misuses.size(); ++i) EXPECT_THROW(misuses[i](), std::logic_error) << i;
    // map holds Kuban, but the missing range is noticed as a caller's mistake instead of being
    // reported as a bad number.
    EXPECT_THROW(settings.whole_in(MAP), std::logic_error);  // a key without a range
}

}  // namespace
}  // namespace sortiemill
