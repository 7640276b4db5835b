// Layout shared by the control bars and the toolbars. Private to the platform
// library.
#pragma once

namespace platform::ui {

// Pixels between a bar's edge and its panes or buttons.
constexpr int kBarBorder = 3;

}  // namespace platform::ui
