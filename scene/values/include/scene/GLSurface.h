// Triangles and surfaces: the unit of geometry that shapes, generators and
// file readers fill and that meshes draw and ray-trace.
//
// GLTriangle is a plain record of 24 doubles: three corners, three corner
// normals and three texture-coordinate pairs. Its front face is the
// counter-clockwise order of corners 0, 1, 2 seen from the side its normals
// point to.
//
// GLSurface is a list of triangles with a colour of its own. It holds its
// geometry in one of two forms: triangles in the list, or, after
// BuildVertexArrays, three flat arrays (9 vertex doubles, 9 normal doubles and
// 6 texture doubles per triangle) with an empty list. The surface owns its
// arrays and frees them when it is destroyed.
//
// Size limit: a surface never holds more than kMaxSurfaceTriangles triangles.
// Builders compute the count they would add before allocating anything and
// refuse (adding nothing) when it would pass the limit, so that a count read
// from outside cannot exhaust memory.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "scene/GLColor.h"

struct GLTriangle {
    double Vertices[3][3];
    double Normals[3][3];
    double TexCoords[3][2];
};

// The most triangles one surface (or one triangle list) may hold.
constexpr long long kMaxSurfaceTriangles = 10000000;

// 1 when a shape of that many triangles may be built; else 0 with the error
// text for the user ("The shape would have N triangles; at most 10000000
// can be built."), which readers of stored shape settings report while the
// shape keeps its present triangles.
int CheckTriangleCount(long long count, MyString& error);

// The triangle with the three corners, each with the same normal, and
// texture coordinates (0, 0).
GLTriangle MakeFlatTriangle(const double v0[3], const double v1[3], const double v2[3],
                            const double normal[3]);

// Makes room in the list for exactly more triangles, in one allocation (no
// grow step added, so many small lists cost what they hold): 1 when the
// list then holds its count plus more triangles without passing
// kMaxSurfaceTriangles, 0 (the list unchanged) when that count is negative,
// passes the limit, or the memory cannot be had.
int ReserveTriangles(MyArray<GLTriangle>* list, long long more);

class GLSurface : public MyArray<GLTriangle> {
public:
    // The surface grows its triangle list by growBy triangles at a time.
    explicit GLSurface(int growBy = 1024);
    ~GLSurface() override;

    // Moves the triangles into the arrays: frees existing arrays, copies
    // every triangle in list order, stores their count in
    // ArrayTriangleCount, then frees the triangle block and empties the list.
    // 1; 0 (nothing changed) when the arrays cannot be allocated.
    int BuildVertexArrays();
    // Frees the arrays and sets the array count to 0; the list stays. 1.
    int FreeVertexArrays();

    // 1: the colours below apply when the mesh does not override them.
    int HasOwnColor = 0;
    // [0] ambient, [1] diffuse (the colour drawn), [2] specular (the ray
    // tracer's), [3] kept for the readers that fill it.
    GLColor SurfaceColors[4];
    int ArrayTriangleCount = 0;
    double* VertexArray = nullptr;
    double* NormalArray = nullptr;
    double* TexCoordArray = nullptr;
};
