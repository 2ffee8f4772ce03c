/*
 * Checks the C++ source text that tools::place_table_source makes from tab-separated rows. The
 * first test feeds small inline tables and looks at filtering, order, quoting and error messages.
 * The second makes the table from the shared reference, compares it with map_places.cpp byte for
 * byte, then counts what map_places() holds for five maps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "preview/map_places.h"
#include "support/test_paths.h"
#include "tools/place_table/place_table.h"

namespace sortiemill {
namespace {

using testing::HasSubstr;

TEST(PlaceTable, KeepsTheTownsAndCitiesInsideTheirMapSortedAndQuoted) {
    // The rows are out of order on purpose: Arras comes after Moscow, and Kletino before Bykovo,
    // so input order cannot pass for sorted order. Bridge 1 has in_map 1, so only its kind can
    // keep it out.
    const std::string tsv =
        "map\tkind\tsubkind\tname\tx\tz\tin_map\tsource\n"
        "Moscow\ttown\t\tKletino\t250938\t224012\t1\ta\n"
        "Moscow\tbridge\troad\tBridge 1\t100\t200\t1\ta\n"
        "Moscow\ttown\t\tOutside\t-5\t200\t0\ta\n"
        "Arras\tcity\t\tSaint \"Pol\"\t10.5\t20\t1\ta\n"
        "Moscow\ttown\t\tBykovo\t224132\t222674\t1\ta\n";
    const std::string source = tools::place_table_source(tsv);
    const std::size_t arras = source.find("{\"Arras\", \"Saint \\\"Pol\\\"\", 10.5, 20},");
    const std::size_t bykovo = source.find("{\"Moscow\", \"Bykovo\", 224132, 222674},");
    const std::size_t kletino = source.find("{\"Moscow\", \"Kletino\", 250938, 224012},");
    ASSERT_NE(arras, std::string::npos) << source;
    EXPECT_LT(arras, bykovo);
    EXPECT_LT(bykovo, kletino);
    // npos is the largest size_t, so the comparison above would also hold if Kletino were missing.
    EXPECT_NE(kletino, std::string::npos);
    EXPECT_THAT(source, testing::Not(HasSubstr("Bridge 1")));
    EXPECT_THAT(source, testing::Not(HasSubstr("Outside")));

    const struct {
        std::string tsv;
        const char* message;
    } faults[] = {
        {"map\tkind\tname\tx\tz\n", "no column \"in_map\""},
        {"map\tkind\tname\tx\tz\tin_map\nMoscow\ttown\tA\t12a\t5\t1\n", "row 2 of places.tsv: \"12a\" is no number"},
        {"map\tkind\tname\tx\tz\tin_map\nMoscow\ttown\tA\t12\n", "row 2 of places.tsv has 4 cells, not 6"},
    };
    // The header counts as row 1, so a fault in the first data row is reported as row 2.
    for (const auto& fault : faults) {
        try {
            tools::place_table_source(fault.tsv);
            ADD_FAILURE() << "no error for " << fault.message;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(fault.message));
        }
    }
}

// The shipped table is what the tool makes of the reference, and it holds a few hundred places
// for every map.
TEST(PlaceTable, TheShippedTableIsTheToolsOwnFromTheReference) {
    SORTIEMILL_REQUIRE_SHARED();
    const std::string made =
        tools::place_table_source(test::read_bytes(test::shared_dir() / "reference" / "geo" / "places.tsv"));
    EXPECT_EQ(made, test::read_bytes(test::source_dir() / "src" / "preview" / "map_places.cpp"))
        << "run: cmake --build build --target update_places";
    for (const char* map : {"Moscow", "Stalingrad", "Kuban", "Rhineland", "Arras"}) {
        std::size_t count = 0;
        // The comparison yields a bool, which adds 1 for a place on this map and 0 otherwise.
        for (const MapPlace& place : map_places()) count += place.map == map;
        EXPECT_GE(count, 50u) << map;
        EXPECT_LE(count, 500u) << map;
    }
}

}  // namespace
}  // namespace sortiemill
