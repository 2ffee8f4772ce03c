/*
 * Builds small mission templates as text, runs the ground defence functions on them and compares
 * the groups they write with poses worked out by hand. The expected random choices come from a
 * twin random source with the same seed, which must be asked for the same samples in the same
 * order as the tested code. Comparing the next number of both sources afterwards shows that no
 * extra draw was made. Helpers at the top write blocks, groups, points and guns, and the tests go
 * from smoke and the gun pool to random placement, site defences, transports and error messages.
 */
#include "generator/ground_defences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/checks.h"
#include "support/generation_fixture.h"
#include "support/mission_texts.h"
#include "toolkit/mission_text.h"
#include "toolkit/names.h"
#include "toolkit/placement.h"

namespace sortiemill {
namespace {

using test::field;
using test::pad;

// --- Small templates in the game's layout ---------------------------------------------------

// Numbers as a person types them in the editor (no fixed decimals), so that a copied value can be
// told from a reformatted one.
std::string number(double value) {
    // A default stream writes six significant digits and no trailing zeros, so 30 becomes "30" and
    // 1000.5 stays "1000.5". Values with more digits would be rounded in the template.
    std::ostringstream text;
    text << value;
    return text.str();
}

// Describes one block before it is written out. The defaults let a plain block be given as name
// and pose alone; since the type comes last, a caller who sets it must also give the field lines,
// if only as {}.
struct Item {
    std::string name;
    Position pose;
    std::vector<std::string> fields = {};  // extra field lines, without indentation
    std::string type = "Block";
};

// `depth` is the indentation of the block itself, and its fields go one level deeper. The index is
// passed in because the caller numbers the blocks.
std::string block(const Item& item, int index, int depth) {
    const int in = depth + 1;
    const Position& p = item.pose;
    std::string body = field(in, "Name", in_quotes(item.name)) + field(in, "Index", std::to_string(index)) +
                       field(in, "LinkTrId", "0") + field(in, "XPos", number(p.x)) + field(in, "YPos", number(p.y)) +
                       field(in, "ZPos", number(p.z)) + field(in, "XOri", number(p.rx)) +
                       field(in, "YOri", number(p.ry)) + field(in, "ZOri", number(p.rz));
    // Extra lines follow the pose fields and are copied as given, so each must bring its own
    // semicolon.
    for (const std::string& line : item.fields) body += pad(in) + line + "\n";
    return test::block(depth, item.type, body);
}

// A group whose members are given as texts already indented for depth + 1.
std::string group(const std::string& name, int index, const std::vector<std::string>& members, int depth) {
    // Members are joined untouched. A member written for another depth would keep its wrong
    // indentation, which is why block and subgroup take or fix their depth.
    std::string text;
    for (const std::string& member : members) text += member;
    return test::group(depth, name, index, text);
}

// A subgroup at depth 1 whose blocks sit at depth 2, indexed from `index`.
std::string subgroup(const std::string& name, int index, const std::vector<Item>& items) {
    // The subgroup uses `index` itself and its blocks the numbers after it: index 110 with three
    // items gives blocks 111, 112 and 113.
    std::vector<std::string> members;
    for (std::size_t i = 0; i < items.size(); ++i)
        members.push_back(block(items[i], index + 1 + static_cast<int>(i), 2));
    return group(name, index, members, 1);
}

// Helper points named `prefix` 1..n at distinct places and headings.
std::vector<std::string> points(const std::string& prefix, int count, double base) {
    // With base 100, point 1 stands at x 1100.5, y 7.25, z 2100.5 with heading 10. Since place and
    // heading both change with the number, a gun put on the wrong point shows up in the
    // comparison. A count of 0 gives an empty list, which tests use for a kind without points.
    std::vector<std::string> result;
    for (int i = 1; i <= count; ++i)
        result.push_back(block({prefix + std::to_string(i),
                                {base + 1000.5 * i, 7.25 * i, base + 2000 + 0.5 * i, 0, 10.0 * i, 0},
                                {},
                                "MCU_Waypoint"},
                               900 + i, 1));
    return result;
}

// Pool subgroups `prefix` 1..n of one gun each, AI level 2, heading 15.
std::vector<std::string> guns(const std::string& prefix, int count, int index) {
    // Gun i stands at x 50i and z -20i, away from the origin, so a subgroup copied without being
    // moved fails the pose check. With index 100 the first subgroup is 110 and its gun 111. A
    // count of 0 gives no subgroups.
    std::vector<std::string> result;
    for (int i = 1; i <= count; ++i)
        result.push_back(
            subgroup(prefix + std::to_string(i), index + 10 * i,
                     {{"gun", {50.0 * i, 3, -20.0 * i, 0, 15, 0}, {"AILevel = 2;"}, "Vehicle"}}));
    return result;
}

// The first list is taken by value, so appending changes only the local copy. The order, all of
// `a` and then all of `b`, decides the order of groups in the template.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A template needs its "Smoke" group even when it holds no sites, because place_ground_defences
// reports an error when the group is absent.
const std::string EMPTY_SMOKE = group("Smoke", 1, {}, 0);
// "competent" turns levels 1 and 2 into 2, so the level 2 guns made by guns() pass through
// unchanged. Both keys are needed, one for each side.
const std::string GUNNERS = "[MISSION]\naaa_gunners_allied = competent\naaa_gunners_axis = competent\n";

// One generation state over inline texts, in period "A".
struct Harness : test::GenerationFixture {
    // The period has to match the letter that ends the group names "Helpers_A" and "Transports_A"
    // used throughout these tests.
    explicit Harness(const std::string& ini, std::uint64_t seed = 7) : GenerationFixture(ini, seed) {
        state.period = "A";
    }
};

// Compares position and heading within a thousandth, which leaves room for rounding when a pose is
// turned and written out as text. The other two angles are not compared.
void expect_near_pose(const Position& actual, const Position& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.z, expected.z, 1e-3);
    EXPECT_NEAR(actual.ry, expected.ry, 1e-3);
}

// Returns the group by name from the placed defences. ADD_FAILURE is used because the ASSERT
// macros need a function returning void; after a failure the caller carries on with an empty text.
std::string placed(const GenerationState& state, const std::string& name) {
    auto group = find_group(state.mission_AAA, name);
    if (!group) ADD_FAILURE() << name << " was not placed";
    return group.value_or("");
}

// --- Smoke -------------------------------------------------------------------------------------

std::string smoke_site(int i, const std::vector<Position>& poses) {
    // Blocks are named from smoke0 on, and site i takes index 10i with its blocks following, so
    // site 2 is 20 and its first block 21. The same function writes both the template and the
    // expected result.
    std::vector<Item> items;
    for (std::size_t b = 0; b < poses.size(); ++b) items.push_back({"smoke" + std::to_string(b), poses[b]});
    return subgroup("smoke_" + std::to_string(i), 10 * i, items);
}

TEST(GroundDefencesSmokeTest, EverySiteBlockStandsOnItsDrawnPointWithTemplateAngles) {
    const std::vector<Position> first = {{10, 1, 10, 0, 30, 0}, {20, 2, 25, 0, 200, 0}, {15, 3, 5, 0, 0, 0}};
    const std::vector<Position> second = {{40, 0, 40, 0, 45, 0}};
    const std::string smoke = group("Smoke", 1, {smoke_site(1, first), smoke_site(2, second)}, 0);
    const std::string helpers = group("Helpers_A", 900, points("smoke_pos_", 4, 100), 0);

    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        // `random` is used up by the tested function while `twin` starts from the same seed and
        // predicts what it drew.
        RandomSource random(seed), twin(seed);
        const std::string result =
            create_simple_sites(random, GroupIndex(smoke), helpers, "Smoke", "smoke_", "smoke_pos_");

        // One sample without repeats picks a point number for each site: two out of four, counted
        // from 1. Site 1 goes to the point in drawn[0], site 2 to the one in drawn[1].
        const auto drawn = twin.sample(4, 2);
        std::string expected;
        for (int i = 1; i <= 2; ++i) {
            // The point's coordinates go in as the helper group writes them; angles stay.
            const Position point = get_coords(helpers, "smoke_pos_" + std::to_string(drawn[i - 1]));
            std::vector<Position> poses = i == 1 ? first : second;
            // Every block of a site ends on the same point, so the layout inside the site is
            // dropped: blocks that stood at x 10, 20 and 15 all get the point's x. Guns behave
            // differently, as they are moved and turned as a group.
            for (Position& pose : poses) pose = {point.x, point.y, point.z, pose.rx, pose.ry, pose.rz};
            // The expected site also goes through find_group, so that it begins and ends exactly
            // where an extracted group does and the texts can be compared character by character.
            expected += *find_group(smoke_site(i, poses), "smoke_" + std::to_string(i));
        }
        EXPECT_EQ(result, expected);
        // Equal next numbers mean that both sources have advanced by the same amount.
        EXPECT_EQ(random.next(), twin.next()) << "no draw beyond the sample";
    }
}

