#include <algorithm>

#include "platform/image.h"
#include "scene/RayTracer.h"

bool CopyRayTraceRowsToImage(const RayTraceRows& rows, int width, int height, platform::Image* image) {
    if (!image || width <= 0 || height <= 0 || static_cast<int>(rows.size()) < height) return false;
    for (int j = 0; j < height; ++j)
        if (rows[j].size() < 3 * static_cast<size_t>(width)) return false;
    if (!image->Create(width, height)) return false;
    for (int j = 0; j < height; ++j) {
        const unsigned char* p = rows[j].data();
        for (int i = 0; i < width; ++i, p += 3) image->SetPixel(i, j, RGB(p[0], p[1], p[2]));
    }
    return true;
}
