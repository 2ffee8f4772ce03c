#pragma once

#include <string>
#include <string_view>

namespace sortiemill::tools {

// The source of src/preview/map_places.cpp from the geographic reference's places.tsv (UTF-8,
// tab-separated, one header row naming the columns): every town and city inside its map, sorted by
// map and name, with its position in metres (x north, z east). Throws std::runtime_error naming
// the row that does not read.
std::string place_table_source(std::string_view places_tsv);

}  // namespace sortiemill::tools
