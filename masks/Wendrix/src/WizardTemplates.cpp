// The wizard's dialog templates 107, 108, 110 and 111. Items are in tab order;
// rectangles in dialog units.

#include "WizardTemplates.h"

#include "masks/GeneratorWizardTemplates.h"

#include "platform/ctrlconst.h"
#include "platform/winconst.h"

namespace wendrix {
namespace {

constexpr DWORD kPicture = SS_BITMAP | SS_SUNKEN;
// Has no WS_TABSTOP: within a radio group the Tab key stops once and the arrow keys move on. The
// first button of a group therefore adds WS_GROUP | WS_TABSTOP itself, and the next item with
// WS_GROUP closes the group.
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
// Not a window style: it goes into the field after the style, where the visible items have 0.
constexpr DWORD kHidden = PLATFORM_ITEM_HIDDEN;

// The radio group runs from 1001 up to the group box, whose WS_GROUP ends it. The four pictures
// share one rectangle, so one at a time may be visible, and 1004 is the one shown at first. Their
// ids 1004 to 1007 lie between those of the radio buttons, so the buttons are not one id range.
const platform::DialogItemTemplate kMotionTypeItems[] = {
    {1001, L"IDC_STEP_RADIO", WC_BUTTON, kRadio | WS_GROUP | WS_TABSTOP, 0, 16, 23, 39, 10, L"&Step"},
    {1002, L"IDC_PULSE_RADIO", WC_BUTTON, kRadio, 0, 16, 46, 39, 10, L"&Pulse"},
    {1003, L"IDC_INTERMITTENT_STEP_RADIO", WC_BUTTON, kRadio, 0, 71, 23, 69, 10, L"&Intermittent Step"},
    {1008, L"IDC_CONTINUOUS_PULSE_RADIO", WC_BUTTON, kRadio, 0, 71, 46, 71, 10, L"&Continuous Pulse"},
    {static_cast<UINT>(-1), nullptr, WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 0, 0, 357, 249,
     L"Choose The Desired Motion Type"},
    {1006, nullptr, WC_STATIC, kPicture, kHidden, 18, 71, 321, 124, L""},
    {1007, nullptr, WC_STATIC, kPicture, kHidden, 18, 71, 321, 124, L""},
    {1004, nullptr, WC_STATIC, kPicture, 0, 18, 71, 321, 124, L""},
    {1005, nullptr, WC_STATIC, kPicture, kHidden, 18, 71, 321, 124, L""},
};

// The law pictures lie in one rectangle and start hidden, so the page opens without a curve until
// one of them is shown.
#define WENDRIX_LAW_PICTURE(id) {id, nullptr, WC_STATIC, kPicture, kHidden, 18, 71, 321, 124, L""}

// Ids count within one dialog: 1025 and 1031 are pictures here, but a radio button and another
// picture on the summary page. The combo box takes kProfileTypeCount names from
// masks::kLawListNames, which must hold at least that many; without CBS_SORT they keep their
// order. Its height of 154 includes the dropped list.
const platform::DialogItemTemplate kChooseProfileItems[] = {
    {static_cast<UINT>(-1), nullptr, WC_BUTTON, BS_GROUPBOX, 0, 0, 1, 357, 248, L"Choose Desired Motion Profile"},
    WENDRIX_LAW_PICTURE(1021),
    WENDRIX_LAW_PICTURE(1031),
    WENDRIX_LAW_PICTURE(1048),
    WENDRIX_LAW_PICTURE(1024),
    WENDRIX_LAW_PICTURE(1025),
    WENDRIX_LAW_PICTURE(1047),
    WENDRIX_LAW_PICTURE(1023),
    WENDRIX_LAW_PICTURE(1032),
    WENDRIX_LAW_PICTURE(1033),
    WENDRIX_LAW_PICTURE(1034),
    WENDRIX_LAW_PICTURE(1035),
    WENDRIX_LAW_PICTURE(1044),
    WENDRIX_LAW_PICTURE(1046),
    WENDRIX_LAW_PICTURE(1049),
    {1022, L"IDC_POSITION_CHECK", WC_BUTTON, kCheck, 0, 243, 23, 41, 10, L"&Position"},
    {1036, L"IDC_VELOCITY_CHECK", WC_BUTTON, kCheck, 0, 243, 37, 41, 10, L"&Velocity"},
    {1037, L"IDC_ACCELERATION_CHECK", WC_BUTTON, kCheck, 0, 243, 51, 55, 10, L"&Acceleration"},
    {static_cast<UINT>(-1), nullptr, WC_BUTTON, BS_GROUPBOX, 0, 236, 12, 104, 53, L"Choose Output Signals"},
    {1045, L"IDC_PROFILE_COMBO", WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 16, 19, 196, 154, L"",
     masks::kLawListNames, kProfileTypeCount},
};

#undef WENDRIX_LAW_PICTURE

// The two radio buttons form a group of their own, opened by WS_GROUP on 1025 and closed by
// WS_GROUP on the group box after them. That box spans 225 to 249 vertically and so encloses both
// buttons, at 235 to 245.
const platform::DialogItemTemplate kSummaryItems[] = {
    {static_cast<UINT>(-1), nullptr, WC_BUTTON, BS_GROUPBOX, 0, 102, 97, 255, 96, L"Description"},
    {1027, L"IDC_SUMMARY_TEXT", WC_STATIC, SS_LEFT | WS_GROUP, 0, 108, 108, 242, 79, L"Description"},
    {1025, L"IDC_SHOW_WIZARD_RADIO", WC_BUTTON, kRadio | WS_GROUP | WS_TABSTOP, 0, 105, 235, 71, 10,
     L"Show this &Wizard"},
    {1026, L"IDC_SHOW_CODE_RADIO", WC_BUTTON, kRadio, 0, 199, 235, 88, 10, L"Show &Generated Code"},
    // Wide enough for its whole question, reaching to the page's edge.
    {static_cast<UINT>(-1), nullptr, WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 98, 225, 259, 24,
     L"When selecting \"Go Down\" for this model, what action should be performed"},
    {1031, nullptr, WC_STATIC, SS_BITMAP | WS_BORDER, 0, 0, 0, 143, 95, L""},
    {1092, L"IDC_EVENTS_CHECK", WC_BUTTON, kCheck, 0, 103, 206, 69, 10, L"Generate Events"},
};

// Gives two items, the label before its edit field, with no comma at the end. Rows count from 1
// and are 16 units apart: row 3 puts the label at 155 + 32 = 187 and the edit field at 185. Row 8
// ends at 265 + 14 = 279, inside the page's 282, so a ninth row would not fit.
#define WENDRIX_ROW(label, edit, row, x, name)                                                                    \
    {label, nullptr, WC_STATIC, SS_RIGHT, 0, x, static_cast<short>(155 + 16 * ((row) - 1)), 70, 8, name},     \
        {edit, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 82,                              \
         static_cast<short>(153 + 16 * ((row) - 1)), 72, 14, L""}
// Pairs also count from 1, but 13 units apart: pair 9 lies at 164 + 104 = 268 and ends at 276.
#define WENDRIX_PAIR(label, value, pair, name, text)                                                              \
    {label, nullptr, WC_STATIC, SS_RIGHT, 0, 201, static_cast<short>(164 + 13 * ((pair) - 1)), 76, 8, name},  \
        {value, nullptr, WC_STATIC, SS_LEFT, 0, 283, static_cast<short>(164 + 13 * ((pair) - 1)), 54, 8, text}

// Label and edit ids do not follow one pattern: in row 1 the label is 1056 and the edit field
// 1055, while in rows 2 to 8 the label has the lower id. The input choice combo box has no list
// here, unlike the one of the laws.
const platform::DialogItemTemplate kParametersItems[] = {
    {static_cast<UINT>(-1), nullptr, WC_BUTTON, BS_GROUPBOX, 0, 0, 0, 357, 282, L"Set the Parameter Values"},
    {1004, nullptr, WC_STATIC, kPicture, 0, 18, 10, 321, 124, L""},
    {1006, nullptr, WC_STATIC, kPicture, kHidden, 18, 10, 321, 124, L""},
    {1005, nullptr, WC_STATIC, kPicture, kHidden, 18, 10, 321, 124, L""},
    {1007, nullptr, WC_STATIC, kPicture, kHidden, 18, 10, 321, 124, L""},
    {1083, L"IDC_INPUT_CHOICE_COMBO", WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 18, 138, 136, 97,
     L""},
    WENDRIX_ROW(1056, 1055, 1, 7, L"Static1"),
    WENDRIX_ROW(1057, 1058, 2, 7, L"Static2"),
    WENDRIX_ROW(1059, 1060, 3, 7, L"Static3"),
    WENDRIX_ROW(1061, 1062, 4, 7, L"Static4"),
    WENDRIX_ROW(1063, 1064, 5, 7, L"Static5"),
    WENDRIX_ROW(1084, 1085, 6, 8, L"Static6"),
    WENDRIX_ROW(1086, 1087, 7, 7, L"Static7"),
    WENDRIX_ROW(1088, 1089, 8, 7, L"Static8"),
    {1091, nullptr, WC_STATIC, SS_LEFT, 0, 166, 136, 30, 8, L"Warning:"},
    {1090, nullptr, WC_STATIC, SS_LEFT, 0, 197, 136, 143, 27, L"Warning"},
    WENDRIX_PAIR(1065, 1070, 1, L"Descr1", L"Value1"),
    WENDRIX_PAIR(1066, 1071, 2, L"Descr2", L"Value2"),
    WENDRIX_PAIR(1067, 1072, 3, L"Descr3", L"Value3"),
    WENDRIX_PAIR(1068, 1073, 4, L"Descr4", L"Value4"),
    WENDRIX_PAIR(1069, 1074, 5, L"Descr5", L"Value5"),
    WENDRIX_PAIR(1075, 1076, 6, L"Descr6", L"Value6"),
    WENDRIX_PAIR(1077, 1078, 7, L"Descr7", L"Value7"),
    WENDRIX_PAIR(1079, 1080, 8, L"Descr8", L"Value8"),
    WENDRIX_PAIR(1081, 1082, 9, L"Descr9", L"Value9"),
};

#undef WENDRIX_ROW
#undef WENDRIX_PAIR

}  // namespace

using masks::WizardPageTemplate;

// The item tables have to stand above the dialogs, and the dialogs above kWizardResources, since
// each names the one before.
const platform::DialogTemplate kMotionTypeDialog =
    WizardPageTemplate(107, L"IDD_MOTION_TYPE_PAGE", L"Motion Type", kMotionTypeItems);
const platform::DialogTemplate kSummaryDialog = WizardPageTemplate(108, L"IDD_SUMMARY_PAGE", L"Summary", kSummaryItems);
const platform::DialogTemplate kChooseProfileDialog =
    WizardPageTemplate(110, L"IDD_CHOOSE_PROFILE_PAGE", L"Choose Profile", kChooseProfileItems);
// Does not go through WizardPageTemplate: this page's items reach down to 282 units, while those
// of the other three end at 249.
const platform::DialogTemplate kParametersDialog = {
    111, L"IDD_PARAMETERS_PAGE", WS_CHILD | WS_DISABLED | WS_CAPTION, 0, 0, 0, 357, 282,
    L"Parameter Value Relations", 8, L"MS Sans Serif", PLATFORM_ITEMS(kParametersItems)};

namespace {
const platform::ResourceEntry kWizardResources[] = {PLATFORM_DIALOG(kMotionTypeDialog), PLATFORM_DIALOG(kSummaryDialog),
                                                    PLATFORM_DIALOG(kChooseProfileDialog),
                                                    PLATFORM_DIALOG(kParametersDialog)};
PLATFORM_MODULE_RESOURCES(kWizardResources);
}  // namespace

}  // namespace wendrix
