// The LWO reader over fixtures written by tests/data/make_lwo_fixtures.py:
// surfaces, triangle counts, colours, vertex normals and prepared boxes
// against the script's numpy values; files whose chunks, polygons or
// indices run past what they hold are refused whole.
#include "scene/GLCLWOReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/TestData.h"

namespace {

std::string Fixture(const std::string& name) {
    return testing_support::TestDataFile(__FILE__, name);
}

const testing_support::NamedRows& References() {
    static const testing_support::NamedRows rows =
        testing_support::ReadNamedRows(Fixture("lwo_reference.txt"));
    return rows;
}

struct Surfaces : MyArray<GLSurface*> {
    ~Surfaces() override { DeleteAll(); }
};

struct Case {
    const char* fixture;
    std::vector<const wchar_t*> names; // the surface names, none for one unnamed surface
    const wchar_t* error;              // null for a readable file
};

const Case kCases[] = {
    {"lwo_two_surfaces", {L"Red", L"Plastic"}, nullptr},
    {"lwo_unnamed", {}, nullptr},
    {"lwo_odd_chunk", {}, nullptr},
    {"lwo_bad_chunk_size", {}, L"A chunk of the object file runs past the end of the file."},
    {"lwo_bad_polygon_count", {}, L"A polygon of the object file runs past the end of its chunk."},
    {"lwo_bad_index", {}, L"A polygon of the object file uses a point that the file does not hold."},
    {"lwo_bad_cut_header", {}, L"A chunk of the object file breaks off in its header."},
};

} // namespace

TEST(GLCLWOReaderTest, FixturesGiveTheScriptsSurfacesOrTheirError) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.fixture);
        const std::string name = c.fixture;
        GLCLWOReader reader;
        const int loaded = reader.Load(MyString(Fixture(name + ".lwo").c_str(), 1).GetString());
        if (c.error) {
            EXPECT_EQ(0, loaded);
            EXPECT_EQ(0, reader.GetError().CompareWide(c.error));
            EXPECT_EQ(0, reader.GetPointCount());
            EXPECT_EQ(0, reader.GetPolygonCount());
            Surfaces surfaces;
            EXPECT_EQ(1, reader.CreateSurfaces(surfaces));
            EXPECT_EQ(0, surfaces.GetCount());
            continue;
        }
        ASSERT_EQ(1, loaded);
        ASSERT_EQ((int)c.names.size(), reader.GetSurfaceCount());
        for (size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(0, reader.GetSurfaceName((int)i).CompareWide(c.names[i]));

        reader.NormalizeAndCenter(1, 1);
        const std::vector<double>& box = References().at("box_" + name)[0];
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(box[i], reader.GetBoundingBox()[i], 1e-12) << i;
        for (const std::vector<double>& row : References().at("normal_" + name)) {
            const GLVECTOR& n = reader.GetVertexNormals()[(int)row[0]];
            EXPECT_NEAR(row[1], n.x, 1e-6) << "point " << row[0];
            EXPECT_NEAR(row[2], n.y, 1e-6) << "point " << row[0];
            EXPECT_NEAR(row[3], n.z, 1e-6) << "point " << row[0];
        }

        Surfaces surfaces;
        ASSERT_EQ(1, reader.CreateSurfaces(surfaces));
        const std::vector<double>& triangles = References().at("triangles_" + name)[0];
        const std::vector<double>& colours = References().at("colour_" + name)[0];
        ASSERT_EQ((int)triangles.size(), surfaces.GetCount());
        for (int s = 0; s < surfaces.GetCount(); ++s) {
            const GLSurface& surface = *surfaces[s];
            EXPECT_EQ((int)triangles[(size_t)s], surface.GetCount()) << "surface " << s;
            EXPECT_EQ(c.names.empty() ? 0 : 1, surface.HasOwnColor);
            EXPECT_NEAR(colours[3 * (size_t)s], surface.SurfaceColors[1].red, 1e-12);
            EXPECT_NEAR(colours[3 * (size_t)s + 1], surface.SurfaceColors[1].green, 1e-12);
            EXPECT_NEAR(colours[3 * (size_t)s + 2], surface.SurfaceColors[1].blue, 1e-12);
            // Every corner lies in the prepared box.
            for (int t = 0; t < surface.GetCount(); ++t)
                for (int k = 0; k < 3; ++k)
                    for (int a = 0; a < 3; ++a) {
                        EXPECT_GE(surface[t].Vertices[k][a], box[(size_t)a] - 1e-7);
                        EXPECT_LE(surface[t].Vertices[k][a], box[3 + (size_t)a] + 1e-7);
                    }
        }
    }
}

