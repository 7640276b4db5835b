// STL files, text and binary, read through the reader's path the way the
// 3D-file objects read them, then prepared and copied out. A file that reads
// holds whole facets only: three corners per normal.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "foundation/MyString.h"
#include "scene/GLSTL3DReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz_support::WriteInputFile("input.stl", data, size);
    GLSTL3DReader reader;
    const int loaded = reader.Load(MyString(path.c_str(), 1).GetString());
    MyArray<GLVECTOR> normals, vertices;
    reader.GetNormals(normals);
    reader.GetVertices(vertices);
    if (vertices.GetCount() != 3 * normals.GetCount()) __builtin_trap();
    if (!loaded && normals.GetCount() != 0) __builtin_trap();
    reader.NormalizeAndCenter(1, 1);
    reader.NormalizeAndCenter(1, 0);
    return 0;
}
