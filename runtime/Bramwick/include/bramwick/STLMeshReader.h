// Reader of the triangle meshes of collision bodies from STL files, text or
// binary: one normal per triangle and three vertices per triangle, in file
// order (normal k belongs to vertices 3k, 3k + 1 and 3k + 2). One reader
// serves one load.
//
// Telling the two forms apart: a file whose first word is not "solid" (any
// case), or whose second word is "binary", is read as binary. Otherwise the
// rest of the first line is skipped and text facets are read (the facet
// routine of the geometry readers' STL reader; a broken facet is dropped
// whole and ends the facets); a text reading that yields no triangle reads
// the same bytes as binary.
//
// Binary: an 80-byte header, a signed 32-bit triangle count and 50-byte
// records. Records are read while 50 bytes remain, up to the count (a
// negative count reads none), so the arrays hold the records the file
// really has; the count never sizes an allocation. A stored normal of
// exactly (0, 0, 0) becomes the unit normal of the triangle's corners.
#pragma once

#include <cstddef>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "scene/GLVectorMath.h"

namespace bramwick {

using STLVECTOR = GLVECTOR;

class STLMeshReader {
public:
    STLMeshReader();
    STLMeshReader(const STLMeshReader&) = delete;
    STLMeshReader& operator=(const STLMeshReader&) = delete;

    // 1 when a mesh was read (possibly empty, for a binary form without
    // records); 0 when the file cannot be read, when the text's first line
    // or the file ends after it, or when a binary reading finds fewer than
    // 80 header bytes.
    int Read(const MyString& fileName);
    // The binary form alone: 1 once the header is read, else 0.
    int ReadBinary(const MyString& fileName);
    // The same readings over bytes already in memory.
    int ReadFromMemory(const unsigned char* data, size_t size);
    int ReadBinaryFromMemory(const unsigned char* data, size_t size);

    // Copies the arrays into the caller's (sized to the same count);
    // nothing for the reader's own arrays.
    void GetVertices(MyArray<STLVECTOR>& out) const;
    void GetNormals(MyArray<STLVECTOR>& out) const;
    const MyArray<STLVECTOR>& Vertices() const { return vertices; }
    const MyArray<STLVECTOR>& Normals() const { return normals; }
    const MyString& GetFileName() const { return fileName; }

private:
    void Release();

    MyArray<STLVECTOR> normals;
    MyArray<STLVECTOR> vertices;
    MyString fileName;
};

} // namespace bramwick