TEST(GLCLWOReaderTest, QuadrilateralsBecomeFansInFileOrder) {
    GLCLWOReader reader;
    ASSERT_EQ(1, reader.Load(MyString(Fixture("lwo_unnamed.lwo").c_str(), 1).GetString()));
    reader.NormalizeAndCenter(0, 0);
    Surfaces surfaces;
    ASSERT_EQ(1, reader.CreateSurfaces(surfaces));
    ASSERT_EQ(1, surfaces.GetCount());
    const GLSurface& s = *surfaces[0];
    ASSERT_EQ(3, s.GetCount());
    // (c0, c1, c2), (c0, c2, c3) of the quadrilateral 0 1 2 3, then 0 3 1.
    const double expected[3][3][3] = {{{0, 0, 0}, {4, 0, 0}, {4, 2, 0}},
                                      {{0, 0, 0}, {4, 2, 0}, {0, 2, 1}},
                                      {{0, 0, 0}, {0, 2, 1}, {4, 0, 0}}};
    for (int t = 0; t < 3; ++t)
        for (int k = 0; k < 3; ++k)
            for (int a = 0; a < 3; ++a)
                EXPECT_EQ(expected[t][k][a], s[t].Vertices[k][a]) << t << " " << k << " " << a;
    EXPECT_EQ(1.0, s.SurfaceColors[1].red);
    EXPECT_EQ(0, s.HasOwnColor);
}

