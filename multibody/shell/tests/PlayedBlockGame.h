// A game played to its first cleared line: the seed of the pictures and
// pieces and the key of every frame after the first (0: none), one piece
// after another turned, moved and dropped. The last frame writes the sixth
// piece into the board and clears row 19.
#pragma once

#include <vector>

namespace block_game_test {

constexpr unsigned kPlayedGameSeed = 7;

inline const std::vector<int>& PlayedGameKeys() {
    static const std::vector<int> keys = {
        38, 38, 37, 37, 37, 37, 37, 37, 37, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40,
        40, 40, 40, 40, 0, 37, 37, 37, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40,
        40, 40, 40, 0, 38, 38, 37, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40,
        40, 40, 0, 37, 37, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 0, 39,
        40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 0, 38, 38, 39, 39,
        39, 39, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 0,
    };
    return keys;
}

}  // namespace block_game_test
