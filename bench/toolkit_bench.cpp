// Throughput of the whole-text operations of the mission text toolkit on synthetic map templates
// of about 1, 10 and 50 MB. Each operation must stay linear in the text's length: the fitted
// complexity is reported next to the bytes per second.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>

#include "toolkit/joining.h"
#include "toolkit/mission_text.h"

namespace sortiemill {
namespace {

// The front box of the synthetic template. Scenery alternates between a point inside it and one
// beyond x_max, so that cropping removes half of it.
constexpr double BOX_MIN = 0;
// Besides being the upper bound on both axes in crop_scenery_bench, this is the offset that
// Coordinates adds to push a point outside, so outside values run from 200000 to about 400000.
constexpr double BOX_MAX = 200000;

// A small deterministic generator for coordinates, so every run measures the same text.
class Coordinates {
public:
    std::string next(bool inside) {
        // Unsigned arithmetic wraps modulo 2^64 by definition, so the sequence does not depend on
        // the platform.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits fit a double exactly, which keeps the fraction at 0 or above and below
        // 1.
        const double fraction = static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53);
        const double value = (inside ? 0 : BOX_MAX) + fraction * BOX_MAX;
        // Cutting to a whole number and adding decimals from 100 to 999 keeps the two sides apart:
        // the largest inside value is 199999.999 and the smallest outside one is 200000.100, so no
        // point falls on the boundary.
        return std::to_string(static_cast<long long>(value)) + "." + std::to_string(100 + state_ % 900);
    }

private:
    std::uint64_t state_ = 42;
};

// Builds a template by appending to text, which the caller seeds with a header and moves out at
// the end. One counter numbers groups and blocks alike, so no Index repeats: a group uses 18
// numbers, the first 2 to 19, and the next group starts at 20.
class TemplateWriter {
public:
    std::string text;

    void object(const std::string& type, const std::string& model, bool inside, bool with_entity) {
        // The object draws its number just before its entity does, so the two are neighbours: the
        // first block of the first group is 3 and its entity 4. Without an entity, LinkTrId is 0
        // and no second number is used up.
        const int index = next_index_++;
        const int entity = with_entity ? next_index_++ : 0;
        const std::string x = coordinates_.next(inside);
        // Z stays inside the box for every object, so x alone decides whether cropping removes it.
        const std::string z = coordinates_.next(true);
        text += "  " + type + "\n  {\n    Name = \"" + type + "\";\n    Index = " + std::to_string(index) +
                ";\n    LinkTrId = " + std::to_string(entity) + ";\n    XPos = " + x +
                ";\n    YPos = 144.691;\n    ZPos = " + z +
                ";\n    XOri = 0.00;\n    YOri = 326.64;\n    ZOri = 0.00;\n    Model = \"graphics\\" + model +
                ".mgm\";\n    Script = \"LuaScripts\\WorldObjects\\" + model +
                ".txt\";\n    Country = 201;\n    Desc = \"\";\n    Durability = 25000;\n    DamageReport = 50;\n"
                "    DamageThreshold = 1;\n    DeleteAfterDeath = 1;\n";
        // The lists must come before the closing brace, so that they nest inside the airfield's
        // own block.
        if (type == "Airfield") airfield_lists();
        text += "  }\n  \n\n";
        // The entity's number goes first here and the object's second. LinkTrId and MisObjID then
        // point at each other, and the shared x and z put both at the same place.
        if (with_entity) entity_block(entity, index, x, z);
    }

    // Targets holds the next number to be drawn, so the icons form a chain: in the first group 16
    // to 18 point at 17, 18 and 19, the last of which is the timer.
    void icon(int lcname) {
        const int index = next_index_++;
        text += "  MCU_Icon\n  {\n    Index = " + std::to_string(index) + ";\n    Targets = [" +
                std::to_string(index + 1) + "];\n    Objects = [];\n    XPos = " + coordinates_.next(true) +
                ";\n    YPos = 0.000;\n    ZPos = " + coordinates_.next(true) +
                ";\n    XOri = 0.00;\n    YOri = 0.00;\n    ZOri = 0.00;\n    Enabled = 1;\n    LCName = " +
                std::to_string(lcname) + ";\n    LCDesc = " + std::to_string(lcname + 1) +
                ";\n    IconId = 901;\n    RColor = 255;\n    GColor = 0;\n    BColor = 0;\n    LineType = 14;\n"
                "    Coalitions = [1, 2];\n  }\n  \n\n";
    }