TEST(GroundDefencesSmokeTest, NoSmokeSitesAndNoPointsGiveNothing) {
    RandomSource random(3);
    // With no sites there is nothing to place, so the lack of points is no error here. Two sites
    // with no points do raise one, as the error table at the end shows.
    EXPECT_EQ(create_simple_sites(random, GroupIndex(EMPTY_SMOKE), group("Helpers_A", 900, {}, 0), "Smoke", "smoke_",
                                  "smoke_pos_"),
              "");
}

// --- The pool and the gunners' skill -----------------------------------------------------------

std::string pool_with_levels(const std::string& side) {
    // One subgroup with a gun at each level from 1 to 3, so a single pool shows the effect of a
    // gunner word on every level.
    std::vector<Item> items;
    for (int level = 1; level <= 3; ++level)
        items.push_back({"gun" + std::to_string(level),
                         {0, 0, 0},
                         {"AILevel = " + std::to_string(level) + ";"},
                         "Vehicle"});
    return group("AAA_" + side, side == "allied" ? 100 : 200, {subgroup("flak_" + side + "_1", 110, items)},
                 0);
}

std::vector<std::string> levels_in(const std::string& pool) {
    std::vector<std::string> levels;
    // The search text is ten characters long, so at + 10 is the digit after it. Only one digit is
    // read, which is enough for levels 1 to 3.
    for (std::size_t at = pool.find("AILevel = "); at != std::string::npos;
         at = pool.find("AILevel = ", at + 1))
        levels.push_back(pool.substr(at + 10, 1));
    return levels;
}

