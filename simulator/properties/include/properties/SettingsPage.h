// Property pages and dialogs generated from settings tables. A page is its
// dialog template plus one binding: a table of rows, each naming a setting
// by its XML name and giving the control that shows it, the spin beside it
// (or none), how it is shown, its range and, for the method pages, how the
// method's container fills and applies it. One generic exchange
// (SettingsBinding) walks the binding: the values are held in an array
// parallel to the rows, moved to and from the controls (with the platform's
// range checks and prompts), stepped with the spin buttons; the controls
// that a setting governs are enabled by it, and the page's help topic opens
// from its Help button. CSettingsPage is a property page over a binding,
// CSettingsDialog a dialog over one.
//
// The option pages bind their rows to the application profile (a section
// and entry) or to a dotted key of the configuration file; the same walk
// fills the values on opening, writes them on OK and puts the initial values
// back for Restore Default.
//
// Pages are plain data holders: their owner fills the values before the
// window exists and reads them after the sheet was confirmed; the page never
// touches the object the values come from.
//
//   const SettingsPageRow kRows[] = {
//       {.key = L"StepSize", .control = 1030, .spin = 1031},
//   };
//   const SettingsPageLayout kLayout{.dialog = 110, .rows = kRows, .rowCount = 1,
//                                    .helpButton = 1023, .helpTopic = L"..."};
#pragma once

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/export.h"
#include "platform/propsheet.h"

class SettingsTableBase;
class xrlStruct;
namespace platform {
class AppProfile;
}

// How a bound value is shown.
enum class PageControl : uint8_t {
    Edit,        // a number in an edit, 15 significant digits
    IntegerEdit, // a whole number in an edit
    Check,       // a check box: 0 or 1
    RadioPair,   // two radio buttons (control, secondRadio): 1 while the first is chosen
    Slider100,   // a slider (range 0 to 100) at 100 x the value, truncated; moving it sets
                 // the value to its position / 100
    Held,        // no control: a value the page keeps (it may govern an enable rule)
    Text,        // a text in an edit (control 0: a text the page keeps)
    EnableOnly,  // a control without a value that only follows an enable rule
};

// For the method pages: where the container takes a value from.
enum class MethodFill : uint8_t {
    Row,         // the setting's row
    StartStep,   // the method's start step (0 while its use flag is off)
    MaximumStep, // the method's maximum step (0 while its use flag is off)
};

// For the method pages: how the container writes a value back.
enum class MethodApply : uint8_t {
    Row,           // through the setting's row (its store when it has one)
    FixedStep,     // the explicit fixed step's setter: a step of 0 or less keeps the old one
    ClearAutoStep, // the automatic step flag is cleared, whatever the value
    UseBDF,        // the Vode method's multistep choice through its setter
    UseNewton,     // the Vode method's iteration choice through its setter
};

struct SettingsPageRow {
    const wchar_t* key = nullptr; // the setting's XML name
    int control = 0;              // the edit, check box, first radio button or slider
    int spin = 0;                 // the spin whose buddy is the edit; 0: none
    PageControl kind = PageControl::Edit;
    // The range checked when the values are taken from the controls.
    bool ranged = true;
    double lower = 0.0;
    double upper = 1e308;
    // The bounds the spin steps the value within.
    double spinLower = 0.0;
    double spinUpper = DBL_MAX;
    // The spin sets the edit's whole number itself, within spinLower to
    // spinUpper, instead of resting at 10 and stepping the value.
    bool spinSetsBuddy = false;
    int secondRadio = 0;  // RadioPair: the second button
    double initial = 0.0; // the page's own value until its owner fills it
    // Enable rule: the control, its spin and `label` are enabled exactly
    // while the value of the row `enabledBy` is `enabledWhen`.
    const wchar_t* enabledBy = nullptr;
    int enabledWhen = 1;
    int label = 0;
    // The method pages' columns.
    MethodFill fill = MethodFill::Row;
    MethodApply apply = MethodApply::Row;
    const wchar_t* alsoKey = nullptr; // a second setting written with the same value
    // A binding shared by several pages: the pages (bits) that have the
    // row; 0 for every page.
    unsigned pages = 0;
    // The option pages' sources. A profile entry holds the value divided by
    // `profileScale` (whole numbers) or the text; the current value is the
    // default of an absent entry.
    const wchar_t* profileSection = nullptr;
    const wchar_t* profileEntry = nullptr;
    int profileScale = 1;
    // A dotted key of the configuration: a Check row is a boolean, a Text
    // row a text, any other an integer; with `comPort` a serial device name
    // ("COMn" for n, see SettingsBinding::FillFromConfiguration).
    const wchar_t* configKey = nullptr;
    bool comPort = false;
    const wchar_t* initialText = nullptr; // Text: the page's own text until it is filled
    bool restores = false;                // Restore Default puts the initial value back
};