    // The targets reach past the end of the group: timer 19 of the first group names 20 and 21,
    // which are the next group and its first block.
    void timer() {
        const int index = next_index_++;
        text += "  MCU_Timer\n  {\n    Index = " + std::to_string(index) +
                ";\n    Name = \"Timer\";\n    Desc = \"\";\n    Targets = [" + std::to_string(index + 1) + "," +
                std::to_string(index + 2) + "];\n    Objects = [];\n    XPos = 1000.000;\n    YPos = 0.000;\n"
                "    ZPos = 1000.000;\n    XOri = 0.00;\n    YOri = 0.00;\n    ZOri = 0.00;\n    Time = 10;\n"
                "    Random = 100;\n  }\n  \n\n";
    }

    // One top-level group of scenery and logic, about 14 kB.
    void group(const std::string& name) {
        text += "Group\n{\n  Name = \"" + name + "\";\n  Index = " + std::to_string(next_index_++) +
                ";\n  Desc = \"\";\n";
        // Even passes lie inside the box, which splits the blocks three and three; the bridges and
        // grounds below split one and one. Only the first block gets an entity.
        for (int i = 0; i < 6; ++i) object("Block", "blocks\\arf_caponiers_10_h_3", i % 2 == 0, i == 0);
        for (int i = 0; i < 2; ++i) object("Bridge", "bridges\\bridge_section_dmg", i % 2 == 0, false);
        for (int i = 0; i < 2; ++i) object("Ground", "grounds\\port_pierce20x100", i % 2 == 0, false);
        // With a single airfield in each group, the side has to alternate from group to group to
        // keep the split near half.
        object("Airfield", "airfields\\fakefield", groups_ % 2 == 0, true);
        // The header in map_template uses labels 0 to 2, so icons start at 3 and take two labels
        // each, LCName and LCDesc: 3 and 4, then 5 and 6, then 7 and 8.
        for (int i = 0; i < 3; ++i) icon(3 + 2 * (icons_++));
        timer();
        text += "}\n\n\n\n";
        ++groups_;
    }

private:
    void entity_block(int index, int object, const std::string& x, const std::string& z) {
        // TarId is the number after this entity's own, because the entity follows its object
        // directly: object 3 with entity 4 gives 5, the second block, and airfield 14 with entity
        // 15 gives 16, the first icon.
        text += "  MCU_TR_Entity\n  {\n    Index = " + std::to_string(index) +
                ";\n    Name = \"Block entity\";\n    Desc = \"\";\n    Targets = [];\n    Objects = [];\n"
                "    XPos = " + x + ";\n    YPos = 44.517;\n    ZPos = " + z +
                ";\n    XOri = 0.00;\n    YOri = 0.00;\n    ZOri = 0.00;\n    Enabled = 1;\n    MisObjID = " +
                std::to_string(object) + ";\n    OnEvents\n    {\n      OnEvent\n      {\n        Type = 13;\n"
                "        TarId = " + std::to_string(object + 2) + ";\n      }\n    }\n  }\n  \n\n";
    }

    // Gives the text deeper nesting, with keys such as Name and Model repeated inside each Plane
    // block as well as in the airfield itself.
    void airfield_lists() {
        text += "    Callsign = 0;\n    Callnum = 0;\n    Planes\n    {\n";
        for (const char* plane : {"bf109f4", "he111h6"}) {
            text += std::string("      Plane\n      {\n        SetIndex = 1;\n        Number = -1;\n"
                                "        AILevel = 2;\n        StartInAir = 2;\n        Renewable = 1;\n"
                                "        RenewTime = 1800;\n        Model = \"graphics\\planes\\") +
                    plane + "\\" + plane + ".mgm\";\n        Script = \"LuaScripts\\WorldObjects\\Planes\\" + plane +
                    ".txt\";\n        Name = \"\";\n        Callsign = 0;\n        Callnum = 0;\n      }\n";
        }
        text += "    }\n    Chart\n    {\n";
        for (int point = 0; point < 4; ++point)
            text += "      Point\n      {\n        Type = " + std::to_string(point % 3) +
                    ";\n        X = -312.338;\n        Y = -90.0713;\n      }\n";
        text += "    }\n    ReturnPlanes = 0;\n    MaintenanceRadius = 1000;\n";
    }

