// The clipboard on a desktop: the display area (above base) registers these
// calls when its connection opens, so that the process's clipboard store is
// also the desktop's clipboard. Without them the store is the process's own.
#pragma once

#include <string>

#include "platform/types.h"

namespace platform::detail {

struct ClipboardDesktopCalls {
    // EmptyClipboard made the store the desktop's clipboard (the store's
    // data is given to other programs from then on, until one takes it).
    void (*taken)();
    // When another program has the desktop's clipboard: its text. False when
    // none has it, it has no text, or the text did not come (bounded waits;
    // damaged text refused).
    bool (*foreignText)(std::wstring* text);
};

// Installs the calls (once). OpenClipboard then takes another program's text
// into the store before it returns.
PLATFORM_API void SetClipboardDesktopCalls(const ClipboardDesktopCalls& calls);

}  // namespace platform::detail
