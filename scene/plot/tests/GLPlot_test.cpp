// The GL plot without a window: the kind in the plot manager's table, the
// frame-rate limit on a clock of the test's own, replay frames, and the
// stored forms of the limit.
#include "scene/GLPlot.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "testing/scene/SceneXml.h"
#include "plot/PlotKinds.h"
#include "plot/PlotManager.h"
#include "plot/VariableData.h"
#include "scene/GLSceneWithPlotManager.h"

namespace {

// A GL plot on a clock of microseconds that the test sets, counting the
// frames it renders.
class ClockedPlot : public GLPlot {
public:
    explicit ClockedPlot(PlotManager* manager) : GLPlot(manager) { counterFrequency = 1000000; }
    bool ReadCounter(int64_t& value) override {
        value = now;
        return true;
    }
    int RenderScene(platform::Image*) override {
        frames.push_back(now);
        return 1;
    }
    void SetCounterFrequency(int64_t frequency) { counterFrequency = frequency; }
    int64_t now = 0;
    std::vector<int64_t> frames;
};

TEST(GLPlotKind, TheManagerMakesAGLPlotForCodeTwoAndTheKeyword) {
    RegisterGLPlotKind();
    PlotManager plots;
    Plot* byCode = plots.CreateGLPlot(-1);
    ASSERT_NE(nullptr, byCode);
    EXPECT_EQ(kGLPlotType, byCode->GetTypeCode());
    EXPECT_NE(nullptr, dynamic_cast<GLPlot*>(byCode));
    EXPECT_EQ(byCode, byCode->AsGLPlot());
    MyString title;
    byCode->GetTitle(title);
    EXPECT_STREQ(L"3D Animation", title.GetString());
    EXPECT_DOUBLE_EQ(2.0, byCode->GetRelativeHeight());

    Plot* byKeyword = plots.CreatePlotOfType(PlotTypeKeyword(kGLPlotType));
    ASSERT_NE(nullptr, byKeyword);
    EXPECT_NE(nullptr, dynamic_cast<GLPlot*>(byKeyword));
    EXPECT_EQ(nullptr, byKeyword->GetWindowHandle()) << "no window yet";
}

// In the manager's XML the plot is written as "D3DPlot", the word both 3D
// kinds share, and read from it or from its own name "GLPlot".
TEST(GLPlotKind, TheManagersXmlWritesD3DPlotAndReadsBothNames) {
    RegisterGLPlotKind();
    PlotManager plots;
    ASSERT_NE(nullptr, plots.CreateGLPlot(-1));
    MyString written(L"<Model>\n");
    int depth = 1;
    ASSERT_EQ(1, plots.WriteXML(written, MyString(), depth));
    written.AppendWide(L"</Model>\n");
    const std::wstring text = written.GetString();
    EXPECT_NE(std::wstring::npos, text.find(L"<PlotType>D3DPlot</PlotType>")) << text;
    EXPECT_EQ(std::wstring::npos, text.find(L"GLPlot")) << text;

    for (const wchar_t* word : {L"D3DPlot", L"GLPlot"}) {
        SCOPED_TRACE(testing::Message() << word);
        std::wstring stored = text;
        stored.replace(stored.find(L"D3DPlot"), 7, word);
        scene_test::ParsedXml xml(stored);
        ASSERT_TRUE(xml.Loaded());
        PlotManager read;
        MyArray<Plot*> readPlots;
        ASSERT_EQ(1, read.ReadXML(xml.Root(), readPlots, L""));
        ASSERT_EQ(1, readPlots.GetCount());
        EXPECT_NE(nullptr, dynamic_cast<GLPlot*>(readPlots[0]));
    }
}

TEST(GLPlotFrames, TheLimitDropsFramesThatComeBeforeTheirTime) {
    PlotManager plots;
    ClockedPlot plot(&plots);
    plot.SetMaxFPS(25);
    // The first frame is forced; draws follow every 10 ms.
    struct Step {
        int64_t ms;
        bool drawn;
        double waitAfter;
    };
    const Step steps[] = {
        {0, true, 0.0},     // forced
        {10, true, 0.03},   // the first limited frame: 0.04 less the 10 ms it came late
        {20, false, 0.03}, {30, false, 0.03},
        {40, true, 0.04},   // exactly on time
        {50, false, 0.04}, {60, false, 0.04}, {70, false, 0.04},
        {80, true, 0.04},
        {125, true, 0.035},  // 45 ms after: 5 ms late, taken off the next wait
        {126, false, 0.035},
        {200, true, 0.0},    // 75 ms after: later than a whole frame, no wait left
        {201, true, 0.039},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.ms << " ms");
        plot.now = step.ms * 1000;
        const size_t before = plot.frames.size();
        plot.DrawLastPointsToWindow(1);
        EXPECT_EQ(step.drawn, plot.frames.size() == before + 1);
        EXPECT_NEAR(step.waitAfter, plot.GetFrameWait(), 1e-9);
    }
}

