// Object files of the older IFF layout read through the reader's path, then
// prepared and turned into surfaces. A refused file leaves the reader empty;
// a read one gives one surface per surface name (or one for all polygons).
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "foundation/MyString.h"
#include "scene/GLCLWOReader.h"

namespace {

struct Surfaces : MyArray<GLSurface*> {
    ~Surfaces() override { DeleteAll(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz_support::WriteInputFile("input.lwo", data, size);
    GLCLWOReader reader;
    const int loaded = reader.Load(MyString(path.c_str(), 1).GetString());
    if (!loaded && (reader.GetPointCount() != 0 || reader.GetPolygonCount() != 0)) __builtin_trap();
    reader.NormalizeAndCenter(1, 1);
    Surfaces surfaces;
    if (!reader.CreateSurfaces(surfaces)) return 0;
    const int expected = reader.GetSurfaceCount() > 0 ? reader.GetSurfaceCount() : reader.GetPolygonCount() > 0;
    if (surfaces.GetCount() != expected) __builtin_trap();
    for (int s = 0; s < surfaces.GetCount(); ++s)
        surfaces[s]->BuildVertexArrays();
    return 0;
}
