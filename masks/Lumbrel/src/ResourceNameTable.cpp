/*
 * Supplies the language code with a table that pairs the symbolic names of dialogs and controls
 * with their numeric ids. InstallResourceNameTable registers FillResourceNameTable as the builder,
 * and the builder copies the constant table into the two arrays its caller passes.
 */
#include "lumbrel/ResourceNameTable.h"

#include "foundation/LanguageToggle.h"

namespace lumbrel {

namespace {

// A repeated name such as IDCANCEL has the same id in each place, so it does not matter which
// entry a search by name finds. An id may belong to two names, though: 5047 is both
// IDC_OUTPUT_TYPE_MATLAB and IDC_ALLOW_OVERLAPPING, so an id does not tell the control without its
// dialog.
struct ResourceName {
    const wchar_t* name;
    int id;
};

// Grouped by dialog: each group also names its dialog and the common ids it
// uses, so a name may come twice.
constexpr ResourceName kResourceNames[] = {
    // Dialogs.
    {L"IDD_FINISH_PAGE", 5004},
    {L"IDD_PROFILE_PROP_DIALOG", 5002},
    {L"IDD_SETTINGS_PAGE", 107},
    {L"IDD_START_PAGE", 5003},
    {L"IDD_TABLE_PAGE", 5005},
    // Finish page.
    {L"IDC_GEN_EVENTS_CHECK", 1092},
    {L"IDC_GODOWN_ACTION1", 1025},
    {L"IDC_GODOWN_ACTION2", 1026},
    {L"IDC_OUTPUT_FORMAT_STATIC", 5045},
    {L"IDC_OUTPUT_TYPE_CCODE", 5049},
    {L"IDC_OUTPUT_TYPE_MATLAB", 5047},
    {L"IDC_OUTPUT_TYPE_MODELICA", 5050},
    {L"IDC_OUTPUT_TYPE_TABLE_FILE", 5051},
    {L"IDC_STATIC", -1},
    {L"IDD_FINISH_PAGE", 5004},
    // Profile properties dialog.
    {L"IDC_APPLY_BUTTON", 5055},
    {L"IDC_NO_PARAMETERS_STATIC", 5057},
    {L"IDC_PARAMS_GRID", 5012},
    {L"IDC_PROFILE_INFO_STATIC", 5003},
    {L"IDC_PROFILE_STATIC", 5028},
    {L"IDC_REGION_INFO_TEXT", 5025},
    {L"IDCANCEL", 2},
    {L"IDD_PROFILE_PROP_DIALOG", 5002},
    {L"IDOK", 1},
    // Profile definitions page.
    {L"IDC_ALLOW_OVERLAPPING", 5047},
    {L"IDC_DEFINITION_STATIC", 5008},
    {L"IDC_DELETE_REGION_BUTTON", 5015},
    {L"IDC_DOWN_REGION_BUTTON", 5017},
    {L"IDC_NEW_REGION_BUTTON", 5014},
    {L"IDC_PLOT_CONTROL", 5011},
    {L"IDC_PROFILE_PROP_BUTTON", 5029},
    {L"IDC_REGIONS_STATIC", 5009},
    {L"IDC_REP_STATIC", 5018},
    {L"IDC_REPETITION_RADIO1", 5019},
    {L"IDC_REPETITION_RADIO2", 5020},
    {L"IDC_REPETITION_RADIO3", 5021},
    {L"IDC_UP_REGION_BUTTON", 5016},
    {L"IDD_SETTINGS_PAGE", 107},
    // Input and output page.
    {L"IDC_ACCELERATION_CHECK", 5043},
    {L"IDC_ADDITIONAL_INPUTS_STATIC", 5044},
    {L"IDC_ADDITIONAL_OUTPUTS_STATIC", 5055},
    {L"IDC_ENABLE_DISABLE_CHECK", 5052},
    {L"IDC_INPUT_CHOICE_STATIC", 5037},
    {L"IDC_INPUT_KIND_RADIO1", 5038},
    {L"IDC_INPUT_KIND_RADIO2", 5039},
    {L"IDC_OUTPUTS_STATIC", 5054},
    {L"IDC_POSITION_CHECK", 5041},
    {L"IDC_PROFILE_COUNTER_CHECK", 5056},
    {L"IDC_READY_CHECK", 5057},
    {L"IDC_RESET_CHECK", 5053},
    {L"IDC_VELOCITY_CHECK", 5042},
    {L"IDD_START_PAGE", 5003},
    // Table properties page.
    {L"IDC_VELTRA_HEADER_CHECK", 5061},
    {L"IDC_BROWSE_BUTTON", 5060},
    {L"IDC_FILENAME_STATIC", 5058},
    {L"IDD_TABLE_PAGE", 5005},
    // Wizard buttons and common ids.
    {L"ID_WIZBACK", 12323},
    {L"ID_WIZFINISH", 12325},
    {L"ID_WIZNEXT", 12324},
    {L"IDCANCEL", 2},
    {L"IDHELP", 9},
    {L"IDOK", 1},
};

}  // namespace

// Both arrays grow by one in each pass, so an entry's name and id share an index, provided the
// arrays came in with equal lengths. The names are allocated here and not freed here; the array
// holds bare pointers to them.
void FillResourceNameTable(MyArray<MyString*>& names, MyArray<int>& ids) {
    for (const ResourceName& entry : kResourceNames) {
        names.Add(new MyString(entry.name));
        ids.Add(entry.id);
    }
}

// The table is filled when the registered builder is called, not here.
void InstallResourceNameTable() { SetResourceSymbolTableBuilder(FillResourceNameTable); }

}  // namespace lumbrel
