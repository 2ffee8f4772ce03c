/*
 * Compares where things stand in a mission and what its plane lists offer, once the layout scan is
 * over. During the scan field() only collects values into facts_, indexed by block number, because
 * it is not told the type of the block. Afterwards runways(), bridges() and resolve() join those
 * facts with the block list, which supplies types and parents; the list must come from the same
 * scan, or the numbers do not match. resolve() builds on the other two and appends its findings in
 * the order of its checks, not in line order.
 */
#include "check/mission_play_check.h"

#include "check/field_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "toolkit/numbers.h"

namespace sortiemill {
namespace {

// For messages only, while the checks compare the unrounded value: an aircraft 30.4 m off the
// centre line is reported as standing "30 m" from it.
std::string rounded(double metres) { return std::to_string(std::lround(metres)); }


using Runway = ChartedRunway;

}  // namespace

// Keys are stored whatever the type of their block, and the readers later pick the blocks that
// matter. A number that does not parse leaves the field at its default, as if the line were
// absent.
void PlayCheck::field(std::size_t block, std::string_view key, std::string_view value, std::size_t line) {
    Facts& facts = facts_of_block(facts_, block);
    if (key == "Name") {
        facts.name = field_text(value);
    } else if (key == "Index") {
        // The comma puts both assignments under the if, so index_line is set only together with
        // index.
        if (auto n = field_whole<long long>(value)) facts.index = *n, facts.index_line = line;
    } else if (key == "MisObjID") {
        if (auto n = field_whole<long long>(value)) facts.mis_obj_id = *n, facts.mis_line = line;
    } else if (key == "XPos") {
        // has_x tells a position of 0 from a block that gives none.
        if (auto n = field_number(value)) facts.x = *n, facts.has_x = true;
    } else if (key == "ZPos") {
        if (auto n = field_number(value)) facts.z = *n, facts.has_z = true;
    } else if (key == "YOri") {
        if (auto n = field_number(value)) facts.yaw = *n;
    } else if (key == "StartInAir") {
        if (auto n = field_whole<int>(value)) facts.start_in_air = *n;
    } else if (key == "Type") {
        if (auto n = field_whole<int>(value)) facts.chart_type = *n;
    } else if (key == "X") {
        if (auto n = field_number(value)) facts.chart_x = *n;
    } else if (key == "Y") {
        if (auto n = field_number(value)) facts.chart_y = *n;
    } else if (key == "MissionType") {
        if (auto n = field_whole<int>(value)) mission_type = *n;
    } else if (key == "Model") {
        facts.model = field_text(value);
    } else if (key == "HMap") {
        // Kept once for the mission and not per block, like mission_type: the last line with the
        // key wins.
        height_map_ = field_text(value);
    } else if (key == "MultiplayerPlaneConfig") {
        configs_.push_back(field_text(value));
    } else if (key == "Script") {
        const std::string script = field_text(value);
        // Matches the prefix exactly, including case. Placed aircraft and plane list entries both
        // pass here; resolve() tells them apart by the parent block.
        if (script.starts_with("LuaScripts\\WorldObjects\\Planes\\")) scripts_.push_back({script, block, line});
    }
}

std::vector<ChartedRunway> PlayCheck::runways(const std::vector<LayoutBlock>& blocks) const {
    const auto facts = [&](std::size_t b) -> const Facts& {
        static const Facts none;
        // facts_ may hold fewer entries than there are blocks; a number past its end reads as a
        // block without fields. The static object keeps the returned reference valid.
        return b < facts_.size() ? facts_[b] : none;
    };
    const auto type_of = [&](std::size_t b) { return b == NO_BLOCK ? std::string_view() : blocks[b].type; };

    // The first two runway points of each airfield chart, in map coordinates.
    std::vector<Runway> runways;
    // Indexed by the airfield's block number, not by the chart's.
    std::vector<std::vector<std::pair<double, double>>> ends(blocks.size());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        if (blocks[b].type != "Point" || facts(b).chart_type != 2) continue;
        const std::size_t chart = blocks[b].parent;
        // The first test also rules out NO_BLOCK, so blocks[chart] is read only for a chart that
        // exists.
        if (type_of(chart) != "Chart" || type_of(blocks[chart].parent) != "Airfield") continue;
        ends[blocks[chart].parent].emplace_back(facts(b).chart_x, facts(b).chart_y);
    }
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        // With fewer than two runway points there is no line to measure against, so the airfield
        // adds no runway.
        if (ends[b].size() < 2) continue;
        const Facts& field = facts(b);
        const double r = field.yaw * std::numbers::pi / 180;
        // Turns a chart point by the airfield's yaw and moves it to the airfield's position. At a
        // yaw of 90 degrees the point (100, 0) lands 100 further along z and at the airfield's own
        // x.
        const auto at = [&](const std::pair<double, double>& p) {
            return std::pair{field.x + p.first * std::cos(r) - p.second * std::sin(r),
                             field.z + p.first * std::sin(r) + p.second * std::cos(r)};
        };
        const auto [x0, z0] = at(ends[b][0]);
        const auto [x1, z1] = at(ends[b][1]);
        runways.push_back({field.name, x0, z0, x1, z1});
    }
    return runways;
}

