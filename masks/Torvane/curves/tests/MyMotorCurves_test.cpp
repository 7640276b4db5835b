// A motor's characteristic curves and data-sheet figures for the fixture
// motors of tests/data/curve_motors.csv against numbers computed with numpy
// by tests/data/make_curves.py, the plot drawn into an image, and a database
// saved after every motor's curves and figures were computed.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "testing/Canvas.h"
#include "testing/ImageCompare.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"
#include "torvane/MotorCurves.h"
#include "torvane/MotorSheet.h"
#include "torvane/MyMotor.h"
#include "torvane/MyMotorManagement.h"
#include "torvane/MotorPlotPage.h"

namespace {

std::wstring W(const std::string& s) { return platform::Utf8ToWide(s); }
std::string Fixture(const std::string& name) { return testing_support::TestDataFile(__FILE__, name); }

::testing::AssertionResult Near(double actual, double expected) {
    // The equality test comes first for infinities: INFINITY minus INFINITY is NaN, which no
    // tolerance accepts, so the expected INFINITY of 0^-1 could not match otherwise.
    if (actual == expected) return ::testing::AssertionSuccess();
    // The relative part governs large values, about 1e-6 at 1024, and the absolute 1e-12 governs
    // values around zero. A NaN on either side fails every comparison and is reported as a
    // difference.
    const double tolerance = 1e-9 * std::max(std::fabs(actual), std::fabs(expected)) + 1e-12;
    if (std::fabs(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " differs from " << expected;
}

// Each key names a motor of the database and, with ".curve" or ".sheet" appended, its rows in the
// reference file.
const char* const kKeys[] = {"AC", "DC", "NOEL", "NORT", "POLES0", "LIN", "LIN0", "HALF", "BARE"};

// The variables of the thirteen curves, X and Y, rotary and linear.
const wchar_t* const kRotaryNames[13][2] = {
    {L"T_max_x", L"T_max"}, {L"T_max_power_x", L"T_max_power"}, {L"T_max_voltage_x", L"T_max_voltage"},
    {L"T_max_current_x", L"T_max_current"}, {L"T_max_outputpower_x", L"T_max_outputpower"},
    {L"T_max_efficiency_x", L"T_max_efficiency"}, {L"omega_max", L"omega_max_y"}, {L"T_100_x", L"T_100"},
    {L"T_50_x", L"T_50"}, {L"T_25_x", L"T_25"}, {L"T_10_x", L"T_10"}, {L"area_min_x", L"area_min"},
    {L"area_max_x", L"area_max"}};
// The order must match the rotary table, because the row index is also the curve's number in the
// reference columns. Row 6 is the speed limit and rows 7 to 10 are the 100, 50, 25 and 10 curves
// in both.
const wchar_t* const kLinearNames[13][2] = {
    {L"F_max_x", L"F_max"}, {L"F_max_power_x", L"F_max_power"}, {L"F_max_voltage_x", L"F_max_voltage"},
    {L"F_max_current_x", L"F_max_current"}, {L"F_max_outputpower_x", L"F_max_outputpower"},
    {L"F_max_efficiency_x", L"F_max_efficiency"}, {L"v_max", L"v_max_y"}, {L"F_100_x", L"F_100"},
    {L"F_50_x", L"F_50"}, {L"F_25_x", L"F_25"}, {L"F_10_x", L"F_10"}, {L"area_min_x", L"area_min"},
    {L"area_max_x", L"area_max"}};

// The database is loaded anew for each test, because googletest builds a fresh fixture object
// every time. That matters here: plotting and computing figures write defaults and results into
// the motors, and one test's values must not reach the next.
class MotorCurves : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(database.Load(W(Fixture("curve_motors.csv")).c_str()), 1);
        reference = testing_support::ReadNamedRows(Fixture("curves.txt"));
        ASSERT_FALSE(reference.empty());
    }
    // A missing key is recorded as a failure but the null pointer is still returned, so a caller
    // that goes on to use the motor has to check it.
    MyMotor* Motor(const std::string& key) {
        MyMotor* motor = database.FindMotorByKey(MyString(W(key).c_str()));
        EXPECT_NE(motor, nullptr) << key;
        return motor;
    }
    // Reads one sample from run 0 of a variable. When the variable, its run or the sample is
    // missing it returns NAN, which Near never accepts, so the point fails instead of the test
    // crashing.
    static double Newest(PlotManager* manager, const wchar_t* name, int sample) {
        VariableData* data = manager->FindVariableData(name);
        EXPECT_NE(data, nullptr) << platform::WideToUtf8(name);
        if (!data || data->GetRunCount() < 1) return NAN;
        // The leading :: is required: inside a googletest fixture the plain name Run finds the
        // member function of testing::Test.
        const ::Run* run = data->GetRun(0);
        EXPECT_EQ(run->GetCount(), 501) << platform::WideToUtf8(name);
        return sample < run->GetCount() ? (*run)[sample] : NAN;
    }

    MyMotorManagement database;
    testing_support::NamedRows reference;
};

// The cases cover the edges of the exponent as well as ordinary powers. INT_MIN has no positive
// counterpart in int, so simply negating n would overflow; the true result, 2 to the power
// -2147483648, is far below the smallest double and is therefore 0.
TEST(IntegerPower, RepeatedSquaringGivesThePowers) {
    const struct {
        double x;
        int n;
        double expected;
    } cases[] = {{2, 10, 1024}, {2, -2, 0.25}, {7.5, 0, 1}, {-3, 3, -27}, {1.5, 4, 5.0625}, {-2, 4, 16},
                 {0, 3, 0}, {0, -1, INFINITY}, {2, INT_MIN, 0}, {10, 300, 1e300}};
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(torvane::IntegerPower(c.x, c.n), c.expected)) << c.x << "^" << c.n;
    }
    EXPECT_EQ(torvane::ClampToLimit(NAN, 3), 0.0);
    EXPECT_EQ(torvane::ClampToLimit(-1, 3), 0.0);
    EXPECT_EQ(torvane::ClampToLimit(5, 3), 3.0);
    // With the value 2 and the limit -1, the lower bound of 0 leaves 2 and the limit then lowers
    // it to -1. The opposite order would give 0.
    EXPECT_EQ(torvane::ClampToLimit(2, -1), -1.0) << "the limit is taken last";
}

