// Squares: wave heights and normals over time against numpy
// (tests/data/spiral_spring_reference.py), the grid's cell count from the
// accuracy, the bound time and the waves, the time bound through the value
// reader, and what reading does to the waves and the surface.
#include "scene/GLSquare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/scene/SceneBindingReader.h"
#include "testing/scene/SceneXml.h"
#include "foundation/XMLTree.h"
#include "testing/TestData.h"

namespace {

// The file is read at the first call and kept for the rest of the run, so the returned reference
// stays valid.
const testing_support::NamedRows& WaveReferences() {
    static const testing_support::NamedRows rows =
        testing_support::ReadNamedRows(testing_support::TestDataFile(__FILE__, "spiral_spring_reference.txt"));
    return rows;
}


// The wave is made on the heap for AddWave; the tests do not delete it afterwards.
WaveSquare* MakeWave(double omega, double amplitude, double lengthX, double lengthY) {
    auto* w = new WaveSquare;
    w->Omega = omega;
    w->Amplitude = amplitude;
    w->LengthX = lengthX;
    w->LengthY = lengthY;
    return w;
}

// One case of the reference script. The name and the number of times form the keys of its rows, so
// they must agree with the text file.
struct WaveCase {
    const char* name;
    double x, y;
    // The cell count goes straight to BuildSquare, past GridCells, because the rows belong to one
    // particular grid.
    int corner, cells;
    double scale[3];
    std::vector<std::vector<double>> waves; // omega, amplitude, lengths
    int times;
};

// The script's cases.
const double kTwoPiTenth = 0.6283185307179586;
const WaveCase kWaveCases[] = {
    {"one_unit", 1, 1, 1, 4, {1, 1, 1}, {{kTwoPiTenth, 1, 10, 10}}, 3},
    {"two_scaled", 2, 1, 0, 3, {1.5, 2, 0.5}, {{kTwoPiTenth, 0.3, 1.5, 4}, {1.7, 0.1, 0.8, 0}}, 3},
    {"off_y", 3, 2, 1, 2, {1, 1, 2}, {{2, 0.5, 0, 1.25}}, 1},
};

} // namespace

TEST(GLSquareTest, WaveHeightsAndNormalsOverTimeMatchTheReferenceScript) {
    scene_test::BindingReader reader;
    // Open before the squares are made, since a square binds its time in its constructor.
    GLValueReaderScope scope(&reader);
    for (const WaveCase& c : kWaveCases) {
        GLSquare square(nullptr, nullptr);
        ASSERT_NE(nullptr, square.GetTimeValue());
        square.XLength = c.x;
        square.YLength = c.y;
        square.CornerInOrigin = c.corner;
        square.GetMeshScale().Set(c.scale[0], c.scale[1], c.scale[2]);
        for (const auto& w : c.waves)
            ASSERT_EQ(1, square.AddWave(MakeWave(w[0], w[1], w[2], w[3])));
        square.BuildSquare(c.cells);
        ASSERT_EQ(1, square.GetSurfaceCount());
        // Taken once for all the times: ApplyWaves changes heights and normals in the surface that
        // is already built.
        const GLSurface& surface = *square.GetSurface(0);
        for (int k = 0; k < c.times; ++k) {
            const std::string key = std::string("wave_") + c.name + "_" + std::to_string(k);
            SCOPED_TRACE(key);
            // The time is stored under the same key with a prefix, for example
            // time_wave_one_unit_0 for wave_one_unit_0.
            square.GetTimeValue()->SetValue(WaveReferences().at("time_" + key)[0][0]);
            square.ApplyWaves();
            const auto& rows = WaveReferences().at(key);
            // Stops here on a different triangle count, as the loop below uses the row number as
            // the triangle index.
            ASSERT_EQ(rows.size(), (size_t)surface.GetCount());
            for (size_t i = 0; i < rows.size(); ++i)
                for (int corner = 0; corner < 3; ++corner) {
                    // A row has 12 numbers: three corner heights, then three normals of three
                    // components. The y component of the last corner's normal is at 3 + 3 x 2 + 1
                    // = 10.
                    EXPECT_NEAR(rows[i][corner], surface[(int)i].Vertices[corner][2], 1e-12) << i;
                    for (int a = 0; a < 3; ++a)
                        EXPECT_NEAR(rows[i][3 + 3 * corner + a], surface[(int)i].Normals[corner][a], 1e-12) << i;
                }
        }
    }
}

