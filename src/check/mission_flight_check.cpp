/*
 * Checks whether a mission's flights can do what they are ordered to. field() collects values per
 * block during the layout scan, and resolve() works on them once the block list is finished. It
 * first follows the triggers from mission begins and events to learn which commands fire, judges
 * escort orders and timed attack orders with that set, and last compares waypoints with the plane
 * catalogue. The Objects of commands and waypoints name entities, not planes, so aircraft_of leads
 * from an entity to its plane.
 */
#include "check/mission_flight_check.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "check/field_values.h"
#include "data/planes.h"

namespace sortiemill {
namespace {

constexpr std::string_view PLANE_SCRIPT = "LuaScripts\\WorldObjects\\Planes\\";
constexpr std::string_view ESCORT_LEADER = "Red 1";
constexpr std::string_view ESCORTED_LEADER = "Blue 1";

std::string whole_text(double value) { return std::to_string(std::llround(value)); }

// The plane id of an aircraft's script path, or empty.
std::string_view plane_id_of(std::string_view script) {
    // "LuaScripts\WorldObjects\Planes\abc.txt" gives "abc"; the 4 is the length of ".txt". The
    // folder ends in a backslash, which ".txt" lacks, so the two cannot overlap and the length
    // cannot drop below zero. The result is a view into `script`.
    if (!script.starts_with(PLANE_SCRIPT) || !script.ends_with(".txt")) return {};
    return script.substr(PLANE_SCRIPT.size(), script.size() - PLANE_SCRIPT.size() - 4);
}

bool holds(const std::vector<long long>& list, long long value) {
    return std::ranges::find(list, value) != list.end();
}

}  // namespace

// A value that cannot be read leaves the earlier one in place and is not reported here. When a key
// comes twice in a block the later readable value wins, unlike in ReferenceCollector, which keeps
// the first Index.
void FlightCheck::field(std::size_t block, std::string_view key, std::string_view value, std::size_t line) {
    // The reference holds for this call only: the next new block may resize facts_ and move its
    // elements.
    Facts& facts = facts_of_block(facts_, block);
    if (key == "Index") {
        if (auto n = field_whole<long long>(value)) facts.index = *n, facts.index_line = line;
    } else if (key == "Name") {
        facts.name = field_text(value);
    } else if (key == "Script") {
        facts.script = field_text(value);
    } else if (key == "LinkTrId") {
        if (auto n = field_whole<long long>(value)) facts.link = *n;
    } else if (key == "MisObjID") {
        if (auto n = field_whole<long long>(value)) facts.mis_obj_id = *n;
    } else if (key == "CmdId") {
        if (auto n = field_whole<long long>(value)) facts.cmd_id = *n;
    } else if (key == "TarId") {
        if (auto n = field_whole<long long>(value)) facts.tar_id = *n;
    } else if (key == "Country") {
        if (auto n = field_whole<long long>(value)) facts.country = *n;
    } else if (key == "XPos") {
        if (auto n = field_number(value)) facts.x = *n;
    } else if (key == "YPos") {
        if (auto n = field_number(value)) facts.y = *n;
    } else if (key == "ZPos") {
        if (auto n = field_number(value)) facts.z = *n;
    } else if (key == "AttackArea") {
        if (auto n = field_number(value)) facts.radius = *n;
    } else if (key == "Time") {
        if (auto n = field_number(value)) facts.time = *n;
    } else if (key == "Speed") {
        if (auto n = field_number(value)) facts.speed = *n;
    } else if (key == "Random") {
        if (auto n = field_whole<int>(value)) facts.random = *n;
    } else if (key == "Targets") {
        facts.targets = field_list(value);
    } else if (key == "Objects") {
        facts.objects = field_list(value);
    }
}

void FlightCheck::resolve(const std::vector<LayoutBlock>& blocks, std::vector<MissionProblem>& problems) const {
    // Stands in for blocks beyond the end of facts_, which reported no field. It is static so that
    // pointers to it stay good like those into facts_, which this const method does not change.
    static const Facts none;
    const auto facts = [&](std::size_t b) -> const Facts& { return b < facts_.size() ? facts_[b] : none; };
    std::unordered_map<long long, std::size_t> by_index;
    // Index 0 means none, so a 0 among Targets or links finds no block. Of blocks with the same
    // index the first is kept.
    for (std::size_t b = 0; b < blocks.size(); ++b)
        if (facts(b).index != 0) by_index.emplace(facts(b).index, b);
    const auto block_of = [&](long long index) -> const Facts* {
        const auto found = by_index.find(index);
        return found == by_index.end() ? nullptr : &facts(found->second);
    };

    // What fires: from every mission begin and entity event, along Targets and command reports.
    std::unordered_map<long long, std::vector<long long>> reports;  // command -> what its end fires
    std::vector<long long> pending;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        if (blocks[b].type == "MCU_TR_MissionBegin") pending.push_back(facts(b).index);
        if (blocks[b].type == "OnReport") reports[facts(b).cmd_id].push_back(facts(b).tar_id);
        if (blocks[b].type == "OnEvent") pending.push_back(facts(b).tar_id);
    }
    std::unordered_set<long long> fired;
    // An index is followed once: insert fails for one that has already fired, which also ends a
    // loop such as timer 3 to timer 4 and back to 3. Targets that no block has are dropped.
    while (!pending.empty()) {
        const long long index = pending.back();
        pending.pop_back();
        const auto found = by_index.find(index);
        if (found == by_index.end() || !fired.insert(index).second) continue;
        const std::string_view type = blocks[found->second].type;
        const Facts& mcu = facts(found->second);
        // These count as fired themselves, but the walk stops at them. The Targets of a cover
        // order, for one, are the entities to be covered and not the next triggers.
        if (type == "MCU_Activate" || type == "MCU_Deactivate" || type == "MCU_CMD_Cover") continue;
        // With a Random of 0 the timer is reached but passes nothing on, so whatever hangs on it
        // alone does not count as fired.
        if (type == "MCU_Timer" && mcu.random == 0) continue;
        pending.insert(pending.end(), mcu.targets.begin(), mcu.targets.end());
        if (const auto after = reports.find(index); after != reports.end())
            pending.insert(pending.end(), after->second.begin(), after->second.end());
    }

