// The cam wizard's dialog templates 107, 108, 109 and 110. Items are in tab
// order; rectangles in dialog units.

#include "WizardTemplates.h"

#include <array>

#include "masks/GeneratorWizardTemplates.h"

#include "platform/ctrlconst.h"
#include "platform/winconst.h"

namespace lobrin {
namespace {

// Describes the wizard's dialogs as constant tables: item lists first, then the templates that
// wrap them, then the resource table that names the templates. The page classes find controls by
// these numeric ids, so an id changed here must change there too. Item order carries meaning
// beyond tabbing, because radio choices are counted from the first button of a group. Pictures
// that replace one another share a rectangle, and code decides which is shown.
constexpr DWORD kPicture = SS_BITMAP | SS_SUNKEN;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
// Leaves out ES_NUMBER, which would refuse the decimal point and the minus sign.
constexpr DWORD kNumber = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// For pictures that start invisible and are shown by the page's code.
constexpr DWORD kHidden = PLATFORM_ITEM_HIDDEN;
// Shared by items that no code looks up; any control that a page must find needs an id of its own.
constexpr UINT kNoId = static_cast<UINT>(-1);

// The two radios must stay adjacent, with WS_GROUP on the first: the page reads their position as
// 0 for the intermittent step and 1 for the continuous pulse. WS_GROUP on the group box that
// follows ends the group. Pictures 1005 and 1007 lie on top of each other, and only the first
// starts visible.
const platform::DialogItemTemplate kMotionTypeItems[] = {
    {1003, L"IDC_INTERMITTENT_STEP_RADIO", WC_BUTTON, kRadio | WS_GROUP | WS_TABSTOP, 0, 16, 23, 69, 10,
     L"&Intermittent Step"},
    {1008, L"IDC_CONTINUOUS_PULSE_RADIO", WC_BUTTON, kRadio, 0, 16, 46, 71, 10, L"&Continuous Pulse"},
    {1059, nullptr, WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 0, 0, 357, 249, L"Choose The Desired Motion Type"},
    {1005, nullptr, WC_STATIC, kPicture, 0, 18, 71, 321, 124, L""},
    {1007, nullptr, WC_STATIC, kPicture, kHidden, 18, 71, 321, 124, L""},
};

// The profile list: the shared laws' names with the crank and rod as code 1.
constexpr std::array<LPCWSTR, kProfileTypeCount> kProfileComboTexts = [] {
    std::array<LPCWSTR, kProfileTypeCount> names{};
    // The list position is the law code itself, and the profile page uses the combo's selection as
    // ProfileType without translation. The combo must therefore stay unsorted; CBS_SORT would
    // break the match.
    for (int code = 0; code < kProfileTypeCount; ++code)
        names[code] = CamLawName(code, false);
    return names;
}();

// Every law picture starts hidden in the same rectangle, so showing two at once would overlap
// them.
#define LOBRIN_LAW_PICTURE(id) {id, nullptr, WC_STATIC, kPicture, kHidden, 18, 71, 321, 124, L""}

// Both parameter captions are placeholders that the page replaces for the chosen law. The percent
// signs are items of their own, so they can be hidden for a law whose parameters are plain
// numbers. Radios 1056 and 1057 form one group, translational first, as OutputChoice expects.
const platform::DialogItemTemplate kChooseProfileItems[] = {
    {kNoId, nullptr, WC_BUTTON, BS_GROUPBOX, 0, 0, 1, 357, 248, L"Choose Desired Motion Profile"},
    {1045, L"IDC_PROFILE_COMBO", WC_COMBOBOX, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 0, 16, 14, 196, 154, L"",
     kProfileComboTexts.data(), kProfileTypeCount},
    {1050, nullptr, WC_STATIC, SS_RIGHT, 0, 10, 35, 120, 8, L"Parameter One:"},
    {1052, L"IDC_PARAMETER_ONE_EDIT", WC_EDIT, kNumber, 0, 134, 33, 60, 14, L""},
    {1054, nullptr, WC_STATIC, SS_LEFT, 0, 197, 35, 10, 8, L"%"},
    {1051, nullptr, WC_STATIC, SS_RIGHT, 0, 10, 53, 120, 8, L"Parameter Two:"},
    {1053, L"IDC_PARAMETER_TWO_EDIT", WC_EDIT, kNumber, 0, 134, 51, 60, 14, L""},
    {1055, nullptr, WC_STATIC, SS_LEFT, 0, 197, 53, 10, 8, L"%"},
    {1056, L"IDC_TRANSLATIONAL_RADIO", WC_BUTTON, kRadio | WS_GROUP | WS_TABSTOP, 0, 243, 26, 92, 10,
     L"Translational Velocity"},
    {1057, L"IDC_ROTATIONAL_RADIO", WC_BUTTON, kRadio, 0, 243, 44, 92, 10, L"Rotational Velocity"},
    {1058, nullptr, WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 236, 12, 104, 53, L"Choose Output Type"},
    LOBRIN_LAW_PICTURE(1021),
    LOBRIN_LAW_PICTURE(1027),
    LOBRIN_LAW_PICTURE(1031),
    LOBRIN_LAW_PICTURE(1048),
    LOBRIN_LAW_PICTURE(1024),
    LOBRIN_LAW_PICTURE(1025),
    LOBRIN_LAW_PICTURE(1047),
    LOBRIN_LAW_PICTURE(1023),
    LOBRIN_LAW_PICTURE(1032),
    LOBRIN_LAW_PICTURE(1033),
    LOBRIN_LAW_PICTURE(1034),
    LOBRIN_LAW_PICTURE(1035),
    LOBRIN_LAW_PICTURE(1044),
    LOBRIN_LAW_PICTURE(1046),
    LOBRIN_LAW_PICTURE(1049),
};

#undef LOBRIN_LAW_PICTURE

// A row of the parameter values page: label, number edit and unit.
#define LOBRIN_ROW(label, edit, unit, x, y, name, unitText)                                            \
    {label, nullptr, WC_STATIC, SS_RIGHT, 0, x, static_cast<short>((y) + 2), 60, 8, name},             \
        {edit, nullptr, WC_EDIT, kNumber, 0, static_cast<short>((x) + 64), y, 72, 14, L""},            \
        {unit, nullptr, WC_STATIC, SS_LEFT, 0, static_cast<short>((x) + 140), static_cast<short>((y) + 2), 24, 8, \
         unitText}

// Each row is placed from one corner: x 10 and y 142 put the label at 10,144, the edit at 74,142
// and the unit at 150,144. Rows are 18 units apart, which leaves 4 between edits 14 high. The
// return and end angle form a second column at x 180, level with the start and stop angle.
const platform::DialogItemTemplate kParameterValuesItems[] = {
    {kNoId, nullptr, WC_BUTTON, BS_GROUPBOX, 0, 0, 0, 357, 249, L"Set the Parameter Values"},
    {1005, nullptr, WC_STATIC, kPicture, 0, 18, 10, 321, 124, L""},
    {1007, nullptr, WC_STATIC, kPicture, kHidden, 18, 10, 321, 124, L""},
    LOBRIN_ROW(1021, 1020, 1061, 10, 142, L"Crank Length:", L"{m}"),
    LOBRIN_ROW(1014, 1008, 1060, 10, 160, L"Stroke:", L"{deg}"),
    LOBRIN_ROW(1015, 1009, 1064, 10, 178, L"Start Angle:", L"{deg}"),
    LOBRIN_ROW(1016, 1010, 1065, 10, 196, L"Stop Angle:", L"{deg}"),
    LOBRIN_ROW(1017, 1011, 1062, 180, 178, L"Return Angle:", L"{deg}"),
    LOBRIN_ROW(1018, 1012, 1063, 180, 196, L"End Angle:", L"{deg}"),
};

#undef LOBRIN_ROW

// A line of dialog text is about 8 units high, so the 79 units of item 1027 hold nine lines. A
// longer summary would be cut off at the bottom.
const platform::DialogItemTemplate kSummaryItems[] = {
    {1031, nullptr, WC_STATIC, SS_BITMAP | WS_BORDER, 0, 7, 7, 143, 95, L""},
    {kNoId, nullptr, WC_BUTTON, BS_GROUPBOX, 0, 95, 110, 255, 96, L"Description"},
    {1027, L"IDC_SUMMARY_TEXT", WC_STATIC, SS_LEFT | WS_GROUP, 0, 101, 121, 242, 79, L"Description"},
    {1025, L"IDC_SHOW_WIZARD_RADIO", WC_BUTTON, kRadio | WS_GROUP | WS_TABSTOP, 0, 101, 224, 71, 10,
     L"Show this &Wizard"},
    {1026, L"IDC_SHOW_CODE_RADIO", WC_BUTTON, kRadio, 0, 195, 224, 88, 10, L"Show &Generated Code"},
    // Wide enough for its whole question.
    {kNoId, nullptr, WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 95, 208, 259, 34,
     L"When selecting \"Go Down\" for this model, what action should be performed"},
};

}  // namespace

using masks::WizardPageTemplate;

// The templates stand outside the unnamed namespace because page classes in other source files use
// them, as WizardPages.cpp does with 107 and 110. Each follows its item list, so the list is
// already initialised when the template is built from it.
const platform::DialogTemplate kMotionTypeDialog =
    WizardPageTemplate(107, L"IDD_MOTION_TYPE_PAGE", L"Motion Type", kMotionTypeItems);
const platform::DialogTemplate kSummaryDialog = WizardPageTemplate(108, L"IDD_SUMMARY_PAGE", L"Summary", kSummaryItems);
const platform::DialogTemplate kParameterValuesDialog =
    WizardPageTemplate(109, L"IDD_PARAMETER_VALUES_PAGE", L"Parameter Values", kParameterValuesItems);
const platform::DialogTemplate kChooseProfileDialog =
    WizardPageTemplate(110, L"IDD_CHOOSE_PROFILE_PAGE", L"Choose Profile", kChooseProfileItems);

namespace {
// A further dialog needs an entry here as well as its template above.
const platform::ResourceEntry kCamWizardResources[] = {
    PLATFORM_DIALOG(kMotionTypeDialog), PLATFORM_DIALOG(kSummaryDialog), PLATFORM_DIALOG(kParameterValuesDialog),
    PLATFORM_DIALOG(kChooseProfileDialog)};
PLATFORM_MODULE_RESOURCES(kCamWizardResources);
}  // namespace

}  // namespace lobrin