// One page serves all the motors in turn, so anything left from the previous motor shows up as a
// wrong curve count or a second run.
TEST_F(MotorCurves, EveryCurvePointAgreesWithTheScript) {
    torvane::MotorPlotPage plot;
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        MyMotor* motor = Motor(key);
        ASSERT_NE(motor, nullptr);
        torvane::ShowCharacteristics(*motor, &plot);
        const auto rows = reference[std::string(key) + ".curve"];
        if (rows.empty()) {
            // A type whose integer part is 0 leaves the cleared plot.
            EXPECT_EQ(plot.GetGraphPlot()->GetNrOfCurves(), 0);
            continue;
        }
        ASSERT_EQ(rows.size(), 26u);
        ASSERT_EQ(plot.GetGraphPlot()->GetNrOfCurves(), 13);
        const auto& names = motor->IsLinear() ? kLinearNames : kRotaryNames;
        for (const auto& row : rows) {
            // A row holds the sample number followed by an X and Y pair for each of the 13 curves,
            // 1 + 2 * 13 = 27 values. Curve c has its X in column 1 + 2c and its Y in column 2 +
            // 2c, so the speed limit's X, curve 6, is in column 13.
            ASSERT_EQ(row.size(), 27u);
            const int sample = static_cast<int>(row[0]);
            for (int c = 0; c < 13; ++c) {
                for (int k = 0; k < 2; ++k) {
                    EXPECT_TRUE(Near(Newest(plot.GetPlotManager(), names[c][k], sample), row[1 + 2 * c + k]))
                        << platform::WideToUtf8(names[c][k]) << " at sample " << sample;
                }
            }
        }
        // Axes: the torque axis to 1.05 T_max, the speed axis to 1.05 times
        // the maximum speed, or a fifth past the last speed of the voltage
        // limit and the continuous torque when that lies below it.
        const auto& last = rows.back();
        const double omegaMax = last[1 + 2 * 6];
        // The columns are the last X of T_100 (15) and of T_max_voltage (5). If these are 50 and
        // 40 and the maximum speed is 100, c is 60 and the axis runs from -3 to 63. With a maximum
        // speed of 55 the range stays 55. The c > 0 condition below keeps the range from
        // collapsing to nothing when both end at speed 0.
        const double c = 1.2 * std::max(last[1 + 2 * 7], last[1 + 2 * 2]);
        const double range = omegaMax > c && c > 0 ? c : omegaMax;
        GraphPlot* graph = plot.GetGraphPlot();
        for (int curve = 0; curve < 13; ++curve) {
            // Axes are looked up by the curve's id, which is not assumed to equal its position in
            // the plot.
            Axis* x = graph->GetXAxisOfCurve(graph->GetCurve(curve)->GetId(), 0);
            Axis* y = graph->GetYAxisOfCurve(graph->GetCurve(curve)->GetId(), 0);
            ASSERT_TRUE(x && y);
            EXPECT_TRUE(Near(x->GetMinimum(), -0.05 * range));
            EXPECT_TRUE(Near(x->GetMaximum(), 1.05 * range));
            EXPECT_TRUE(Near(y->GetMinimum(), -0.05 * last[2]));
            EXPECT_TRUE(Near(y->GetMaximum(), 1.05 * last[2]));
            EXPECT_EQ(x->GetScaling(), 0);
            EXPECT_EQ(y->GetScaling(), 0);
        }
        // Each plotting replaces the run of the one before.
        EXPECT_EQ(plot.GetPlotManager()->FindVariableData(names[0][1])->GetRunCount(), 1);
    }
}