TEST(GLSquareTest, WavesStandStillWithoutATimeAndFollowTheMeshScale) {
    // Without a reader the time is missing: t = 0, the corner at the origin
    // is lifted by the amplitude divided by the z scale.
    GLSquare square(nullptr, nullptr);
    EXPECT_EQ(nullptr, square.GetTimeValue());
    EXPECT_EQ(4, square.Accuracy);
    square.CornerInOrigin = 1;
    square.AddWave(new WaveSquare);
    square.GetMeshScale().Set(1, 1, 2);
    square.ApplyWaves(); // no surface yet: nothing happens
    square.BuildSquare(square.GridCells());
    // 4 x 4 cells of two triangles each.
    ASSERT_EQ(32, square.GetSurface(0)->GetCount());
    square.ApplyWaves();
    // Amplitude 1 over z scale 2: the mesh scale brings the height back to 1 when the square is
    // drawn.
    EXPECT_DOUBLE_EQ(0.5, (*square.GetSurface(0))[0].Vertices[0][2]);
    // The corner is on a crest, where the slope is 0, so the normal points straight up.
    EXPECT_DOUBLE_EQ(1.0, (*square.GetSurface(0))[0].Normals[0][2]);
}

TEST(GLSquareTest, GridCellsFromAccuracyTimeAndWaves) {
    struct Case {
        const char* what;
        bool bound;
        int accuracy;
        double scale;
        std::vector<std::vector<double>> lengths;
        int cells;
    } cases[] = {
        {"default, no time", false, 4, 1, {}, 4},
        {"no time: accuracy as it is", false, 2, 1, {{0.05, 0.05}}, 2},
        {"bound time, no waves", true, 20, 1, {}, 20},
        {"a short wave asks for 200", true, 20, 1, {{0.05, 10}}, 100},
        {"a wave of 0.4 asks for 25", true, 20, 1, {{0.4, 10}}, 25},
        {"lengths measured after scaling", true, 20, 2, {{0.4, 10}}, 50},
        {"zero length adds nothing", true, 20, 1, {{0, 10}}, 20},
        {"negative lengths add nothing", true, 20, 1, {{-0.01, -0.01}}, 20},
        {"low accuracy raised to 4", true, 2, 1, {}, 4},
        {"high accuracy lowered to 100", true, 500, 1, {}, 100},
    };
    scene_test::BindingReader reader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null reader leaves the time unbound. The scope has to be set before the square, which
        // looks for the reader when it is made.
        GLValueReaderScope scope(c.bound ? &reader : nullptr);
        GLSquare square(nullptr, nullptr);
        square.Accuracy = c.accuracy;
        square.GetMeshScale().Set(c.scale, c.scale, 1);
        for (const auto& l : c.lengths)
            square.AddWave(MakeWave(1, 1, l[0], l[1]));
        EXPECT_EQ(c.cells, square.GridCells());
    }
}

