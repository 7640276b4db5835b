// A display-list font of a GL window: 256 lists from listBase, one per
// character code, with the advance of each character and the line height in
// pixels. Text widths are sums of advances; no GL query is needed.
#pragma once

struct GLFont {
    unsigned int listBase = 0;
    int advances[256] = {};
    int lineHeight = 0;
};
