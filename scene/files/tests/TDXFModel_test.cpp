// The DXF model and its cache entry over fixtures written by
// tests/data/make_dxf_fixtures.py (drawings from ezdxf, fault fixtures as
// text): faces per block and layer, triangles, normals and prepared boxes
// against the script's numpy values; meshes whose counts the file cannot
// back are dropped with a warning and the reading goes on.
#include "scene/TDXFModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scene/GLDXFReader.h"
#include "testing/TestData.h"

namespace {

std::string Fixture(const std::string& name) {
    return testing_support::TestDataFile(__FILE__, name);
}

const testing_support::NamedRows& References() {
    static const testing_support::NamedRows rows =
        testing_support::ReadNamedRows(Fixture("dxf_reference.txt"));
    return rows;
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Surfaces : MyArray<GLSurface*> {
    ~Surfaces() override { DeleteAll(); }
};

struct Group {
    const wchar_t* block;
    const wchar_t* layer;
};

struct Case {
    const char* fixture;
    std::vector<Group> groups; // the (block, layer) pairs that hold faces, in model order
    bool warns;
};

const Case kCases[] = {
    {"dxf_faces", {{L"Entities", L"A"}, {L"Entities", L"B"}}, false},
    {"dxf_polymesh", {{L"Entities", L"open"}, {L"Entities", L"closedM"}, {L"Entities", L"closedMN"}}, false},
    {"dxf_blocks", {{L"Part", L"L"}, {L"Entities", L"L"}}, false},
    {"dxf_layer_r2000", {{L"Entities", L"\u00d6lfilter"}}, false},
    {"dxf_layer_r2018", {{L"Entities", L"\u00d6lfilter"}}, false},
    {"dxf_bad_mesh_huge", {{L"Entities", L"A"}}, true},
    {"dxf_bad_mesh_order", {{L"Entities", L"A"}}, true},
    {"dxf_bad_mesh_extra", {{L"Entities", L"mesh"}}, false},
    {"dxf_bad_mesh_negative", {{L"Entities", L"A"}}, false},
    {"dxf_bad_long_line", {{L"Entities", L"A"}}, false},
    {"dxf_bad_cut_face", {{L"Entities", L"A"}}, false},
};

// The (block, layer) meshes that hold faces, in model order.
std::vector<const TDXFModel::TMeshMaker*> LayersWithFaces(const TDXFModel& model,
                                                          std::vector<const TDXFModel::TBlock*>* blocks) {
    std::vector<const TDXFModel::TMeshMaker*> out;
    for (size_t b = 0; b < model.GetBlockCount(); ++b)
        for (size_t l = 0; l < model.GetBlock(b).GetLayerCount(); ++l)
            if (model.GetBlock(b).GetLayer(l).GetFaceCount() > 0) {
                out.push_back(&model.GetBlock(b).GetLayer(l));
                blocks->push_back(&model.GetBlock(b));
            }
    return out;
}

} // namespace

TEST(TDXFModelTest, FixturesGiveTheScriptsFacesBoxesAndNormals) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.fixture);
        const std::string name = c.fixture;
        GLDXFReader reader;
        ASSERT_EQ(1, reader.Load(MyString(Fixture(name + ".dxf").c_str(), 1).GetString()));
        const TDXFModel* model = reader.GetModel();
        ASSERT_NE(nullptr, model);
        EXPECT_EQ(c.warns, model->GetWarnings().GetLength() > 0);

        std::vector<const TDXFModel::TBlock*> blocks;
        const auto layers = LayersWithFaces(*model, &blocks);
        const std::vector<double>& faces = References().at("faces_" + name)[0];
        ASSERT_EQ(c.groups.size(), layers.size());
        ASSERT_EQ(faces.size(), layers.size());
        for (size_t i = 0; i < layers.size(); ++i) {
            EXPECT_EQ(0, blocks[i]->GetName().CompareWide(c.groups[i].block)) << i;
            EXPECT_EQ(0, layers[i]->GetLayerName().CompareWide(c.groups[i].layer)) << i;
            EXPECT_EQ((size_t)faces[i], layers[i]->GetFaceCount()) << i;
        }

        reader.NormalizeAndCenter(1, 1);
        const std::vector<double>& box = References().at("box_" + name)[0];
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(box[i], reader.GetBoundingBox()[i], 1e-12) << i;

        Surfaces surfaces;
        ASSERT_EQ(1, reader.CreateSurfaces(surfaces));
        ASSERT_EQ((int)model->GetFaceCount(), surfaces.GetCount());
        int triangles = 0;
        for (int s = 0; s < surfaces.GetCount(); ++s) {
            triangles += surfaces[s]->GetCount();
            EXPECT_EQ(0, surfaces[s]->HasOwnColor);
            for (int t = 0; t < surfaces[s]->GetCount(); ++t)
                for (int k = 0; k < 3; ++k)
                    for (int a = 0; a < 3; ++a) {
                        EXPECT_GE((*surfaces[s])[t].Vertices[k][a], box[(size_t)a] - 1e-12);
                        EXPECT_LE((*surfaces[s])[t].Vertices[k][a], box[3 + (size_t)a] + 1e-12);
                    }
        }
        EXPECT_EQ((int)References().at("triangles_" + name)[0][0], triangles);
        const std::vector<double>& normal = References().at("normal0_" + name)[0];
        for (int a = 0; a < 3; ++a)
            EXPECT_NEAR(normal[(size_t)a], (*surfaces[0])[0].Normals[0][a], 1e-6);
    }
}

