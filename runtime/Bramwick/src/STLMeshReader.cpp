// The mesh reader of collision bodies: form dispatch and binary records here,
// text facets through the geometry readers' STL facet routine.
#include "bramwick/STLMeshReader.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/PathHelpers.h"
#include "platform/files.h"
#include "scene/GLSTL3DReader.h"

namespace bramwick {

namespace {

constexpr int kMeshGrowStep = 1024;
constexpr size_t kMeshHeaderBytes = 80;
constexpr size_t kMeshRecordBytes = 50;

uint32_t MeshLittleEndian32(const unsigned char* p) {
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

STLVECTOR MeshVectorAt(const unsigned char* p) {
    STLVECTOR v;
    double* out[3] = {&v.x, &v.y, &v.z};
    for (int k = 0; k < 3; ++k) {
        const uint32_t bits = MeshLittleEndian32(p + 4 * k);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        *out[k] = f;
    }
    return v;
}

bool ReadMeshFile(const MyString& fileName, std::string& bytes) {
    return platform::ReadWholeFile(ToNativePath(fileName.GetString()), &bytes);
}

const unsigned char* MeshBytes(const std::string& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

} // namespace

STLMeshReader::STLMeshReader() {
    normals.SetGrowBy(kMeshGrowStep);
    vertices.SetGrowBy(kMeshGrowStep);
    normals.EnsureCapacity(kMeshGrowStep - 1);
    vertices.EnsureCapacity(kMeshGrowStep - 1);
}

void STLMeshReader::Release() {
    normals.RemoveAll();
    vertices.RemoveAll();
}

int STLMeshReader::Read(const MyString& name) {
    fileName.Assign(name);
    Release();
    std::string bytes;
    if (!ReadMeshFile(name, bytes)) return 0;
    return ReadFromMemory(MeshBytes(bytes), bytes.size());
}

int STLMeshReader::ReadBinary(const MyString& name) {
    Release();
    std::string bytes;
    if (!ReadMeshFile(name, bytes)) return 0;
    return ReadBinaryFromMemory(MeshBytes(bytes), bytes.size());
}

int STLMeshReader::ReadFromMemory(const unsigned char* data, size_t size) {
    Release();
    if (!data && size > 0) return 0;
    GLSTL3DReader::WordReader words(data, size);
    if (!words.WordIs("solid")) return ReadBinaryFromMemory(data, size);
    // The second word is the solid's name, even when the first line holds
    // none (the first facet's "facet" is then taken as the name).
    if (words.WordIs("binary")) return ReadBinaryFromMemory(data, size);
    // A first line that never ends cannot start a text mesh: such a file is
    // a binary one whose header begins with "solid" and whose data hold no
    // line end.
    if (!words.SkipLine()) return ReadBinaryFromMemory(data, size);
    if (words.AtEnd()) return 0;
    while (GLSTL3DReader::ReadTextFacet(words, normals, vertices)) {
    }
    if (normals.GetCount() > 0 && vertices.GetCount() > 0) return 1;
    return ReadBinaryFromMemory(data, size);
}

int STLMeshReader::ReadBinaryFromMemory(const unsigned char* data, size_t size) {
    Release();
    if (!data || size < kMeshHeaderBytes) return 0;
    if (size < kMeshHeaderBytes + 4) return 1;
    const int32_t count = (int32_t)MeshLittleEndian32(data + kMeshHeaderBytes);
    if (count <= 0) return 1;
    // Room for the records the bytes hold, never more than the count asks.
    const size_t present = (size - kMeshHeaderBytes - 4) / kMeshRecordBytes;
    const size_t records = present < (size_t)count ? present : (size_t)count;
    if (records == 0) return 1;
    if (records > (size_t)(INT32_MAX / 3) || !normals.EnsureCapacity((int)records) ||
        !vertices.EnsureCapacity((int)records * 3)) {
        Release();
        return 0;
    }
    for (size_t k = 0; k < records; ++k) {
        const unsigned char* r = data + kMeshHeaderBytes + 4 + k * kMeshRecordBytes;
        STLVECTOR normal = MeshVectorAt(r);
        const STLVECTOR a = MeshVectorAt(r + 12), b = MeshVectorAt(r + 24), c = MeshVectorAt(r + 36);
        if (normal.x == 0 && normal.y == 0 && normal.z == 0) {
            // (A - B) x (A - C), scaled to unit length unless it is 0.
            const STLVECTOR u = {a.x - b.x, a.y - b.y, a.z - b.z};
            const STLVECTOR v = {a.x - c.x, a.y - c.y, a.z - c.z};
            GLCrossProduct(&normal, &u, &v);
            const double length = GLVectorLength(&normal);
            if (length != 0) {
                normal.x /= length;
                normal.y /= length;
                normal.z /= length;
            }
        }
        normals.Add(normal);
        vertices.Add(a);
        vertices.Add(b);
        vertices.Add(c);
    }
    return 1;
}

void STLMeshReader::GetVertices(MyArray<STLVECTOR>& out) const {
    GLSTL3DReader::CopyVectors(vertices, out);
}

void STLMeshReader::GetNormals(MyArray<STLVECTOR>& out) const {
    GLSTL3DReader::CopyVectors(normals, out);
}

} // namespace bramwick
