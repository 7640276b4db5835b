// STL files, text and binary, read by the collision library's mesh reader
// through a file path as the hull bodies read them. A mesh holds whole
// triangles only (three vertices per normal), a binary reading never holds
// more records than the bytes carry, and a failed reading holds nothing.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "bramwick/STLMeshReader.h"
#include "foundation/MyString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz_support::WriteInputFile("input.stl", data, size);
    bramwick::STLMeshReader reader;
    const int read = reader.Read(MyString(path.c_str(), 1));
    if (reader.Vertices().GetCount() != 3 * reader.Normals().GetCount()) __builtin_trap();
    if (!read && reader.Normals().GetCount() != 0) __builtin_trap();
    bramwick::STLMeshReader binary;
    binary.ReadBinaryFromMemory(data, size);
    const size_t records = size >= 84 ? (size - 84) / 50 : 0;
    if ((size_t)binary.Normals().GetCount() > records) __builtin_trap();
    MyArray<bramwick::STLVECTOR> copy;
    reader.GetVertices(copy);
    if (copy.GetCount() != reader.Vertices().GetCount()) __builtin_trap();
    return 0;
}
