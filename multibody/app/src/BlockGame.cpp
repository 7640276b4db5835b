#include "multibody/BlockGame.h"

namespace {

int g_blockGameStarts = 0;

}  // namespace

// The game's board and window come later; until then it ends at once.
int PlayBlockGame() {
    ++g_blockGameStarts;
    return 0;
}

namespace multibody {
int BlockGameStarts() { return g_blockGameStarts; }
}  // namespace multibody
