// DXF drawings read through the cache entry's path, prepared and turned into
// surfaces: one surface of one or two triangles per face.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "foundation/MyString.h"
#include "scene/GLDXFReader.h"

namespace {

struct Surfaces : MyArray<GLSurface*> {
    ~Surfaces() override { DeleteAll(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz_support::WriteInputFile("input.dxf", data, size);
    GLDXFReader reader;
    if (!reader.Load(MyString(path.c_str(), 1).GetString())) return 0;
    reader.NormalizeAndCenter(1, 1);
    Surfaces surfaces;
    if (!reader.CreateSurfaces(surfaces)) return 0;
    if ((size_t)surfaces.GetCount() != reader.GetModel()->GetFaceCount()) __builtin_trap();
    for (int s = 0; s < surfaces.GetCount(); ++s) {
        const int n = surfaces[s]->GetCount();
        if (n < 1 || n > 2) __builtin_trap();
    }
    return 0;
}
