// What the frame's exports share with the frame's state.
#pragma once

#include "platform/image.h"

// Makes `logo` the library's logo; the first logo of the process also runs
// the registered start-up call. Always true.
bool ReplaceSharedGuiLogo(platform::Image&& logo);
