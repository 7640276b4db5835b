// Reader of the older IFF-based LightWave object files: points ("PNTS"),
// polygons ("POLS"), surface names ("SRFS") and surface colours ("SURF" with
// "COLR"). It keeps a face normal per polygon and an averaged normal per
// point, prepares the geometry (centring and normalising) and makes one mesh
// surface per surface name. One reader is one entry of the 3D-file objects'
// reader cache.
//
// All numbers in the file are big-endian. After a 12-byte file header come
// chunks of a 4-byte tag, a 32-bit size and that many bytes, plus one pad
// byte after an odd size. The reader checks everything the file says
// against what it holds: a chunk that runs past the end of the file, a
// polygon whose corners run past its chunk and a corner index not below the
// point count make the whole file an error (the reader stays empty and
// GetError says why). Counts are bounded by the file size before anything
// is allocated, and the triangles made are bounded by kMaxSurfaceTriangles.
//
// No GL: the reader only fills arrays and surfaces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "scene/GLColor.h"
#include "scene/GLSurface.h"
#include "scene/GLVectorMath.h"

class GLCLWOReader {
public:
    struct Point {
        float x, y, z;
    };
    // One polygon: its corners are the point indices first .. first + count
    // - 1 of the reader's index list.
    struct Polygon {
        size_t first = 0;
        uint16_t count = 0;
        int16_t surface = 0; // 1-based index into the surface names
        GLVECTOR normal = {1, 0, 0};
    };
    // The most polygons and surface names a file may hold.
    static constexpr size_t kMaxPolygons = 10000000;
    static constexpr size_t kMaxSurfaceNames = 32767;

    GLCLWOReader();
    ~GLCLWOReader();
    GLCLWOReader(const GLCLWOReader&) = delete;
    GLCLWOReader& operator=(const GLCLWOReader&) = delete;

    // Reads the file: 1 on success; 0 for a file that cannot be read or holds
    // an error (the reader is then empty and GetError holds the reason).
    int Load(const wchar_t* path);
    // The same reading over the bytes of a file in memory.
    int LoadFromMemory(const unsigned char* data, size_t size);
    const MyString& GetError() const { return error; }

    // Computes the vertex normals, then centres the points on the middle of
    // their box (centre 1) and divides them by the largest extent (normalise
    // 1), in single precision, and stores the box. Without points, or for a
    // zero extent with normalise 1, the box keeps its previous values.
    void NormalizeAndCenter(int normalise, int centre);

    // Appends one new surface per surface name (polygons of that surface, in
    // file order; fans of triangles for more than three corners), or one
    // white surface with every polygon when the file names none. 1; 0 when
    // a surface would pass kMaxSurfaceTriangles (nothing appended then).
    int CreateSurfaces(MyArray<GLSurface*>& list) const;

    int GetPointCount() const { return (int)points.size(); }
    const Point* GetPoints() const { return points.data(); }
    int GetPolygonCount() const { return (int)polygons.size(); }
    const Polygon& GetPolygon(int i) const { return polygons[(size_t)i]; }
    const uint16_t* GetPolygonIndices(int i) const { return indices.data() + polygons[(size_t)i].first; }
    int GetSurfaceCount() const { return (int)surfaceNames.size(); }
    const MyString& GetSurfaceName(int i) const { return surfaceNames[(size_t)i]; }
    const GLColor& GetSurfaceColor(int i) const { return surfaceColors[(size_t)i]; }
    const MyArray<GLVECTOR>& GetVertexNormals() const { return vertexNormals; }

    const MyString& GetPath() const { return path; }
    int GetNormalizeFlag() const { return normaliseFlag; }
    int GetCenterFlag() const { return centreFlag; }
    // min x, min y, min z, max x, max y, max z.
    const double* GetBoundingBox() const { return boundingBox; }
    int GetReferenceCount() const { return referenceCount; }
    void SetReferenceCount(int value) { referenceCount = value; }

private:
    void Clear();
    bool Fail(const wchar_t* reason);
    bool ReadPolygons(const unsigned char* data, size_t size);
    bool ReadSurfaceNames(const unsigned char* data, size_t size);
    void ReadSurface(const unsigned char* data, size_t size);

    MyString path;
    MyString error;
    int normaliseFlag = 0;
    int centreFlag = 0;
    double boundingBox[6] = {0, 0, 0, 0, 0, 0};
    int referenceCount = 0;
    std::vector<Point> points;
    MyArray<GLVECTOR> vertexNormals;
    std::vector<Polygon> polygons;
    std::vector<uint16_t> indices;
    std::vector<MyString> surfaceNames;
    // The raw bytes of each name, compared with "SURF" chunk names.
    std::vector<std::string> surfaceNameBytes;
    // The first surface of each name's bytes, so that a "SURF" chunk finds
    // its surface without a walk over every name.
    std::unordered_map<std::string, size_t> surfaceByName;
    std::vector<GLColor> surfaceColors;
};
