// Which display the platform's windows show on. Headless windows live in
// memory only (they paint into images that RenderWindow gives); on an X11
// display top-level windows are also X windows that show those images and
// take a person's input.
//
// The display is chosen once per process, at the first window: the
// environment variable VELTRA_DISPLAY ("headless" or "x11"), else the value
// "Display" under HKEY_CURRENT_USER "Software\Veltra\Platform" (the same
// words), else X11 when the display DISPLAY names opens, else headless. A
// program fixes the choice earlier with ChooseDisplay (batch modes choose
// headless). Headless pictures and messages are the same with or without a
// display present.
#pragma once

#include <string>

#include "platform/types.h"

namespace platform {

enum class DisplayKind { Headless, X11 };

// Fixes the display before the first window. X11 opens the display that
// DISPLAY names (or `name` when given). False with the reason in *error when
// X11 does not open (nothing is fixed then) or when another display was
// already chosen.
PLATFORM_API bool ChooseDisplay(DisplayKind kind, std::string* error = nullptr, const std::string& name = std::string());

// The display chosen (choosing it now by the rules above when not yet).
PLATFORM_API DisplayKind CurrentDisplay();

// How long a drag over another program waits for that program's answers:
// the status of the drop position (2 s unless set) and the end of the drop
// (10 s unless set). A drag that is not answered in time ends without effect.
PLATFORM_API void SetDragAnswerWaits(unsigned statusMilliseconds, unsigned finishMilliseconds);

}  // namespace platform
