// The values of a plot's scene bound to logged variables: the value ring
// shared by the driving thread and the render thread, the sample access with
// its interpolation, binding, rebinding and unbinding by name, and reading
// and writing bound values.
#include "scene/GLSceneWithPlotManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "testing/scene/SceneXml.h"
#include "plot/PlotManager.h"
#include "plot/VariableData.h"
#include "scene/GLFrame.h"
#include "scene/GLVariable.h"

namespace {

// A plot manager logging one run of a variable, and a scene of it whose root
// frame has its x position bound to that variable.
class BoundScene : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Clear();
        Log(L"x", {0, 10, 20, 30, 40});
    }
    // A new run of the named variable holding the samples.
    void Log(const wchar_t* name, std::vector<double> samples) {
        VariableData* data = plots.RegisterVariable(name, nullptr, 1.0);
        data->StartNewRun();
        for (double v : samples) data->AddValue(v);
    }
    // A value bound by name, held by the root frame's x position, and the
    // scene's bindings collected.
    GLVariable* BindX(const wchar_t* name = L"x") {
        auto* value = new GLVariable(&scene, MyString(name));
        scene.GetRootFrame()->GetPosition().SetX(value);
        Collect();
        return value;
    }
    void Collect() {
        GLValueList values;
        GLObjectList objects;
        scene.CollectVariableValues(values, objects);
    }
    double X() { return scene.GetRootFrame()->GetPosition().GetX(); }

    PlotManager plots;
    GLSceneWithPlotManager scene{&plots, nullptr};
};

TEST_F(BoundScene, PassesWriteTheSlotsInTurnAndNeverOvertakeTheReadSlot) {
    GLVariable* value = BindX();
    // An update has left the read slot at 4 with the write slot at 5.
    scene.SetSlots(4, 5);
    std::vector<int> written;
    for (int pass = 0; pass < 100; ++pass) {
        written.push_back(scene.GetWriteSlot());
        ASSERT_EQ(1, scene.SetSampleAndTime(0, 0, pass / 100.0));
    }
    std::vector<int> expected;
    for (int slot = 5; slot < 100; ++slot) expected.push_back(slot);
    for (int slot = 0; slot <= 3; ++slot) expected.push_back(slot);
    expected.push_back(3);
    EXPECT_EQ(expected, written) << "95 + 4 slots, then slot 3 again";
    // Held back: every further pass writes slot 3 again.
    EXPECT_EQ(3, scene.GetWriteSlot());
    EXPECT_DOUBLE_EQ(9.9, value->GetSlot(3)) << "the last pass wins";
    // The next update shows slot 2 (the one before the slot being rewritten).
    EXPECT_EQ(1, scene.UpdateFromVariables(0));
    EXPECT_EQ(2, scene.GetReadSlot());
    EXPECT_DOUBLE_EQ(value->GetSlot(2), X());
    EXPECT_DOUBLE_EQ(9.7, X()) << "pass 97 wrote slot 2";
    // Now the writer moves on again.
    scene.SetSample(0, 4);
    EXPECT_EQ(4, scene.GetWriteSlot());
}

TEST_F(BoundScene, TheFirstUpdateReadsTheLastSlot) {
    GLVariable* value = BindX();
    EXPECT_EQ(0, scene.GetWriteSlot());
    EXPECT_EQ(99, scene.GetReadSlot());
    EXPECT_EQ(1, scene.UpdateFromVariables(0));
    EXPECT_EQ(99, scene.GetReadSlot());
    EXPECT_DOUBLE_EQ(value->GetSlot(99), X());
    // After one pass the update shows slot 0.
    scene.SetSample(0, 2);
    scene.UpdateFromVariables(0);
    EXPECT_EQ(0, scene.GetReadSlot());
    EXPECT_DOUBLE_EQ(20.0, X());
}