struct SettingsPageLayout {
    unsigned dialog = 0; // the dialog template's number
    const SettingsPageRow* rows = nullptr;
    size_t rowCount = 0;
    unsigned page = 0;     // this page's bit in a shared binding (0: every row)
    bool translate = true; // the texts are translated on opening
    bool spins = true;     // false: the rows' spins are not used
    // The spins are served through the vertical-scroll message (the
    // thumb-position code with the spin's position as the direction)
    // instead of the up-down notification.
    bool spinsThroughScroll = false;
    // When the enable rules are applied besides a click on a governing
    // control: on opening and on every activation.
    bool enableOnOpen = false;
    bool enableOnActivate = false;
    // The enable rules are applied only when the values were taken whole.
    bool enableNeedsGoodExchange = false;
    int helpButton = 0;
    const wchar_t* helpTopic = nullptr; // opened with `helpKind`; null: no help
    int helpKind = 1;
};

// The values of a binding and the generic exchange of a window over it.
class VELTRA_EXPORT SettingsBinding {
public:
    // The layout's rows (those of its page) at their initial values. The
    // layout outlives the binding.
    explicit SettingsBinding(const SettingsPageLayout& layout);
    ~SettingsBinding();
    SettingsBinding(const SettingsBinding&) = delete;
    SettingsBinding& operator=(const SettingsBinding&) = delete;

    const SettingsPageLayout& GetLayout() const { return layout; }
    size_t GetRowCount() const { return rows.size(); }
    const SettingsPageRow& GetRow(size_t index) const { return *rows[index]; }
    double GetValue(size_t index) const { return values[index]; }
    void SetValue(size_t index, double value) { values[index] = value; }
    // The row of a key; -1 when there is none.
    int FindRow(const wchar_t* key) const;
    // The value of a key (0 when there is no such row); setting one that is
    // not there answers false.
    double GetValue(const wchar_t* key) const;
    bool SetValue(const wchar_t* key, double value);

    // Fills the values from the rows of a settings table of `owner` (matched
    // by key) and writes them back through the rows; rows the table does
    // not have are left alone.
    void FillFromTable(const SettingsTableBase& table, void* owner);
    void ApplyToTable(const SettingsTableBase& table, void* owner) const;

    // The texts of Text rows (empty for other rows).
    const std::wstring& GetText(size_t index) const { return texts[index]; }
    void SetText(size_t index, std::wstring text) { texts[index] = std::move(text); }
    std::wstring GetText(const wchar_t* key) const;
    bool SetText(const wchar_t* key, std::wstring text);

    // The rows with a profile entry, in row order: read with the current
    // value or text as default, and written (integers and texts).
    void FillFromProfile(const platform::AppProfile& profile);
    void WriteToProfile(platform::AppProfile& profile) const;
    // The rows with a configuration key, in row order: true when every key
    // was there (an absent or mistyped one keeps the current value), and
    // true when every entry was set. A serial device row reads "COMn" and a
    // bare number as n and writes "COMn"; any other device name is kept and
    // written back unchanged while the number shown is not edited.
    bool FillFromConfiguration(xrlStruct& configuration);
    bool WriteToConfiguration(xrlStruct& configuration) const;
    // Restore Default: the rows marked `restores` take their initial values;
    // with a window, they are shown in their controls (the others keep what
    // they show).
    void RestoreDefaults(CWnd* window = nullptr);

