#pragma once

#include <array>
#include <string_view>

#include "data/settings_vocabulary.h"
#include "data/table_lookup.h"

namespace sortiemill {

// What each side is sent to do: the briefing's situation texts per objective type, the cruise
// altitude bands, and the number of objectives per side.

// Two situation texts for each objective type, one of which the briefing opens with. "patrol"
// serves the patrol scenario; every other row is a type a map or a side's target choice can give.
struct ObjectiveDescription {
    std::string_view type;
    std::array<std::string_view, 2> situations;
};

inline constexpr std::array<ObjectiveDescription, 15> OBJECTIVE_DESC_ALL{{
    {"airfield",
     {"Reconaissance reports enemy bombers lined up on one of their airfields.",
      "The recent enemy bomber raids have slowed down our offensive."}},
    {"artillery",
     {"Our spotters have located an active enemy artillery battery.",
      "Enemy artillery barrages are slowing down our counter attack."}},
    {"train",
     {"An enemy train has been spotted that is unloading supplies and troops.",
      "The enemy is using rail to supply the front lines."}},
    {"ammo dump",
     {"An ammo dump has been photographed some distance behind the front lines.",
      "The enemy is no doubt preparing for an assault the way they are stockpiling ammo."}},
    {"bridge",
     {"After yesterday's successful bridge attack, the enemy has built a replacement pontoon "
      "bridge.",
      "River crossings are priority targets for disrupting enemy communications."}},
    {"armor",
     {"The enemy has moved up armored units to forward positions.",
      "An enemy tank platoon has been spotted close to our lines."}},
    {"fuel dump",
     {"An active fuel storage has been found some distance behind the enemy lines.",
      "Fuel dumps are important targets if we want to slow down the enemy."}},
    {"patrol",
     {"Enemy air activity has increased recently. We have to protect our air space.",
      "The best way to protext our bombers is to fly offensive patrols."}},
    {"garrison",
     {"An enemy garrison has been located close to the front lines.",
      "Enemy troop concentrations have been discovered by our reconaissance planes."}},
    {"HQ",
     {"Our intelligence network provided us with the location of the enemy headquarters.",
      "While looking for enemy troop locations, our reconaissance planes found the enemy "
      "headquarters."}},
    {"vehicles",
     {"Enemy transports are ferrying reinforcements around the clock.",
      "Enemy vehicle columns have been spotted by one of our patrols."}},
    {"ships",
     {"An enemy ship convoy carrying supplies and reinforcements has been spotted.",
      "Our reconaissance planes have located an enemy ship convoy carrying reinforcements."}},
    {"balloon",
     {"An enemy balloon is directing accurate fire on our lines.",
      "Our forward observers spotted an enemy balloon which is tracking our troop movements."}},
    {"resupply",
     {"The division is holding the line, but the men are running out of ammo and supplies.",
      "The troops near the front line can't be resupplied by road, but are in desperate need of "
      "supplies."}},
    {"rescue",
     {"One of our pilots crash landed behind enemy lines. If we get to him in time we may rescue "
      "him.",
      "Your wing man was shot down during the last mission. He was last seen gliding to the deck "
      "behind enemy lines."}},
}};

// The situation texts of objective type `type`, or null.
const ObjectiveDescription* find_objective_description(std::string_view type);
// The same; a type without a row throws GenerationError naming it.
const ObjectiveDescription& require_objective_description(std::string_view type);

// The objective type whose site lies on the ground of the side that flies to it: the side's own
// troops, supplied from the air. Every other type is the enemy's and stands on the enemy's ground.
inline constexpr std::string_view OWN_GROUND_OBJECTIVE = "resupply";
inline constexpr bool on_own_ground(std::string_view type) { return type == OWN_GROUND_OBJECTIVE; }

// Prefixes of the anti-aircraft pool's groups that defend a side's first and second objective
// ("<prefix><side>_<n>"): the enemy's guns around a target on the enemy's ground, and the side's
// own guns around a site on its own ground.
inline constexpr std::string_view TARGET_DEFENCES = "objective_";
inline constexpr std::string_view TARGET_DEFENCES_2 = "objective2_";
inline constexpr std::string_view OWN_SITE_DEFENCES = "own_site_";
inline constexpr std::string_view OWN_SITE_DEFENCES_2 = "own_site2_";

// The configured target that leaves every objective type to chance.
inline constexpr std::string_view ANY_TARGET = "any target";

// Objectives per side: a dogfight has a third one, which gets no defences.
inline constexpr int OBJECTIVES_PER_SIDE = 2;
inline constexpr int OBJECTIVES_PER_SIDE_DOGFIGHT = 3;

inline constexpr DrawRange ALTITUDE_EXTRA{0, 300};
inline constexpr double ALTITUDE_FACTOR = 1.6;
inline constexpr double ALTITUDE_FACTOR_WW1 = 1.0;

}  // namespace sortiemill
