// The hidden game.

#include <atomic>

#include "app/BrickGame.h"

namespace {
std::atomic<int> brickGameStarts{0};
}  // namespace

void StartBrickGame() { brickGameStarts.fetch_add(1); }

int GetBrickGameStartCount() { return brickGameStarts.load(); }