TEST(GroundDefencesPoolTest, GunnerWordsRewriteLevelsOneAndTwoOnly) {
    struct Case {
        std::string word;
        std::vector<std::string> levels;  // of objects at levels 1, 2, 3
    };
    // Levels 1 and 2 both take the level of the word, 1, 2 or 3, while an object already at level
    // 3 keeps it, even for "harmless".
    const Case cases[] = {
        {"harmless", {"1", "1", "3"}},
        {"competent", {"2", "2", "3"}},
        {"dangerous", {"3", "3", "3"}},
    };
    const std::string templ = EMPTY_SMOKE + pool_with_levels("allied") + pool_with_levels("axis");
    // All nine pairs are run. The unequal ones, such as "harmless" with "dangerous", would reveal
    // a side that was given the other side's word.
    for (const Case& allied : cases) {
        for (const Case& axis : cases) {
            SCOPED_TRACE(allied.word + " / " + axis.word);
            Harness h("[MISSION]\naaa_gunners_allied = " + allied.word + "\naaa_gunners_axis = " + axis.word +
                      "\n");
            h.state.mission_template = templ;
            // Text from an earlier run must not survive: the check further down expects
            // mission_AAA to be empty after the call.
            h.state.mission_AAA = "left over";
            place_ground_defences(h.state);

            EXPECT_EQ(levels_in(h.state.AAA_all.allied), allied.levels);
            EXPECT_EQ(levels_in(h.state.AAA_all.axis), axis.levels);
            // The joined pool is the two rewritten side pools with allied first, and
            // fill_AAA_sites later takes its subgroups from it.
            EXPECT_EQ(h.state.mission_AAA_all, h.state.AAA_all.allied + h.state.AAA_all.axis);
            // rfind with position 0 tests for a prefix: the stored pool starts with its own group
            // header, with no text from the smoke group in front.
            EXPECT_EQ(h.state.AAA_all.allied.rfind("Group\n{\n  Name = \"AAA_allied\";", 0), 0u);
            // No helper points: nothing placed, no smoke, no progress lines.
            EXPECT_EQ(h.state.mission_AAA, "");
            EXPECT_EQ(h.state.mission_smoke, "");
            EXPECT_EQ(h.out.str(), "");
        }
    }
}

// --- Randomly placed defences -------------------------------------------------------------------

