// The fixture of the object property sheet's tests: a host model holding a
// legacy 3D plot and a GL plot (the GL plot on a window of this thread), each
// with a scene of every object kind (testing/sheet/data/sheet_objects.xml and
// sheet_objects.scn), the objects found by name,
// variables for the chooser (a 3 x 1 vector v, a 3 x 2 matrix m, a 5 x 1
// vector f, a 2 x 2 matrix q, a number s), and a sheet run modally through the scripted
// UI driver.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/PlotWindowExports.h"
#include "legacy_scene/D3DBasicObject.h"
#include "legacy_scene/D3DPlot.h"
#include "legacy_scene/D3DScene.h"
#include "legacy_scene/D3DValue.h"
#include "model/Model.h"
#include "model/VariableStructure.h"
#include "platform/ctrlconst.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "plot/Plot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "scene/GLBasicObject.h"
#include "scene/GLPlot.h"
#include "scene/GLSceneWithPlotManager.h"
#include "scene/GLValue.h"
#include "scene_dialogs/D3DObjectPropertySheet.h"
#include "scene_dialogs/SceneDialogModel.h"
#include "scene_dialogs/ValueGroups.h"
#include "testing/GlDisplayTest.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TabTexts.h"
#include "testing/TestData.h"
#include "testing/VariableChooserSteps.h"

namespace object_sheet_test {

namespace user = platform::user;
using Step = platform::ScriptedUiDriver::Step;

inline const wchar_t* const kSheetCaption = L"Visual Object Properties";


// A chooser step that picks one variable, then OK.
inline std::vector<Step> PickInChooser(std::wstring name) {
    return {chooser_steps::Pick(std::move(name)), [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }};
}

// The name a value is bound by; empty for a constant.
inline std::wstring NameOf(const D3DValue* value) {
    MyString name;
    if (value) value->GetVariableName(name);
    return name.GetString() ? name.GetString() : L"";
}

inline std::wstring NameOf(const GLValue* value) {
    MyString name;
    BoundValueName(value, name);
    return name.GetString() ? name.GetString() : L"";
}

// A slider's position as the page shows it.
inline int PageSliderPosition(HWND dialog, int id) {
    return static_cast<int>(::SendMessageW(user::Control(dialog, id), TBM_GETPOS, 0, 0));
}

// A scroll notification of the slider, as the slider sends it to its page.
inline void SendPageScroll(HWND dialog, int id, UINT code, int thumb = 0) {
    HWND slider = user::Control(dialog, id);
    ASSERT_TRUE(slider);
    ::SendMessageW(::GetParent(slider), WM_HSCROLL, MAKEWPARAM(code, thumb), reinterpret_cast<LPARAM>(slider));
}

// The children of the scene objects: the classes keep them to themselves,
// and the scene libraries' own look-ups are not part of the library's
// interface.
struct LegacyChildren : D3DBasicObject {
    static D3DObjectList D3DBasicObject::*Member() { return &LegacyChildren::Children; }
};
struct GLChildren : GLBasicObject {
    static GLObjectList GLBasicObject::*Member() { return &GLChildren::children; }
};

inline D3DBasicObject* FindLegacy(D3DBasicObject* object, const std::wstring& name) {
    if (!object) return nullptr;
    if (object->Name.GetString() && name == object->Name.GetString()) return object;
    D3DObjectList& children = object->*LegacyChildren::Member();
    for (int i = 0; i < children.GetCount(); ++i)
        if (D3DBasicObject* found = FindLegacy(children[i], name)) return found;
    return nullptr;
}

// The first object of the name, each object before its children, walked on
// a stack of its own: the deep-scene tests hold chains of 80 000 frames.
inline GLBasicObject* FindGL(GLBasicObject* root, const std::wstring& name) {
    std::vector<GLBasicObject*> pending;
    if (root) pending.push_back(root);
    while (!pending.empty()) {
        GLBasicObject* object = pending.back();
        pending.pop_back();
        if (object->GetNameText().GetString() && name == object->GetNameText().GetString()) return object;
        GLObjectList& children = object->*GLChildren::Member();
        for (int i = children.GetCount(); i-- > 0;)
            if (children[i]) pending.push_back(children[i]);
    }
    return nullptr;
}

// A file of the fixture's own folder (testing/sheet/data).
inline std::string SheetDataFile(const std::string& name) {
    return std::string(VELTRA_OBJECT_SHEET_DATA) + "/" + name;
}

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// While it lives, the model calls count the plot drawings and the takes of
// the idle lock (among the sheet and its pages only ApplyChanges takes it),
// then do what they did; the counts start at 0. A test may change the calls
// further: the table as it was is put back at the end, and Saved() holds it
// (its draw call draws without counting).
class CountingModelCalls {
public:
    CountingModelCalls() {
        Counts& counts = State();
        counts.saved = GetSceneDialogModelCalls();
        counts.draws = 0;
        counts.idleLocks = 0;
        SceneDialogModelCalls counting = counts.saved;
        counting.drawPlotObject = [](Model* of, Plot* plot) {
            ++State().draws;
            if (State().saved.drawPlotObject) State().saved.drawPlotObject(of, plot);
        };
        counting.lockSimulationWhenIdle = [](Model* of, const char* file, int line) -> SimulationLock* {
            ++State().idleLocks;
            return State().saved.lockSimulationWhenIdle ? State().saved.lockSimulationWhenIdle(of, file, line)
                                                        : nullptr;
        };
        SetSceneDialogModelCalls(counting);
    }
    ~CountingModelCalls() { SetSceneDialogModelCalls(State().saved); }
    CountingModelCalls(const CountingModelCalls&) = delete;
    CountingModelCalls& operator=(const CountingModelCalls&) = delete;

