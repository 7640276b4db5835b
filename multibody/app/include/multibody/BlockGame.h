// The editor's hidden falling-block game, started from the about box and
// from the Four Views command with Ctrl held: it runs in a window of its own
// until it ends and returns 0.
//
// Threads: the user-interface thread only.
#pragma once

int PlayBlockGame();

namespace multibody {
// How many games were started in this process.
int BlockGameStarts();
}  // namespace multibody
