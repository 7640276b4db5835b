// The picture of a model file for the file manager: the model's own icon
// (the `Icon` element of an XML model file, its hexadecimal PNG, ICO or BMP
// bytes) at the size asked for, else the fallback icon of model files.
#pragma once

#include <string>

#include "platform/image.h"

namespace thumbnailer {

// The largest picture side read from a model file; a larger one is refused
// before its pixels are decoded.
constexpr int kMaxIconSide = 256;

// The model's icon resampled to size x size (when its height differs);
// false when the path names no ".vmx" (letter case as written) or its icon
// cannot be read.
bool ModelIcon(const std::wstring& path, int size, platform::Image* picture);

// ModelIcon of a file named by the bytes the file manager gives. A name
// that no wide text stands for (bytes that are no UTF-8, a backslash, which
// a wide path takes for a separator) is read through a descriptor of the
// file, so that such a model shows its own icon too.
bool ModelIconOfName(const std::string& name, int size, platform::Image* picture);

// The fallback icon at size x size.
bool FallbackIcon(int size, platform::Image* picture);

// The width and height a PNG, BMP, ICO, JPEG, GIF or TIFF picture declares,
// read from its header without decoding it; false when the bytes tell none.
// (The any-maps, the one other format found from the data, are stored
// uncompressed: they hold no more pixels than their bytes.)
bool DeclaredSize(const unsigned char* bytes, size_t count, platform::ImageFormat format, int* width, int* height);

// The command line `-s SIZE INPUT OUTPUT`: 0 when the output was written
// (the fallback icon for a model without a usable one), 1 when it cannot be
// written, 2 for other arguments (SIZE outside 16 to 1024 included).
int Run(int argc, char** argv);

}  // namespace thumbnailer
