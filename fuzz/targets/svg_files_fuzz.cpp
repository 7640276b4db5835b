// SVG files as the host hands them to the SVG renderer: read, rendered at a
// scale that keeps the bitmap small, cloned at another scale, and rewritten
// as the 2D library's SVG output, which must read again. A file the SVG
// library does not read records nothing; one it reads stays recorded whether
// or not it renders, and a bitmap made has the size asked for.
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "qormSVG.h"

namespace {

// The own size as the renderer takes it; false when the file does not read.
bool OwnSize(const std::string& path, int* width, int* height) {
    GFile* file = g_file_new_for_path(path.c_str());
    GError* error = nullptr;
    RsvgHandle* document = rsvg_handle_new_from_gfile_sync(file, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
    g_object_unref(file);
    if (error) g_error_free(error);
    if (!document) return false;
    rsvg_handle_set_dpi(document, 72.0);
    RsvgDimensionData size{};
    rsvg_handle_get_dimensions(document, &size);
    g_object_unref(document);
    *width = size.width;
    *height = size.height;
    return true;
}

// Reads every pixel of a bitmap made, which must have the size asked for.
void CheckBitmap(const qormSVGBitmap* bitmap, int width, int height) {
    if (!bitmap || bitmap->width != width || bitmap->height != height || bitmap->stride < 4 * width ||
        !bitmap->pixels) {
        std::fprintf(stderr, "a bitmap of %d x %d is not the size asked for\n", width, height);
        std::abort();
    }
    unsigned sum = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < bitmap->stride; ++x) sum += bitmap->pixels[static_cast<size_t>(y) * bitmap->stride + x];
    (void)sum;
}

// Renders the file under `image` at `scale`, checking what the renderer answers.
void Render(const std::string& path, qormSVGBitmap** image, int ownWidth, int ownHeight, double scale) {
    const int result = LoadImageFromFile(path.c_str(), image, scale);
    if (!IsSVGFile(image)) {
        std::fprintf(stderr, "a file that reads is not recorded\n");
        std::abort();
    }
    const int width = static_cast<int>(ownWidth * scale), height = static_cast<int>(ownHeight * scale);
    if (result == 0) CheckBitmap(*image, width, height);
}

}  // namespace

// The libraries' own blocks that the leak suppressions of the sanitizer build
// (scripts/lsan.supp) name: drawing a group (an opacity, a clip) into cairo's
// SVG output leaves a block of cairo's unreleased after every surface is
// destroyed, and fontconfig keeps its configuration once text was drawn. The
// target's leak check skips them in every build.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libcairo.so.2\nleak:libfontconfig.so.1\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz_support::WriteInputFile("input.svg", data, size);
    int width = 0, height = 0;
    qormSVGBitmap* image = nullptr;
    qormSVGBitmap* clone = nullptr;
    if (!OwnSize(path, &width, &height)) {
        if (LoadImageFromFile(path.c_str(), &image, 1.0) != 1 || IsSVGFile(&image) || image) {
            std::fprintf(stderr, "a file that does not read gives a record\n");
            std::abort();
        }
        if (ConvertSVG(path.c_str()) != 1) std::abort();
        return 0;
    }
    // Bitmaps of at most 128 pixels a side keep each input quick.
    const double scale = std::min(1.0, 128.0 / std::max({width, height, 1}));
    Render(path, &image, width, height, scale);
    if (CloneSVGBitmap(&image, &clone, scale / 2) == 0) CheckBitmap(clone, int(width * (scale / 2)), int(height * (scale / 2)));
    DeleteSVGBitmap(&image);
    if (IsSVGFile(&image)) std::abort();
    // The rewritten file reads again.
    if (std::max(width, height) <= 4096 && ConvertSVG(path.c_str()) == 0) {
        int again = 0, againHeight = 0;
        if (!OwnSize(path, &again, &againHeight)) {
            std::fprintf(stderr, "a rewritten file does not read\n");
            std::abort();
        }
        Render(path, &image, again, againHeight, std::min(1.0, 128.0 / std::max({again, againHeight, 1})));
    }
    Terminate();
    return 0;
}
