// The plot control library: two handle tables (plot managers, plot
// controls), the active manager, the argument conversions and the
// application object.

#include "Ostrel.h"

#include <charconv>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/Configuration.h"
#include "foundation/HandleTable.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "foundation/UnitConversion.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLValueProblems.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/text.h"
#include "plot/Axis.h"
#include "plot/GraphPlot.h"
#include "plot/MyPlotCtrl.h"
#include "plot/PlotKinds.h"
#include "plot/PlotKindsGraph.h"
#include "plot/PlotManager.h"
#include "plot/VariableData.h"
#include "scene/GLBasicObject.h"
#include "scene/GLPlot.h"
#include "scene/GLSceneWithPlotManager.h"

namespace {

// The library's application object: its profile is the system's ("Veltra",
// "version 4.6"), where the plot code keeps its stored defaults. It does not
// take the place of the embedding program's own application object.
class COstrelApp : public CWinApp {
public:
    COstrelApp() : CWinApp(nullptr, LibraryObject{}) {}
    BOOL InitInstance() override {
        CWinApp::InitInstance();
        SetRegistryKey(CONFIG_DEFAULT_PRODUCT);
        profileName = std::wstring(L"version ") + CONFIG_DEFAULT_VERSION;
        SetProfileName(profileName);
        m_pszProfileName = profileName.c_str();
        return TRUE;
    }

private:
    std::wstring profileName;
};

// A manager of the table; the library's own (slot 0) is never deleted
// before the library goes.
//
// A variable the caller registered is held by the slot: a plot lets go of
// the variables it no longer shows, and the manager drops one that nobody
// else refers to, which would unbind the caller's double under it (the
// curves of the next control would log nothing). The slot lets go of them
// before the manager goes.
struct ManagerSlot {
    explicit ManagerSlot(PlotManager* manager, bool owned) : manager(manager), owned(owned) {}
    ~ManagerSlot() {
        for (VariableData* data : registered) data->Release();
        if (owned) delete manager;
    }
    void Hold(VariableData* data) {
        if (data && registered.insert(data).second) data->AddRef();
    }
    PlotManager* manager;
    bool owned;
    std::unordered_set<VariableData*> registered;
};

struct Library {
    Library() {
        active = managers.Append(std::make_shared<ManagerSlot>(&defaultManager, false));
        app.InitInstance();
    }
    ~Library() {
        // Controls the caller left are deleted before the managers they show.
        for (auto& control : controls.ClearAll()) control.reset();
        managers.ClearAll();
    }

    PlotManager defaultManager;
    HandleTable<MyPlotCtrl> controls;
    HandleTable<ManagerSlot> managers;
    int active = -1;
    std::wstring returnedName;
    COstrelApp app;
};

// The plot kinds the controls make, registered as the library loads.
const bool g_plotKindsRegistered = (RegisterGraphPlotKinds(), RegisterGLPlotKind(), true);

Library& TheLibrary() {
    static Library library;
    return library;
}

ManagerSlot* ActiveSlot() {
    Library& library = TheLibrary();
    return library.managers.GetLocked(library.active);
}

PlotManager* ActiveManager() {
    ManagerSlot* slot = ActiveSlot();
    return slot ? slot->manager : nullptr;
}

MyPlotCtrl* Control(int index) { return TheLibrary().controls.GetLocked(index); }

GraphPlot* GraphOf(int index) {
    MyPlotCtrl* control = Control(index);
    return control ? control->GetGraphPlot() : nullptr;
}

GLPlot* GLPlotOf(int index) {
    MyPlotCtrl* control = Control(index);
    return control ? dynamic_cast<GLPlot*>(control->Get3DPlot()) : nullptr;
}

std::wstring Wide(const char* text) { return text ? platform::Utf8ToWide(text) : std::wstring(); }

// "%.15lg" in the C locale, whatever the caller's locale is.
void AppendNumber(std::string& out, double value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    if (error == std::errc()) out.append(buffer, end);
}

}  // namespace

// ---- plot managers -------------------------------------------------------------

int AddPlotManager(void) {
    auto slot = std::make_shared<ManagerSlot>(new PlotManager, true);
    return TheLibrary().managers.Append(slot);
}

void DeletePlotManager(int deleteIt) {
    Library& library = TheLibrary();
    PlotManager* manager = ActiveManager();
    if (!manager || !deleteIt) return;
    // The library's own manager lives until the library goes.
    if (manager == &library.defaultManager) return;
    // Controls that show its plots go first, so that no later call reaches
    // a deleted manager through them.
    for (int i = 0; i < library.controls.Count(); ++i) {
        MyPlotCtrl* control = library.controls.GetLocked(i);
        if (control && control->GetPlotManager() == manager) library.controls.Clear(i);
    }
    library.managers.Clear(library.active);
}

int SetActivePlotManager(int index) {
    TheLibrary().active = index;
    return index;
}