// The same plot shows a rotary motor, then a linear one, then the rotary one again, so title and
// axis label must be rewritten on every plotting and not just set the first time.
TEST_F(MotorCurves, ThePlotIsTitledLabelledAndScaledForTheMotor) {
    torvane::MotorPlotPage plot;
    MyMotor* motor = Motor("AC");
    torvane::ShowCharacteristics(*motor, &plot);
    GraphPlot* graph = plot.GetGraphPlot();
    MyString title;
    graph->GetTitle(title);
    EXPECT_STREQ(title.Text(), L"Torque-Speed characteristic for Motor AC");
    EXPECT_EQ(graph->GetSharedYAxis(), 1);
    Axis* x = graph->GetXAxisOfCurve(graph->GetCurve(12)->GetId(), 0);
    ASSERT_NE(x, nullptr);
    EXPECT_STREQ(x->GetLabel(), L"Speed {rad/s}");
    Axis* y = graph->GetYAxisOfCurve(graph->GetCurve(0)->GetId(), 0);
    ASSERT_NE(y, nullptr);
    EXPECT_STREQ(y->GetLabel(), L"T_max");
    // Appearance: thick maximum lines, dashed black duty cycles, the
    // operating area thick and black.
    EXPECT_EQ(graph->GetCurve(0)->GetLineThickness(), 2);
    EXPECT_EQ(graph->GetCurve(6)->GetLineThickness(), 2);
    // Positions 7 to 10 are the duty cycle curves, in the order of the name tables above.
    for (int c = 7; c <= 10; ++c) {
        EXPECT_EQ(graph->GetCurve(c)->GetLineColor(), RGB(0, 0, 0));
        EXPECT_EQ(graph->GetCurve(c)->GetLineStyle(), 2);
    }
    EXPECT_EQ(graph->GetCurve(12)->GetLineColor(), RGB(0, 0, 0));
    EXPECT_EQ(graph->GetCurve(12)->GetLineThickness(), 2);
    EXPECT_NE(graph->GetCurve(1)->GetLineColor(), graph->GetCurve(2)->GetLineColor());

    MyMotor* linear = Motor("LIN");
    torvane::ShowCharacteristics(*linear, &plot);
    graph->GetTitle(title);
    EXPECT_STREQ(title.Text(), L"Force-Speed characteristic for Motor LIN");
    x = graph->GetXAxisOfCurve(graph->GetCurve(12)->GetId(), 0);
    EXPECT_STREQ(x->GetLabel(), L"Speed {m/s}");

    Canvas canvas(640, 480);
    // The rotary motor is plotted again because the linear one was shown last and the reference
    // image is of motor AC.
    torvane::ShowCharacteristics(*motor, &plot);
    graph->SetRectCoordinates(0, 0, 640, 480, 0);
    graph->Draw(&canvas.dc, nullptr, 1);
    EXPECT_TRUE(image_compare::MatchesReference(canvas.bitmap, Fixture("ac_motor_plot.png"), 640 * 480 / 200));
}