    // The aircraft behind an entity.
    const auto aircraft_of = [&](long long entity) -> const Facts* {
        // Goes from the entity through its MisObjID to the object and accepts that only if its
        // script is a plane's. The result is null as soon as one step fails, as with an entity of
        // a vehicle.
        const Facts* link = block_of(entity);
        if (!link || link->mis_obj_id == 0) return nullptr;
        const Facts* object = block_of(link->mis_obj_id);
        return object && !plane_id_of(object->script).empty() ? object : nullptr;
    };

    // Escorts and the flights they escort.
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const Facts& escort = facts(b);
        if (blocks[b].type != "Plane" || escort.name != ESCORT_LEADER || escort.link == 0) continue;
        // A template holds several Blue flights a side; a mission, one.
        const Facts* leader = nullptr;
        int leaders = 0;
        for (std::size_t other = 0; other < blocks.size(); ++other)
            if (blocks[other].type == "Plane" && facts(other).name == ESCORTED_LEADER &&
                facts(other).country == escort.country && facts(other).link != 0)
                leader = &facts(other), ++leaders;
        // Also guards the uses of `leader` below, which is null when none was found. With several
        // leaders there is no telling whose escort this is.
        if (leaders != 1) continue;
        const std::string who = "the escort \"" + escort.name + "\" (Index " + std::to_string(escort.index) + ")";
        const std::string whom = "the Blue flight's leader \"" + leader->name + "\" (Index " +
                                 std::to_string(leader->index) + ")";
        bool ordered = false, fires = false;
        for (std::size_t c = 0; c < blocks.size(); ++c) {
            // Cover orders name both sides by entity, hence `link` and not `index`: the escort
            // stands in Objects, the leader in Targets.
            const Facts& cover = facts(c);
            if (blocks[c].type != "MCU_CMD_Cover" || !holds(cover.objects, escort.link) ||
                !holds(cover.targets, leader->link))
                continue;
            ordered = true;
            // One order that fires is enough, even if other cover orders for the same pair never
            // do.
            fires = fires || fired.contains(cover.index);
        }
        if (!ordered)
            problems.push_back({escort.index_line, who + " has no cover order on " + whom});
        else if (!fires)
            problems.push_back({escort.index_line, who + " has a cover order on " + whom + " that never fires"});
    }

    // Attack orders with a time limit: a timer fired together with the order ends it by sending the
    // flight back to one of its waypoints. The order must be reachable within that time at the
    // type's cruise speed from where the flight may be when it fires: the waypoint that fires it,
    // or else any waypoint of the flight's route.
    for (std::size_t a = 0; a < blocks.size(); ++a) {
        const Facts& attack = facts(a);
        if (blocks[a].type != "MCU_CMD_AttackArea" || !fired.contains(attack.index)) continue;
        for (const long long entity : attack.objects) {
            const Facts* aircraft = aircraft_of(entity);
            const PlaneRow* plane = aircraft ? find_plane(plane_id_of(aircraft->script)) : nullptr;
            // Without a catalogue entry or a cruise speed no flying time can be worked out.
            if (!plane || plane->cruise_speed <= 0) continue;
            const auto flies_to = [&](const Facts& mcu, std::string_view type) {
                return type == "MCU_Waypoint" && holds(mcu.objects, entity);
            };
            // Below 0 means that no time limit was found; the order is then skipped, as it may
            // take as long as it needs.
            double limit = -1;
            std::vector<const Facts*> from;
            bool from_anywhere = false;
            for (std::size_t t = 0; t < blocks.size(); ++t) {
                const Facts& trigger = facts(t);
                // Only a trigger that fires itself can start the order, so the others give neither
                // a limit nor a starting point.
                if (!holds(trigger.targets, attack.index) || !fired.contains(trigger.index)) continue;
                for (const long long sibling : trigger.targets) {
                    const auto found = by_index.find(sibling);
                    if (found == by_index.end() || blocks[found->second].type != "MCU_Timer") continue;
                    const Facts& timer = facts(found->second);
                    // A timer counts as the limit only if it leads straight to a waypoint of this
                    // same entity; other timers fired along with the order have nothing to do with
                    // breaking it off.
                    const bool back_on_route = std::ranges::any_of(timer.targets, [&](long long next) {
                        const auto target = by_index.find(next);
                        return target != by_index.end() && flies_to(facts(target->second), blocks[target->second].type);
                    });
                    // With several such timers the shortest decides, since it ends the attack
                    // first.
                    if (back_on_route && (limit < 0 || timer.time < limit)) limit = timer.time;
                }
                // Fired by one of its own waypoints, the flight is known to be there. Any other
                // trigger may go off while it is anywhere on its route.
                if (flies_to(trigger, blocks[t].type)) from.push_back(&trigger);
                else from_anywhere = true;
            }
            if (limit < 0) continue;
            // May add a waypoint that is already in `from`; that does no harm, as the loop below
            // stops at its first problem.
            if (from_anywhere)
                for (std::size_t w = 0; w < blocks.size(); ++w)
                    if (flies_to(facts(w), blocks[w].type)) from.push_back(&facts(w));
            const double metres_per_second = plane->cruise_speed / 3.6;
            for (const Facts* point : from) {
                // Ground distance to the edge of the area, without height. At 360 km/h, or 100
                // m/s, a limit of 300 s allows 30000 m: a waypoint 40 km from the centre of an
                // area of 5 km radius leaves 35000 m and is reported. Inside the area the value is
                // negative and passes.
                const double way = std::hypot(point->x - attack.x, point->z - attack.z) - attack.radius;
                if (way <= limit * metres_per_second) continue;
                problems.push_back({attack.index_line,
                                    "attack order \"" + attack.name + "\" (Index " + std::to_string(attack.index) +
                                        ") of \"" + aircraft->name + "\" cannot be reached within its " +
                                        whole_text(limit) + " s from waypoint \"" + point->name + "\" (Index " +
                                        std::to_string(point->index) + "): " + whole_text(way / 1000) +
                                        " km to its area at " + std::to_string(plane->cruise_speed) + " km/h"});
                // One problem per order and aircraft is enough, even if more waypoints lie too far
                // away.
                break;
            }
        }
    }

    // Speeds and heights against the catalogue.
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const Facts& waypoint = facts(b);
        if (blocks[b].type != "MCU_Waypoint") continue;
        // Each aircraft is judged by its own type, so one waypoint can bring problems for several
        // of them.
        for (const long long entity : waypoint.objects) {
            const Facts* aircraft = aircraft_of(entity);
            const PlaneRow* plane = aircraft ? find_plane(plane_id_of(aircraft->script)) : nullptr;
            if (!plane) continue;
            const std::string what = "waypoint \"" + waypoint.name + "\" (Index " + std::to_string(waypoint.index) +
                                     ") of \"" + aircraft->name + "\" (" + std::string(plane->id) + ")";
            // Speed is compared in km/h as it stands in both places; exactly the cruise speed
            // passes, and so does exactly the ceiling below.
            if (waypoint.speed > plane->cruise_speed)
                problems.push_back({waypoint.index_line, what + " asks " + whole_text(waypoint.speed) +
                                                             " km/h, above its cruise speed of " +
                                                             std::to_string(plane->cruise_speed) + " km/h"});
            if (waypoint.y > route_ceiling(*plane))
                problems.push_back({waypoint.index_line,
                                    what + " lies at " + whole_text(waypoint.y) + " m, above the " +
                                        whole_text(route_ceiling(*plane)) + " m its type reaches on a route"});
        }
    }
}

}  // namespace sortiemill
