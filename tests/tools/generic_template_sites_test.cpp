/*
 * Checks the groups that the template builder puts into its mission: objectives, defence pools,
 * patrol flights and logic markers, and the equipment names and asset paths inside them. The tests
 * take their text from generic(), cut groups out of it by name, and then count or read fields.
 * generic() builds the template on first use and hands the same constant object to later calls, so
 * edits such as set_coords work on copies. A name that group() cannot find is recorded as a
 * failure and yields empty text, after which the test goes on.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/substitutions.h"
#include "generator/flight_aircraft.h"
#include "generic_template_fixture.h"
#include "support/test_paths.h"
#include "template_builder/generic_context.h"
#include "toolkit/block.h"
#include "toolkit/joining.h"
#include "toolkit/placement.h"

namespace sortiemill::builder {
namespace {

// Every member of a group the generator moves must be one block with one Index and a pose.
void expect_placeable(const std::string& subgroup) {
    // The group has an Index line of its own besides those of its members, hence the + 1: three
    // member blocks mean four Index lines. A failing ASSERT leaves this helper, while the calling
    // test continues.
    const auto members = group2block(subgroup);
    ASSERT_TRUE(members.has_value());
    EXPECT_EQ(members->size() + 1, count_occurrences(subgroup, " Index = "));
    // The moved text is thrown away; what counts is that a pose can be read and rewritten without
    // an error.
    EXPECT_NO_THROW(position_group(subgroup, Position(1000, 0, 2000, 0, 90, 0)));
}

TEST_F(GenericTemplateTest, EveryObjectiveTypeHasTwoVariantsPerSideWithAnchorAndHiddenIcon) {
    const std::vector<std::string> types = objective_types();
    EXPECT_EQ(types.size(), 15u);
    for (const std::string& type : types) {
        const std::string objectives = group("Objectives_" + type);
        for (const Side side : BOTH_SIDES) {
            const std::string prefix = "objective_" + type + "_" + side_text(side);
            SCOPED_TRACE(prefix);
            // The prefix may occur once for each variant and nowhere else in the group, so a stray
            // mention or a third variant shows up here.
            EXPECT_EQ(count_occurrences(objectives, prefix), 2u);
            // Resupply holds the side's own troops; every other variant the enemy's objects.
            const int owner = country_of(type == "resupply" ? side : opposite(side));
            for (const std::string n : {"_1", "_2"}) {
                const std::string variant = group(objectives, prefix + n);
                EXPECT_EQ(count_occurrences(variant, "primary_objective"), 1u);
                EXPECT_NO_THROW(get_coords(variant, "primary_objective"));
                EXPECT_EQ(field_after(variant, "MCU_Icon", "Enabled = "), "0");
                // Both sides of the comparison are conditions: a vehicles variant must hold WP1
                // exactly once, and another type must not.
                EXPECT_EQ(count_occurrences(variant, "WP1") == 1, type == "vehicles");
                // Takes the owner's lines and the neutral ones (country 0) from all Country lines.
                // With, say, 12 lines, 9 of the owner and 2 neutral, one foreign line is left,
                // which a rescue alone may have.
                const std::size_t foreign = count_occurrences(variant, "Country = ") -
                                            count_occurrences(variant, "Country = " + std::to_string(owner)) -
                                            count_occurrences(variant, "Country = 0;");
                EXPECT_EQ(foreign, type == "rescue" ? 1u : 0u) << "only a rescue holds the side's downed aircraft";
                expect_placeable(variant);
            }
        }
    }
}

TEST_F(GenericTemplateTest, EachPoolHoldsTheDefencesItsSideMeets) {
    struct Count {
        std::string prefix;
        std::size_t count;
    };
    for (const Side side : BOTH_SIDES) {
        const std::string own = side_text(side);
        const std::string other = side_text(opposite(side));
        const std::string pool = group("AAA_" + own);
        // The prefixes end in an underscore, and the digit sits before the side, so "objective_"
        // does not also count the "objective2_" sites. The rows with 0 make sure that sites meant
        // for the other pool have not slipped into this one.
        const std::vector<Count> counts{{"flak_" + other + "_", 4},      {"mg_" + other + "_", 3},
                                        {"balloon_" + other + "_", 2},   {"objective_" + own + "_", 3},
                                        {"objective2_" + own + "_", 3},  {"airfield_" + other + "_", 3},
                                        {"airfield2_" + other + "_", 3}, {"flak_" + own + "_", 0},
                                        {"objective_" + other + "_", 0}, {"airfield_" + own + "_", 0},
                                        {"own_site_" + own + "_", 3},    {"own_site2_" + own + "_", 3},
                                        {"own_site_" + other + "_", 0}};
        for (const Count& c : counts) {
            EXPECT_EQ(count_occurrences(pool, c.prefix), c.count) << c.prefix;
            // Fetching the names from 1 up to the count also proves that the numbering has no gap.
            // For a count of 0 the loop does nothing.
            for (std::size_t n = 1; n <= c.count; ++n) expect_placeable(group(pool, c.prefix + std::to_string(n)));
        }
        for (int n = 1; n <= 2; ++n)
            EXPECT_NE(group(pool, "balloon_" + other + "_" + std::to_string(n)).find("primary_objective"), not_found);
        // The guns around the side's own drop sites are its own; every other gun is the enemy's.
        const std::string own_country = "Country = " + std::to_string(country_of(side));
        std::size_t own_guns = 0;
        for (const std::string prefix : {"own_site_", "own_site2_"})
            for (int n = 1; n <= 3; ++n) {
                const std::string site = group(pool, prefix + own + "_" + std::to_string(n));
                // Equal counts mean that no Country line of the site names anyone but the side
                // itself.
                EXPECT_EQ(count_occurrences(site, "Country = "), count_occurrences(site, own_country));
                own_guns += count_occurrences(site, own_country);
            }
        EXPECT_EQ(own_guns, 18u);
        // The six sites together hold 18 lines with the side's country. Finding the same number in
        // the whole pool shows that none stands outside them.
        EXPECT_EQ(count_occurrences(pool, own_country), own_guns);
        // What remains must be the enemy's down to the last line, so a neutral object in the pool
        // would fail here.
        EXPECT_EQ(count_occurrences(pool, "Country = ") - own_guns,
                  count_occurrences(pool, "Country = " + std::to_string(country_of(opposite(side)))));
        EXPECT_EQ(count_occurrences(pool, "AILevel = "), count_occurrences(pool, "AILevel = 2;"));
    }
    EXPECT_EQ(count_occurrences(group("Smoke"), "smoke_"), 3u) << "fewer smoke sites than any map's smoke points";
}

TEST_F(GenericTemplateTest, PatrolFlightsHaveSixAircraftThreeAreasAndTheirSwitches) {
    const std::string patrols = group("Patrols");
    for (const Side side : BOTH_SIDES) {
        for (const std::string name : {"fighters_%_1", "fighters_%_2", "bombers_%_1", "lonewulf_%_1"}) {
            // The % in the names is a placeholder for the side, so one list serves both sides.
            const std::string flight_name = replace_all(name, "%", side_text(side));
            SCOPED_TRACE(flight_name);
            const std::string flight = group(patrols, flight_name);
            EXPECT_EQ(check_aircraft(flight, "Plane_"), 6u);
            EXPECT_EQ(count_occurrences(flight, "Area_"), 3u);
            EXPECT_EQ(count_occurrences(flight, "Skin = \"\""), 6u);
            EXPECT_GE(count_occurrences(flight, "Speed = "), 2u);
            if (flight_name.starts_with("bombers")) {
                EXPECT_EQ(count_occurrences(flight, "PayloadId = 0"), 6u);
                EXPECT_EQ(count_occurrences(flight, "WMMask = 1"), 6u);
                EXPECT_EQ(flight.find("intercept_random"), not_found);
            } else {
                // Fields come back as text, so the chances are compared as strings; "100.0" would
                // not match "100".
                EXPECT_EQ(field_after(flight, "intercept_random", "Random = "),
                          flight_name.starts_with("lonewulf") ? "100" : "50");
                // The two chances must change together. When a name is absent, field_after returns
                // a text containing that name, so two absent fields still differ and do not pass
                // as equal.
                EXPECT_EQ(field_after(flight, "Switch_1", "Random = "),
                          field_after(flight, "intercept_random", "Random = "));
            }
            expect_placeable(flight);
        }
    }
}

TEST_F(GenericTemplateTest, LogicHoldsTheMarkersAndTheObjectiveIcons) {
    const std::string logic = group("Logic");
    for (const Side side : BOTH_SIDES) {
        const std::string s = side_text(side);
        EXPECT_EQ(field_after(logic, "patrol_objective_" + s, "Random = "), "0");
        EXPECT_EQ(field_after(logic, "attack_objective_" + s, "Random = "), "100");
        EXPECT_EQ(field_after(logic, "objective_total_" + s, "Counter = "), "2");
        EXPECT_EQ(field_after(logic, "objective_switch_" + s, "Random = "), "100");
        // The icon labelled "Objective_<side>" is found through the labels, as the generator does.
        const std::string index = find_icon_index(generic().labels, logic, "Objective_" + s);
        // The semicolon closes the number, so an index ending in 12 is not found inside one ending
        // in 123.
        const std::size_t at = logic.find(index + ";");
        ASSERT_NE(at, not_found);
        const std::size_t brace = logic.rfind('{', at);
        // Steps back over two line breaks, the one before the brace's line and the one before the
        // type's line, to reach the start of the type line. The slice up to the brace then holds
        // the type and the brace's two-column indent.
        const std::size_t type_line = logic.rfind('\n', logic.rfind('\n', brace) - 1) + 1;
        EXPECT_EQ(logic.substr(type_line, brace - type_line), "  MCU_Icon\n  ") << "the block of " << index;
        const std::string moved = set_coords(logic, Position(7, 0, 9), index);
        // The first XPos after the index has to be the changed one. The offset taken from the old
        // text still fits the new one as long as set_coords edits behind it.
        EXPECT_EQ(moved.find("XPos = ", at), moved.find("XPos = 7.000;", at)) << "the icon's own pose is moved";
    }
    EXPECT_EQ(count_occurrences(generic().labels, "Objective_allied"), 1u);
}

// The nationality conversion of a mission turns every vehicle, gun, ship and parked aircraft of a
// side into another country's, so the templates must name them exactly as the tables' keys.
TEST_F(GenericTemplateTest, EquipmentIsNamedAsTheSubstitutionTablesKeys) {
    struct Conversion {
        Side side;
        std::span<const Substitution> blocks, vehicles;
    };
    for (const Conversion& c : {Conversion{Side::allied, BLOCKS_US_WW2, VEHICLES_US_WW2},
                                Conversion{Side::axis, BLOCKS_GERMANY_WW1, VEHICLES_GERMANY_WW1}}) {
        // This side's guns stand in the other side's pool; its armour and columns are the other side's targets.
        const std::string own = side_text(c.side), other = side_text(opposite(c.side));
        for (const std::string& name :
             {"flak_" + own + "_1", "mg_" + own + "_1", "balloon_" + own + "_1", "objective_" + other + "_1",
              "airfield2_" + own + "_1", "objective_armor_" + other + "_1", "objective_vehicles_" + other + "_1"}) {
            SCOPED_TRACE(name);
            const std::string text = group(name);
            // The vehicle table works on the result of the block table, so an object may be
            // renamed by either one.
            const std::string converted = apply_substitutions(apply_substitutions(text, c.blocks), c.vehicles);
            const auto before = group2block(text), after = group2block(converted);
            ASSERT_TRUE(before && after);
            // Blocks are matched by position, which relies on the conversion renaming things
            // without adding, dropping or reordering blocks.
            for (std::size_t i = 0; i < before->size(); ++i) {
                const bool vehicle = (*before)[i].find("Vehicle\n") != not_found;
                // The whole-text tables leave the balloon, which serves every nation of the second war;
                // the first war's nations get their own by the rows for their own objects only.
                if (vehicle && (*before)[i].find("\\Balloons\\") == not_found) {
                    // A vehicle block that comes out unchanged has a name that no table key
                    // matches, and it would keep its old nation's equipment after a conversion.
                    EXPECT_NE((*before)[i], (*after)[i]) << (*before)[i];
                }
            }
        }
    }
    // The name carries the axis side, for which the airfield is a target, so the aircraft parked
    // there belong to the allied side and the allied table has to change them.
    const std::string parked = group("objective_airfield_axis_1");
    EXPECT_NE(apply_substitutions(parked, BLOCKS_US_WW2), parked) << "Soviet parked bombers";
}

// Paths as the game's editor writes them: each model and script path of the template occurs in
// the reference material (editor-saved missions, the asset tables), aircraft by their id rule.
TEST_F(GenericTemplateTest, AssetPathsAreThoseTheEditorWrites) {
    SORTIEMILL_REQUIRE_SHARED();
    const std::filesystem::path reference = test::shared_dir() / "reference";
    // All reference texts are joined into one string, so a path counts as known if any of them
    // contains it.
    std::string corpus =
        test::read_bytes(reference / "maps.md") + test::read_bytes(reference / "data" / "pwcg_vehicle_catalog.tsv");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(reference / "missions"))
        if (entry.path().extension() == ".Mission") corpus += test::read_bytes(entry.path());
    const std::string& text = generic().mission;
    // The first alternative takes the value of a Model or Script field, the second a quoted .txt
    // name standing at the start of its own line. The raw string needs the delimiter "re" because
    // the pattern itself contains a parenthesis followed by a quote.
    const std::regex path(R"re((?:Model|Script) = "([^"]+)";|\n *"([^"]+\.txt)";)re");
    std::set<std::string> missing;
    // The iterator keeps pointing into the string it was given, so that string must outlive the
    // loop; text refers to the shared template, which does.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), path); it != std::sregex_iterator(); ++it) {
        const std::string value = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
        if (value.find("\\Planes\\") != std::string::npos || value.find("graphics\\planes\\") == 0) {
            // The id is the file name up to its first dot: "x\abc.txt" gives "abc". It is searched
            // for between backquotes, so an id that is merely part of a longer one does not count.
            const std::size_t stem = value.find_last_of('\\') + 1;
            const std::string id = value.substr(stem, value.find('.', stem) - stem);
            if (corpus.find("`" + id + "`") == std::string::npos) missing.insert(value);
        } else if (corpus.find(value) == std::string::npos) {
            missing.insert(value);
        }
    }
    // The streamed message is evaluated on failure alone, when the set has at least one entry;
    // begin() of an empty set could not be dereferenced.
    EXPECT_TRUE(missing.empty()) << missing.size() << " paths not in the reference, the first: " << *missing.begin();
}

}  // namespace
}  // namespace sortiemill::builder