TEST_F(BoundScene, AnUpdateWithoutBoundValuesTakesNothing) {
    EXPECT_EQ(0, scene.UpdateFromVariables(1));
    BindX();
    scene.ClearVariableBindings();
    EXPECT_EQ(0, scene.GetBoundValues().GetCount());
    EXPECT_EQ(0, scene.UpdateFromVariables(1));
}

TEST_F(BoundScene, SampleAccessInterpolatesAndLeavesTheValueOutsideTheData) {
    GLVariable* value = BindX();
    GLValuesArray series(&scene, MyString(L"x"));
    struct Case {
        int run;
        int index;
        double fraction;
        int answer;
        int seriesAnswer;
        bool fills;
        double filled;
    };
    const Case cases[] = {
        {0, 3, 0.25, 1, 1, true, 32.5},
        {0, 0, 0.0, 1, 1, true, 0.0},
        {0, 4, 0.0, 1, 1, true, 40.0},   // the last sample with fraction 0
        {0, 4, -1.0, 1, 1, true, 40.0},  // or below
        {0, 4, 0.5, 0, 1, false, 0},     // nothing to move towards
        {0, 1, 1.5, 1, 1, true, 25.0},   // the fraction is not clamped
        {0, 5, 0.0, 0, 1, false, 0},
        {0, -1, 0.0, 0, 1, false, 0},
        {1, 0, 0.0, 0, 1, false, 0},  // no such run
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "run " << c.run << " index " << c.index << " fraction " << c.fraction);
        const int slot = scene.GetWriteSlot();
        const double before = value->GetSlot(slot);
        EXPECT_EQ(c.answer, value->SetFromSample(c.run, c.index, c.fraction));
        EXPECT_EQ(c.seriesAnswer, series.SetFromSample(c.run, c.index, c.fraction));
        EXPECT_DOUBLE_EQ(c.fills ? c.filled : before, value->GetSlot(slot));
    }
    // The sample by index.
    EXPECT_EQ(1, value->SetFromSampleIndex(0, 1));
    EXPECT_DOUBLE_EQ(10.0, value->GetSlot(scene.GetWriteSlot()));
    EXPECT_EQ(0, value->SetFromSampleIndex(0, 9));
    EXPECT_EQ(1, series.SetFromSampleIndex(0, 9));
    // The newest sample of the newest run.
    EXPECT_DOUBLE_EQ(40.0, value->GetCurrentValue());
    EXPECT_EQ(series.GetValuesData(), value->GetData());
}

TEST_F(BoundScene, APassWithoutASampleShowsTheValueAsItWas) {
    // A replay whose passes ran all around the ring, so that every slot
    // holds a number of an earlier pass.
    BindX();
    for (int pass = 0; pass < 150; ++pass) {
        scene.SetSampleAndTime(0, pass % 4, 0.5);
        scene.UpdateFromVariables(0);
    }
    scene.SetSample(0, 4);
    ASSERT_EQ(1, scene.UpdateFromVariables(0));
    ASSERT_DOUBLE_EQ(40.0, X());
    // Passes that have no sample for the value: past the last sample, an
    // index outside the data, a run that does not exist. Each update shows
    // the value as the last pass with a sample left it, also while the
    // writer is held back behind an update that does not come.
    struct Case {
        const char* what;
        int run;
        int index;
        double fraction;
    };
    const Case cases[] = {{"past the last sample", 0, 4, 0.5}, {"index outside", 0, 9, 0.0}, {"no run", 3, 0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int pass = 0; pass < 120; ++pass) {
            scene.SetSampleAndTime(c.run, c.index, c.fraction);
            if (pass % 30 == 0) {
                scene.UpdateFromVariables(0);
                EXPECT_DOUBLE_EQ(40.0, X()) << "pass " << pass;
            }
        }
        scene.UpdateFromVariables(0);
        EXPECT_DOUBLE_EQ(40.0, X());
    }
    // The newest value of a run that has no sample yet: the next run started.
    Log(L"x", {});
    scene.TakeNewestValues();
    scene.UpdateFromVariables(0);
    EXPECT_DOUBLE_EQ(40.0, X());
    // Its first sample is shown again.
    plots.FindVariableData(L"x")->AddValue(7.0);
    scene.TakeNewestValues();
    scene.UpdateFromVariables(0);
    EXPECT_DOUBLE_EQ(7.0, X());
}

