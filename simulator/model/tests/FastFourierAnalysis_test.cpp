// The FFT analysis command: an FFT plot beside the source plot in its
// panel with copies of its curves, refused while a run holds the model.
// The plots are seen through the plot manager's exports, as a host sees
// them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"
#include "testing/RunHoldingTheLock.h"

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
