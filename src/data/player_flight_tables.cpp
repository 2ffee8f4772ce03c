/*
 * Builds an aircraft's name from a slot's prefix and number.
 */
#include "data/player_flight_tables.h"

namespace sortiemill {

std::string player_aircraft_name(const PlayerSlot& slot, int blue_count, int red_count) {
    // Number 0 stands for the flight's count; a prefix other than "Blue ", blank included, takes
    // red_count.
    const int number = slot.number != 0 ? slot.number : slot.aircraft_prefix == "Blue " ? blue_count : red_count;
    return std::string(slot.aircraft_prefix) + std::to_string(number);
}

}  // namespace sortiemill