// The system's counter counts nanoseconds: a frame hours after the last one
// is drawn (the elapsed time in microseconds once overflowed 64 bits past
// 2.56 hours, so every frame under the limit was dropped for hours more).
TEST(GLPlotFrames, AFrameHoursAfterTheLastIsDrawnOnANanosecondCounter) {
    PlotManager plots;
    ClockedPlot plot(&plots);
    plot.SetCounterFrequency(1000000000);
    plot.SetMaxFPS(25);
    plot.DrawLastPointsToWindow(1);  // forced
    ASSERT_EQ(1u, plot.frames.size());
    const int64_t hour = int64_t(3600) * 1000000000;
    for (const int64_t after : {2 * hour, 3 * hour, 6 * hour, 240 * hour}) {
        SCOPED_TRACE(testing::Message() << after / hour << " hours");
        plot.now += after;
        const size_t before = plot.frames.size();
        plot.DrawLastPointsToWindow(1);
        EXPECT_EQ(before + 1, plot.frames.size()) << "the frame was dropped";
        EXPECT_EQ(0.0, plot.GetFrameWait()) << "later than a whole frame: no wait left";
        // The limit goes on as before: 1 ms later drawn, 10 ms after that
        // dropped, 40 ms after it drawn.
        for (const auto& [ms, drawn] : {std::pair{1, 2u}, {10, 2u}, {30, 3u}}) {
            plot.now += int64_t(ms) * 1000000;
            plot.DrawLastPointsToWindow(1);
            EXPECT_EQ(before + drawn, plot.frames.size()) << ms << " ms later";
        }
    }
}

TEST(GLPlotFrames, WithoutALimitAndAfterAForcingChangeEveryDrawRenders) {
    PlotManager plots;
    ClockedPlot plot(&plots);
    for (int i = 0; i < 5; ++i) {
        plot.now = i * 100;
        plot.Draw(nullptr, nullptr, 0);
    }
    EXPECT_EQ(5u, plot.frames.size());

    plot.SetMaxFPS(10);
    plot.now = 1000;
    plot.Draw(nullptr, nullptr, 0);  // forced? no: 1 ms after the counting started
    const size_t drawn = plot.frames.size();
    plot.now = 2000;
    plot.Draw(nullptr, nullptr, 0);
    EXPECT_EQ(drawn, plot.frames.size()) << "dropped under the limit";
    // Each of these forces the next frame.
    const std::vector<std::function<void()>> forcing = {
        [&] { plot.SetRect(MyRect(0, 0, 10, 10), 0); },
        [&] { plot.OnNewRun(); },
        [&] { plot.SetWindowHandle(nullptr); },
    };
    for (const auto& force : forcing) {
        plot.Draw(nullptr, nullptr, 0);
        const size_t count = plot.frames.size();
        force();
        EXPECT_TRUE(plot.IsForcedRedraw());
        plot.Draw(nullptr, nullptr, 0);
        EXPECT_EQ(count + 1, plot.frames.size());
        EXPECT_FALSE(plot.IsForcedRedraw());
    }
    // Replay frames are never limited.
    const size_t count = plot.frames.size();
    plot.SetPlaybackPosition(0, 0);
    plot.SetPlaybackPositionAndTime(0, 0, 0.5);
    EXPECT_EQ(count + 2, plot.frames.size());
}

TEST(GLPlotXml, TheLimitIsReadFromSkippedFramesOrMaxFPSAndWrittenOnlyWhenSet) {
    struct Case {
        const wchar_t* elements;
        unsigned int maxFPS;
    };
    const Case cases[] = {
        {L"", 0},
        {L"<SkipNFrames>1</SkipNFrames>", 25},
        {L"<SkipNFrames>2</SkipNFrames>", 12},
        {L"<SkipNFrames>3</SkipNFrames>", 8},
        {L"<SkipNFrames>4</SkipNFrames>", 6},
        {L"<SkipNFrames>25</SkipNFrames>", 1},
        {L"<SkipNFrames>30</SkipNFrames>", 0},
        {L"<SkipNFrames>0</SkipNFrames>", 0},
        {L"<SkipNFrames>2</SkipNFrames><MaxFPS>30</MaxFPS>", 30},
        {L"<MaxFPS>0</MaxFPS>", 0},
    };
    PlotManager plots;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elements);
        GLPlot plot(&plots);
        plot.SetMaxFPS(99);
        scene_test::ParsedXml xml(std::wstring(L"<Plot>") + c.elements + L"<MainFrame/></Plot>");
        ASSERT_TRUE(xml.Loaded());
        plot.ReadXML(xml.Root(), kPlotXmlVersion);
        EXPECT_EQ(c.maxFPS, plot.GetMaxFPS());

        MyString text;
        int depth = 0;
        plot.WriteXML(text, depth);
        const bool written = std::wstring(text.GetString()).find(L"<MaxFPS>") != std::wstring::npos;
        EXPECT_EQ(c.maxFPS != 0, written);
    }
}

