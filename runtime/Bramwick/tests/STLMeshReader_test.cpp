// The mesh reader over fixtures written by tests/data/make_stl_fixtures.py,
// against the answers that script worked out from the bytes it wrote
// (stl_expected.txt).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "bramwick/STLMeshReader.h"

namespace {

std::string DataPath(const std::string& name) {
    return std::string(VELTRA_TEST_DATA_DIR) + "/" + name;
}

MyString MeshName(const std::string& name) {
    return MyString(DataPath(name).c_str(), 1);
}

// Each row of the table holds a file name, the expected return of Read, the triangle count and the
// first facet's normal. A fresh reader per row keeps one fixture's result from leaking into the
// next.
TEST(STLMeshReader, FixturesGiveTheirExpectedMeshes) {
    std::ifstream table(DataPath("stl_expected.txt"));
    ASSERT_TRUE(table.good());
    std::string line;
    int files = 0;
    while (std::getline(table, line)) {
        std::istringstream in(line);
        std::string name;
        int answer = 0, triangles = 0;
        double nx = 0, ny = 0, nz = 0;
        // A blank or malformed row ends the test here, with the row in the message, instead of
        // being checked against zeros.
        ASSERT_TRUE(bool(in >> name >> answer >> triangles >> nx >> ny >> nz)) << line;
        ++files;
        bramwick::STLMeshReader reader;
        EXPECT_EQ(answer, reader.Read(MeshName(name))) << name;
        EXPECT_EQ(triangles, reader.Normals().GetCount()) << name;
        EXPECT_EQ(3 * triangles, reader.Vertices().GetCount()) << name;
        // An empty mesh has no normal 0 to index.
        if (triangles > 0) {
            // The tolerance is absolute near zero and relative for large components: 1e-12 for an
            // expected 0, 2e-12 for an expected 1.
            EXPECT_NEAR(nx, reader.Normals()[0].x, 1e-12 * (1 + std::abs(nx))) << name;
            EXPECT_NEAR(ny, reader.Normals()[0].y, 1e-12 * (1 + std::abs(ny))) << name;
            EXPECT_NEAR(nz, reader.Normals()[0].z, 1e-12 * (1 + std::abs(nz))) << name;
        }
    }
    // Without this, an empty table would pass with nothing checked.
    EXPECT_GT(files, 0);
}

TEST(STLMeshReader, FourCornerFacetsAndBinaryVerticesKeepTheirOrder) {
    bramwick::STLMeshReader reader;
    ASSERT_EQ(1, reader.Read(MeshName("text_quad.stl")));
    // (1, 2, 3) and (1, 3, 4) of the corners (0,0,0) (1,0,0) (1,1,0) (0,1,0).
    const double expected[6][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    MyArray<bramwick::STLVECTOR> vertices;
    reader.GetVertices(vertices);
    ASSERT_EQ(6, vertices.GetCount());
    for (int i = 0; i < 6; ++i) {
        // Exact comparison suits these corners, as 0 and 1 have exact double representations.
        EXPECT_EQ(expected[i][0], vertices[i].x) << i;
        EXPECT_EQ(expected[i][1], vertices[i].y) << i;
        EXPECT_EQ(expected[i][2], vertices[i].z) << i;
    }
    ASSERT_EQ(1, reader.Read(MeshName("zero_normal.stl")));
    EXPECT_EQ(1.0, reader.Vertices()[1].x);
    EXPECT_EQ(1.0, reader.Vertices()[2].y);
}

TEST(STLMeshReader, MissingFilesAndShortBinariesFail) {
    bramwick::STLMeshReader reader;
    EXPECT_EQ(0, reader.Read(MeshName("no_such_file.stl")));
    // ReadBinary is called directly, so the outcome does not depend on how Read treats the file.
    EXPECT_EQ(0, reader.ReadBinary(MeshName("short.stl")));
    // The binary form alone over a text file: its bytes as records.
    EXPECT_EQ(1, reader.ReadBinary(MeshName("text_capitals.stl")));
    // The return value is not checked; this step concerns only the name kept by the reader, which
    // is compared as the full path.
    reader.Read(MeshName("cube.stl"));
    EXPECT_TRUE(MyStringEquals(MeshName("cube.stl"), reader.GetFileName()));
}

} // namespace