    // The window's side. Exchange is the body of DoDataExchange; Opened runs
    // after the window's own set-up (translation, spins at rest, the
    // slider's position) and answers whether the enable rules are due.
    void Exchange(CDataExchange* dx);
    bool Opened(CWnd& window);
    bool Activated(CWnd& window);
    // The enable rules on the window's controls.
    void ApplyEnableRules(CWnd& window);
    // Takes the values from the controls (the step goes on after a failed
    // exchange), steps the value of a row by the direction code (9 down, 10
    // none, 11 up) within the row's spin bounds, and shows the values.
    void StepRow(CWnd& window, size_t index, int direction);
    // A button clicked: the help topic opened, or the values taken when the
    // button governs a rule. True when the enable rules are due.
    bool Clicked(CWnd& window, UINT id);
    void SpinDelta(CWnd& window, UINT id, NMHDR* header, LRESULT* result);
    void VScroll(CWnd& window, UINT code, UINT position, CScrollBar* bar);
    void HScroll(CWnd& window, UINT code, UINT position, CScrollBar* bar);

private:
    int RowOfSpin(int id) const;
    int RowOfSlider() const;
    bool GovernsARow(int id) const;
    bool Steps(size_t index) const;

    const SettingsPageLayout& layout;
    std::vector<const SettingsPageRow*> rows;
    std::vector<double> values;
    std::vector<std::wstring> texts; // parallel to rows: Text values, a kept serial device name
    std::vector<std::unique_ptr<CSpinButtonCtrl>> spins; // parallel to rows; null without a spin
    CSliderCtrl slider;
};

// The members every window over a binding offers.
#define VELTRA_SETTINGS_WINDOW_MEMBERS                                                                                \
    const SettingsPageLayout& GetLayout() const { return binding.GetLayout(); }                                       \
    SettingsBinding& GetBinding() { return binding; }                                                                  \
    size_t GetRowCount() const { return binding.GetRowCount(); }                                                      \
    const SettingsPageRow& GetRow(size_t index) const { return binding.GetRow(index); }                              \
    double GetValue(size_t index) const { return binding.GetValue(index); }                                          \
    void SetValue(size_t index, double value) { binding.SetValue(index, value); }                                    \
    int FindRow(const wchar_t* key) const { return binding.FindRow(key); }                                           \
    double GetValue(const wchar_t* key) const { return binding.GetValue(key); }                                      \
    bool SetValue(const wchar_t* key, double value) { return binding.SetValue(key, value); }                         \
    void FillFromTable(const SettingsTableBase& table, void* owner) { binding.FillFromTable(table, owner); }         \
    void ApplyToTable(const SettingsTableBase& table, void* owner) const { binding.ApplyToTable(table, owner); }      \
    std::wstring GetText(const wchar_t* key) const { return binding.GetText(key); }                                  \
    bool SetText(const wchar_t* key, std::wstring text) { return binding.SetText(key, std::move(text)); }

class VELTRA_EXPORT CSettingsPage : public CPropertyPage {
public:
    // The page on the layout's dialog template. The layout outlives the page.
    explicit CSettingsPage(const SettingsPageLayout& layout);
    ~CSettingsPage() override;
    CSettingsPage(const CSettingsPage&) = delete;
    CSettingsPage& operator=(const CSettingsPage&) = delete;

    VELTRA_SETTINGS_WINDOW_MEMBERS

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    // The tab title becomes the language's text for the page's dialog when
    // it has one (before the page is added); else the template's caption
    // stays.
    void TakeTitleFromLanguage();

protected:
    // The binding's enable rules; pages with rules of their own add them.
    virtual void UpdateEnabled();

    void OnClicked(UINT id);
    void OnSpinDelta(UINT id, NMHDR* header, LRESULT* result);
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);

    DECLARE_MESSAGE_MAP()

protected:
    SettingsBinding binding;

private:
    std::wstring languageTitle;
};

class VELTRA_EXPORT CSettingsDialog : public CDialog {
public:
    // The dialog on the layout's dialog template. The layout outlives it.
    CSettingsDialog(const SettingsPageLayout& layout, CWnd* parent);
    ~CSettingsDialog() override;
    CSettingsDialog(const CSettingsDialog&) = delete;
    CSettingsDialog& operator=(const CSettingsDialog&) = delete;

    VELTRA_SETTINGS_WINDOW_MEMBERS

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

protected:
    virtual void UpdateEnabled();

    void OnClicked(UINT id);
    void OnSpinDelta(UINT id, NMHDR* header, LRESULT* result);
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);

    DECLARE_MESSAGE_MAP()

protected:
    SettingsBinding binding;
};