TEST_F(BoundScene, AnUnboundValueFillsNothingAndTheNewestIsZero) {
    GLVariable* value = BindX(L"");
    EXPECT_EQ(nullptr, value->GetData()) << "an empty name stays unbound";
    EXPECT_EQ(0.0, value->GetCurrentValue());
    EXPECT_EQ(0, value->SetFromSample(0, 0, 0.0));
    GLValuesArray series(&scene, MyString(L""));
    EXPECT_EQ(nullptr, series.GetValuesData());
}

TEST_F(BoundScene, BindingKeepsOneReferenceAndTheLastValueRemovesAPlaceholder) {
    // The model logs x.
    double source = 0.0;
    VariableData* x = plots.RegisterVariable(L"x", &source, 1.0);
    ASSERT_NE(nullptr, x);
    EXPECT_EQ(1, x->GetReferenceCount());
    {
        GLVariable first(&scene, MyString(L"x"));
        GLVariable second(&scene, MyString(L"x"));
        EXPECT_EQ(x, first.GetData());
        EXPECT_EQ(3, x->GetReferenceCount());
        // Rebinding to the same name keeps the entry.
        first.Rebind(&scene);
        EXPECT_EQ(x, first.GetData());
        EXPECT_EQ(3, x->GetReferenceCount());
    }
    EXPECT_EQ(1, x->GetReferenceCount());
    EXPECT_EQ(x, plots.FindVariableData(L"x")) << "an entry the model logs into keeps its runs";
    EXPECT_EQ(1, x->GetRunCount());

    // A name the model does not log gets a placeholder, which goes with its
    // last value.
    const int before = plots.GetVariableCount();
    {
        GLVariable placeholder(&scene, MyString(L"later"));
        ASSERT_NE(nullptr, placeholder.GetData());
        EXPECT_EQ(before + 1, plots.GetVariableCount());
        EXPECT_EQ(0.0, placeholder.GetCurrentValue());
    }
    EXPECT_EQ(before, plots.GetVariableCount());
    EXPECT_EQ(nullptr, plots.FindVariableData(L"later"));
}

TEST_F(BoundScene, RenamingMovesTheNameAndTheBindingFollowsAtTheNextRebinding) {
    Log(L"b\\x", {7});
    struct Case {
        const wchar_t* name;
        const wchar_t* renamed;
    };
    const Case cases[] = {{L"a\\x", L"b\\x"}, {L"ab", L"ab"}, {L"a", L"b"}};
    for (const Case& c : cases) {
        GLVariable value(&scene, MyString(c.name));
        value.RenameVariable(MyString(L"a"), MyString(L"b"));
        EXPECT_STREQ(c.renamed, value.GetOwnName().GetString());
        // Until the rebinding the value writes the bound entry's name.
        EXPECT_STREQ(c.name, value.GetVariableNameText());
        value.Rebind(&scene);
        EXPECT_STREQ(c.renamed, value.GetVariableNameText());
    }
    EXPECT_EQ(nullptr, plots.FindVariableData(L"a\\x"));
}