// HasValue tells a given value from a default: it drops from 1 to 0 for T_max although GetValue
// then delivers 1.0. The order of the two calls matters, since each writes its own defaults: R_25
// is 1.0 after the curves and 0.001 after the sheet figures.
TEST_F(MotorCurves, DefaultsAreWrittenIntoTheMotorAsDefaults) {
    torvane::MotorPlotPage plot;
    MyMotor* motor = Motor("BARE");
    EXPECT_EQ(motor->HasValue(L"T_max"), 1);
    torvane::ShowCharacteristics(*motor, &plot);
    double value = 0;
    motor->GetValue(L"T_max", value);
    EXPECT_EQ(value, 1.0);
    EXPECT_EQ(motor->HasValue(L"T_max"), 0);
    motor->GetValue(L"R_25", value);
    EXPECT_EQ(value, 1.0);
    // The stored default speed is 1 rad/s, shown in rpm.
    EXPECT_EQ(motor->FindParameter(L"omega_max")->GetValueAsDouble(MyString()), 1.0);
    EXPECT_EQ(motor->SpeedsConverted(), 1);
    // The data sheet's own defaults replace them.
    MotorSheetFigures figures;
    torvane::ComputeSheetFigures(*motor, figures);
    motor->GetValue(L"R_25", value);
    EXPECT_EQ(value, 0.001);
    motor->GetValue(L"I_rms_nom", value);
    EXPECT_EQ(value, 1.0);
    EXPECT_EQ(motor->HasValue(L"I_rms_nom"), 0);
}

// Figures computed for the sheet are also stored in the motor, and there they count as real
// values: HasValue is 1, unlike for the defaults. The stored doubles are compared exactly, while
// the reference numbers are compared through Near.
TEST_F(MotorCurves, SheetFiguresAgreeWithTheScriptAndAreKeptInTheMotor) {
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        MyMotor* motor = Motor(key);
        ASSERT_NE(motor, nullptr);
        MotorSheetFigures f{};
        torvane::ComputeSheetFigures(*motor, f);
        const auto rows = reference[std::string(key) + ".sheet"];
        ASSERT_EQ(rows.size(), 1u);
        const std::vector<double>& r = rows[0];
        ASSERT_EQ(r.size(), 26u);
        // The order of this array is the column order of the reference row: three temperatures per
        // quantity, so tau_m, the fourth, at the last temperature is r[3 * 3 + 2] = r[11]. The 24
        // values are followed by tau_T1 and tau_T2, which have no temperature index.
        const double* columns[8] = {f.K_nom, f.K_max, f.S, f.tau_m, f.P_dis, f.T_100, f.tau_e, f.R};
        for (int q = 0; q < 8; ++q) {
            for (int t = 0; t < 3; ++t) EXPECT_TRUE(Near(columns[q][t], r[3 * q + t])) << "quantity " << q << " temperature " << t;
        }
        EXPECT_TRUE(Near(f.tau_T1, r[24]));
        EXPECT_TRUE(Near(f.tau_T2, r[25]));
        // The record keeps the ambient values.
        const struct {
            const wchar_t* name;
            double value;
        } kept[] = {{L"K_nom", f.K_nom[0]}, {L"K_max", f.K_max[0]}, {L"S", f.S[0]}, {L"tau_m", f.tau_m[0]},
                    {L"P_dis", f.P_dis[0]}, {L"tau_T1", f.tau_T1}, {L"tau_T2", f.tau_T2}, {L"T_100", f.T_100[0]},
                    {L"tau_e", f.tau_e[0]}};
        for (const auto& k : kept) {
            double value = 0;
            ASSERT_EQ(motor->GetValue(k.name, value), 1);
            EXPECT_EQ(value, k.value) << platform::WideToUtf8(k.name);
            EXPECT_EQ(motor->HasValue(k.name), 1);
        }
    }
}

// Splits at every comma, without regard to quotes, and drops a carriage return so that line
// endings do not count as differences. An empty field between commas is kept, but nothing is added
// after a final comma: "a,,b," gives three fields.
std::vector<std::vector<std::string>> Fields(const std::string& bytes) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
        lines.push_back(fields);
    }
    return lines;
}