TEST(GroundDefencesRandomTest, GunsGoToDistinctDrawnPointsInSubgroupOrder) {
    struct Case {
        int points;
        int subgroups;
        bool pool_reversed;  // "flak_allied_10" before "flak_allied_1" must not be taken for it
    };
    // The second case has eleven subgroups in reverse order, so "flak_allied_11" and
    // "flak_allied_10" come before "flak_allied_1" in the text. A search by prefix alone would
    // then take the wrong subgroup for number 1.
    const Case cases[] = {{5, 3, false}, {12, 11, true}};
    for (const Case& c : cases) {
        std::vector<std::string> pool = guns("flak_allied_", c.subgroups, 100);
        if (c.pool_reversed) std::reverse(pool.begin(), pool.end());
        const std::string templ =
            EMPTY_SMOKE + group("AAA_allied", 100, pool, 0) + group("AAA_axis", 200, {}, 0);
        const std::string helpers = group("Helpers_A", 900, points("AAA_allied_", c.points, 3000), 0);
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE(std::to_string(c.subgroups) + " subgroups, seed " + std::to_string(seed));
            Harness h(GUNNERS, seed);
            h.state.mission_template = templ;
            h.state.helper_group = helpers;
            place_ground_defences(h.state);

            // The twin is asked for one sample over the number of points, as long as the number of
            // subgroups. Asking with other arguments or in several steps could give other numbers.
            const auto drawn = h.twin.sample(c.points, c.subgroups);
            // The blocks inside are all named "gun", so each placed subgroup adds exactly one
            // match.
            EXPECT_EQ(count_occurrences(h.state.mission_AAA, "flak_allied_"),
                      static_cast<std::size_t>(c.subgroups));
            std::size_t previous = 0;
            for (int i = 1; i <= c.subgroups; ++i) {
                const std::string name = "flak_allied_" + std::to_string(i);
                // Subgroup i goes to the i-th drawn point. If flak_allied_1 draws point 3, with
                // heading 30, its gun ends on that point with heading 15 + 30 = 45.
                const Position point = get_coords(helpers, "AAA_allied_" + std::to_string(drawn[i - 1]));
                // A one-block group is centred on the point and its heading grows by the point's.
                expect_near_pose(get_coords(placed(h.state, name), "gun"),
                                 {point.x, point.y, point.z, 0, 15 + point.ry, 0});
                // The quotes around the name keep "flak_allied_1" from matching at
                // "flak_allied_10".
                const std::size_t at = h.state.mission_AAA.find("\"" + name + "\"");
                EXPECT_GE(at, previous) << name << " out of order";
                previous = at;
            }
        }
    }
}

TEST(GroundDefencesRandomTest, KindsAndSidesArePlacedInOrderWithTheirOwnDraws) {
    // The allied pool also holds "objective_allied_" subgroups. They are meant for objective
    // sites, so random placement has to leave them out.
    const std::string allied = group("AAA_allied", 100,
                                     joined(joined(guns("flak_allied_", 2, 100), guns("mg_allied_", 1, 150)),
                                            guns("objective_allied_", 2, 170)),
                                     0);
    const std::string axis =
        group("AAA_axis", 200, joined(guns("flak_axis_", 1, 200), guns("mg_axis_", 2, 250)), 0);
    const std::string helpers =
        group("Helpers_A", 900,
              joined(joined(points("AAA_allied_", 4, 0), points("MG_allied_", 3, 5000)),
                     joined(points("AAA_axis_", 2, 9000), points("MG_axis_", 3, 12000))),
              0);
    Harness h(GUNNERS, 11);
    h.state.mission_template = EMPTY_SMOKE + allied + axis;
    h.state.helper_group = helpers;
    place_ground_defences(h.state);

    // The output runs through the allied kinds first and then the axis kinds, with flak before
    // machine guns on each side. Within a kind the subgroups follow their numbers.
    const std::vector<std::string> order = {"flak_allied_1", "flak_allied_2", "mg_allied_1",
                                            "flak_axis_1",   "mg_axis_1",     "mg_axis_2"};
    std::size_t previous = 0;
    for (const std::string& name : order) {
        const std::size_t at = h.state.mission_AAA.find("\"" + name + "\"");
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_GT(at, previous) << name;
        previous = at;
    }
    EXPECT_EQ(h.state.mission_AAA.find("objective_allied_"), std::string::npos);

    // Each sample moves the twin on, so the four requests must follow the placing order: 2 of 4, 1
    // of 3, 1 of 2 and 2 of 3. A braced list is evaluated from left to right, which guarantees
    // that order.
    const std::vector<std::vector<std::int64_t>> draws = {h.twin.sample(4, 2), h.twin.sample(3, 1),
                                                          h.twin.sample(2, 1), h.twin.sample(3, 2)};
    // Pairs the prefix of the pool subgroups with that of their helper points, in the order of
    // `draws`; the loop below joins both lists by position.
    const std::vector<std::pair<std::string, std::string>> kinds = {{"flak_allied_", "AAA_allied_"},
                                                                    {"mg_allied_", "MG_allied_"},
                                                                    {"flak_axis_", "AAA_axis_"},
                                                                    {"mg_axis_", "MG_axis_"}};
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        for (std::size_t i = 0; i < draws[k].size(); ++i) {
            const std::string name = kinds[k].first + std::to_string(i + 1);
            SCOPED_TRACE(name);
            const Position point = get_coords(helpers, kinds[k].second + std::to_string(draws[k][i]));
            expect_near_pose(get_coords(placed(h.state, name), "gun"),
                             {point.x, point.y, point.z, 0, 15 + point.ry, 0});
        }
    }
}