    Coordinates coordinates_;
    int next_index_ = 2;
    int groups_ = 0;
    int icons_ = 0;
};

constexpr const char* TARGET_GROUP = "Helpers_B";

// A map template of at least `size` bytes; the group looked up by find_group is the second-last.
const std::string& map_template(std::int64_t size) {
    // The library may call a benchmark function several times for one size, so each text is built
    // once and kept. Map entries do not move when others are added, so references returned earlier
    // stay valid.
    static std::map<std::int64_t, std::string> cache;
    std::string& text = cache[size];
    if (text.empty()) {
        TemplateWriter writer;
        writer.text = "# Mission File Version = 1.0;\n\nOptions\n{\n  LCName = 0;\n  LCDesc = 1;\n  LCAuthor = 2;\n}\n\n";
        // The text grows with each group, so its current length makes a unique group name. The
        // loop stops after the group that reaches the size, and two more follow, so the result is
        // somewhat longer than asked.
        while (static_cast<std::int64_t>(writer.text.size()) < size)
            writer.group("Scenery_" + std::to_string(writer.text.size()));
        writer.group(TARGET_GROUP);
        writer.group("Last");
        text = std::move(writer.text);
    }
    return text;
}

// A labels text of at least `size` bytes, in the game's form: number, colon, text.
const std::string& labels_text(std::int64_t size) {
    static std::map<std::int64_t, std::string> cache;
    std::string& text = cache[size];
    // The loop condition also serves as the cache test: a text already long enough is returned
    // unchanged. Even numbers give lines with tags and a second colon, such as "0:Waypoint
    // <b>0</b>: climb", and odd ones a plain "1:Icon desc".
    for (int number = 0; static_cast<std::int64_t>(text.size()) < size; ++number)
        text += std::to_string(number) + (number % 2 ? ":Icon desc\n" : ":Waypoint <b>" + std::to_string(number) + "</b>: climb\n");
    return text;
}

// The text is built before this call, so only the operation and the release of its result are
// timed. Both the throughput and the fitted complexity use the text's real length, not the size
// asked for.
template <typename Operation>
void measure(benchmark::State& state, const std::string& text, Operation operation) {
    for (auto _ : state) benchmark::DoNotOptimize(operation(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
}

// The yardstick: the same bytes copied into a new string, as every operation builds its result.
void plain_copy_bench(benchmark::State& state) {
    measure(state, map_template(state.range(0)), [](const std::string& text) { return std::string(text); });
}

void crop_scenery_bench(benchmark::State& state) {
    measure(state, map_template(state.range(0)),
            [](const std::string& text) { return crop_scenery(text, BOX_MIN, BOX_MAX, BOX_MIN, BOX_MAX); });
}

// The whole template goes in as one text, not a single group, so the cost is measured over the
// full length.
void reindex_group_bench(benchmark::State& state) {
    measure(state, map_template(state.range(0)), [](const std::string& text) { return reindex_group(text, 50000, 900); });
}

void reindex_desc_bench(benchmark::State& state) {
    measure(state, labels_text(state.range(0)), [](const std::string& text) { return reindex_desc(text, 900); });
}

void max_index_bench(benchmark::State& state) {
    measure(state, map_template(state.range(0)), [](const std::string& text) { return max_index(text); });
}

// Since the target is second-last, a search from the front has to pass every scenery group before
// it finds the name.
void find_group_bench(benchmark::State& state) {
    measure(state, map_template(state.range(0)), [](const std::string& text) { return find_group(text, TARGET_GROUP); });
}

// Each group holds 11 matches, one per object, and both strings have the same length, so the
// result is as long as the input.
void replace_all_bench(benchmark::State& state) {
    // The nationality conversion swaps country codes, which stand in most object blocks.
    measure(state, map_template(state.range(0)),
            [](const std::string& text) { return replace_all(text, "Country = 201;", "Country = 101;"); });
}

}  // namespace
}  // namespace sortiemill

// The sizes are bytes: 1 << 20 is 1048576. The macro leaves out the final semicolon, which each
// use supplies, and qualifies the name because it is expanded outside the namespace.
#define SORTIEMILL_TEXT_BENCH(function)                                                             \
    BENCHMARK(sortiemill::function)->Arg(1 << 20)->Arg(10 << 20)->Arg(50 << 20)->Unit(benchmark::kMillisecond) \
        ->Complexity(benchmark::oN)

// Benchmarks run in the order they are registered, so the copy's figures head the report for
// comparison.
SORTIEMILL_TEXT_BENCH(plain_copy_bench);
SORTIEMILL_TEXT_BENCH(crop_scenery_bench);
SORTIEMILL_TEXT_BENCH(reindex_group_bench);
SORTIEMILL_TEXT_BENCH(reindex_desc_bench);
SORTIEMILL_TEXT_BENCH(max_index_bench);
SORTIEMILL_TEXT_BENCH(find_group_bench);
SORTIEMILL_TEXT_BENCH(replace_all_bench);
