// A display-list font of a GL window: 256 lists from listBase, one per
// character code, with the advance of each character and the line height in
// pixels. Text widths are sums of advances; no GL query is needed.
#pragma once

#include <cstdint>

struct GLFont {
    unsigned int listBase = 0;
    int advances[256] = {};
    int lineHeight = 0;
    // The share group of the context that holds the lists (0: not known).
    uint64_t shareGroup = 0;
};
