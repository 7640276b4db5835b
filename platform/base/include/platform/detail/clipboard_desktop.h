// The clipboard on a desktop: the display area (above base) registers these
// calls when its connection opens, so that the process's clipboard store is
// also the desktop's clipboard. Without them the store is the process's own.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace platform::detail {

// What another program's clipboard brought: its text, and blocks of other
// formats (CF_DIB, registered formats) with their bytes.
struct ForeignClipboard {
    bool hasText = false;
    std::wstring text;
    std::vector<std::pair<UINT, std::string>> blocks;
};

struct ClipboardDesktopCalls {
    // EmptyClipboard made the store the desktop's clipboard (the store's
    // data is given to other programs from then on, until one takes it).
    void (*taken)();
    // When another program has the desktop's clipboard: what of it came
    // (its text, its picture, registered formats it offers by name). False
    // when none has it or nothing came (bounded waits; damaged data refused).
    bool (*foreignData)(ForeignClipboard* data);
    // When another program has the desktop's clipboard: the formats it
    // offers, from the targets it lists (a text type as CF_UNICODETEXT,
    // image/png as CF_DIB, registered formats by their names), without
    // taking its data. False when none has it or it lists none (bounded wait).
    bool (*foreignFormats)(std::vector<UINT>* formats);
};

// The number of a format registered under `name` (without case) in the
// shared table, 0 when none is: unlike RegisterClipboardFormatW it registers
// nothing (other programs' names are outside input).
PLATFORM_API UINT RegisteredFormatNamed(const std::wstring& name);

// The picture of the metafile on the clipboard (CF_ENHMETAFILE) as a
// device-independent bitmap at its own size, for programs that take no
// metafiles; false when there is none or it does not draw.
PLATFORM_API bool ClipboardMetafileDib(std::string* dib);

// Installs the calls (once). OpenClipboard then takes another program's
// data into the store before it returns.
PLATFORM_API void SetClipboardDesktopCalls(const ClipboardDesktopCalls& calls);

}  // namespace platform::detail
