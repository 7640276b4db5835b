// Pixel formats: the platform's table, choosing the closest to a request,
// describing one, and the format of each window.
#include <tuple>

#include "gl_internal.h"
#include "platform/lasterror.h"
#include "platform/wgl.h"

namespace platform::gl {

const std::vector<PixelFormat>& PixelFormats() {
    // The order settles ties, since ChoosePixelFormat keeps the earlier of two equal entries: the
    // double-buffered half stands first, so a request that leaves buffering open gets a
    // double-buffered format. Format numbers are positions in this table, so inserting or moving a
    // row renumbers the others.
    static const std::vector<PixelFormat> formats = {
        {true, 24, 8, 64}, {true, 24, 8, 0}, {true, 24, 0, 0}, {true, 16, 0, 0}, {true, 0, 0, 0},
        {false, 24, 8, 64}, {false, 24, 8, 0}, {false, 24, 0, 0}, {false, 16, 0, 0}, {false, 0, 0, 0},
    };
    return formats;
}

namespace {

// Bits missing from a request, and bits beyond it.
int Missing(int have, int want) {
    return want > have ? want - have : 0;
}
int Extra(int have, int want) {
    return have > want ? have - want : 0;
}

}  // namespace

}  // namespace platform::gl

using platform::gl::PixelFormat;
using platform::gl::PixelFormats;

int ChoosePixelFormat(HDC, const PIXELFORMATDESCRIPTOR* request) {
    if (!request) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const bool doubleWanted = (request->dwFlags & PFD_DOUBLEBUFFER) != 0;
    const bool doubleAny = (request->dwFlags & PFD_DOUBLEBUFFER_DONTCARE) != 0;
    const bool depthAny = (request->dwFlags & PFD_DEPTH_DONTCARE) != 0;
    // Zero means nothing is chosen yet, so the default bestKey is never compared.
    int best = 0;
    std::tuple<int, int, int, int, int, int, int> bestKey;
    for (size_t i = 0; i < PixelFormats().size(); ++i) {
        const PixelFormat& f = PixelFormats()[i];
        // Buffering as asked first, then no buffer smaller than asked,
        // then the least memory beyond the request.
        using platform::gl::Extra;
        using platform::gl::Missing;
        const int depthWanted = depthAny ? 0 : request->cDepthBits;
        // Tuples compare from the left, so an earlier entry outweighs all later ones. For depth
        // 64, stencil 8 and accumulation 8, format 1 gives (0, 40, 0, 0, 0, 0, 56) and format 2
        // gives (0, 40, 0, 8, 0, 0, 0): format 1 wins, because missing bits rank before surplus
        // ones.
        auto key = std::make_tuple(!doubleAny && f.doubleBuffer != doubleWanted ? 1 : 0,
                                   Missing(f.depth, depthWanted), Missing(f.stencil, request->cStencilBits),
                                   Missing(f.accum, request->cAccumBits), depthAny ? 0 : Extra(f.depth, depthWanted),
                                   Extra(f.stencil, request->cStencilBits), Extra(f.accum, request->cAccumBits));
        if (best == 0 || key < bestKey) {
            best = static_cast<int>(i) + 1;
            bestKey = key;
        }
    }
    return best;
}

int DescribePixelFormat(HDC, int format, UINT bytes, LPPIXELFORMATDESCRIPTOR descriptor) {
    const int count = static_cast<int>(PixelFormats().size());
    // A null descriptor only asks for the number of formats, so format and bytes are not checked.
    if (!descriptor) return count;
    if (format < 1 || format > count || bytes < sizeof(PIXELFORMATDESCRIPTOR)) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const PixelFormat& f = PixelFormats()[static_cast<size_t>(format - 1)];
    // Fields not set below, such as cAuxBuffers, stay zero.
    PIXELFORMATDESCRIPTOR d{};
    d.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    d.nVersion = 1;
    d.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | (f.doubleBuffer ? PFD_DOUBLEBUFFER : 0);
    d.iPixelType = PFD_TYPE_RGBA;
    d.cColorBits = 32;
    d.cRedBits = d.cGreenBits = d.cBlueBits = d.cAlphaBits = 8;
    d.cRedShift = 16;
    d.cGreenShift = 8;
    d.cBlueShift = 0;
    d.cAlphaShift = 24;
    d.cAccumBits = static_cast<BYTE>(f.accum);
    // The table holds the sum of four channels: 64 bits become 16 for each.
    d.cAccumRedBits = d.cAccumGreenBits = d.cAccumBlueBits = d.cAccumAlphaBits = static_cast<BYTE>(f.accum / 4);
    d.cDepthBits = static_cast<BYTE>(f.depth);
    d.cStencilBits = static_cast<BYTE>(f.stencil);
    d.iLayerType = PFD_MAIN_PLANE;
    *descriptor = d;
    return count;
}
