// The FFT analysis command: an FFT plot beside the source plot in its
// panel with copies of its curves and its own axis kinds, the spectrum of a
// two-tone run against numpy's, refused while a run holds the model.
// The plots are seen through the plot manager's exports, as a host sees
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"
#include "testing/RunHoldingTheLock.h"
#include "testing/TestData.h"

namespace {

class FastFourierAnalysis : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        handle = model->GetPlotManagerIndex();
        panelId = PlotManagerCreatePlotPanelWithPlot(handle, kGraphPlotType);
        ASSERT_GE(panelId, 0);
        sourceId = PlotManagerGetNthGraphPlotId(handle, 0);
        source = PlotManagerGetGraphPlot(handle, sourceId);
        ASSERT_TRUE(source);
        for (const wchar_t* name : {L"a", L"b", L"c"}) {
            PlotManagerRegisterVariable(handle, name, nullptr, 1.0);
            source->SetYVariable(source->AddCurve(), name, nullptr, 1.0);
        }
    }

    // The ids of the graph plots of every kind, in order.
    std::vector<int> GraphPlotIds() const {
        std::vector<int> ids;
        for (int n = 0, id; (id = PlotManagerGetNthGraphPlotId(handle, n)) >= 0; ++n) ids.push_back(id);
        return ids;
    }
    // The FFT plots among the first ids.
    int FFTPlotCount() const {
        int count = 0;
        for (int id = 0; id < 64; ++id) count += PlotManagerGetPlotTypeCode(handle, id) == kFFTPlotType;
        return count;
    }
    // The Y variables of the curves of a graph plot.
    std::vector<std::wstring> YNames(int plotId) const {
        const std::vector<int> ids = GraphPlotIds();
        std::vector<std::wstring> names;
        for (size_t n = 0; n < ids.size(); ++n) {
            if (ids[n] != plotId) continue;
            const int count = PlotManagerGetGraphPlotCurveCount(handle, static_cast<int>(n));
            for (int curve = 0; curve < count; ++curve) {
                wchar_t name[64] = {};
                PlotManagerGetCurveVariableName(handle, static_cast<int>(n), curve, 1, name, 64);
                names.push_back(name);
            }
        }
        return names;
    }

    host::HostModel host{L"fft"};
    ModelHolder model;
    int handle = -1;
    int panelId = -1;
    int sourceId = -1;
    GraphPlot* source = nullptr;
};

}  // namespace

TEST_F(FastFourierAnalysis, TheFFTPlotLiesInTheSourcesPanelWithCopiesOfItsCurves) {
    const int id = model->DoFastFourierAnalysis(sourceId);
    ASSERT_GE(id, 0);
    EXPECT_EQ(1, FFTPlotCount());
    EXPECT_EQ(kFFTPlotType, PlotManagerGetPlotTypeCode(handle, id));
    GraphPlot* fft = PlotManagerGetGraphPlot(handle, id);
    ASSERT_TRUE(fft && fft->GetPlotPanel());
    EXPECT_EQ(panelId, fft->GetPlotPanel()->GetPlotPanelId());
    // The copies' variables, in order, in the plot's XML form.
    ASSERT_GE(fft->GetCurves().GetCount(), 3);
    MyString xml;
    int depth = 0;
    fft->WriteXML(xml, depth);
    const std::wstring text = xml.GetString() ? xml.GetString() : L"";
    const size_t a = text.find(L">a<"), b = text.find(L">b<"), c = text.find(L">c<");
    EXPECT_NE(std::wstring::npos, a) << std::string(text.begin(), text.end());
    EXPECT_TRUE(a < b && b < c && c != std::wstring::npos);
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"c"}), YNames(sourceId)) << "the source keeps its curves";

    // An FFT plot is a graph plot, and so a source itself.
    EXPECT_GE(model->DoFastFourierAnalysis(id), 0);
}

TEST_F(FastFourierAnalysis, ABusyModelOrAPlotThatIsNoGraphPlotGivesMinusOneAndNoPlot) {
    {
        RunHoldingTheLock run;
        EXPECT_EQ(-1, model->DoFastFourierAnalysis(sourceId));
    }
    EXPECT_EQ(-1, model->DoFastFourierAnalysis(12345));
    EXPECT_EQ(0, FFTPlotCount());
}

