// The wizard's profile definitions page: the regions of the profile in an
// editable list (one row per region: number, law, start and stop time, start
// and end level), buttons that add, edit, delete and move regions, the
// repetition of the profile, and a preview of the whole profile below the
// list, in which a click selects the region under it.
#pragma once

#include "app/MyEditListCtrl.h"
#include "foundation/MyString.h"
#include "lumbrel/LumbrelListCtrlComm.h"
#include "lumbrel/PlotCtrlComObjectForPage.h"
#include "platform/cstring.h"
#include "platform/layoutmanager.h"
#include "lumbrel/WendrixPage.h"
#include "plot/MyPlotCtrl.h"

class PlotManager;

namespace lumbrel {

class CWendrixSheet;
class Lumbrel;

class CProfileSettingsPage : public CWendrixPage {
public:
    enum { IDD = 107 };
    static constexpr int kRegionList = 5001;
    static constexpr int kRegionsGroup = 5009;
    static constexpr int kAddButton = 5014;
    static constexpr int kEditButton = 5029;
    static constexpr int kDeleteButton = 5015;
    static constexpr int kUpButton = 5016;
    static constexpr int kDownButton = 5017;
    static constexpr int kProfileGroup = 5008;
    static constexpr int kPlot = 5011;
    static constexpr int kRepetitionGroup = 5018;
    static constexpr int kOnceRadio = 5019;
    static constexpr int kContinuousRadio = 5020;
    static constexpr int kNumberRadio = 5021;
    static constexpr int kCountEdit = 5022;
    static constexpr int kOverlappingCheck = 5047;

    CProfileSettingsPage();
    ~CProfileSettingsPage() override;

    // The page title from the language table ("IDD_SETTINGS_PAGE").
    void SetTitleFromLanguage();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnSetActive() override;
    BOOL OnQueryCancel() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;

    // Rewrites the list's cells from the document (every row anew with
    // `rebuild`), the repetition controls and the preview, and the buttons'
    // states. It does nothing while an update runs.
    void UpdateRegionList(int rebuild);
    void RefreshRegions() { UpdateRegionList(1); }
    // The preview's data from the document's samples, repetitions included.
    void UpdatePreview();

    int GetSelectedRegion() const { return selectedRegion; }
    void SetSelectedRegion(int region) { selectedRegion = region; }
    void SetRescalePlot() { rescalePlot = 1; }
    int IsUpdatingRegions() const { return updatingRegions; }
    CMyEditListCtrl& GetRegionList() { return regionList; }
    MyPlotCtrl& GetPlotCtrl() { return plotCtrl; }
    CLumbrelListCtrlComm& GetListCallback() { return listCallback; }
    PlotCtrlComObjectForPage& GetPlotCallback() { return plotCallback; }

protected:
    void OnEditRegion();
    void OnRegionUp();
    void OnRegionDown();
    void OnAddRegion();
    void OnDeleteRegion();
    void OnRepetition();
    void OnRegionSelectionChanged(NMHDR* header, LRESULT* result);
    void OnListClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void SetUpLayout();
    // The preview's curves for the document's outputs.
    void SetUpPreview();
    void EnableRegionButtons();

    COXLayoutManager layout;
    PlotManager* plotManager = nullptr;  // owned
    CStringArray lawNames;
    int selectedRegion = -1;
    double previewValues[4] = {0, 0, 0, 0};
    MyString plotTimeName;
    MyString plotPositionName;
    MyString plotVelocityName;
    MyString plotAccelerationName;
    int rescalePlot = 1;
    CLumbrelListCtrlComm listCallback;
    PlotCtrlComObjectForPage plotCallback;
    MyPlotCtrl plotCtrl;
    CMyEditListCtrl regionList;
    int repetitionIndex = 1;
    int repeatCount = 1;
    // Set while UpdateRegionList runs, so the list changes it makes start no
    // second update.
    int updatingRegions = 0;
};

}  // namespace lumbrel
