// Surfaces: the move of the triangles into vertex arrays and what stays
// after it.
#include "scene/GLSurface.h"

#include <gtest/gtest.h>

#include "scene/GLShapeBuilders.h"

TEST(GLSurfaceTest, VertexArraysHoldTheTrianglesInListOrder) {
    GLSurface s;
    EXPECT_EQ(1024, s.GetGrowBy());
    EXPECT_EQ(0, s.HasOwnColor);
    EXPECT_EQ(1.0, s.SurfaceColors[1].alpha);
    ASSERT_EQ(1, BuildDisc(0, 3, 1, 2, 7, 2, &s));
    // Distinct texture coordinates, so that their order shows.
    for (int i = 0; i < s.GetCount(); ++i)
        for (int k = 0; k < 3; ++k) {
            s[i].TexCoords[k][0] = i + 0.1 * k;
            s[i].TexCoords[k][1] = -i;
        }
    const int n = s.GetCount();
    GLTriangle* copy = new GLTriangle[n];
    for (int i = 0; i < n; ++i)
        copy[i] = s[i];

    ASSERT_EQ(1, s.BuildVertexArrays());
    EXPECT_EQ(0, s.GetCount());
    EXPECT_EQ(0, s.GetCapacity());
    EXPECT_EQ(1, s.OwnsItems());
    ASSERT_EQ(n, s.ArrayTriangleCount);
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) {
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(copy[i].Vertices[k][c], s.VertexArray[9 * i + 3 * k + c]);
                EXPECT_EQ(copy[i].Normals[k][c], s.NormalArray[9 * i + 3 * k + c]);
            }
            EXPECT_EQ(copy[i].TexCoords[k][0], s.TexCoordArray[6 * i + 2 * k]);
            EXPECT_EQ(copy[i].TexCoords[k][1], s.TexCoordArray[6 * i + 2 * k + 1]);
        }
    delete[] copy;

    // A second move finds no triangles: empty arrays.
    ASSERT_EQ(1, s.BuildVertexArrays());
    EXPECT_EQ(0, s.ArrayTriangleCount);
    EXPECT_NE(nullptr, s.VertexArray);

    // Freeing leaves the list; the surface can be refilled and moved again.
    EXPECT_EQ(1, s.FreeVertexArrays());
    EXPECT_EQ(nullptr, s.VertexArray);
    EXPECT_EQ(nullptr, s.NormalArray);
    EXPECT_EQ(nullptr, s.TexCoordArray);
    ASSERT_EQ(1, BuildDisc(0, 1, 1, 1, 3, 0, &s));
    EXPECT_EQ(3, s.GetCount());
    ASSERT_EQ(1, s.BuildVertexArrays());
    EXPECT_EQ(3, s.ArrayTriangleCount);
}

TEST(GLSurfaceTest, FreeingWithoutArraysOnlyClearsTheCount) {
    GLSurface s(16);
    EXPECT_EQ(16, s.GetGrowBy());
    s.ArrayTriangleCount = 5;
    ASSERT_EQ(1, BuildDisc(0, 1, 1, 1, 2, 0, &s));
    EXPECT_EQ(1, s.FreeVertexArrays());
    EXPECT_EQ(0, s.ArrayTriangleCount);
    EXPECT_EQ(2, s.GetCount());
}
