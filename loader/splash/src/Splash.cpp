#include "loader/Splash.h"

namespace loader {

void ShowSplashScreen() {}

}  // namespace loader