// Every motor is plotted and computed before saving, so the defaults written on the way are in
// memory by then. Columns outside the derived list must still come out as they were read, which
// shows that those defaults do not reach the file.
TEST_F(MotorCurves, ASavedDatabaseDiffersOnlyInItsDerivedData) {
    torvane::MotorPlotPage plot;
    for (int i = 0; i < database.GetMotorCount(); ++i) {
        MotorSheetFigures figures;
        torvane::ShowCharacteristics(*database.GetMotorAt(i), &plot);
        torvane::ComputeSheetFigures(*database.GetMotorAt(i), figures);
    }
    testing_support::TempDir dir;
    ASSERT_EQ(database.SaveText(W(dir.file("saved.csv")).c_str()), 1);
    const auto before = Fields(testing_support::ReadFileBytes(Fixture("curve_motors.csv")));
    const auto after = Fields(testing_support::ReadFileBytes(dir.file("saved.csv")));
    ASSERT_EQ(after.size(), before.size());
    const std::vector<std::string> derived = {"K_nom", "K_max", "S", "tau_m", "P_dis", "tau_T1", "tau_T2", "T_100", "tau_e"};
    int changed = 0;
    for (size_t line = 0; line < before.size(); ++line) {
        ASSERT_EQ(after[line].size(), before[line].size()) << "line " << line;
        for (size_t column = 0; column < before[line].size(); ++column) {
            const std::string& name = before[0][column];
            const bool isDerived = std::find(derived.begin(), derived.end(), name) != derived.end();
            if (line < 5 || !isDerived) {
                EXPECT_EQ(after[line][column], before[line][column]) << name << " of line " << line;
                continue;
            }
            MyMotor* motor = database.GetMotorAt(static_cast<int>(line) - 5);
            MyString value;
            // The expected text comes from the parameter's own formatting, so the saved cell is
            // checked against the value now in memory, not against the fixture file.
            motor->FindParameter(W(name).c_str())->FormatValue(value, MyString());
            EXPECT_EQ(after[line][column], platform::WideToUtf8(value.Text())) << name << " of line " << line;
            if (after[line][column] != before[line][column]) ++changed;
        }
    }
    // Keeps the test from passing when nothing was recomputed. With nine derived columns, more
    // than 40 changed cells need at least five motors.
    EXPECT_GT(changed, 40);
}

// The page is used without a window throughout. The run count goes from 2 to 1 to 0 over two
// clearings, the first of them with no curves to delete.
TEST(MotorPlotPage, ClearingRemovesTheCurvesAndTheNewestRunOnly) {
    torvane::MotorPlotPage plot;
    ASSERT_NE(plot.GetPlotManager(), nullptr);
    ASSERT_NE(plot.GetGraphPlot(), nullptr);
    EXPECT_EQ(plot.m_id, -1);
    EXPECT_EQ(plot.GetPlotManager()->GetPlotCount(), 1);
    plot.GetGraphPlot()->SetTitle(MyString(L"Torque vs Speed"));
    // A variable of the manager that no curve shows counts the runs.
    double cell = 1;
    VariableData* runs = plot.GetPlotManager()->RegisterVariable(L"runs", &cell, 1.0);
    ASSERT_NE(runs, nullptr);
    for (int i = 0; i < 2; ++i) {
        plot.GetPlotManager()->CreateNewRun();
        plot.GetPlotManager()->AddCurrentValues();
    }
    ASSERT_EQ(runs->GetRunCount(), 2);
    // Without curves only the newest run goes; the title stays.
    torvane::ClearCurves(&plot);
    EXPECT_EQ(runs->GetRunCount(), 1);
    MyString title;
    plot.GetGraphPlot()->GetTitle(title);
    EXPECT_STREQ(title.Text(), L"Torque vs Speed");
    const int id = plot.GetGraphPlot()->AddCurve();
    plot.GetGraphPlot()->SetYVariable(id, L"shown", &cell, 1.0);
    // Two curves are needed to test the removal: deleting from the list while stepping through it
    // by index would skip the second one and leave a count of 1.
    plot.GetGraphPlot()->AddCurve();
    ASSERT_EQ(plot.GetGraphPlot()->GetNrOfCurves(), 2);
    torvane::ClearCurves(&plot);
    EXPECT_EQ(plot.GetGraphPlot()->GetNrOfCurves(), 0);
    EXPECT_EQ(runs->GetRunCount(), 0);
}

}  // namespace
