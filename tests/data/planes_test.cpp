/*
 * Checks the aircraft catalogue PLANES and the lookups over it. The first tests walk the whole
 * table, so they also cover rows added later; the rest pin single rows and the exact wording of
 * errors. plane_index goes from a display name to an id and find_plane from an id to a row, both
 * answering a miss with an empty result, while the require_ forms throw.
 */
#include "data/planes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/checks.h"
#include "toolkit/generation_error.h"

namespace sortiemill {
namespace {

TEST(PlanesTest, EveryRowIsFilledWithUniqueIdAndDisplayName) {
    std::set<std::string_view> ids;
    std::set<std::string_view> names;
    for (const PlaneRow& plane : PLANES) {
        SCOPED_TRACE(plane.id);
        // A row left out of the initialiser would stay value-initialised: empty texts, zeros.
        EXPECT_FALSE(plane.id.empty());
        EXPECT_FALSE(plane.display_name.empty());
        EXPECT_GT(plane.cruise_speed, 0);
        EXPECT_GT(plane.formation_spacing, 0);
        ids.insert(plane.id);
        names.insert(plane.display_name);
    }
    // A set drops repeats, so two rows sharing an id or a name bring the size down. Adding an
    // aircraft means raising both counts.
    EXPECT_EQ(ids.size(), 59u);
    EXPECT_EQ(names.size(), 59u);
}

TEST(PlanesTest, SkinPathsLieInTheirTypesFolder) {
    for (const PlaneRow& plane : PLANES) {
        SCOPED_TRACE(plane.id);
        for (const SkinEntry& skin : plane.skins) {
            // The comparison takes the id and the backslash after it, six characters for p39l1, so
            // a folder that merely begins with the id fails.
            EXPECT_EQ(skin.path.substr(0, plane.id.size() + 1), std::string(plane.id) + "\\");
            EXPECT_TRUE(skin.path.ends_with(".dds"));
        }
    }
}

TEST(PlanesTest, FuelFractionsAreTheCataloguesFive) {
    std::set<double> fuels;
    for (const PlaneRow& plane : PLANES) fuels.insert(plane.fuel);
    EXPECT_EQ(fuels, (std::set<double>{0.5, 0.6, 0.75, 0.8, 1.0}));
}

TEST(PlanesTest, PlaneIndexRoundTripsEveryRow) {
    for (const PlaneRow& plane : PLANES) {
        SCOPED_TRACE(plane.id);
        EXPECT_EQ(plane_index(plane.display_name), plane.id);
        // Addresses are compared: the result must point into PLANES itself, which is also why the
        // loop variable has to be a reference.
        EXPECT_EQ(find_plane(plane.id), &plane);
    }
}

TEST(PlanesTest, PlaneIndexMatchesExactly) {
    EXPECT_EQ(plane_index("Bf 109 F-4"), "bf109f4");
    // Case, a trailing space, a doubled space, a mere prefix and an empty text each miss, because
    // the lookup takes the text exactly as given.
    for (std::string_view near_miss : {"bf 109 f-4", "Bf 109 F-4 ", "Bf  109 F-4", "Bf 109", ""}) {
        SCOPED_TRACE(near_miss);
        EXPECT_EQ(plane_index(near_miss), std::nullopt);
    }
    EXPECT_EQ(find_plane("BF109F4"), nullptr);
}

TEST(PlanesTest, RequiredLookupsNameWhatIsMissing) {
    EXPECT_EQ(require_plane_id("Ju 52/3m"), "ju523mg4e");
    EXPECT_EQ(require_plane("he111h6").display_name, "He 111 H-6");
    EXPECT_EQ(test::error_of([&] { require_plane_id("bf 109 f-4"); }),
              "aircraft \"bf 109 f-4\" is not a display name of the aircraft catalogue");
    EXPECT_EQ(test::error_of([&] { require_plane("bf109z9"); }),
              "plane id \"bf109z9\" is not in the aircraft catalogue");
}

TEST(PlanesTest, SkinsAreLookedUpByCountryCode) {
    const PlaneRow& p39 = require_plane("p39l1");
    EXPECT_EQ(p39.skins.find("102"), R"(p39l1\p39l1_skin_02.dds)");
    EXPECT_EQ(p39.skins.find("103"), R"(p39l1\p39l1_skin_02.dds)");
    EXPECT_EQ(p39.skins.find("101"), std::nullopt);

    // The file name does not repeat the plane id here.
    EXPECT_EQ(require_plane("p51d15").skins.find("102"), R"(p51d15\p51d15na_skin_07.dds)");
    EXPECT_EQ(require_plane("fw190a8").skins.find("202"), R"(fw190a8\fw190a8_skin_00.dds)");
    EXPECT_TRUE(require_plane("bf109f4").skins.empty());
}

TEST(PlanesTest, PayloadsKeepTheirDecimalDigits) {
    const PlaneRow& pe2 = require_plane("pe2s35");
    // The mask is a decimal number that looks binary: 10001 means ten thousand and one. Written as
    // a binary literal it would come out as 17 here.
    EXPECT_EQ(std::to_string(payload_for(pe2, 1).wm_mask), "10001");
    EXPECT_EQ(std::to_string(require_plane("u2vs").attack.wm_mask), "100000001");
    EXPECT_EQ(std::to_string(require_plane("fw190d9").bombing.wm_mask), "10001001");

    const PlaneRow& he111 = require_plane("he111h6");
    EXPECT_EQ(payload_for(he111, 1).payload_id, 0);
    EXPECT_EQ(payload_for(he111, 1).wm_mask, 111);
    EXPECT_EQ(payload_for(he111, 2).payload_id, 3);
    EXPECT_EQ(payload_for(he111, 2).wm_mask, 1);
    EXPECT_DOUBLE_EQ(he111.fuel, 0.6);
    EXPECT_EQ(he111.cruise_speed, 375);
    EXPECT_EQ(he111.formation_spacing, 25);
    EXPECT_THROW(payload_for(he111, 0), GenerationError);
}

}  // namespace
}  // namespace sortiemill
