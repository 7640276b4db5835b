// Icons made from images of the drawing layer, as the code-generation
// dialog shows the icon files of its targets.
#pragma once

#include "platform/export.h"
#include "platform/image.h"
#include "platform/types.h"

// A new icon of size x size pixels from the image: its colours, with a mask
// that is opaque where the image's alpha is full (every pixel of an image
// without transparency), both resampled to the size when the image's height
// differs. 1 and the icon (the caller's until DestroyIcon), else 0 and a null
// icon (an image without rows, a size below 1).
VELTRA_EXPORT int CreateIconFromImage(const platform::Image& image, HICON* icon, int size);