TEST(GroundDefencesRandomTest, KindsWithoutPointsOrWithoutSubgroupsPlaceNothing) {
    struct Case {
        std::string name;
        int gun_points;
        int flak_subgroups;
    };
    // Either half of a kind may be missing. Gun subgroups without any points are simply left out,
    // whereas smoke sites without points are an error.
    const Case cases[] = {{"no points, pool subgroups present", 0, 3},
                          {"points present, no pool subgroups", 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(GUNNERS);
        // The axis machine guns and the balloon have no points in either case, so several kinds
        // are skipped in one run.
        h.state.mission_template =
            EMPTY_SMOKE + group("AAA_allied", 100, guns("flak_allied_", c.flak_subgroups, 100), 0) +
            group("AAA_axis", 200, joined(guns("mg_axis_", 2, 200), guns("balloon_axis_", 1, 250)), 0);
        h.state.helper_group = group("Helpers_A", 900, points("AAA_allied_", c.gun_points, 0), 0);
        place_ground_defences(h.state);
        EXPECT_EQ(h.state.mission_AAA, "");
        // Even a sample of size zero must not advance the source, or the addition of an unused
        // kind would change all later draws for the same seed.
        EXPECT_EQ(h.random.next(), h.twin.next()) << "no draw for kinds without sites";
    }
}

TEST(GroundDefencesRandomTest, BalloonAnchorLandsOnThePointAndTurnsByItsHeading) {
    // The anchor is not in the middle of the subgroup: the gasbag stands 10 further along x and 10
    // higher. Placing by the centre, as is done for guns, would therefore miss the expected
    // positions.
    const std::string balloon =
        subgroup("balloon_axis_1", 210,
                 {{"gasbag", {110, 60, 200, 0, 0, 0}}, {"primary_objective", {100, 50, 200, 0, 5, 0}}});
    Harness h(GUNNERS);
    h.state.mission_template =
        EMPTY_SMOKE + group("AAA_allied", 100, {}, 0) + group("AAA_axis", 200, {balloon}, 0);
    h.state.helper_group =
        group("Helpers_A", 900,
              {block({"Balloon_axis_1", {5000, 10, 7000, 0, 90, 0}, {}, "MCU_Waypoint"}, 901, 1)}, 0);
    place_ground_defences(h.state);

    // The anchor takes the point's place and its heading becomes 5 + 90 = 95. The gasbag keeps its
    // height above the anchor, so its y is 10 + (60 - 50) = 20.
    const std::string site = placed(h.state, "balloon_axis_1");
    expect_near_pose(get_coords(site, "primary_objective"), {5000, 10, 7000, 0, 95, 0});
    // 10 m north of the anchor before, 10 m east of it after a turn of 90 degrees.
    expect_near_pose(get_coords(site, "gasbag"), {5000, 20, 7010, 0, 90, 0});
}

// --- Defences of objective and airfield sites --------------------------------------------------

TEST(GroundDefencesFillTest, SitePointJTakesPoolSubgroupJ) {
    // The site also holds a "primary_target" waypoint, which must not be counted among its "AAA_"
    // points.
    const std::string site = group(
        "objective_bridge_allied_2", 950,
        joined({block({"primary_target", {1, 2, 3}, {}, "MCU_Waypoint"}, 951, 1)}, points("AAA_", 3, 400)),
        0);
    Harness h(GUNNERS);
    // The joined pool is set directly, so the fill runs without place_ground_defences. The similar
    // prefix "objective2_allied_" comes first, and there is one more "objective_allied_" subgroup
    // than the site has points.
    h.state.mission_AAA_all =
        group("AAA_allied", 100,
              joined(joined(guns("objective2_allied_", 3, 100), guns("objective_allied_", 4, 200)),
                     guns("airfield_allied_", 1, 300)),
              0);
    // The fill appends to what is already placed, so this text must still be at the front
    // afterwards.
    h.state.mission_AAA = "before\n";
    fill_AAA_sites(h.state, site, "objective_allied_");

    EXPECT_EQ(h.state.mission_AAA.rfind("before\n", 0), 0u);
    // Three points take subgroups 1 to 3, and the fourth stays in the pool. A surplus in the pool
    // is allowed, a shortage is an error.
    EXPECT_EQ(count_occurrences(h.state.mission_AAA, "objective_allied_"), 3u);
    EXPECT_EQ(h.state.mission_AAA.find("objective2_"), std::string::npos);
    for (int j = 1; j <= 3; ++j) {
        SCOPED_TRACE(j);
        const Position point = get_coords(site, "AAA_" + std::to_string(j));
        expect_near_pose(get_coords(placed(h.state, "objective_allied_" + std::to_string(j)), "gun"),
                         {point.x, point.y, point.z, 0, 15 + point.ry, 0});
    }
    // Point j takes subgroup j by number, so filling a site leaves the random sequence of the
    // generation untouched.
    EXPECT_EQ(h.random.next(), h.twin.next()) << "fill draws nothing";
}

TEST(GroundDefencesFillTest, SiteWithoutPointsAddsNothing) {
    Harness h(GUNNERS);
    // The pool has two fitting subgroups, so the empty result comes from the site having no
    // points.
    h.state.mission_AAA_all = group("AAA_allied", 100, guns("airfield_allied_", 2, 100), 0);
    fill_AAA_sites(h.state, group("airfield_allied_01", 950, {}, 0), "airfield_allied_");
    EXPECT_EQ(h.state.mission_AAA, "");
}

// --- Transports ------------------------------------------------------------------------------

std::string column(const std::string& side, int n, bool with_ship) {
    // The two timers have different Random values, 50 and 100, so that the test can tell which one
    // was changed.
    std::vector<Item> items = {{"truck", {1, 0, 1}},
                               {"start_timer", {1, 0, 1}, {"Time = 5;", "Random = 50;"}, "MCU_Timer"}};
    if (with_ship) items.push_back({"ship_timer", {2, 0, 2}, {"Time = 10;", "Random = 100;"}, "MCU_Timer"});
    // Allied column 2 has index 200 and axis column 2 has 250. The gap of 50 leaves room for the
    // few blocks of a column.
    return subgroup("transport_" + side + "_" + std::to_string(n), 100 * n + (side == "axis" ? 50 : 0),
                    items);
}

std::string transports(const std::string& side, int count) {
    std::vector<std::string> columns;
    // Odd columns carry a ship timer and even ones do not, so the ships can be worked out from the
    // column number alone.
    for (int n = 1; n <= count; ++n) columns.push_back(column(side, n, n % 2 == 1));
    // The groups of both sides have the same name and index; only the column names tell the sides
    // apart. Tests join both texts, so the columns of a side have to be found in whichever group
    // holds them.
    return group("Transports_A", 5000, columns, 0);
}

TEST(GroundDefencesTransportTest, ThreeDistinctColumnsAndWinterStopsTheShips) {
    const std::string groups = transports("allied", 5) + transports("axis", 3);
    for (const std::string season : {"summer", "winter"}) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(season + " seed " + std::to_string(seed));
            Harness h(GUNNERS, seed);
            h.state.transport_groups = groups;
            h.state.season = season;
            // Only allied columns are asked for, although the text also holds three axis columns
            // that must not get into the sample.
            add_transports(h.state, Side::allied);

            std::string expected;
            // Three of the five columns are drawn, and the expected text follows the order of the
            // draw, not of the numbers. A draw of 2, 5, 3 writes the columns in that order, with
            // ships in 5 and 3.
            for (std::int64_t n : h.twin.sample(5, 3)) {
                const bool ship = n % 2 == 1;
                // In winter the ship timer goes from "Random = 100;" to "Random = 0;", while the
                // 50 of the start timer stays. In summer the column is copied as it is.
                std::string text = *find_group(column("allied", static_cast<int>(n), ship),
                                               "transport_allied_" + std::to_string(n));
                // Only the first Random field after the ship timer changes, and only in winter.
                if (ship && season == "winter") text = replace_all(text, "Random = 100;", "Random = 0;");
                expected += text;
            }
            EXPECT_EQ(h.state.mission_transports, expected);
        }
    }
}

