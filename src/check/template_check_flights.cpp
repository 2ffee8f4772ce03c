// The player flights of a period: the airfield helper subgroups with their points and defences,
// the Blue and Red flight groups, the dogfight AI bombers and spawn airfields, and the Logic
// switch of a side that nobody flies.

#include <array>

#include "data/flight_plan_tables.h"
#include "data/template_names.h"
#include "data/objective_tables.h"
#include "data/player_flight_tables.h"
#include "check/template_check_internal.h"
#include "toolkit/generated_blocks.h"
#include "toolkit/mission_text.h"

namespace sortiemill::template_check {
namespace {

// Fields every aircraft of a player flight carries for the generator to rewrite.
constexpr std::array<std::string_view, 7> PLAYER_AIRCRAFT_FIELDS{
    "CoopStart = 1", "AILevel = ", "PayloadId = 0;", "WMMask = 1;", "Skin = \"\"", "Fuel = ", "StartInAir = 2;"};
// Points of every airfield helper subgroup besides its "AAA_" points.
constexpr std::array<std::string_view, 4> AIRFIELD_POINTS{"wp_0", "blue_flight", "red_flight", "flight_takeoff"};
// Attack orders of a Blue flight, overwritten in place after "wp_3".
constexpr std::array<std::string_view, 4> ATTACK_ORDER_FIELDS{"AttackAir = 0", "AttackGround = 0", "AttackGTargets = 0",
                                                              "AttackArea = 500"};
// Looked for after each "wp_3_" waypoint of the AI bombers. Unlike the orders of a Blue flight,
// they include no "AttackAir = 0".
constexpr std::array<std::string_view, 3> DOGFIGHT_ATTACK_FIELDS{"AttackGround = 0", "AttackGTargets = 0",
                                                                 "AttackArea = 500"};

// Whether the airfield with this suffix ("_02") serves as a dogfight's Blue spawn.
bool is_blue_spawn(std::string_view suffix) {
    // The rows hold the suffix with its underscore, so a bare "02" would match none of them;
    // check_airfields adds the underscore before it asks.
    for (const DogfightAirfields& row : DOGFIGHT_AIRFIELDS)
        if (row.blue_spawn == suffix) return true;
    return false;
}

// Checks the helper subgroup of each airfield of one side and records where the airfields lie. It
// dereferences templates.helpers, so the caller must have made sure that the helper group exists.
void check_airfields(const PeriodTemplates& templates, Findings& findings, Ground& ground, Side side,
                     const std::optional<std::string>& pool) {
    for (std::string_view suffix : AIRFIELD_SUFFIXES) {
        const std::string spawn_suffix = "_" + std::string(suffix);
        const std::string name = std::string(template_names::HELPERS_AIRFIELD) + side_text(side) + spawn_suffix;
        const auto site =
            require_group_in(findings, *templates.helpers, name, "helper subgroup", describe_helpers(templates));
        // A missing subgroup is one finding; going on would add one for each of its points and
        // defences.
        if (!site) continue;
        for (std::string_view point : AIRFIELD_POINTS) {
            const auto pose = require_point(findings, *site, point, "helper point", describe_subgroup(name));
            // "wp_0" stands for the position of the whole airfield. It is stored twice: as an
            // airfield, which check_sides judges, and as a marker, which shows where the side's
            // ground is. Both carry the same name, so that check_sides can leave out the
            // airfield's own marker when it measures the distance to the nearest one. Otherwise
            // each airfield would be its own proof at 0 m.
            if (pose && point == "wp_0") {
                ground.airfields[side].push_back({name, *pose});
                ground.markers[side].push_back({name, *pose});
            }
        }
        check_site_defences(findings, *site, name, "airfield_" + side_text(side) + "_", pool);
        // An airfield that serves as a Blue spawn is held to a second set of defences, under the
        // prefix "airfield2_", on top of the set that every airfield needs.
        if (is_blue_spawn(spawn_suffix))
            check_site_defences(findings, *site, name, "airfield2_" + side_text(side) + "_", pool);
    }
}

// Takes the text of the flight group already found, with `name` used only to word the findings.
// The waypoints run from "wp_0" to "wp_5", both included.
void check_blue_flight(Findings& findings, std::string_view flight, std::string_view name, bool attacks) {
    const std::string where = describe_template_group(name);
    for (int i = 0; i <= 5; ++i) require_point(findings, flight, numbered("wp_", i), "waypoint", where);
    // The field is looked for only when its block stands, so a missing block yields one finding
    // and not two.
    if (require_point(findings, flight, "FlightDetected", "block", where))
        require_field_after(findings, flight, "FlightDetected", "Zone = ", where);
    require_point(findings, flight, "check_bomber_present", "block", where);
    require_field_after(findings, flight, "take_off_timer", "Time = ", where);
    // Flights without attack orders are done here; the timer and the fields below are demanded
    // only of the flight that attacks.
    if (!attacks) return;
    require_field_after(findings, flight, "attack_timer", "Time = 0", where);
    for (std::string_view field : ATTACK_ORDER_FIELDS) require_field_after(findings, flight, "wp_3", field, where);
}

// The escort's cover order, which the generator targets on the Blue flight's leader, and the timer
// that ends it.
void check_escort(Findings& findings, std::string_view flight, const std::string& where) {
    // The order's name must be found first, since its offset is where the backward search starts.
    // The search goes backwards because a block's type stands above its name. With a missing name
    // the offset would be not_found, and the whole text would be searched.
    if (require_field_after(findings, flight, ESCORT_COVER_ORDER, "Targets = ", where) &&
        flight.rfind("MCU_CMD_Cover", flight.find(ESCORT_COVER_ORDER)) == not_found)
        findings.add(where + ": " + in_quotes(ESCORT_COVER_ORDER) + " is not a cover order (MCU_CMD_Cover)");
    require_field_after(findings, flight, ESCORT_COVER_TIMER, "Time = ", where);
}

// `blue` chooses between the waypoints of a Blue flight and the cover order of a Red escort.
// `attacks` has an effect only together with `blue`.
void check_player_flight(const PeriodTemplates& templates, Findings& findings, const std::string& name,
                         std::string_view prefix, bool blue, bool attacks) {
    const auto flight = require_group_in(findings, templates.joined, name, "template group", IN_THE_TEMPLATES);
    if (!flight) return;
    const std::string where = describe_template_group(name);
    check_flight_aircraft(findings, *flight, name, prefix, PLAYER_AIRCRAFT_FIELDS);
    require_point(findings, *flight, "land_waypoint", "waypoint", where);
    require_field_after(findings, *flight, "Airspawn", "Random = ", where);
    // The text is matched to the letter, spaces and semicolon included, so a flight whose field
    // already holds another value is reported too.
    if (flight->find("NoTaxiTakeoff = 0;") == not_found)
        findings.add(where + " has no \"NoTaxiTakeoff = 0;\" for a runway start to switch");
    if (blue)
        check_blue_flight(findings, *flight, name, attacks);
    else
        check_escort(findings, *flight, where);
}

void check_dogfight_groups(const PeriodTemplates& templates, Findings& findings, Side side) {
    const std::string bombers_name = template_names::ai_bombers_group(side);
    // The group lives in the scope of the if, so missing bombers do not stop the check of the
    // spawn groups below.
    if (const auto bombers =
            require_group_in(findings, templates.joined, bombers_name, "template group", IN_THE_TEMPLATES)) {
        const std::string where = describe_template_group(bombers_name);
        check_flight_aircraft(findings, *bombers, bombers_name, "Blue ", PLAYER_AIRCRAFT_FIELDS);
        for (std::string_view waypoint : {"wp_0", "wp_1", "wp_5"})
            require_point(findings, *bombers, waypoint, "waypoint", where);
        // Three waypoints are shared by the whole flight, while the legs between them exist once
        // per objective: for n = 1 they are "wp_2_1", "wp_3_1" and "wp_4_1". The attack fields are
        // demanded after the middle leg of each set.
        for (int n = 1; n <= OBJECTIVES_PER_SIDE_DOGFIGHT; ++n) {
            for (std::string_view leg : {"wp_2_", "wp_3_", "wp_4_"})
                require_point(findings, *bombers, numbered(leg, n), "waypoint", where);
            for (std::string_view field : DOGFIGHT_ATTACK_FIELDS)
                require_field_after(findings, *bombers, numbered("wp_3_", n), field, where);
        }
    }
    // The first pair is spelled out because the element type of the list is deduced from it;
    // braces alone would not compile.
    for (const auto& [group, airfield] : {std::pair{template_names::BLUE_SPAWN, "Blue Flight"}, {template_names::RED_SPAWN, "Red Flight"}}) {
        const std::string name = std::string(group) + side_text(side);
        const auto spawn = require_group_in(findings, templates.joined, name, "template group", IN_THE_TEMPLATES);
        if (!spawn) continue;
        const std::string where = describe_template_group(name);
        require_point(findings, *spawn, airfield, "airfield", where);
        // A trial run with one sample plane, whose result is dropped. If it throws, the message
        // becomes a finding against this spawn group.
        findings.attempt([&] { create_airfield_planes(*spawn, {"bf109f4"}, DOGFIGHT_SPAWN_PARKED); }, where);
    }
}

}  // namespace

// Adds the airfields of both sides to `ground`, so it has to run before check_sides reads them.
void check_player_flights(const PeriodTemplates& templates, Findings& findings, Ground& ground) {
    const auto pool = anti_aircraft_pool(templates);
    std::optional<std::string> logic;  // its absence is reported with the objectives
    findings.attempt([&] { logic = find_group(templates.joined, template_names::LOGIC); });
    for (Side side : BOTH_SIDES) {
        // Without the helper group the airfields are skipped, but the flights are still checked,
        // as they are looked up in the joined templates.
        if (templates.helpers) check_airfields(templates, findings, ground, side, pool);
        const std::string side_name = side_text(side);
        // Bombing and Attack share their flight, which takes the attack orders.
        check_player_flight(templates, findings, blue_flight_group(side, Scenario::patrol), "Blue ", true, false);
        check_player_flight(templates, findings, blue_flight_group(side, Scenario::bombing), "Blue ", true, true);
        check_player_flight(templates, findings, blue_flight_group(side, Scenario::transport), "Blue ", true, false);
        // With both flags false the Red flight goes to check_escort, so it needs no numbered
        // waypoints of its own.
        check_player_flight(templates, findings, std::string(template_names::RED_FLIGHT) + side_name, "Red ", false, false);
        check_dogfight_groups(templates, findings, side);
        // Each side has a switch of its own, named after it, so both must be present even though a
        // mission may need only one.
        if (logic)
            require_field_after(findings, *logic, "objective_switch_" + side_name,
                                "Random = ", describe_template_group(template_names::LOGIC));
    }
}

}  // namespace sortiemill::template_check