    static std::atomic<int>& DrawCount() { return State().draws; }
    static std::atomic<int>& IdleLockCount() { return State().idleLocks; }
    static const SceneDialogModelCalls& Saved() { return State().saved; }

private:
    struct Counts {
        std::atomic<int> draws{0};
        std::atomic<int> idleLocks{0};
        SceneDialogModelCalls saved;
    };
    static Counts& State() {
        static Counts counts;
        return counts;
    }
};

class ObjectSheetTest : public testing_support::GlDisplayTest {
protected:
    void SetUp() override {
        GlDisplayTest::SetUp();
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index()).get();
        handle = model->GetPlotManagerIndex();
        const int legacyId = PlotManagerCreateD3DPlot(handle);
        ASSERT_GE(legacyId, 0);
        legacyPlot = static_cast<D3DPlot*>(PlotManagerGetD3DPlot(handle, legacyId));
        ASSERT_NE(nullptr, legacyPlot);
        const int glId = CreateGLPlot(host.Index());
        ASSERT_GE(glId, 0);
        glPlot = static_cast<GLPlot*>(PlotManagerGetGLPlot(handle, glId));
        ASSERT_NE(nullptr, glPlot);
        window = CreateWindowExW(0, WC_STATIC, L"", WS_POPUP | WS_VISIBLE, 0, 0, 160, 120, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_TRUE(window);
        PlotRegisterGLWindowHandle(handle, glId, window);
        PlotGLPlotSetBounds(handle, glId, 0, 0, 160, 120);
        struct Variable {
            const wchar_t* name;
            double* values;
            int rows, columns;
        } variables[] = {{L"v", vector, 3, 1},
                         {L"m", matrix, 3, 2},
                         {L"f", five, 5, 1},
                         {L"q", square, 2, 2},
                         {L"s", &scalar, 1, 1}};
        for (const Variable& variable : variables)
            ASSERT_TRUE(model->Variables().AddVariable(MyString(variable.name), 'V', kArithmeticReal, 0, variable.values,
                                           MyString(L""), MyString(L""), variable.rows, variable.columns));
        // The legacy scene.
        XMLDocument document;
        const std::string text = ReadWholeFile(SheetDataFile("sheet_objects.xml"));
        ASSERT_TRUE(document.LoadString(std::wstring(text.begin(), text.end()).c_str()));
        int position = 0;
        XMLSection* root = document.GetRoot()->GetNextSection(position);
        ASSERT_NE(nullptr, root);
        ASSERT_EQ(1, legacyPlot->ReadXML(root, kPlotXmlVersion));
        // The GL scene.
        const std::string scenery = SheetDataFile("sheet_objects.scn");
        ASSERT_EQ(1, model->Animations().UpdateGLPlotFromNewScenery(
                         MyString(std::wstring(scenery.begin(), scenery.end()).c_str())));
    }
    void TearDown() override {
        if (loggedP) PlotManagerReleaseVariableData(handle, L"p");
        if (window) ::DestroyWindow(window);
    }

