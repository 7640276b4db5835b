// The run properties of one simulator: the sheet, its simulator page and the
// launch that builds them, fills every page from the objects it edits, shows
// the sheet and, on OK, writes every page back (ShowRunProperties).
//
// The sheet shows the simulator page, one page per discrete system that is
// not event-driven, the constraint solver's page, the algebraic solver's
// page and, last, the page of the method chosen on the simulator page; the
// method pages belong to the methods' containers and only the chosen one is
// a tab at a time. Pages edit copies: Cancel writes nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/export.h"
#include "platform/propsheet.h"
#include "properties/SettingsPage.h"

class Model;

// What the run properties need of the areas above them (installed when the
// library is loaded): the model of an index, held while `fn` runs (false
// when the index names none), the breakpoints dialog of a model and the
// model properties sheet of a model at a page.
struct RunPropertiesServices {
    bool (*withModel)(int modelIndex, void (*fn)(Model& model, void* context), void* context) = nullptr;
    void (*breakPointsDialog)(int modelIndex) = nullptr;
    int (*modelPropertiesDialog)(int modelIndex, int page) = nullptr;
};
VELTRA_EXPORT void SetRunPropertiesServices(const RunPropertiesServices& services);

class VELTRA_EXPORT CSimulatorSheet : public CPropertySheet {
public:
    CSimulatorSheet(LPCWSTR title, CWnd* parent = nullptr, UINT firstPage = 0);

    void SetModelIndex(int index) { modelIndex = index; }
    int GetModelIndex() const { return modelIndex; }

    // Appends a page to the method pages (not to the tabs); the sheet does
    // not own it.
    void AddMethodPage(CPropertyPage* page) { methodPages.push_back(page); }
    size_t GetMethodPageCount() const { return methodPages.size(); }
    CPropertyPage* GetMethodPage(size_t index) const { return methodPages[index]; }
    // Removes the last tab when it is a method page (its window goes, the
    // page stays with its container).
    void RemoveLastPage();
    // Shows the method page at the index as the last tab and makes it
    // active; nothing for an index outside the list.
    void ShowMethodPage(int index);
    // The model's breakpoints dialog, and its general properties opened at
    // the simulator page; nothing without a model index.
    void ShowBreakPoints();
    void ShowGeneralProperties();

    BOOL OnInitDialog() override;

private:
    std::vector<CPropertyPage*> methodPages; // not owned
    int modelIndex = -1;
    bool opened = false; // the sheet's window has been set up
};

class VELTRA_EXPORT CSimulatorPage : public CSettingsPage {
public:
    enum { IDD = 102 };
    static constexpr int kStart = 1001;
    static constexpr int kStartSpin = 1003;
    static constexpr int kFinish = 1002;
    static constexpr int kFinishSpin = 1004;
    static constexpr int kEventDeltaLabel = 1009;
    static constexpr int kEventDelta = 1010;
    static constexpr int kEventDeltaSpin = 1011;
    static constexpr int kMethodLabel = 1039;
    static constexpr int kMethodList = 1037;
    static constexpr int kSetProperties = 1038;
    static constexpr int kOutputAfterEach = 1041;
    static constexpr int kInterval = 1042;
    static constexpr int kIntervalSpin = 1008;
    static constexpr int kSteadyState = 1012;
    static constexpr int kEndless = 1418;
    static constexpr int kBreakPoints = 1536;
    static constexpr int kGeneralProperties = 1537;
    static constexpr int kHelp = 1023;
    static constexpr int kRealtimeGroup = 1529;
    static constexpr int kRealtimeOn = 1527;
    static constexpr int kRealtimeOff = 1528;
    static constexpr int kCatchUp = 1371;
    static constexpr int kLostTimeLabel = 1525;
    static constexpr int kLostTime = 1458;
    static constexpr int kLostTimeSpin = 1374;
    static constexpr int kMore = 3031;

    explicit CSimulatorPage(CSimulatorSheet* sheet);

    // Appends a method's display name; with `select` it becomes the
    // selected method.
    void AddMethodName(const wchar_t* name, bool select);
    const std::vector<std::wstring>& GetMethodNames() const { return methodNames; }
    int GetSelectedMethod() const { return selectedMethod; }
    bool IsMoreShown() const { return more; }

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnApply() override;
    void DoDataExchange(CDataExchange* dx) override;

protected:
    void OnMethodChosen();
    void OnSetProperties();
    void OnOutputAfterEach();
    void OnMoreClicked();
    void OnBreakPoints();
    void OnGeneralProperties();
    // Reads the controls, shows or hides the More section, names the More
    // button and applies the enable rules.
    void UpdatePage();

    DECLARE_MESSAGE_MAP()

private:
    CSimulatorSheet* sheet; // not owned
    std::vector<std::wstring> methodNames;
    int selectedMethod = -1;
    bool more = false;
};

// The run properties of the simulator at an index: 1 when confirmed with OK
// (everything written back), 0 when cancelled or when the index names no
// simulator (no sheet then). `endless` is the model's endless-run flag,
// read and on OK written; the model index serves the sheet's buttons and the
// real-time settings (-1: none). The simulator is held for the whole call.
VELTRA_EXPORT int ShowRunProperties(int simulatorIndex, int* endless, int modelIndex);
