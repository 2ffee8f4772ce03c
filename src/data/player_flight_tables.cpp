#include "data/player_flight_tables.h"

#include <vector>

namespace sortiemill {

std::string player_aircraft_name(std::string_view slot, int blue_count, int red_count) {
    for (const PlayerSlot& row : PLAYER_SLOTS) {
        if (row.setting != slot) continue;
        int number = row.number;
        if (number == 0) number = row.aircraft_prefix == "Blue " ? blue_count : red_count;
        return std::string(row.aircraft_prefix) + std::to_string(number);
    }
    std::vector<std::string_view> expected;
    for (const PlayerSlot& row : PLAYER_SLOTS) expected.push_back(row.setting);
    throw_unknown_name("the setting \"player_slot\"", slot, expected);
}

}  // namespace sortiemill