    // A logged run of a variable "p": the samples 0, 10, 20 and 30. The
    // test's reference to it is given back in TearDown.
    void LogRunOfP() {
        ASSERT_NE(nullptr, PlotManagerRegisterVariable(handle, L"p", &p, 1.0));
        PlotManagerAddRefVariableData(handle, L"p");
        loggedP = true;
        PlotManagerCreateNewRun(handle);
        for (int i = 0; i < 4; ++i) {
            p = 10.0 * i;
            PlotManagerAddCurrentValues(handle);
        }
    }

    // Changes or reads the GL scene as a dialog does: with the window's
    // render threads held.
    void HoldingGLRenderThreads(const std::function<void()>& action) {
        GLSceneWithPlotManager* scene = glPlot->GetScene();
        const int locked = scene->LockRenderThreads();
        action();
        if (locked) scene->UnlockRenderThreads();
    }

    D3DBasicObject* LegacyRoot() const { return legacyPlot->GetScene()->GetRoot(); }
    GLBasicObject* GLRoot() const { return glPlot->GetScene()->GetRootFrame(); }
    D3DBasicObject* Legacy(const wchar_t* name) const {
        D3DBasicObject* found = FindLegacy(LegacyRoot(), name);
        EXPECT_NE(nullptr, found) << "no legacy object " << platform::WideToUtf8(name);
        return found;
    }
    GLBasicObject* GL(const wchar_t* name) const {
        GLBasicObject* found = FindGL(GLRoot(), name);
        EXPECT_NE(nullptr, found) << "no GL object " << platform::WideToUtf8(name);
        return found;
    }

    // Runs the sheet with the steps; `more` adds the dialogs the steps open,
    // then `answers` are the message boxes' answers, in order. The driver's events come back in `events`.
    INT_PTR Run(CD3DObjectPropertySheet& sheet, std::vector<Step> steps, std::vector<int> answers = {},
                std::vector<platform::UiEvent>* events = nullptr,
                std::function<void(platform::ScriptedUiDriver&)> more = nullptr) {
        platform::ScriptedUiDriver driver;
        driver.Dialog(kSheetCaption, std::move(steps));
        if (more) more(driver);
        for (int answer : answers)
            driver.MessageBox(answer);
        INT_PTR result;
        {
            platform::UiDriverScope scope(&driver);
            result = sheet.DoModal();
        }
        EXPECT_TRUE(driver.Finished());
        for (const std::wstring& problem : driver.Problems())
            ADD_FAILURE() << platform::WideToUtf8(problem);
        if (events) *events = driver.Events();
        return result;
    }

    host::HostModel host{L"objectsheet"};
    Model* model = nullptr;
    int handle = -1;
    D3DPlot* legacyPlot = nullptr;
    GLPlot* glPlot = nullptr;
    HWND window = nullptr;
    double vector[3] = {0.1, 0.2, 0.3};
    double matrix[6] = {0};
    double five[5] = {0};
    double square[4] = {0};
    double scalar = 0.5;
    double p = 0;  // the logged variable of LogRunOfP
    bool loggedP = false;
};

} // namespace object_sheet_test
