// The STL reader over fixtures written by tests/data/make_stl_fixtures.py:
// facet counts, normals and prepared boxes against the script's numpy
// values, and the refusal of files that promise more than they hold.
#include "scene/GLSTL3DReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "foundation/MyString.h"
#include "testing/TestData.h"

namespace {

std::string Fixture(const std::string& name) {
    return testing_support::TestDataFile(__FILE__, name);
}

// The function-local static reads the reference file once, on the first call, and every later call
// shares that table. Callers look rows up with at(), so a fixture whose key is absent from the
// text file throws and fails the test instead of comparing against an empty row.
const testing_support::NamedRows& References() {
    static const testing_support::NamedRows rows =
        testing_support::ReadNamedRows(Fixture("stl_reference.txt"));
    return rows;
}

MyString WidePath(const std::string& path) {
    return MyString(path.c_str(), 1);
}

// Binary mode keeps the bytes exactly as stored. A file that can't be opened yields an empty
// string, so a caller that indexes into the result relies on the fixture being there.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(GLSTL3DReaderTest, FixturesGiveTheScriptsFacetsNormalsAndBoxes) {
    const char* fixtures[] = {"stl_text",
                              "stl_text_quad",
                              "stl_binary",
                              "stl_binary_zero_normals",
                              "stl_binary_solid_header",
                              "stl_binary_solid_binary",
                              "stl_text_broken",
                              "stl_text_nameless",
                              "stl_text_nameless_blank"};
    // An ASSERT that fails leaves the whole test, so the fixtures after it in the list are not
    // tried; the trace names the one that stopped it.
    for (const char* name : fixtures) {
        SCOPED_TRACE(name);
        const std::string n = name;
        GLSTL3DReader reader;
        ASSERT_EQ(1, reader.Load(WidePath(Fixture(n + ".stl")).GetString()));
        // Keys are a prefix plus the fixture's name, such as "facets_stl_text", and the count is
        // the first number of that key's first row.
        const int facets = (int)References().at("facets_" + n)[0][0];
        MyArray<GLVECTOR> normals, vertices;
        reader.GetNormals(normals);
        reader.GetVertices(vertices);
        // Whole facets only: three corners per normal.
        ASSERT_EQ(facets, normals.GetCount());
        ASSERT_EQ(3 * facets, vertices.GetCount());
        const std::vector<double>& normal = References().at("normal0_" + n)[0];
        EXPECT_NEAR(normal[0], normals[0].x, 1e-6);
        EXPECT_NEAR(normal[1], normals[0].y, 1e-6);
        EXPECT_NEAR(normal[2], normals[0].z, 1e-6);

        // Facets and normals are fetched above, before this call, so they are checked as loaded,
        // while the box below is checked as prepared.
        reader.NormalizeAndCenter(1, 1);
        // Six numbers: the smallest x, y and z, then the largest x, y and z.
        const std::vector<double>& box = References().at("box_" + n)[0];
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(box[i], reader.GetBoundingBox()[i], 1e-12) << i;
        EXPECT_EQ(1, reader.GetNormalizeFlag());
        EXPECT_EQ(1, reader.GetCenterFlag());
    }
}

TEST(GLSTL3DReaderTest, FilesThatPromiseMoreThanTheyHoldAreRefused) {
    const char* fixtures[] = {"stl_bad_huge_count", "stl_bad_short", "stl_bad_tiny", "stl_bad_header_only"};
    for (const char* name : fixtures) {
        SCOPED_TRACE(name);
        GLSTL3DReader reader;
        EXPECT_EQ(0, reader.Load(WidePath(Fixture(std::string(name) + ".stl")).GetString()));
        EXPECT_EQ(0, reader.GetFacetCount());
        MyArray<GLVECTOR> vertices;
        reader.GetVertices(vertices);
        EXPECT_EQ(0, vertices.GetCount());
    }
    // One record more than the count says is fine: the count rules.
    std::string bytes = Bytes(Fixture("stl_binary.stl"));
    // A binary STL has an 80-byte header, then a little-endian 32-bit facet count, so byte 80 is
    // the count's lowest byte. Only that byte changes; the records behind it stay.
    bytes[80] = 3;
    GLSTL3DReader reader;
    ASSERT_EQ(1, reader.LoadFromMemory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    EXPECT_EQ(3, reader.GetFacetCount());
    // A count of 0 is an empty object.
    bytes[80] = 0;
    // The same reader is loaded a second time, so the three facets of the load before must be
    // gone. Unlike the refused files above, which also end with no facets, this load reports
    // success.
    ASSERT_EQ(1, reader.LoadFromMemory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    EXPECT_EQ(0, reader.GetFacetCount());
}

TEST(GLSTL3DReaderTest, ExtensionsAndPreparation) {
    GLSTL3DReader reader;
    // Only ".stl" in any case is read; a wrong extension changes nothing.
    EXPECT_EQ(0, reader.Load(L"/nowhere/part.obj"));
    // Both loads return 0, so the stored path tells them apart: a wrong extension is turned away
    // before the path is kept, while "part.STL" passes that check, is remembered and then fails
    // because the file does not exist.
    EXPECT_EQ(0, reader.GetPath().GetLength());
    EXPECT_EQ(0, reader.Load(L"/nowhere/part.STL"));
    EXPECT_EQ(0, reader.GetPath().CompareWide(L"/nowhere/part.STL"));

    // Extents 2, 1 and 4: normalising alone divides by 4 and keeps the place.
    const char text[] = "solid s\nfacet normal 0 0 1\nouter loop\nvertex 1 1 1\nvertex 3 1 1\nvertex 3 2 "
                        "5\nendloop\nendfacet\n"
                        "endsolid s\n";
    // The size leaves out the literal's closing NUL, which is not part of the file.
    ASSERT_EQ(1, reader.LoadFromMemory(reinterpret_cast<const unsigned char*>(text), sizeof text - 1));
    reader.NormalizeAndCenter(1, 0);
    // The corners span (1, 1, 1) to (3, 2, 5). Divided by 4, the low corner is 0.25 on each axis
    // and the high one is 0.75, 0.5 and 1.25.
    const double expected[6] = {0.25, 0.25, 0.25, 0.75, 0.5, 1.25};
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(expected[i], reader.GetBoundingBox()[i]) << i;

    // All corners equal: nothing is scaled and the box keeps its values.
    const char point[] = "solid s\nfacet normal 0 0 1\nouter loop\nvertex 1 1 1\nvertex 1 1 1\nvertex 1 1 "
                         "1\nendloop\nendfacet\n";
    GLSTL3DReader flat;
    // This text stops after "endfacet" with no "endsolid" line, and still loads.
    ASSERT_EQ(1, flat.LoadFromMemory(reinterpret_cast<const unsigned char*>(point), sizeof point - 1));
    flat.NormalizeAndCenter(1, 0);
    // With every extent 0 there is no size to divide by. The box stays at zeros even though the
    // corner lies at 1, and the vertex checked below is still 1.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(0.0, flat.GetBoundingBox()[i]);
    MyArray<GLVECTOR> vertices;
    flat.GetVertices(vertices);
    EXPECT_EQ(1.0, vertices[0].x);
}
