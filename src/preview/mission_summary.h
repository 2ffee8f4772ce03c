#pragma once

#include <optional>
#include <string>
#include <vector>

#include "preview/mission_facts.h"

namespace sortiemill {

// Plain, short text: map, period, date, time and weather; per side flown its scenario, flight,
// escort, objectives with their distances from the take-off airfield, route, times and leg table,
// and the enemy aircraft to expect; the seed. Lines end in LF.
std::string mission_summary(const MissionFacts& facts);

}  // namespace sortiemill
