// The plot of the older scene kind driven through the plot manager: made
// from its type word, bound on a new run, following the samples at a
// playback index, saved and loaded in the manager's text form and in XML,
// and keeping its scene when a stored scene fails to read.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LegacySceneTest.h"
#include "foundation/XMLValueProblems.h"
#include "legacy_scene/D3DBeam.h"
#include "legacy_scene/D3DCamera.h"
#include "legacy_scene/D3DCone.h"
#include "legacy_scene/D3DFrame.h"
#include "legacy_scene/D3DPlot.h"
#include "legacy_scene/D3DScene.h"
#include "legacy_scene/D3DVectorArrow.h"
#include "platform/text.h"
#include "plot/PlotKinds.h"
#include "plot/PlotManager.h"

namespace {

// Logged runs: run 1 (older) 3 samples, run 0 (newest) 4 samples of
// "m[i,j]" (a 2x2 matrix), "c" (the arrow's value) and "p" (the camera's x).
// Each holds one reference more than the manager's, as a model's logging
// holds them.
const wchar_t* const kNames[] = {L"m[1,1]", L"m[2,1]", L"m[1,2]", L"m[2,2]", L"c", L"p"};

class ThreeVariableRuns {
public:
    ThreeVariableRuns() {
        RegisterD3DPlotKind();
        VariableData* data[6];
        for (int i = 0; i < 6; ++i) {
            data[i] = manager.RegisterVariable(kNames[i], nullptr, 1.0);
            manager.AddRefVariableData(kNames[i]);
        }
        for (int run = 0; run < 2; ++run) {
            manager.CreateNewRun();
            int samples = run == 0 ? 3 : 4;
            for (int s = 0; s < samples; ++s)
                for (int i = 0; i < 6; ++i) data[i]->AddValue(100.0 * run + 10.0 * i + s);
        }
    }
    ~ThreeVariableRuns() {
        manager.DeleteAllPlots();
        for (const wchar_t* name : kNames) manager.ReleaseVariableData(name);
    }
    PlotManager manager;
};

// A scene with the default scenery, a beam on m, an arrow on c and a camera
// whose x follows p, as the text of the manager's settings with one entry.
std::string SettingsText(PlotManager& manager, double version) {
    D3DScene scene(&manager);
    scene.SetVersion(version);
    scene.CreateDefaultScenery();
    D3DBasicObject* root = scene.GetRoot();
    (new D3DBeam(&scene, root))->SetVariable(MyString(L"m"), 2, 2);
    D3DVectorArrow* arrow = new D3DVectorArrow(&scene, root);
    arrow->SetVectorValue(new D3DVariable(&manager, MyString(L"c")));
    arrow->VectorOffset = 1.0f;
    D3DCamera* camera = new D3DCamera(&scene, root);
    camera->Name.AssignWide(L"Follower");
    camera->Position.SetX(new D3DVariable(&manager, MyString(L"p")));
    LegacyTextWriter text;
    scene.WriteText(text, version);
    return "1\r\nD3DPlot\r\nUseWindowsDefaultColors\t0\r\nBGColor\t255\r\n" + text.GetText();
}

D3DPlot* ReadOnePlot(PlotManager& manager, const std::string& text, double version) {
    std::istringstream in(text);
    MyArray<Plot*> read;
    manager.ReadSettingsText(in, read, version);
    if (read.GetCount() != 1) return nullptr;
    return dynamic_cast<D3DPlot*>(read[0]->AsD3DPlot());
}

template <class Kind>
Kind* ChildOfKind(D3DBasicObject* parent, int kind) {
    for (int i = 0; i < parent->GetChildCount(); ++i)
        if (parent->GetChild(i)->GetKind() == kind) return static_cast<Kind*>(parent->GetChild(i));
    return nullptr;
}

D3DCamera* Follower(D3DBasicObject* root) {
    for (int i = 0; i < root->GetChildCount(); ++i)
        if (root->GetChild(i)->GetName().CompareWide(L"Follower") == 0)
            return static_cast<D3DCamera*>(root->GetChild(i));
    return nullptr;
}

TEST(D3DPlot, MadeFromItsWordBoundOnANewRunAndReplayed) {
    ThreeVariableRuns runs;
    D3DPlot* plot = ReadOnePlot(runs.manager, SettingsText(runs.manager, 3.3), 3.3);
    ASSERT_TRUE(plot);
    EXPECT_EQ(plot->GetTypeCode(), kD3DPlotType);
    EXPECT_EQ(plot->GetBGColor(), 255u);
    D3DBasicObject* root = plot->GetScene()->GetRoot();
    ASSERT_TRUE(root);
    auto* beam = ChildOfKind<D3DBeam>(root, kD3DKindBeam);
    auto* arrow = ChildOfKind<D3DVectorArrow>(root, kD3DKindVectorArrow);
    D3DCamera* camera = Follower(root);
    ASSERT_TRUE(beam && arrow && camera);
    // Read and bound, but not updated before the next run.
    EXPECT_EQ(plot->GetValues().GetCount(), 6);
    EXPECT_EQ(arrow->GetCone()->Position.GetZ()->GetValue(), 0.0f);

    plot->OnNewRun();
    // The newest run's last sample: c = 100 + 40 + 3.
    EXPECT_FLOAT_EQ(arrow->GetCone()->Position.GetZ()->GetValue(), 144.0f);
    EXPECT_FLOAT_EQ(camera->Position.GetX()->GetValue(), 153.0f);

    struct Case {
        int run, sample, changed;
        float beamFirst, beamSecond, cone, cameraX;
    };
    const Case cases[] = {
        {0, 0, 1, 100.0f, 120.0f, 141.0f, 150.0f},
        {0, 2, 1, 102.0f, 122.0f, 143.0f, 152.0f},
        {1, 1, 1, 1.0f, 21.0f, 42.0f, 51.0f},
        // Beyond the last sample of every variable: nothing changes.
        {1, 3, 0, 1.0f, 21.0f, 42.0f, 51.0f},
        {5, 0, 0, 1.0f, 21.0f, 42.0f, 51.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plot->SetPlaybackPosition(c.run, c.sample), c.changed) << c.run << "/" << c.sample;
        EXPECT_FLOAT_EQ(beam->GetFirstValues()[0]->GetValue(), c.beamFirst) << c.run << "/" << c.sample;
        EXPECT_FLOAT_EQ(beam->GetSecondValues()[0]->GetValue(), c.beamSecond) << c.run << "/" << c.sample;
        EXPECT_FLOAT_EQ(arrow->GetCone()->Position.GetZ()->GetValue(), c.cone) << c.run << "/" << c.sample;
        EXPECT_FLOAT_EQ(camera->Position.GetX()->GetValue(), c.cameraX) << c.run << "/" << c.sample;
    }
    // The manager passes the position to its plots.
    EXPECT_EQ(runs.manager.SetPlaybackPosition(0, 1), 1);
    EXPECT_FLOAT_EQ(arrow->GetCone()->Position.GetZ()->GetValue(), 142.0f);
    // The newest point again, without drawing anything.
    EXPECT_EQ(plot->DrawLastPoints(1, nullptr), 0);
    EXPECT_FLOAT_EQ(camera->Position.GetX()->GetValue(), 153.0f);
    EXPECT_EQ(plot->DrawToWindow(0), 0);
}

TEST(D3DPlot, SavedAndLoadedThroughTheManager) {
    for (double version : {3.2, 3.3, 3.6}) {
        ThreeVariableRuns runs;
        std::string text = SettingsText(runs.manager, version);
        ASSERT_TRUE(ReadOnePlot(runs.manager, text, version)) << version;
        std::ostringstream saved;
        runs.manager.WriteSettingsText(saved, version, MyString());
        PlotManager second;
        D3DPlot* again = ReadOnePlot(second, saved.str(), version);
        ASSERT_TRUE(again) << version;
        std::ostringstream savedAgain;
        second.WriteSettingsText(savedAgain, version, MyString());
        EXPECT_EQ(savedAgain.str(), saved.str()) << version;
        // Below 3.3 the beam is left out; every other object is there.
        D3DBasicObject* root = again->GetScene()->GetRoot();
        EXPECT_EQ(ChildOfKind<D3DBeam>(root, kD3DKindBeam) != nullptr, version >= 3.3) << version;
        EXPECT_TRUE(ChildOfKind<D3DVectorArrow>(root, kD3DKindVectorArrow)) << version;
        EXPECT_TRUE(Follower(root)) << version;
    }
}

TEST(D3DPlot, ASceneAfterThePlotLeavesTheNextEntryToTheManager) {
    ThreeVariableRuns runs;
    std::string one = SettingsText(runs.manager, 3.3);
    // Two entries: the scene's reader must stop at the end of its block.
    std::string two = "2" + one.substr(1) + one.substr(3);
    std::istringstream in(two);
    MyArray<Plot*> read;
    runs.manager.ReadSettingsText(in, read, 3.3);
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_TRUE(read[1]->AsD3DPlot());
}

TEST(D3DPlot, XmlFormKeepsTheSceneAndBinds) {
    ThreeVariableRuns runs;
    D3DPlot* plot = ReadOnePlot(runs.manager, SettingsText(runs.manager, 3.3), 3.3);
    ASSERT_TRUE(plot);
    MyString xml;
    int depth = 0;
    AppendXmlStartTag(xml, L"Plot", depth);
    plot->WriteXML(xml, depth);
    AppendXmlEndTag(xml, L"Plot", depth);
    legacy_test::ParsedXml parsed(xml.GetString());
    ASSERT_TRUE(parsed.Loaded());
    D3DPlot copy(&runs.manager);
    ASSERT_EQ(copy.ReadXML(parsed.Root(), kPlotXmlVersion), 1);
    EXPECT_EQ(copy.GetValues().GetCount(), 6);
    MyString again;
    depth = 0;
    AppendXmlStartTag(again, L"Plot", depth);
    copy.WriteXML(again, depth);
    AppendXmlEndTag(again, L"Plot", depth);
    // The copy has an id of its own; the rest is the same.
    std::wstring a = xml.GetString(), b = again.GetString();
    EXPECT_EQ(a.substr(a.find(L"</PlotId>")), b.substr(b.find(L"</PlotId>")));
}

TEST(D3DPlot, AFailedReadKeepsTheSceneAndTheLists) {
    ThreeVariableRuns runs;
    D3DPlot* plot = ReadOnePlot(runs.manager, SettingsText(runs.manager, 3.3), 3.3);
    ASSERT_TRUE(plot);
    D3DBasicObject* root = plot->GetScene()->GetRoot();
    std::string text = SettingsText(runs.manager, 3.3);
    std::string body = text.substr(text.find("UseWindowsDefaultColors"));
    for (size_t cut : {body.size() / 2, body.size() - 20}) {
        std::istringstream in(body.substr(0, cut));
        EXPECT_EQ(plot->ReadSettingsText(in, 3.3), 0);
        EXPECT_EQ(plot->GetScene()->GetRoot(), root);
        EXPECT_EQ(plot->GetValues().GetCount(), 6);
    }
    // A scene without variables gives empty lists.
    D3DPlot empty(&runs.manager);
    empty.OnNewRun();
    EXPECT_EQ(empty.GetValues().GetCount(), 0);
    EXPECT_EQ(empty.GetAnimatedObjects().GetCount(), 0);
}

// The scene text of a plot that a person edited, followed by a second plot:
// a value that does not read keeps what it had, a line that is no key, an
// object of an unknown kind, a missing line and an overstated count are
// passed over, each named to the reader's notes; the rest of the scene and
// the plot after it read as they were written.
TEST(D3DPlot, SceneTextThatDoesNotReadIsNamedAndTheRestRead) {
    ThreeVariableRuns runs;
    const std::string one = SettingsText(runs.manager, 3.3);
    const std::string text = "2" + one.substr(1) + one.substr(3);
    // The text with the first `from` after `mark` replaced by `to`.
    auto edited = [](std::string t, const std::string& mark, const std::string& from, const std::string& to) {
        const size_t start = t.find(mark);
        const size_t at = start == std::string::npos ? start : t.find(from, start);
        return at == std::string::npos ? std::string() : t.replace(at, from.size(), to);
    };
    const std::string world = "ObjectName\t\"World\"", camera = "ObjectName\t\"Follower\"";
    // The root's count of children: the first after its name.
    const size_t rootCount = text.find("NumberOfChilds\t", text.find(world));
    const int children = std::stoi(text.substr(rootCount + 15));
    const std::string counted = "NumberOfChilds\t" + std::to_string(children) + "\r\n";
    // The first plot's text without the camera "Follower" (the root's last
    // child): its block from its keyword line to its end line, one child
    // fewer counted.
    std::string withoutCamera = text;
    {
        const size_t start = withoutCamera.rfind("D3DCamera\r\n", withoutCamera.find(camera));
        const size_t end = withoutCamera.find("BasicObjectEnd\r\n", start) + 16;
        withoutCamera.erase(start, end - start);
        withoutCamera.replace(rootCount, counted.size(), "NumberOfChilds\t" + std::to_string(children - 1) + "\r\n");
    }
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::wstring> notes;
        std::string readBack;  // the settings text written after the read
    };
    const Case cases[] = {
        {"as written", text, {}, text},
        {"a scene setting that is no number", edited(text, "", "SceneRenderQuality\t137", "SceneRenderQuality\tgood"),
         {L"Cannot read \"good\" as the value of SceneRenderQuality"}, text},
        {"a flag that is no number", edited(text, camera, "HasDuplicates\t0", "HasDuplicates\tno"),
         {L"Cannot read \"no\" as the value of HasDuplicates"}, text},
        {"a value line's number that does not read", edited(text, world, "value\t0", "value\tzero"),
         {L"Cannot read \"zero\" as the value of Position"}, text},
        {"a missing value line", edited(text, world, "value\t0\r\n", ""),
         {L"A value line of Position is missing before the line \"Orientation\""}, text},
        {"a line that is no key", edited(text, camera, "Rotation\r\n", "Rotatoin\r\n"),
         {L"The line \"Rotatoin\" of the scene, where a key or \"BasicObjectEnd\" was due, was passed over"}, text},
        {"a missing end line", edited(text, "D3DBeam", "MeshEnd\r\n", ""),
         {L"The line \"MeshEnd\" is missing before the line \"ObjectName\t\"Beam\"\""}, text},
        {"an object of an unknown kind", edited(text, "D3DCone", "D3DCamera\r\n", "D3DKamera\r\n"),
         {L"The object \"Follower\" of the unknown kind \"D3DKamera\" was passed over"}, withoutCamera},
        {"an overstated count of children", edited(text, "", counted, "NumberOfChilds\t" + std::to_string(children + 2) + "\r\n"),
         {L"The object \"World\" counts " + std::to_wstring(children + 2) + L" children where " +
          std::to_wstring(children) + L" follow"},
         text},
        {"a count of children that does not read", edited(text, camera, "NumberOfChilds\t0", "NumberOfChilds\tnone"),
         {L"Cannot read \"none\" as the value of NumberOfChilds"}, text},
        {"a missing orientation type", edited(text, camera, "OrientationType\t0\r\n", ""),
         {L"The line \"OrientationType\" of Orientation is missing before the line \"HasDuplicates\t0\""}, text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.text.empty()) << "the edit is not in the text";
        PlotManager manager;
        MyArray<Plot*> plots;
        std::vector<std::wstring> notes;
        {
            XmlValueProblems unread(nullptr);
            std::istringstream in(c.text);
            EXPECT_EQ(1, manager.ReadSettingsText(in, plots, 3.3));
            notes = unread.Texts();
        }
        EXPECT_EQ(plots.GetCount(), 2);
        EXPECT_EQ(c.notes, notes);
        std::ostringstream again;
        manager.WriteSettingsText(again, 3.3, MyString());
        EXPECT_EQ(c.readBack, again.str());
        manager.DeleteAllPlots();
    }
}

}  // namespace