// ---- controls ----------------------------------------------------------------------

int AddOstrel(int graph, HWND parent, int left, int top, int right, int bottom, int /*unused*/) {
    PlotManager* manager = ActiveManager();
    if (!manager) return -1;
    auto control = std::make_shared<MyPlotCtrl>();
    control->SetSizeFollow(1);
    const RECT rect{left, top, right, bottom};
    if (!control->Create(nullptr, L"Plot Control", WS_CHILD | WS_VISIBLE, rect, CWnd::FromHandle(parent), 0))
        return -1;
    const int index = TheLibrary().controls.InsertHighest(control);
    if (index < 0) return -1;
    control->SetPlotManager(manager, graph != 0 ? MyPlotCtrl::kGraph : MyPlotCtrl::k3D);
    return index;
}

void DeleteOstrel(int index) { TheLibrary().controls.Clear(index); }

int ReadXMLDescriptionFromFile(int index, const wchar_t* fileName) {
    GLPlot* plot = GLPlotOf(index);
    GLSceneWithPlotManager* scene = plot ? plot->GetScene() : nullptr;
    GLBasicObject* root = scene ? scene->GetRootFrame() : nullptr;
    if (!root || !fileName) return 0;
    // The scene is edited with its bindings cleared (no frame reads them
    // meanwhile); animated values read from the file bind to the scene's plot
    // manager, and every value is bound anew after.
    plot->ClearGLPlotBindings();
    plot->InstallValueReader();
    if (PlotManager* manager = ActiveManager()) manager->ModelFileRenamed(MyString(fileName), MyString());
    GLBasicObject* loaded = root->LoadScenery(fileName, 0);
    root->SetShowReferenceFrame(0, false);
    plot->RemoveValueReader();
    plot->RebindVariables();
    // The cameras the window looked through may have gone with the old
    // objects: it looks through the scene's active one.
    plot->SetActiveCamera(scene->GetActiveCamera());
    return loaded ? 1 : 0;
}

int ReadXMLDescriptionFromString(int index, const wchar_t* xml) {
    GLPlot* plot = GLPlotOf(index);
    if (!plot || !xml) return 0;
    XMLDocument document;
    if (!document.LoadString(xml)) return 0;
    XMLSection* section = document.FindSection(L"Scenery3D");
    if (section && plot->GetScene()) {
        plot->ClearGLPlotBindings();
        // A value that does not read keeps what it had and an object of a
        // kind the reader does not know is passed over: each is a line in
        // the log, as a scenery file's are.
        std::vector<std::wstring> problems;
        {
            XmlValueProblems unread(&document);
            plot->GetScene()->ReadXML(nullptr, section);
            problems = unread.Texts();
        }
        for (const std::wstring& problem : problems)
            platform::Log(platform::LogLevel::Warning, L"Ostrel: the scenery text: " + problem);
        plot->RebindVariables();
        plot->ShowSceneCameras();
    }
    return 1;
}

// ---- variables -----------------------------------------------------------------------

void RegisterMemoryPointer(const char* name, double* value) {
    ManagerSlot* slot = ActiveSlot();
    if (!slot || !slot->manager || !name) return;
    PlotManager* manager = slot->manager;
    const std::wstring wide = Wide(name);
    if (VariableData* found = manager->FindVariableData(wide.c_str())) {
        found->SetValuePointer(value);
        slot->Hold(found);
        return;
    }
    if (!wide.empty()) slot->Hold(manager->RegisterVariable(wide.c_str(), value, UnitConversion(1.0)));
}

double* GetRegisteredMemoryPointer(const char* name) {
    PlotManager* manager = ActiveManager();
    if (!manager || !name) return nullptr;
    return manager->GetMemoryPointer(Wide(name).c_str());
}

const wchar_t* GetRegisteredName(int i) {
    PlotManager* manager = ActiveManager();
    if (!manager) return nullptr;
    VariableData* data = manager->GetVariableData(i);
    if (!data) return nullptr;
    std::wstring& returned = TheLibrary().returnedName;
    returned = data->GetName();
    return returned.c_str();
}

int SetUnit(const char* name, const char* unit, double factor) {
    PlotManager* manager = ActiveManager();
    if (!manager || !name || !unit) return 0;
    return manager->SetUnit(Wide(name).c_str(), Wide(unit).c_str(), factor);
}

// ---- curves and drawing -------------------------------------------------------------

