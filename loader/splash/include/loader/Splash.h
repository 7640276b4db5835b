// The splash window of the second stage.
#pragma once

namespace loader {

// Creates, configures and shows the splash window; it closes and deletes
// itself when its display time is up.
void ShowSplashScreen();

}  // namespace loader