TEST(TDXFModelTest, LineEndsAndKeywordsAreReadAsTheFormatSays) {
    // CR LF line ends read like LF.
    std::string lf = Bytes(Fixture("dxf_polymesh.dxf"));
    std::string crlf;
    for (char ch : lf) {
        if (ch == '\n') crlf += '\r';
        crlf += ch;
    }
    TDXFModel a, b;
    a.LoadFromMemory(lf.data(), lf.size());
    b.LoadFromMemory(crlf.data(), crlf.size());
    EXPECT_EQ(11u, a.GetFaceCount());
    EXPECT_EQ(a.GetFaceCount(), b.GetFaceCount());

    // Keywords match whole lines only: "ENDSEC " and "endsec" do not end the
    // section, so the face after them is read.
    const std::string faces = "0\nSECTION\n2\nENTITIES\n0\nENDSEC \n0\nendsec\n"
                              "  0\n3DFACE\n  8\nX\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n0\n 31\n0\n 12\n1\n "
                              "22\n1\n 32\n0\n 13\n1\n"
                              " 23\n1\n 33\n0\n  0\nENDSEC\n  0\nEOF\n";
    TDXFModel c;
    c.LoadFromMemory(faces.data(), faces.size());
    EXPECT_EQ(1u, c.GetFaceCount());

    // A line of 254 characters is read; the face after it too.
    std::string longLine = "0\nSECTION\n2\nENTITIES\n999\n" + std::string(254, 'x') + "\n" +
                           faces.substr(faces.find("  0\n3DFACE"));
    TDXFModel d;
    d.LoadFromMemory(longLine.data(), longLine.size());
    EXPECT_EQ(1u, d.GetFaceCount());
}

TEST(TDXFModelTest, EmptyModelsAndTheTransformation) {
    TDXFModel model;
    Surfaces surfaces;
    EXPECT_EQ(1, model.CreateSurfaces(surfaces));
    EXPECT_EQ(0, surfaces.GetCount());
    double lo[3] = {7, 7, 7}, hi[3] = {9, 9, 9};
    model.GetBoundingBox(lo, hi);
    EXPECT_EQ(7.0, lo[0]);
    EXPECT_EQ(9.0, hi[2]);

    // Offset first, then scale: (2, 2, 2) - (1, 1, 1) times 0.5.
    const std::string face = "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n8\nL\n10\n2\n20\n2\n30\n2\n11\n2\n21\n2\n31"
                             "\n2\n12\n2\n22\n2\n32\n2\n"
                             "13\n2\n23\n2\n33\n2\n0\nENDSEC\n0\nEOF\n";
    model.LoadFromMemory(face.data(), face.size());
    const double offset[3] = {1, 1, 1};
    model.ScaleAndTranslate(0.5, offset, 1, 1);
    model.GetBoundingBox(lo, hi);
    EXPECT_EQ(0.5, lo[0]);
    EXPECT_EQ(0.5, hi[2]);
    // A degenerate face keeps the zero normal.
    ASSERT_EQ(1, model.CreateSurfaces(surfaces));
    ASSERT_EQ(1, surfaces.GetCount());
    EXPECT_EQ(1, surfaces[0]->GetCount());
    EXPECT_EQ(0.0, (*surfaces[0])[0].Normals[0][2]);

    // A file that cannot be read: an error text and no model.
    GLDXFReader reader;
    EXPECT_EQ(0, reader.Load(L"/nowhere/missing.dxf"));
    EXPECT_EQ(nullptr, reader.GetModel());
    EXPECT_GT(reader.GetError().GetLength(), 0);
    EXPECT_EQ(0, reader.CreateSurfaces(surfaces));
    reader.NormalizeAndCenter(1, 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(0.0, reader.GetBoundingBox()[i]);
}

TEST(TDXFModelTest, AFlatDrawingScalesByItsLargestExtent) {
    // x -2..2, y 0..1, z 0: box (-0.5, -0.125, 0) to (0.5, 0.125, 0).
    const std::string face = "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n8\nL\n10\n-"
                             "2\n20\n0\n30\n0\n11\n2\n21\n0\n31\n0\n12\n2\n22\n1\n32\n0\n"
                             "0\nENDSEC\n0\nEOF\n";
    GLDXFReader reader;
    ASSERT_EQ(1, reader.LoadFromMemory(face.data(), face.size()));
    reader.NormalizeAndCenter(1, 1);
    const double expected[6] = {-0.5, -0.125, 0, 0.5, 0.125, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(expected[i], reader.GetBoundingBox()[i]) << i;
}

// Meshes that each promise as many vertices as the rest of the drawing could
// hold and then end share one budget: together they never claim more
// vertices than the whole drawing could hold, so the faces made stay within
// the file's size (600 such meshes, as the corpus entry
// dxf_bad_meshes_claim_again.dxf, promised 950 000 faces in 30 kB).
TEST(TDXFModelTest, MeshesThatPromiseVerticesShareTheDrawingsBytes) {
    std::string later = "  0\nENDSEC\n  0\nEOF\n";
    size_t promised = 0;
    for (int i = 0; i < 600; ++i) {
        const std::string rest = "  0\nSEQEND\n" + later;
        const int side = (int)std::sqrt((double)(rest.size() / 9));
        later = "  0\nPOLYLINE\n  8\nA\n 70\n16\n 71\n" + std::to_string(side) + "\n 72\n" +
                std::to_string(side) + "\n" + rest;
        promised += (size_t)(side - 1) * (size_t)(side - 1);
    }
    const std::string bytes = "  0\nSECTION\n  2\nENTITIES\n" + later;
    ASSERT_GT(promised, 30 * bytes.size());
    TDXFModel model;
    model.LoadFromMemory(bytes.data(), bytes.size());
    EXPECT_GT(model.GetFaceCount(), 0u);
    EXPECT_LE(model.GetFaceCount(), bytes.size() / 9);
    EXPECT_NE(std::wstring(model.GetWarnings().GetString()).find(L"promises more vertices"), std::wstring::npos);
}