TEST(GLSquareTest, ReadingRebindsTheTimeAndKeepsWavesOnlyInTheOlderForm) {
    scene_test::BindingReader reader;
    GLValueReaderScope scope(&reader);
    GLSquare square(nullptr, nullptr);
    EXPECT_EQ(1, reader.binds);
    // A square that gets a time starts with 20 cells, one without a time with 4.
    EXPECT_EQ(20, square.Accuracy);
    EXPECT_STREQ(L"time", square.GetTimeValue()->GetVariableNameText());
    // This wave and the built mesh are there to show what the reads below replace and what they
    // leave.
    square.AddWave(new WaveSquare);
    square.BuildIfNeeded();
    ASSERT_EQ(1, square.IsMeshBuilt());

    const std::wstring older =
        L"<Square><CornerInOrigin>true</CornerInOrigin><XLength>2.5</XLength><Waves>"
        L"<Wave><Omega>3</Omega><LengthY>0</LengthY></Wave><Other/><Wave><Amplitude>0.25</Amplitude></Wave>"
        L"</Waves></Square>";
    scene_test::ParsedXml parsedOlder(older);
    ASSERT_EQ(1, square.ReadXMLOld(nullptr, parsedOlder.Root()));
    // One bind came from the constructor and one from the read.
    EXPECT_EQ(2, reader.binds);
    EXPECT_EQ(1, square.IsMeshBuilt()); // kept until a rebuild request
    EXPECT_EQ(1, square.GetBuildCount());
    EXPECT_EQ(20, square.Accuracy);
    EXPECT_EQ(2.5, square.XLength);
    // A tag that is not in the text gives the default, here and for the first wave's LengthX of
    // 10.
    EXPECT_EQ(1.0, square.YLength);
    EXPECT_EQ(1, square.CornerInOrigin);
    // The wave added by hand is gone and the unknown element between the two waves is skipped.
    ASSERT_EQ(2, square.GetWaveCount());
    EXPECT_EQ(3.0, square.GetWave(0)->Omega);
    EXPECT_EQ(0.0, square.GetWave(0)->LengthY);
    EXPECT_EQ(10.0, square.GetWave(0)->LengthX);
    EXPECT_EQ(0.25, square.GetWave(1)->Amplitude);

    // The current form has no waves: reading it drops them.
    scene_test::ParsedXml parsedCurrent(L"<Square3D><Accuracy>7</Accuracy><BothSides>false</BothSides></Square3D>");
    ASSERT_EQ(1, square.ReadXML(nullptr, parsedCurrent.Root()));
    EXPECT_EQ(0, square.GetWaveCount());
    EXPECT_EQ(7, square.Accuracy);
    EXPECT_EQ(0, square.BothSides);
    EXPECT_EQ(0, square.CornerInOrigin); // the defaults come first
    EXPECT_EQ(3, reader.binds);

    // A cell count past the triangle limit is refused; the count before the
    // read stays.
    scene_test::ParsedXml huge(L"<Square><Accuracy>100000</Accuracy></Square>");
    // 100000 cells a side would be 2 x 10^10 triangles. The read still reports success, so a
    // caller learns of the refusal from the accuracy and not from the result.
    ASSERT_EQ(1, square.ReadXMLOld(nullptr, huge.Root()));
    // This is the 7 of the read before, not the default of 20.
    EXPECT_EQ(7, square.Accuracy);
    EXPECT_EQ(0, square.ReadXML(nullptr, nullptr));
    EXPECT_EQ(0, square.ReadXMLOld(nullptr, nullptr));
}

TEST(GLSquareTest, BoxAndValuesCollected) {
    GLSquare square(nullptr, nullptr);
    square.XLength = 3;
    square.YLength = 5;
    double box[6];
    ASSERT_EQ(1, square.GetBoundingBox(box));
    // Centred, the lengths 3 and 5 reach half to each side; with the corner in the origin they run
    // from 0. The square is flat, so z is 0 at both ends.
    const double centred[6] = {-1.5, -2.5, 0, 1.5, 2.5, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(centred[i], box[i]);
    square.CornerInOrigin = 1;
    square.GetBoundingBox(box);
    const double corner[6] = {0, 0, 0, 3, 5, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(corner[i], box[i]);
    EXPECT_EQ(0, square.IsClosedSurface());
    GLValueList values;
    GLObjectList objects;
    // No reader was open when this square was made, so it has no time to report.
    EXPECT_FALSE(square.CollectVariableValues(values, objects));

    scene_test::BindingReader reader;
    GLValueReaderScope scope(&reader);
    GLSquare timed(nullptr, nullptr);
    EXPECT_TRUE(timed.CollectVariableValues(values, objects));
    ASSERT_EQ(1, values.GetCount());
    // The list holds the square's own time value, the same pointer and not a copy.
    EXPECT_EQ(timed.GetTimeValue(), values[0]);
}
