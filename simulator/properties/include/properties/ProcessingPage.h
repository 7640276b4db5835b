// The "Processing" page of the model properties: the level (ignore, warning,
// error) of each of 25 messages of the model processing, in a normal and a
// debug mode, and the switches of the model optimisation. The page reads
// the model's "processing\warnings" and "processing" properties when it
// opens and writes them only when the sheet is confirmed.
#pragma once

#include "app/ThemeListCtrl.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/controls.h"
#include "platform/export.h"
#include "platform/propsheet.h"

class Model;

// One editable integer property of the page, optionally mirroring a page
// variable (a check box's).
class VELTRA_EXPORT CRegistrySetting {
public:
    CRegistrySetting(const wchar_t* section, const wchar_t* entry, int defaultValue, int* bound,
                     const wchar_t* label = L"");

    // value := *bound, and *bound := value, when bound.
    void LoadFromBound();
    void StoreToBound();

    MyString section;
    MyString entry;  // a debug twin's begins with "debug_"
    MyString label;
    int value;
    int* bound;  // not owned; may be null
    int defaultValue;
};

// The page's settings of one mode: the 25 warnings and the 8 options.
class VELTRA_EXPORT ProcessingSettingLists {
public:
    // Every value from the model, by its section and entry.
    void LoadFromModel(const Model& model);
    // Every value into the model, warnings first; the experiment is then
    // marked changed.
    void SaveToModel(Model& model) const;
    void LoadAllFromBound();
    void RestoreDefaults();

    MyDeepDeleteArray<CRegistrySetting*> warnings;
    MyDeepDeleteArray<CRegistrySetting*> options;
};

class VELTRA_EXPORT CProcessingPage : public CPropertyPage {
public:
    enum { IDD = 189 };
    enum Control {
        kDependent = 1001,
        kAlgebraic = 1002,
        kShowResults = 1003,
        kIgnore = 1005,
        kWarning = 1006,
        kError = 1007,
        kHelp = 1023,
        kMessageList = 1486,
        kCategories = 1513,
        kRedundant = 1514,
        kRestoreDefault = 1515,
        kDivisions = 1516,
        kStatic = 1517,
        kDuplicate = 1518,
        kModeLabel = 1689,
        kModeButton = 1690,
        kWarningsGroup = 1935,
        kOptimizationGroup = 1936,
    };
    // The mode button's icons: debug mode (a ladybird), normal mode (a bolt).
    static constexpr int kDebugIcon = 230;
    static constexpr int kNormalIcon = 231;

    CProcessingPage();
    ~CProcessingPage() override;

    // The model edited (not owned); the page's title from the language.
    void SetModel(Model* edited);
    const MyString& GetTitle() const { return title; }
    // 1 debug, 0 normal.
    int GetMode() const { return mode; }
    // The icon the mode button shows (kDebugIcon or kNormalIcon), 0 before
    // it shows one.
    int GetShownIcon() const { return shownIcon; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

protected:
    void OnListClick(NMHDR* notify, LRESULT* result);
    void OnListItemChanged(NMHDR* notify, LRESULT* result);
    void OnLevelRadio();
    void OnRestoreDefault();
    void OnModeButton();
    void OnHelp();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    ProcessingSettingLists& Current() { return mode == 1 ? debugLists : normalLists; }
    ProcessingSettingLists& Other() { return mode == 1 ? normalLists : debugLists; }
    void BuildSettings();
    // The selected row's level and the options into the settings.
    void StoreRow();
    // The selected row's level and the options out of the settings.
    void LoadRow();
    // Column 1 of every row from the current warnings.
    void ShowLevels();
    void ShowModeIcon();
    // The other mode's options take their variables; the variables take
    // the normal options' values.
    void OtherOptionsFromBound();
    void VariablesFromNormalOptions();

    Model* model = nullptr;  // not owned
    MyString title;
    int selectedRow = -1;
    int mode = 1;
    int level = 0;
    int dependent = 1, algebraic = 1, categories = 1, moves = 1;
    int staticExpressions = 0, duplicateExpressions = 0, divisions = 0, showResult = 1;
    HICON debugIcon = nullptr, normalIcon = nullptr;
    int shownIcon = 0;
    ProcessingSettingLists normalLists, debugLists;
    CButton modeButton;
    CThemeListCtrl messageList;
};
