#include "data/settings_vocabulary.h"

namespace sortiemill {

const GameTypeInfo& game_type_info(GameType type) {
    for (const GameTypeInfo& row : GAME_TYPES)
        if (row.value == type) return row;
    return GAME_TYPES.front();  // every enumerator has its row
}

}  // namespace sortiemill
