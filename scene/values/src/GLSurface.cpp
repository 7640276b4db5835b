/*
 * Collects triangles in a growing list and turns them into three flat arrays of vertices, normals
 * and texture coordinates. Callers can check a planned triangle count against the limit and
 * reserve room before adding. Building the arrays copies the list and then empties it, so from
 * then on the triangles exist only in the arrays, and ArrayTriangleCount holds their number. The
 * surface owns the arrays and frees them on destruction or before the next build.
 */
#include "scene/GLSurface.h"

#include <cstring>
#include <new>

#include "platform/format.h"

// All three corners get the same normal, so lighting does not vary across the face through the
// normals.
GLTriangle MakeFlatTriangle(const double v0[3], const double v1[3], const double v2[3],
                            const double normal[3]) {
    GLTriangle t;
    const double* corners[3] = {v0, v1, v2};
    for (int k = 0; k < 3; ++k) {
        for (int c = 0; c < 3; ++c) {
            t.Vertices[k][c] = corners[k][c];
            t.Normals[k][c] = normal[c];
        }
        t.TexCoords[k][0] = 0.0;
        t.TexCoords[k][1] = 0.0;
    }
    return t;
}

int CheckTriangleCount(long long count, MyString& error) {
    if (count <= kMaxSurfaceTriangles) return 1;
    error.AssignWide(platform::FormatW(L"The shape would have %lld triangles; at most %lld can be built.",
                                       count, kMaxSurfaceTriangles)
                         .c_str());
    return 0;
}

int ReserveTriangles(MyArray<GLTriangle>* list, long long more) {
    if (!list || more < 0) return 0;
    // Added as long long, so the sum is compared with the limit before it is narrowed to int for
    // Reserve.
    const long long total = (long long)list->GetCount() + more;
    if (total > kMaxSurfaceTriangles) return 0;
    return list->Reserve((int)total);
}

GLSurface::GLSurface(int growBy) {
    // Zero or a negative number keeps the default growth step.
    if (growBy > 0) this->growBy = growBy;
}

GLSurface::~GLSurface() {
    FreeVertexArrays();
}

int GLSurface::BuildVertexArrays() {
    FreeVertexArrays();
    const int n = count;
    // Three corners of three numbers make 9 per triangle, and the extra one keeps the size above
    // zero for an empty list. Two triangles take 19, the second starting at index 9.
    double* vertices = new (std::nothrow) double[(size_t)n * 9 + 1];
    double* normals = new (std::nothrow) double[(size_t)n * 9 + 1];
    double* texCoords = new (std::nothrow) double[(size_t)n * 6 + 1];
    // If one allocation fails, the others are released and the list stays intact for another try,
    // but the previous arrays are already gone.
    if (!vertices || !normals || !texCoords) {
        delete[] vertices;
        delete[] normals;
        delete[] texCoords;
        return 0;
    }
    for (int i = 0; i < n; ++i) {
        const GLTriangle& t = items[i];
        std::memcpy(vertices + (size_t)i * 9, t.Vertices, sizeof t.Vertices);
        std::memcpy(normals + (size_t)i * 9, t.Normals, sizeof t.Normals);
        std::memcpy(texCoords + (size_t)i * 6, t.TexCoords, sizeof t.TexCoords);
    }
    VertexArray = vertices;
    NormalArray = normals;
    TexCoordArray = texCoords;
    ArrayTriangleCount = n;
    RemoveAll();
    return 1;
}

int GLSurface::FreeVertexArrays() {
    delete[] VertexArray;
    delete[] NormalArray;
    delete[] TexCoordArray;
    // Cleared so that a repeated call, or the destructor after it, does not delete the same arrays
    // twice.
    VertexArray = nullptr;
    NormalArray = nullptr;
    TexCoordArray = nullptr;
    ArrayTriangleCount = 0;
    return 1;
}