TEST(GLPlotXml, AStoredPlotBindsItsValuesAndWritesTheBoundNames) {
    PlotManager plots;
    double source = 0.0;
    VariableData* data = plots.RegisterVariable(L"arm\\angle", &source, 1.0);
    data->StartNewRun();
    data->AddValue(0.5);
    GLPlot plot(&plots);
    scene_test::ParsedXml xml(
        L"<Plot><MaxFPS>20</MaxFPS><MainFrame><Frame><Childs><Frame><Name>Arm</Name><Position>"
        L"<X><VariableName>arm\\angle</VariableName><Value>3</Value></X></Position></Frame></Childs>"
        L"</Frame></MainFrame></Plot>");
    ASSERT_TRUE(xml.Loaded());
    ASSERT_EQ(1, plot.ReadXML(xml.Root(), kPlotXmlVersion));
    EXPECT_EQ(20u, plot.GetMaxFPS());
    GLSceneWithPlotManager* scene = plot.GetScene();
    ASSERT_EQ(1, scene->GetBoundValues().GetCount());
    // The rebinding after the read shows the newest sample.
    EXPECT_EQ(0.5, scene->GetBoundValues()[0]->GetValue());

    MyArray<MyString*> names;
    plot.CollectVariableNames(names);
    ASSERT_EQ(1, names.GetCount());
    EXPECT_STREQ(L"arm\\angle", names[0]->GetString());
    names.DeleteAll();

    // A renamed submodel: the value follows at the next rebinding.
    plot.RenameVariables(L"arm", L"hand");
    data = plots.RegisterVariable(L"hand\\angle", &source, 1.0);
    data->StartNewRun();
    data->AddValue(-2.0);
    plot.ClearGLPlotBindings();
    EXPECT_EQ(0, scene->GetBoundValues().GetCount());
    plot.RebindVariables();
    ASSERT_EQ(1, scene->GetBoundValues().GetCount());
    EXPECT_EQ(-2.0, scene->GetBoundValues()[0]->GetValue());

    MyString text;
    int depth = 0;
    ASSERT_EQ(1, plot.WriteXML(text, depth));
    const std::wstring written = text.GetString();
    EXPECT_NE(std::wstring::npos, written.find(L"<VariableName>hand\\angle</VariableName>"));
    EXPECT_NE(std::wstring::npos, written.find(L"<MaxFPS>20</MaxFPS>"));
    EXPECT_NE(std::wstring::npos, written.find(L"<BasePlot>"));
}

TEST(GLPlotXml, TheInstalledReaderBindsValuesReadOnThisThread) {
    PlotManager plots;
    GLPlot plot(&plots);
    EXPECT_EQ(nullptr, GetGLValueReader());
    plot.InstallValueReader();
    GLValueReader* reader = GetGLValueReader();
    ASSERT_NE(nullptr, reader);
    scene_test::ParsedXml xml(L"<X><VariableName>later</VariableName><Value>1.5</Value></X>");
    GLValue* value = nullptr;
    ASSERT_EQ(1, ReadGLValue(nullptr, xml.Root(), &value));
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(1, value->IsLiveVariable());
    EXPECT_EQ(1.5, value->GetValue());
    EXPECT_NE(nullptr, plots.FindVariableData(L"later")) << "a placeholder entry";
    plot.RemoveValueReader();
    EXPECT_EQ(nullptr, GetGLValueReader());
    delete value;
    EXPECT_EQ(nullptr, plots.FindVariableData(L"later")) << "gone with its last value";
}

TEST(GLPlotXml, TheSettingsTextStartsWithTheKindsLine) {
    PlotManager plots;
    GLPlot plot(&plots);
    std::ostringstream out;
    EXPECT_EQ(0, plot.WriteSettingsText(out, 4.6));
    EXPECT_EQ(0u, out.str().find("GLPlot"));
    EXPECT_NE(std::string::npos, out.str().find("UseWindowsDefaultColors"));
    EXPECT_NE(std::string::npos, out.str().find("BGColor"));
}

}  // namespace
