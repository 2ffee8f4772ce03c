/*
 * Runs whole mission builds on a fixture map and checks the resulting text, the files on disk, the
 * progress output and the error messages. The usual path is a fresh FixtureRun, a change to its
 * settings, and then either build, whose returned mission and label texts are examined in memory,
 * or generate, after which the output folder is read. Settings have to be changed before that
 * call, since the call is what turns them into a mission. Where a test needs a request the helper
 * does not give, it alters one by hand and calls build_mission or generate_mission with its own
 * random source and progress stream. Refusals are compared as message text obtained through
 * error_of.
 */
#include "generator/mission_constructor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "generator/template_joining.h"
#include "support/checks.h"
#include "support/fixture_run.h"
#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"

namespace sortiemill {
namespace {

using ::testing::HasSubstr;
using test::error_of;
using test::FixtureRun;
using test::read_bytes;

// Two separate runs with one seed must write identical bytes, so nothing tied to a run's own
// folder or to the moment it ran may reach the files.
TEST(GenerateMission, SameSeedGivesTheSameFilesByteForByte) {
    FixtureRun first, second;
    first.generate(20261215);
    second.generate(20261215);
    for (const char* file : {"Fixture.mission", "Fixture.eng"})
        EXPECT_EQ(read_bytes(first.output() / file), read_bytes(second.output() / file)) << file;
    // Seeds 3 and 20261215 must differ in their text; without this, a generator that ignored its
    // seed would pass the comparison above.
    FixtureRun other;
    EXPECT_NE(other.build(3).mission_text, first.build(20261215).mission_text);
}

// Works on the bytes of the written files rather than on the built text, because line endings and
// the byte order mark are part of what is checked.
TEST(GenerateMission, WrittenFileHasHeaderOptionsAndFooter) {
    FixtureRun run;
    run.generate(5);
    const std::string bytes = read_bytes(run.output() / "Fixture.mission");
    EXPECT_TRUE(bytes.starts_with("# Mission File Version = 1.0;\r\n\r\nOptions\r\n{\r\n")) << bytes.substr(0, 80);
    EXPECT_TRUE(bytes.ends_with("}\r\n\r\n\r\n# end of file")) << bytes.substr(bytes.size() - 40);
    // With CR LF endings a blank line reads \r\n\r\n, so two adjacent line feeds reveal a blank
    // line that lost its CR.
    EXPECT_EQ(bytes.find("\n\n"), std::string::npos) << "every line ends with CR LF";
    // FF FE is the byte order mark of little-endian UTF-16; the mission file, by contrast, starts
    // directly with its "#" line.
    EXPECT_TRUE(read_bytes(run.output() / "Fixture.eng").starts_with("\xFF\xFE"));
}

TEST(GenerateMission, PeriodComesFromTheSettingsOrTheMonth) {
    struct Case { std::string period, date, expected; };
    const Case cases[] = {
        {"A", "15.01.1943", "A"},  // a code of the map is used whatever the month
        {"B", "15.08.1942", "B"},
        {"X", "15.01.1943", "B"},  // by date: January is B in the fixture's lines
        {"X", "15.08.1942", "A"},
        {"Z", "15.10.1942", "B"},  // not a code of the map: taken as by date
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period + " " + c.date);
        FixtureRun run;
        run.settings().set("MISSION", "period", c.period);
        const auto mission = run.build(2, c.date);
        // The newline after the code pins the end of the progress line, so a longer code that
        // merely begins with the expected letter does not match.
        EXPECT_THAT(run.progress(), HasSubstr("Period: " + c.expected + "\n"));
        EXPECT_THAT(mission.mission_text, HasSubstr("Name = \"Lines_" + c.expected + "\""));
        // The group of the other period must be absent as well: a mission that joined both sets of
        // lines would satisfy the positive check alone.
        const std::string other = c.expected == "A" ? "B" : "A";
        EXPECT_THAT(mission.mission_text, ::testing::Not(HasSubstr("Name = \"Lines_" + other + "\"")));
    }
}

TEST(GenerateMission, ABatchReadsEachTemplateOnceAndWritesWhatSingleRunsWrite) {
    // The batch reads a copy of the fixture templates, which goes after its first mission: the
    // missions after it can only come from what the batch kept. The dates take turns between the
    // periods A (August) and B (January), so the second period is joined from the kept files.
    const std::string dates[] = {"15.08.1942", "15.01.1943", "15.08.1942", "15.01.1943"};
    FixtureRun single, batch;
    single.settings().set("MISSION", "period", "X");
    batch.settings().set("MISSION", "period", "X");
    // Tests that call request() themselves save the changed settings to config.ini first; those
    // that go through build or generate do not need this step.
    batch.settings().write(batch.folder() / "config.ini");
    const std::filesystem::path copied = batch.folder() / "templates";
    std::filesystem::copy(test::fixtures_dir(), copied);

    // One cache and one progress stream span the whole loop. The cache has to outlive all four
    // calls, because the later missions depend on what it holds.
    TemplateCache templates;
    std::ostringstream batch_progress;
    for (std::uint64_t seed = 1; seed <= std::size(dates); ++seed) {
        SCOPED_TRACE(seed);
        const std::string& date = dates[seed - 1];
        GenerationRequest request = batch.request(date);
        request.template_folder = copied.string() + "/";
        // A new source for each mission, seeded 1 to 4, keeps a mission independent of the draws
        // made for the one before it; a shared source would make the batch drift from the single
        // runs after the first mission.
        RandomSource random(seed);
        const GeneratedMission shared = build_mission(request, random, batch_progress, templates);
        // The folder may go only once the first build has returned, as that build is the one that
        // fills the cache.
        if (seed == 1) std::filesystem::remove_all(copied);
        // The same `single` run serves all four builds, so its progress text adds up and can be
        // compared with the batch's stream after the loop.
        const GeneratedMission alone = single.build(seed, date);
        EXPECT_EQ(shared.mission_text, alone.mission_text);
        EXPECT_EQ(shared.labels_text, alone.labels_text);
    }
    // Every mission reports its cropping and joining as a single run does.
    EXPECT_EQ(batch_progress.str(), single.progress());
}

TEST(GenerateMission, ScenerySurvivesOnlyInsideTheFrontBox) {
    struct Case { std::string period; int deleted; bool east_kept; };
    for (const Case& c : {Case{"A", 6, false}, Case{"B", 5, true}}) {
        SCOPED_TRACE(c.period);
        FixtureRun run;
        run.settings().set("MISSION", "period", c.period);
        run.build(4);
        // The leading newline ties the number to the start of a line: an expected 6 does not match
        // "16 blocks deleted".
        EXPECT_THAT(run.progress(), HasSubstr("\n" + std::to_string(c.deleted) + " blocks deleted\n"));
    }
    // What stays in the written mission: static objects inside the box only.
    FixtureRun run;
    const std::string mission = run.build(4).mission_text;
    EXPECT_THAT(mission, HasSubstr("\"static_inside\""));
    EXPECT_THAT(mission, ::testing::Not(HasSubstr("\"static_outside\"")));
}

// Checks the joined text as a whole: no index may occur twice, and each label number a mission
// field refers to must exist in the label text.
TEST(GenerateMission, JoinedTextHasUniqueIndicesAndEveryLabel) {
    FixtureRun run;
    const auto mission = run.build(9);
    EXPECT_THAT(run.progress(), HasSubstr("  highest Index is "));
    std::set<std::string> indices;
    // Only spaces may stand between the line start and "Index", so a field whose name merely ends
    // in "Index" is not counted.
    const std::regex index_line(R"(\n *Index = (\d+);)");
    for (std::sregex_iterator it(mission.mission_text.begin(), mission.mission_text.end(), index_line), end; it != end; ++it)
        EXPECT_TRUE(indices.insert((*it)[1]).second) << "index " << (*it)[1] << " twice";
    // Guards against an empty pass: if the pattern matched nothing, the loop above would check
    // nothing and still succeed.
    EXPECT_GT(indices.size(), 50u);

    std::set<std::string> label_numbers;
    // The first group is the line start and the second the number, which is why the loop below
    // takes group 2. The whole set is gathered before any field is looked up in it.
    const std::regex label_line(R"((^|\n)(\d+):)");
    for (std::sregex_iterator it(mission.labels_text.begin(), mission.labels_text.end(), label_line), end; it != end; ++it)
        label_numbers.insert((*it)[2]);
    const std::regex label_field(R"((LCName|LCDesc) = (\d+);)");
    int fields = 0;
    for (std::sregex_iterator it(mission.mission_text.begin(), mission.mission_text.end(), label_field), end; it != end; ++it, ++fields)
        EXPECT_TRUE(label_numbers.count((*it)[2])) << "label " << (*it)[2] << " missing";
    // As with the indices, a minimum count proves that the label loop really met fields.
    EXPECT_GT(fields, 10);
}

TEST(GenerateMission, GameTypeDecidesMissionTypeAndAirfields) {
    struct Case { std::string game_type; std::string mission_type; bool airfields; };
    for (const Case& c : {Case{"single", "0", true}, Case{"cooperative", "1", true}, Case{"dogfight", "2", false}}) {
        SCOPED_TRACE(c.game_type);
        FixtureRun run;
        run.settings().set("MISSION", "game_type", c.game_type);
        const std::string mission = run.build(11).mission_text;
        EXPECT_THAT(mission, HasSubstr("MissionType = " + c.mission_type + ";"));
        // Comparing presence with the expected flag covers both directions: the airfield must be
        // there for "single" and "cooperative", and must be gone for "dogfight".
        EXPECT_EQ(mission.find("\"airfield_allied\"") != std::string::npos, c.airfields);
        EXPECT_THAT(run.progress(), HasSubstr("Game type: " + c.game_type + "\n"));
    }
}

TEST(GenerateMission, OutputFolderFollowsTheGameType) {
    for (const auto& [game_type, folder] : std::map<std::string, std::string>{
             {"single", "data/Missions"},
             {"cooperative", "data/Multiplayer/Cooperative"},
             {"dogfight", "data/Multiplayer/Dogfight"}}) {
        FixtureRun run;
        run.settings().set("MISSION", "game_type", game_type);
        run.settings().write(run.folder() / "config.ini");
        auto request = run.request();
        // Without an explicit output folder, the path can only come from the game folder and the
        // game type.
        request.output_folder.reset();
        request.game_folder = (run.folder() / "game").string();
        // The folder is made beforehand because a missing output folder is treated as an error,
        // not created on demand.
        std::filesystem::create_directories(run.folder() / "game" / folder);
        RandomSource random(1);
        std::ostringstream progress;
        const auto mission = generate_mission(request, random, progress);
        EXPECT_TRUE(std::filesystem::exists(run.folder() / "game" / folder / "Fixture.mission")) << game_type;
        EXPECT_TRUE(std::filesystem::exists(run.folder() / "game" / folder / "Fixture.eng")) << game_type;
    }
}

TEST(GenerateMission, ErrorsNameWhatIsMissingAndWhere) {
    struct Case { std::string section, key, value, date, message; };
    // Each row spoils one key and leaves the rest of the fixture settings usable, so the message
    // can be traced to that key. The "lines" value lacks its closing brace and so fails as JSON.
    // In the last row the bad date comes in through the build argument instead of the settings.
    const Case cases[] = {
        {"MISSION", "game_type", "solo", "", "settings key \"game_type\" in section [MISSION] of "},
        {"MISSION", "enemy_objective_visible", "yes", "", "\"enemy_objective_visible\""},
        {"MISSION", "map", "Atlantis", "", "Atlantis"},
        {"MISSION", "period", "C", "", "template group \"Lines_C\" not found in the map template \"FixtureMap.mission\""},
        {"Stalingrad", "template", "NoSuchMap", "", "NoSuchMap.mission"},
        {"Stalingrad", "lines", "{\"01\": \"A\"", "", "\"lines\""},
        {"Stalingrad", "fighters_axis", "{\"Bf 109 Z\": \"bf109z\"}", "", "has the value \"bf109z\"; allowed: the plane ids of the aircraft catalogue"},
        {"MISSION", "date", "1942-07-15", "", "\"1942-07-15\""},
        {"MISSION", "side", "3", "", "\"side\""},
        {"MISSION", "country_allied", "Atlantis", "", "country_allied"},
        {"MISSION", "aaa_gunners_axis", "sleepy", "", "aaa_gunners_axis"},
        {"MISSION", "weather", "0", "30.02.1942", "\"30.02\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + " = " + c.value);
        FixtureRun run;
        run.settings().set(c.section, c.key, c.value);
        // A substring is enough here, since the settings path differs from run to run; the
        // "game_type" row therefore stops right before the path.
        EXPECT_THAT(error_of([&] { run.build(1, c.date); }), HasSubstr(c.message));
    }
}

TEST(GenerateMission, ImpossibleDatesAreRefusedAtNightAndWithAFixedPeriodToo) {
    // Night times take a fixed clock time and need no sunrise, and a fixed period needs no month:
    // neither may let a date that does not exist into the mission.
    for (const char* date : {"31.02.1942", "15.13.1942", "99.99.1942", "00.07.1942"}) {
        for (const char* time : {"midnight", "dead of night"}) {
            SCOPED_TRACE(std::string(date) + " " + time);
            FixtureRun run;
            run.settings().set("MISSION", "weather", "1");
            run.settings().set("MISSION", "mission_time", time);
            run.settings().set("MISSION", "period", "A");
            run.settings().set("MISSION", "date", date);
            EXPECT_THAT(error_of([&] { run.generate(1); }),
                        HasSubstr("settings key \"date\" in section [MISSION] of " + run.settings_file().string() +
                                  " has the value \"" + std::string(date) + "\"; allowed: a date dd.mm.yyyy that exists; "));
            // The refusal has to come before anything is written, so the output folder must still
            // be empty.
            EXPECT_TRUE(std::filesystem::is_empty(run.output()));
        }
    }
}

// Earlier output must survive a failed run, so both files are planted first and compared byte for
// byte afterwards.
TEST(GenerateMission, FailureLeavesEarlierFilesUntouchedAndNothingBehind) {
    FixtureRun run;
    test::write_bytes(run.output() / "Fixture.mission", "old mission");
    test::write_bytes(run.output() / "Fixture.eng", "old labels");
    run.settings().set("MISSION", "map", "Atlantis");
    EXPECT_THROW(run.generate(1), GenerationError);
    EXPECT_EQ(read_bytes(run.output() / "Fixture.mission"), "old mission");
    EXPECT_EQ(read_bytes(run.output() / "Fixture.eng"), "old labels");
    // A default-constructed directory iterator is the end, so this counts the entries: exactly two
    // means no temporary file was left beside the old ones.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.output()), {}), 2);
}

TEST(GenerateMission, MissingOutputFolderIsAnErrorNamingIt) {
    FixtureRun run;
    run.settings().write(run.folder() / "config.ini");
    auto request = run.request();
    // Several missing levels are named at once, and the message must quote the full path as
    // requested.
    request.output_folder = run.folder() / "no" / "such" / "folder";
    RandomSource random(1);
    std::ostringstream progress;
    EXPECT_THAT(error_of([&] { generate_mission(request, random, progress); }),
                HasSubstr("output folder \"" + request.output_folder->string() + "\" does not exist"));
}

// A value the generator cannot use is refused in the settings' one message form: the key, its
// section, the file, the value as it stands and what is allowed.
TEST(GenerateMission, RefusalsNameTheKeyTheSectionTheFileAndTheValue) {
    struct Case {
        std::string section, key, value, message;
    };
    const std::string date_message = "\"date\" in section [MISSION] of {file} has the value \"15.13.1942\"; allowed: a "
                                     "date dd.mm.yyyy that exists; date \"15.13\": month 13 does not exist (expected 1 to 12)";
    // 9223372036854775807 is the largest signed 64-bit number: it can be read as an integer
    // without overflow, yet would become -1 if cut to 32 bits, so the range check has to see the
    // full value.
    const Case cases[] = {
        {"MISSION", "mission_target_allied", "the moon",
         "\"mission_target_allied\" in section [MISSION] of {file} has the value \"the moon\"; allowed: \"bridge\", "
         "\"train\", \"vehicles\", \"ships\", \"any target\", \"resupply\", \"rescue\""},
        {"MISSION", "date", "15.13.1942", date_message},
        {"MISSION", "bomber_count_allied", "9223372036854775807",
         "\"bomber_count_allied\" in section [MISSION] of {file} has the value \"9223372036854775807\"; allowed: 1 to 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        FixtureRun run;
        run.settings().set(c.section, c.key, c.value);
        std::string message = "settings key " + c.message;
        // {file} stands for this run's settings path, known only once the run exists. A new row
        // must contain it: otherwise find returns npos and replace throws std::out_of_range.
        message.replace(message.find("{file}"), 6, run.settings_file().string());
        EXPECT_EQ(error_of([&] { run.generate(1); }), message);
        EXPECT_TRUE(std::filesystem::is_empty(run.output()));
    }
}

TEST(GenerateMission, EmptyGameFolderAndNamesThatCannotBeFileNamesAreRefused) {
    FixtureRun run;
    run.settings().write(run.folder() / "config.ini");
    // One source and one stream can serve all the calls below, as only acceptance or refusal is
    // checked and not the mission's content.
    RandomSource random(1);
    std::ostringstream progress;
    auto request = run.request();
    request.output_folder.reset();
    EXPECT_EQ(error_of([&] { build_mission(request, random, progress); }),
              "no game folder set: settings key \"il2_path\" in section [DEFAULT] of " + run.settings_file().string() +
                  " has the value \"\"; allowed: the game's main folder");

    // Names that lead out of the folder, that Windows cannot give a file, that hold a line break
    // or another control character, bytes that are not UTF-8, a file ending or a character the
    // settings file or the game's tools take for something else. The message shows each byte.
    const std::pair<std::string, std::string> refused[] = {
        {"", ""}, {".", "."}, {"..", ".."}, {"a/b", "a/b"}, {"..\\evil", "..\\evil"}, {"c:x", "c:x"},
        {"two\nlines", "two\\nlines"}, {"a\rb", "a\\rb"}, {"tab\there", "tab\\there"}, {"bell\a", "bell\\x07"},
        {"Caf\xE9", "Caf\\xE9"}, {"a?b", "a?b"}, {"a*b", "a*b"}, {"<a>", "<a>"}, {"a|b", "a|b"}, {"a\"b", "a\"b"},
        {"CON", "CON"}, {"nul.x", "nul.x"}, {"Com1", "Com1"}, {"LPT9 ", "LPT9 "}, {"a.b", "a.b"},
        {"a;b", "a;b"}, {"a,b", "a,b"}, {"it's", "it's"}, {" lead", " lead"}, {"trail ", "trail "},
    };
    // The second string is the name as the message must show it: a line feed becomes \n, the bell
    // \x07 and the lone byte E9 \xE9, while printable characters and outer spaces stay as they
    // are.
    for (const auto& [name, shown] : refused) {
        SCOPED_TRACE(name);
        // A fresh request restores the output folder cleared above, leaving the name as the only
        // thing to refuse.
        request = run.request();
        request.mission_name = name;
        request.mission_name_source = "the name given";
        EXPECT_THAT(error_of([&] { build_mission(request, random, progress); }),
                    ::testing::StartsWith("the name given has the value \"" + shown + "\"; allowed: a file name "));
    }
    // Near misses of the refused names must pass: "CONVOY" only begins with CON, "COM0" and
    // "lpt10" are not reserved device numbers, and inner spaces are fine, even doubled. The é
    // refused above as a lone byte is accepted when properly encoded.
    for (const std::string name : {"Caf\u00E9 \u0418\u0433\u0440\u044B", "Sortie 1942", "Dawn  Patrol", "COM0", "CONVOY", "lpt10"}) {
        request = run.request();
        request.mission_name = name;
        EXPECT_NO_THROW(build_mission(request, random, progress)) << name;
    }
}

}  // namespace
}  // namespace sortiemill