TEST_F(BoundScene, AReadValueShowsItsStoredNumberUntilTheFirstSample) {
    // The plot form of a scene whose root frame's x names a variable the
    // plot manager does not have.
    MyString text;
    int depth = 0;
    BindX(L"unknown")->SetValue(2.5);
    scene.GetRootFrame()->GetPosition().GetXValue()->SetValue(2.5);
    ASSERT_EQ(1, scene.WriteXML(text, depth));
    std::wstring xml = L"<Scene>" + std::wstring(text.GetString()) + L"</Scene>";
    ASSERT_NE(std::wstring::npos, xml.find(L"<VariableName>unknown</VariableName>"));

    PlotManager other;
    GLSceneWithPlotManager read(&other, nullptr);
    scene_test::ParsedXml parsed(xml);
    ASSERT_TRUE(parsed.Loaded());
    read.SetSlots(30, 40);
    ASSERT_EQ(1, read.ReadXML(nullptr, parsed.Root()));
    EXPECT_EQ(41, read.GetWriteSlot()) << "the read advances once";
    auto* value = dynamic_cast<GLVariable*>(read.GetRootFrame()->GetPosition().GetXValue());
    ASSERT_NE(nullptr, value);
    EXPECT_NE(nullptr, other.FindVariableData(L"unknown")) << "a placeholder entry";
    for (int slot = 0; slot < 100; ++slot)
        ASSERT_DOUBLE_EQ(2.5, value->GetSlot(slot)) << "every slot: slot " << slot;
    GLValueList values;
    GLObjectList objects;
    read.CollectVariableValues(values, objects);
    // Updates show 2.5 while the variable has no sample.
    read.TakeNewestValues();
    read.UpdateFromVariables(0);
    EXPECT_DOUBLE_EQ(2.5, read.GetRootFrame()->GetPosition().GetX());
    // The first sample is shown.
    VariableData* data = other.FindVariableData(L"unknown");
    data->StartNewRun();
    data->AddValue(-1.0);
    read.TakeNewestValues();
    read.UpdateFromVariables(0);
    EXPECT_DOUBLE_EQ(-1.0, read.GetRootFrame()->GetPosition().GetX());
}

TEST_F(BoundScene, AValueWithoutBindingIsWrittenAsAConstant) {
    GLVariable value(&scene, MyString(L""));
    value.SetValue(1.25);
    MyString text;
    int depth = -1;
    EXPECT_EQ(1, value.WriteXML(text, depth));
    EXPECT_EQ(std::wstring(L"<Value>1.25</Value>"), scene_test::Squeeze(text.GetString()));

    GLVariable bound(&scene, MyString(L"x"));
    MyString boundText;
    bound.WriteXML(boundText, depth);
    EXPECT_EQ(std::wstring(L"<VariableName>x</VariableName><Value>0</Value>"),
              scene_test::Squeeze(boundText.GetString()));
}

TEST_F(BoundScene, TheReaderBindsNamedValuesAndMakesOthersConstants) {
    GLValueVeltraReader reader(&scene);
    scene_test::ParsedXml named(L"<X><VariableName>x</VariableName><Value>3</Value></X>");
    scene_test::ParsedXml plain(L"<X><Value>4</Value></X>");
    GLValue* holder = new GLVariable(&scene, MyString(L"x"));
    holder->SetValue(9.0);
    // A number only: the bound value becomes a constant of its number, then
    // reads the number.
    ASSERT_EQ(1, reader.ReadValue(nullptr, plain.Root(), &holder));
    EXPECT_EQ(0, holder->IsVariable());
    EXPECT_DOUBLE_EQ(4.0, holder->GetValue());
    ASSERT_EQ(1, reader.ReadValue(nullptr, named.Root(), &holder));
    ASSERT_NE(nullptr, dynamic_cast<GLVariable*>(holder));
    EXPECT_STREQ(L"x", holder->GetVariableNameText());
    EXPECT_DOUBLE_EQ(3.0, holder->GetValue());
    ASSERT_EQ(1, reader.BindValue(&holder, MyString(L"time")));
    EXPECT_STREQ(L"time", holder->GetVariableNameText());
    delete holder;
    EXPECT_EQ(nullptr, plots.FindVariableData(L"time"));
}

}  // namespace