TEST(GLCLWOReaderTest, EmptyAndMissingFiles) {
    GLCLWOReader reader;
    EXPECT_EQ(0, reader.Load(L"/nowhere/missing.lwo"));
    EXPECT_GT(reader.GetError().GetLength(), 0);
    Surfaces surfaces;
    EXPECT_EQ(1, reader.CreateSurfaces(surfaces));
    EXPECT_EQ(0, surfaces.GetCount());
    reader.NormalizeAndCenter(1, 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(0.0, reader.GetBoundingBox()[i]);
    // A header alone is an empty object; so is an empty "POLS" chunk.
    const unsigned char header[] = "FORM\0\0\0\x0cLWOBPOLS\0\0\0\0";
    EXPECT_EQ(1, reader.LoadFromMemory(header, sizeof header - 1));
    EXPECT_EQ(0, reader.GetPolygonCount());
}

namespace {

// Big-endian chunks of the object layout, built in memory.
std::string Be16(unsigned v) {
    return {char(v >> 8), char(v & 0xff)};
}
std::string Be32(uint32_t v) {
    return Be16(v >> 16) + Be16(v & 0xffff);
}
std::string Chunk(const char* tag, const std::string& body) {
    return std::string(tag, 4) + Be32((uint32_t)body.size()) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}
std::string Points(int n) {
    std::string body;
    for (int i = 0; i < n; ++i)
        body += Be32(0x3f800000u * (uint32_t)(i % 2)) + Be32(0x40000000u * (uint32_t)(i / 2 % 2)) + Be32(0);
    return Chunk("PNTS", body);
}
std::string Form(const std::string& chunks) {
    return "FORM" + Be32((uint32_t)(4 + chunks.size())) + "LWOB" + chunks;
}
int LoadBytes(GLCLWOReader& reader, const std::string& bytes) {
    return reader.LoadFromMemory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

} // namespace

// A later point list replaces the earlier one; polygons read before it that
// use points it no longer holds make the file an error (as the corpus entry
// lwo_bad_second_points.lwo), while a longer list keeps them.
TEST(GLCLWOReaderTest, APointListAfterThePolygonsMustHoldTheirCorners) {
    const std::string triangle = Chunk("POLS", Be16(3) + Be16(0) + Be16(1) + Be16(3) + Be16(1));
    GLCLWOReader reader;
    EXPECT_EQ(0, LoadBytes(reader, Form(Points(4) + triangle + Points(2))));
    EXPECT_EQ(0, reader.GetError().CompareWide(L"A polygon of the object file uses a point that the file does not hold."));
    EXPECT_EQ(0, reader.GetPointCount());
    ASSERT_EQ(1, LoadBytes(reader, Form(Points(4) + triangle + Points(5))));
    EXPECT_EQ(5, reader.GetPointCount());
    reader.NormalizeAndCenter(1, 1);
    Surfaces surfaces;
    ASSERT_EQ(1, reader.CreateSurfaces(surfaces));
    ASSERT_EQ(1, surfaces.GetCount());
    EXPECT_EQ(1, surfaces[0]->GetCount());
}

// Each surface holds room for its own triangles only: a file of thousands of
// one-triangle surfaces (as lwo_many_surfaces.lwo) costs what it holds.
TEST(GLCLWOReaderTest, ManySmallSurfacesReserveOnlyTheirTriangles) {
    const int surfaceCount = 3000;
    std::string names, polygons;
    for (int s = 0; s < surfaceCount; ++s) {
        names += std::string("a") + '\0';
        polygons += Be16(3) + Be16(0) + Be16(1) + Be16(2) + Be16((unsigned)s + 1);
    }
    GLCLWOReader reader;
    ASSERT_EQ(1, LoadBytes(reader, Form(Points(3) + Chunk("SRFS", names) + Chunk("POLS", polygons))));
    ASSERT_EQ(surfaceCount, reader.GetSurfaceCount());
    Surfaces surfaces;
    ASSERT_EQ(1, reader.CreateSurfaces(surfaces));
    ASSERT_EQ(surfaceCount, surfaces.GetCount());
    for (int s = 0; s < surfaceCount; ++s) {
        ASSERT_EQ(1, surfaces[s]->GetCount());
        ASSERT_LE(surfaces[s]->GetCapacity(), 1);
    }
}

// Polygons of surfaces that take turns in the file go to their own surface in
// file order, and a "SURF" chunk colours the first surface of its name: names
// "A", "B", "A"; polygons of surfaces 2, 1, 3, 1, 2, then 0 and 4 (no
// surface); colours for "B", then "A", and for a name the file does not hold.
TEST(GLCLWOReaderTest, SurfacesTakingTurnsKeepTheirPolygonsInFileOrder) {
    const unsigned surfaceOf[] = {2, 1, 3, 1, 2, 0, 4};
    std::string polygons;
    for (unsigned p = 0; p < std::size(surfaceOf); ++p)
        polygons += Be16(3) + Be16(p % 4) + Be16((p + 1) % 4) + Be16((p + 2) % 4) + Be16(surfaceOf[p]);
    const std::string names = std::string("A\0B\0A\0", 6);
    auto colour = [](const char* name, char red) {
        return Chunk("SURF", std::string(name) + std::string("\0COLR\0\x04", 7) + red + std::string("\x40\x60\0", 4));
    };
    GLCLWOReader reader;
    ASSERT_EQ(1, LoadBytes(reader, Form(Points(4) + Chunk("SRFS", names) + colour("B", 0x20) + colour("A", 0x10) +
                                        colour("C", 0x70) + Chunk("POLS", polygons))));
    reader.NormalizeAndCenter(0, 0);
    Surfaces surfaces;
    ASSERT_EQ(1, reader.CreateSurfaces(surfaces));
    ASSERT_EQ(3, surfaces.GetCount());
    // The polygons each surface holds, by their first corner (p % 4).
    const std::vector<unsigned> expected[3] = {{1, 3}, {0, 4}, {2}};
    const double reds[3] = {0x10 / 255.0, 0x20 / 255.0, 0.0};
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        ASSERT_EQ((int)expected[s].size(), surfaces[s]->GetCount());
        for (size_t t = 0; t < expected[s].size(); ++t) {
            const GLCLWOReader::Point& first = reader.GetPoints()[expected[s][t] % 4];
            EXPECT_EQ(first.x, (*surfaces[s])[(int)t].Vertices[0][0]);
            EXPECT_EQ(first.y, (*surfaces[s])[(int)t].Vertices[0][1]);
        }
        EXPECT_DOUBLE_EQ(reds[s], surfaces[s]->SurfaceColors[0].red);
        EXPECT_EQ(1, surfaces[s]->HasOwnColor);
    }
}
