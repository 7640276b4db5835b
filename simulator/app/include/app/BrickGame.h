// The hidden brick game of the rename dialogs. As it stands the game only
// counts how often it was asked for; its window comes with the application
// shell.
#pragma once

#include "platform/export.h"

VELTRA_EXPORT void StartBrickGame();
// How often StartBrickGame was called in this process.
VELTRA_EXPORT int GetBrickGameStartCount();