TEST(GroundDefencesTransportTest, ColumnsOfBothSidesAccumulate) {
    Harness h(GUNNERS);
    // Three columns for one side and four for the other: both calls write exactly three, also
    // where there is no choice left.
    h.state.transport_groups = transports("allied", 3) + transports("axis", 4);
    add_transports(h.state, Side::axis);
    add_transports(h.state, Side::allied);
    EXPECT_EQ(count_occurrences(h.state.mission_transports, "transport_axis_"), 3u);
    EXPECT_EQ(count_occurrences(h.state.mission_transports, "transport_allied_"), 3u);
    // The last axis column stands before the first allied one, so the second call has appended to
    // the first one's text. The order is that of the calls, not a fixed order of sides.
    EXPECT_LT(h.state.mission_transports.rfind("transport_axis_"),
              h.state.mission_transports.find("transport_allied_"));
}

// --- Limits of the templates and the settings ----------------------------------------------------

TEST(GroundDefencesErrorTest, BrokenLimitsNameWhatAndWhere) {
    const std::string pools = group("AAA_allied", 100, {}, 0) + group("AAA_axis", 200, {}, 0);
    const std::string no_helpers = group("Helpers_A", 900, {}, 0);
    // One row for each broken limit. `run` is a function so that a row can call a different stage
    // or first put its own pool into the state; such rows leave the template and the helpers
    // empty.
    struct Case {
        std::string name;
        std::string ini;
        std::string templ;
        std::string helpers;
        std::function<void(GenerationState&)> run;
        std::string message;
    };
    const auto place = [](GenerationState& state) { place_ground_defences(state); };
    // Two sites of one block each, shared by the rows about too few or missing smoke points.
    const std::string smoke_2 =
        group("Smoke", 1, {smoke_site(1, {{0, 0, 0}}), smoke_site(2, {{0, 0, 0}})}, 0);
    // The numbering rows pass the count check and fail at the lookup. Points 1 and 3 count as two,
    // so two sites draw the numbers 1 and 2 under any seed, and point 2 is not found. Pool
    // subgroups 1 and 3 likewise count as two, and the search for number 2 fails. One smoke
    // subgroup numbered 2 counts as one, so "smoke_1" is missing.
    const Case cases[] = {
        {"more smoke sites than points", GUNNERS, smoke_2 + pools,
         group("Helpers_A", 900, points("smoke_pos_", 1, 0), 0), place,
         "template group \"Smoke\" holds 2 subgroups \"smoke_\" but the helper group has only 1 points "
         "\"smoke_pos_\""},
        {"smoke sites and no points", GUNNERS, smoke_2 + pools, no_helpers, place,
         "template group \"Smoke\" holds 2 subgroups \"smoke_\" but the helper group has only 0 points "
         "\"smoke_pos_\""},
        {"smoke point missing", GUNNERS, smoke_2 + pools,
         group("Helpers_A", 900, {block({"smoke_pos_1", {}}, 901, 1), block({"smoke_pos_3", {}}, 902, 1)}, 0),
         place, "helper point \"smoke_pos_2\" not found in the helper group"},
        {"smoke subgroup missing", GUNNERS, group("Smoke", 1, {smoke_site(2, {{0, 0, 0}})}, 0) + pools,
         group("Helpers_A", 900, points("smoke_pos_", 1, 0), 0), place,
         "subgroup \"smoke_1\" not found in template group \"Smoke\""},
        {"no smoke group", GUNNERS, pools, no_helpers, place,
         "template group \"Smoke\" not found in the joined template"},
        {"no axis pool", GUNNERS, EMPTY_SMOKE + group("AAA_allied", 100, {}, 0), no_helpers, place,
         "template group \"AAA_axis\" not found in the joined template"},
        {"unknown gunner word", "[MISSION]\naaa_gunners_allied = competent\naaa_gunners_axis = deadly\n",
         EMPTY_SMOKE + pools, no_helpers, place,
         "settings key \"aaa_gunners_axis\" in section [MISSION] has the value \"deadly\"; allowed: "
         "\"harmless\", \"competent\", \"dangerous\""},
        {"more gun sites than points", GUNNERS,
         EMPTY_SMOKE + group("AAA_allied", 100, guns("flak_allied_", 3, 100), 0) +
             group("AAA_axis", 200, {}, 0),
         group("Helpers_A", 900, points("AAA_allied_", 2, 0), 0), place,
         "the anti-aircraft pool holds 3 subgroups \"flak_allied_\" but helper group \"Helpers_A\" has only "
         "2 "
         "points \"AAA_allied_\""},
        {"gap in the pool numbering", GUNNERS,
         EMPTY_SMOKE + group("AAA_allied", 100, {}, 0) +
             group("AAA_axis", 200, {guns("mg_axis_", 1, 200)[0], guns("mg_axis_", 3, 200)[2]}, 0),
         group("Helpers_A", 900, points("MG_axis_", 2, 0), 0), place,
         "subgroup \"mg_axis_2\" not found in the anti-aircraft pool (\"AAA_allied\" and \"AAA_axis\")"},
        {"gap in the point numbering", GUNNERS,
         EMPTY_SMOKE + group("AAA_allied", 100, guns("flak_allied_", 2, 100), 0) +
             group("AAA_axis", 200, {}, 0),
         group("Helpers_A", 900, {points("AAA_allied_", 1, 0)[0], points("AAA_allied_", 3, 0)[2]}, 0), place,
         "helper point \"AAA_allied_2\" not found in helper group \"Helpers_A\""},
        {"balloon without anchor", GUNNERS,
         EMPTY_SMOKE + group("AAA_allied", 100, guns("balloon_allied_", 1, 100), 0) +
             group("AAA_axis", 200, {}, 0),
         group("Helpers_A", 900, points("Balloon_allied_", 1, 0), 0), place,
         "block \"primary_objective\" not found in balloon subgroup \"balloon_allied_1\""},
        {"site with more points than the pool", GUNNERS, "", "",
         [](GenerationState& state) {
             // Two subgroups for three points: the opposite of the surplus that the fill test
             // accepts.
             state.mission_AAA_all = group("AAA_axis", 200, guns("airfield2_axis_", 2, 200), 0);
             fill_AAA_sites(state, group("helpers_airfield_axis_02", 950, points("AAA_", 3, 0), 0),
                            "airfield2_axis_");
         },
         "helper subgroup \"helpers_airfield_axis_02\" has 3 points \"AAA_\" but the anti-aircraft pool "
         "holds "
         "only 2 subgroups \"airfield2_axis_\""},
        {"site point missing", GUNNERS, "", "",
         [](GenerationState& state) {
             state.mission_AAA_all = group("AAA_axis", 200, guns("objective_axis_", 2, 200), 0);
             // Element 1 of the list is "AAA_2", used twice here. The site thus counts two points,
             // which the pool can serve, but has none numbered 1.
             fill_AAA_sites(
                 state,
                 group("objective_train_axis_1", 950, {points("AAA_", 2, 0)[1], points("AAA_", 2, 0)[1]}, 0),
                 "objective_axis_");
         },
         "helper point \"AAA_1\" not found in helper subgroup \"objective_train_axis_1\""},
        {"too few transport columns", GUNNERS, "", "",
         [](GenerationState& state) {
             // The allied side has four columns, enough for a draw. The error shows that only the
             // columns of the requested side count.
             state.transport_groups = transports("allied", 4) + transports("axis", 2);
             add_transports(state, Side::axis);
         },
         "transport group \"Transports_A\" holds 2 columns \"transport_axis\" but 3 are needed for axis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each row keeps the state of one failed run out of the next.
        Harness h(c.ini);
        h.state.mission_template = c.templ;
        h.state.helper_group = c.helpers;
        // The whole message is compared, so its wording, the counts and the group names are part
        // of what is tested.
        EXPECT_EQ(test::error_of([&] { c.run(h.state); }), c.message);
    }
}

}  // namespace
}  // namespace sortiemill