int CreateCurve(int index, const char* xName, const char* yName, const char* xLabel, const char* yLabel) {
    GraphPlot* plot = GraphOf(index);
    if (!plot) return -1;
    // The x variable is the plot's: an empty name would unbind the x data of
    // every curve and bind nothing. A curve needs both names.
    if (!xName || !*xName || !yName || !*yName) return -1;
    const int id = plot->AddCurve();
    plot->SetXVariable(id, Wide(xName).c_str(), nullptr, UnitConversion(1.0));
    plot->SetYVariable(id, Wide(yName).c_str(), nullptr, UnitConversion(1.0));
    if (Axis* axis = plot->GetXAxisOfCurve(id, 0)) {
        axis->SetLabel(Wide(xLabel).c_str());
        axis->SetScaling(3);
    }
    if (Axis* axis = plot->GetYAxisOfCurve(id, 1)) {
        axis->SetLabel(Wide(yLabel).c_str());
        axis->SetScaling(2);
    }
    return id;
}

void SetBounds(int index, int left, int top, int right, int bottom) {
    MyPlotCtrl* control = Control(index);
    if (!control || !control->m_hWnd) return;
    const LPARAM size = static_cast<LPARAM>(static_cast<WORD>(right - left)) |
                        (static_cast<LPARAM>(static_cast<WORD>(bottom - top)) << 16);
    ::SendMessageW(control->m_hWnd, WM_SIZE, SIZE_RESTORED, size);
}

void AddPoint(void) {
    if (PlotManager* manager = ActiveManager()) manager->AddCurrentValues();
}

void Draw(int index) {
    if (MyPlotCtrl* control = Control(index)) control->Draw();
}

void DrawLastPoint(int index) {
    if (MyPlotCtrl* control = Control(index)) control->DrawLastPoint();
}

void DrawLastNPoints(int index, int n) {
    if (MyPlotCtrl* control = Control(index)) control->DrawLastPoints(n);
}

void Scale(void) {
    if (PlotManager* manager = ActiveManager()) manager->RecalculateAxisRanges();
}

void DistributeCurves(int index) {
    if (GraphPlot* plot = GraphOf(index)) plot->ToggleCurveDistribution(1);
}

void ZoomIn(int index) {
    if (GraphPlot* plot = GraphOf(index)) {
        MyPoint at(0.0, 0.0);
        plot->ZoomIn(&at, 1);
    }
}

void ZoomOut(int index) {
    if (GraphPlot* plot = GraphOf(index)) plot->ZoomOut(1);
}

void ZoomNormal(int index) {
    if (GraphPlot* plot = GraphOf(index)) plot->ZoomNormal(1);
}

void NextCamera(int index) {
    // A redraw; the camera stays.
    if (GLPlot* plot = GLPlotOf(index)) plot->DrawToWindow(1);
}

// ---- runs ------------------------------------------------------------------------------

void CreateNewRun(void) {
    if (PlotManager* manager = ActiveManager()) manager->CreateNewRun();
}

void ClearLastRun(void) {
    if (PlotManager* manager = ActiveManager()) manager->ClearLastRun();
}

void ClearPreviousRuns(void) {
    if (PlotManager* manager = ActiveManager()) manager->ClearPreviousRuns();
}

void ClearRunsFromNthRun(int n) {
    if (PlotManager* manager = ActiveManager()) manager->ClearRunsFromNthRun(n);
}

void ClearAllRuns(void) {
    if (PlotManager* manager = ActiveManager()) manager->ClearAllRuns();
}

void TransferDataArray(const wchar_t* name, const double* values, int count) {
    PlotManager* manager = ActiveManager();
    // A negative count names no values: nothing happens.
    if (!manager || count < 0 || (count > 0 && !values)) return;
    MyArray<double> copy;
    for (int i = 0; i < count; ++i) copy.Add(values[i]);
    manager->CreateNewRun();
    manager->TransferDataArray(name ? name : L"", copy);
}

int WriteDataToFile(int index, const wchar_t* fileName) {
    MyPlotCtrl* control = Control(index);
    if (!control || !fileName || !control->GetGraphPlot()) return 0;
    MyArray<MyString*> names;
    MyArray<UnitConversion> conversions;
    MyArray<const double*> columns;
    int rows = 0;
    const int collected = control->GetGraphPlot()->CollectExportColumns(names, conversions, columns, rows);
    std::string text;
    if (collected && columns.GetCount() > 0) {
        for (int c = 0; c < names.GetCount(); ++c) {
            // A character that would end the field or the line, or open a
            // quoted field, becomes "_", so the heading stays one line of
            // as many fields as there are columns.
            std::wstring name = names[c]->GetString();
            for (wchar_t& ch : name)
                if (ch == L',' || ch == L'\r' || ch == L'\n' || ch == L'"') ch = L'_';
            if (c > 0) text += ',';
            text += platform::WideToUtf8(name);
        }
        text += "\r\n";
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns.GetCount(); ++c) {
                if (c > 0) text += ',';
                AppendNumber(text, conversions[c].Apply(columns[c][r]));
            }
            text += "\r\n";
        }
    }
    for (int c = 0; c < names.GetCount(); ++c) delete names[c];
    return platform::WriteFileAtomic(platform::WideToFileName(fileName), text) ? 1 : 0;
}