std::vector<StandingBridge> PlayCheck::bridges(const std::vector<LayoutBlock>& blocks) const {
    std::vector<StandingBridge> result;
    // A bridge without both coordinates is left out, so that it is not compared as if it stood at
    // 0. The line stays 0 for a bridge whose Index is absent or does not parse.
    for (std::size_t b = 0; b < blocks.size() && b < facts_.size(); ++b)
        if (blocks[b].type == "Bridge" && facts_[b].has_x && facts_[b].has_z)
            result.push_back({facts_[b].model, facts_[b].x, facts_[b].z, facts_[b].index_line});
    return result;
}

void PlayCheck::resolve(const std::vector<LayoutBlock>& blocks, std::vector<MissionProblem>& problems) const {
    const auto facts = [&](std::size_t b) -> const Facts& {
        static const Facts none;
        return b < facts_.size() ? facts_[b] : none;
    };
    const auto type_of = [&](std::size_t b) { return b == NO_BLOCK ? std::string_view() : blocks[b].type; };
    const std::vector<Runway> runways = this->runways(blocks);

    // Aircraft that start on the runway (plane objects, not the entries of an airfield's list).
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const Facts& plane = facts(b);
        if (blocks[b].type != "Plane" || plane.index == 0 || plane.start_in_air != 1 || !plane.has_x) continue;
        const Runway* nearest = nullptr;
        // Starting at RUNWAY_REACH means that a runway that far away or farther is never chosen.
        double best = RUNWAY_REACH, along = 0, aside = 0, length = 0;
        for (const Runway& runway : runways) {
            const double dx = runway.x1 - runway.x0, dz = runway.z1 - runway.z0;
            const double l = std::hypot(dx, dz);
            // Both ends on one spot would make the divisions below 0 / 0.
            if (l == 0) continue;
            // t is the distance along the runway from its first end, s the signed distance to its
            // side. On a runway from (0, 0) to (1000, 0), an aircraft at (1100, 40) gets t = 1100
            // and s = 40. It is 100 beyond the end, so its distance is hypot(100, 40), about
            // 107.7.
            const double t = ((plane.x - runway.x0) * dx + (plane.z - runway.z0) * dz) / l;
            const double s = (-(plane.x - runway.x0) * dz + (plane.z - runway.z0) * dx) / l;
            const double distance = std::hypot(std::max({0.0, -t, t - l}), s);
            if (distance < best) best = distance, nearest = &runway, along = t, aside = s, length = l;
        }
        if (!nearest) continue;
        const std::string what = "aircraft \"" + plane.name + "\" starts on the runway but stands ";
        const std::string where = " of the runway of airfield \"" + nearest->airfield + "\"";
        // One message per aircraft, with the sideways offset first: the aircraft in the example
        // above is reported as 40 m from the centre line, and its 100 m beyond the end goes
        // unmentioned.
        if (std::abs(aside) > RUNWAY_HALF_WIDTH)
            problems.push_back({plane.index_line, what + rounded(std::abs(aside)) + " m from the centre line" + where});
        else if (along < 0 || along > length)
            problems.push_back(
                {plane.index_line, what + rounded(along < 0 ? -along : along - length) + " m beyond the end" + where});
    }

    // A dogfight offers every aircraft of its plane lists.
    if (mission_type == 2) {
        // Works entry by entry, so a script that two lists offer without a config line is reported
        // twice, each time at its own line.
        for (const auto& [script, block, line] : scripts_) {
            if (type_of(blocks[block].parent) != "Planes") continue;  // an aircraft, not a list entry
            if (std::ranges::find(configs_, script) != configs_.end()) continue;
            problems.push_back({line, "the dogfight's Options block has no MultiplayerPlaneConfig line for \"" +
                                          script + "\", which a plane list offers"});
        }
    }

    // Bridges apart: sorted by x, each compared with those less than BRIDGE_MIN_APART further on.
    std::vector<StandingBridge> standing = bridges(blocks);
    // The order by x lets the inner loop stop at the first bridge that is too far on, since those
    // after it are at least as far.
    std::ranges::sort(standing, {}, &StandingBridge::x);
    for (std::size_t i = 0; i < standing.size(); ++i)
        for (std::size_t j = i + 1; j < standing.size() && standing[j].x - standing[i].x < BRIDGE_MIN_APART; ++j) {
            // Being close in x is not enough: bridges at (0, 0) and (3, 100) get past the loop
            // condition but are about 100 m apart.
            const double apart = std::hypot(standing[j].x - standing[i].x, standing[j].z - standing[i].z);
            if (apart >= BRIDGE_MIN_APART) continue;
            // The message goes to the bridge further down in the file and names the other one.
            // Three bridges on one spot give three messages, one for each pair.
            const StandingBridge& later = standing[i].line > standing[j].line ? standing[i] : standing[j];
            const StandingBridge& earlier = standing[i].line > standing[j].line ? standing[j] : standing[i];
            problems.push_back({later.line, "bridge \"" + later.model + "\" stands " + format_fixed(apart, 1) +
                                                " m from the bridge at line " + std::to_string(earlier.line) +
                                                ": one stands inside the other"});
        }

    // Entities on their objects.
    std::vector<std::pair<long long, std::size_t>> indices;
    for (std::size_t b = 0; b < blocks.size(); ++b)
        if (facts(b).index != 0) indices.emplace_back(facts(b).index, b);
    // Sorts by Index and then by block number, as the binary search below requires.
    std::ranges::sort(indices);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const Facts& entity = facts(b);
        if (entity.mis_obj_id == 0 || !entity.has_x) continue;
        // Block number 0 is the lowest possible, so the search lands on the first pair with that
        // Index. If blocks 3 and 9 both have Index 7, the entity is measured against block 3.
        const auto found = std::ranges::lower_bound(indices, std::pair{entity.mis_obj_id, std::size_t{0}});
        if (found == indices.end() || found->first != entity.mis_obj_id) continue;  // reported as dangling
        const Facts& object = facts(found->second);
        if (!object.has_x) continue;
        // Uses x and z only, so a difference in height does not count.
        const double apart = std::hypot(object.x - entity.x, object.z - entity.z);
        if (apart > ENTITY_DISTANCE)
            problems.push_back({entity.mis_line, "entity Index " + std::to_string(entity.index) + " stands " +
                                                     rounded(apart) + " m from its object, block Index " +
                                                     std::to_string(object.index)});
    }
}

}  // namespace sortiemill