// A finished run of a two-tone signal: the FFT plot's Bode form peaks at the
// two tones, at numpy's frequencies and values (data/make_two_tone_fft.py).
// The run is logged and read through the plot manager's C interface, as the
// engine and a host do.
TEST_F(FastFourierAnalysis, ATwoToneRunPeaksAtItsTonesAsNumpySays) {
    constexpr int kCount = 256;
    constexpr double kStep = 0.01;
    double time = 0, a = 0, b = 0, c = 0;
    for (auto [name, value] : {std::pair{L"time", &time}, {L"a", &a}, {L"b", &b}, {L"c", &c}})
        ASSERT_TRUE(PlotManagerRegisterVariable(handle, name, value, 1.0));
    for (int curve = 0; curve < source->GetCurves().GetCount(); ++curve)
        PlotManagerSetXVariable(handle, sourceId, curve, L"time", nullptr, 1.0);
    PlotManagerCreateNewRun(handle);
    for (int k = 0; k < kCount; ++k) {
        time = k * kStep;
        a = 0.3 + 1.2 * std::sin(2 * M_PI * 8 * k / kCount) + 0.4 * std::sin(2 * M_PI * 20 * k / kCount + 0.5);
        b = std::cos(2 * M_PI * 12 * k / kCount);
        c = 1.0;
        PlotManagerAddCurrentValues(handle);
    }

    const int id = model->DoFastFourierAnalysis(sourceId);
    ASSERT_GE(id, 0);
    PlotManagerRecalculatePlotData(handle);
    auto values = [&](const wchar_t* name) {
        std::vector<double> out(kCount);
        const int count = PlotManagerGetVariableDataRunValues(handle, name, 0, out.data(), kCount);
        out.resize(count > 0 ? static_cast<size_t>(count) : 0);
        return out;
    };
    const std::vector<double> gain = values(L"a\\fft_Bode");
    const std::vector<double> frequency = values(L"time\\frequency_fft_Bode");
    ASSERT_EQ(gain.size(), static_cast<size_t>(kCount / 2));
    ASSERT_EQ(frequency.size(), gain.size());
    // The two largest strict local maxima, the larger first.
    std::vector<size_t> peaks;
    for (size_t i = 1; i + 1 < gain.size(); ++i)
        if (gain[i] > gain[i - 1] && gain[i] > gain[i + 1]) peaks.push_back(i);
    std::sort(peaks.begin(), peaks.end(), [&](size_t l, size_t r) { return gain[l] > gain[r]; });
    ASSERT_GE(peaks.size(), 2u);
    const auto expected =
        testing_support::ReadNamedRows(testing_support::TestDataFile(__FILE__, "two_tone_fft.txt"))["peak"];
    ASSERT_EQ(expected.size(), 2u);
    for (size_t p = 0; p < 2; ++p) {
        EXPECT_NEAR(frequency[peaks[p]], expected[p][0], 1e-9) << p;
        EXPECT_NEAR(gain[peaks[p]], expected[p][1], 1e-9 * expected[p][1]) << p;
    }
}

// Copying the source's curves leaves the FFT plot's axis kinds as a new FFT
// plot has them, whatever the source's are.
TEST_F(FastFourierAnalysis, TheFFTPlotKeepsItsOwnLinearFlags) {
    GraphPlot* fresh = PlotManagerGetGraphPlot(handle, PlotManagerCreateFFTPlot(handle));
    ASSERT_TRUE(fresh);
    for (int xLinear : {0, 1}) {
        for (int yLinear : {0, 1}) {
            source->SetXLinear(xLinear);
            source->SetYLinear(yLinear);
            GraphPlot* fft = PlotManagerGetGraphPlot(handle, model->DoFastFourierAnalysis(sourceId));
            ASSERT_TRUE(fft) << xLinear << yLinear;
            EXPECT_EQ(fft->GetXLinear(), fresh->GetXLinear()) << xLinear << yLinear;
            EXPECT_EQ(fft->GetYLinear(), fresh->GetYLinear()) << xLinear << yLinear;
        }
    }
}
