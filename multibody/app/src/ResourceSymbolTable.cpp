#include "multibody/ResourceSymbolTable.h"

#include <map>

#include "foundation/LanguageToggle.h"
#include "multibody/BodyEditorCommands.h"
#include "platform/dlgres.h"
#include "platform/ctrlconst.h"
#include "platform/msgbox.h"
#include "platform/winconst.h"

namespace {

struct SymbolRow {
    const wchar_t* name;
    int id;
};

// The window contexts of the editor's language tables, in their order, with
// their dialog templates' ids.
constexpr SymbolRow kWindowSymbolRows[] = {
    {L"IDD_3D_PROPERTIES_VIEW", 189},           {L"IDD_3D_REPR_GENERAL_PROP_PAGE", 10107},
    {L"IDD_3D_REPRESENTATIONS_DIALOG", 10139},  {L"IDD_3D_STL_PROP_PAGE", 11001},
    {L"IDD_ABOUTBOX", 251},                     {L"IDD_ADD_ADDITIONAL_PORT_DIALOG", 11013},
    {L"IDD_ADDITIONAL_CODE", 11012},            {L"IDD_ADDITIONAL_PORTS_DIALOG", 11011},
    {L"IDD_BLOCK_PROPERTY_PAGE", 11009},        {L"IDD_BODY_LIST_DIALOG", 11015},
    {L"IDD_BODY_PROPERTIES", 104},              {L"IDD_BODY3D_PROPERTIES", 10132},
    {L"IDD_CAMERA_SETTINGS_DIALOG", 11003},     {L"IDD_CODE_GEN_DIALOG", 11005},
    {L"IDD_CONNECTION_DIALOG", 11000},          {L"IDD_CYLINDER_PROPERTY_PAGE", 11010},
    {L"IDD_DESCRIPTION_DIALOG", 187},           {L"IDD_EMPTY_PROPERTIES", 105},
    {L"IDD_FILE_EXPLORER_VIEW", 101},           {L"IDD_HINGEPOINT_PROPERTIES", 107},
    {L"IDD_INERTIA_EDITOR_DIALOG", 10147},      {L"IDD_JOINT_EDITOR_DIALOG", 10133},
    {L"IDD_JOINT_PROPERTIES", 103},             {L"IDD_JOINT_PROPS_DIALOG", 10142},
    {L"IDD_LANGUAGE_TOGGLE", 250},              {L"IDD_LINE_3D_PROP_PAGE", 11016},
    {L"IDD_MATRIX_EDIT_DIALOG", 10140},         {L"IDD_MODEL_SETTINGS_DIALOG", 10145},
    {L"IDD_NAME_DIALOG", 10144},                {L"IDD_ORIENTATION_DIALOG", 10141},
    {L"IDD_PORT_PROPERTIES", 246},              {L"IDD_PORT_PROPS_DIALOG", 11004},
    {L"IDD_POSITION_DIALOG", 10138},            {L"IDD_RESIZE_REPRESENTATION_DIALOG", 11008},
    {L"IDD_SPHERE_PROPERTY_PAGE", 11014},       {L"IDD_TREE_DIALOG", 10148},
};

// The menu, toolbar and button commands: each name beside its own id, so no
// name can drift from the id the menus and handlers use.
#define SYMBOL_ROW(name) \
    SymbolRow { L## #name, name }
constexpr SymbolRow kCommandSymbolRows[] = {
    SYMBOL_ROW(IDCANCEL),
    SYMBOL_ROW(IDHELP),
    SYMBOL_ROW(IDOK),
    SYMBOL_ROW(ID_ACTION_ANALYSIS),
    SYMBOL_ROW(ID_ACTUATOR_BODY_PROPERTIES),
    SYMBOL_ROW(ID_ACTUATOR_PROPERTIES),
    SYMBOL_ROW(ID_ADDITIONAL_CODE),
    SYMBOL_ROW(ID_ADD_REPRESENTATION),
    SYMBOL_ROW(ID_APPLY_NOW),
    SYMBOL_ROW(ID_APP_ABOUT),
    SYMBOL_ROW(ID_APP_EXIT),
    SYMBOL_ROW(ID_BODIES_GHOST_MODE),
    SYMBOL_ROW(ID_BODY_PROPERTIES),
    SYMBOL_ROW(ID_CAMERA_SETTINGS),
    SYMBOL_ROW(ID_CHANGE_REPRESENTATION),
    SYMBOL_ROW(ID_CONNECTION_MODE),
    SYMBOL_ROW(ID_DEFAULT_WINDOW_LAYOUT),
    SYMBOL_ROW(ID_DELETE_ACTUATOR),
    SYMBOL_ROW(ID_DELETE_ACTUATOR_FROM_HINGEPOINT),
    SYMBOL_ROW(ID_DELETE_BODY),
    SYMBOL_ROW(ID_DELETE_JOINT),
    SYMBOL_ROW(ID_DELETE_JOINT_FROM_HINGEPOINT),
    SYMBOL_ROW(ID_DELETE_REPRESENTATION),
    SYMBOL_ROW(ID_DELETE_SENSOR),
    SYMBOL_ROW(ID_DELETE_SENSOR_FROM_HINGEPOINT),
    SYMBOL_ROW(ID_EDIT_COPY),
    SYMBOL_ROW(ID_EDIT_CUT),
    SYMBOL_ROW(ID_EDIT_PASTE),
    SYMBOL_ROW(ID_EDIT_REDO),
    SYMBOL_ROW(ID_EDIT_UNDO),
    SYMBOL_ROW(ID_FILE_CLOSE),
    SYMBOL_ROW(ID_FILE_MRU_FILE1),
    SYMBOL_ROW(ID_FILE_NEW),
    SYMBOL_ROW(ID_FILE_OPEN),
    SYMBOL_ROW(ID_FILE_PRINT),
    SYMBOL_ROW(ID_FILE_PRINT_PREVIEW),
    SYMBOL_ROW(ID_FILE_PRINT_SETUP),
    SYMBOL_ROW(ID_FILE_SAVE),
    SYMBOL_ROW(ID_FILE_SAVE_AS),
    SYMBOL_ROW(ID_FILE_SAVE_SELECTION),
    SYMBOL_ROW(ID_FULL_SCREEN),
    SYMBOL_ROW(ID_GENERATE_CODE),
    SYMBOL_ROW(ID_GENERATE_SCENERY),
    SYMBOL_ROW(ID_HELP_CONTENTS),
    SYMBOL_ROW(ID_HINGE_BODY_PROPERTIES),
    SYMBOL_ROW(ID_HINGE_KP_PROPERTIES),
    SYMBOL_ROW(ID_HINGE_PORT_PROPERTIES),
    SYMBOL_ROW(ID_JOINTS_EDITOR),
    SYMBOL_ROW(ID_JOINTS_GHOST_MODE),
    SYMBOL_ROW(ID_JOINT_PROPERTIES),
    SYMBOL_ROW(ID_MODEL_SETTINGS),
    SYMBOL_ROW(ID_OBJECT_MOVE_ABSOLUTE),
    SYMBOL_ROW(ID_OBJECT_MOVE_CAMERA),
    SYMBOL_ROW(ID_OBJECT_MOVE_OBJECT),
    SYMBOL_ROW(ID_OBJECT_MOVE_PARENT),
    SYMBOL_ROW(ID_PORTS_GHOST_MODE),
    SYMBOL_ROW(ID_RAYTRACE),
    SYMBOL_ROW(ID_REMOVE_BODY),
    SYMBOL_ROW(ID_ROTATION_MODE),
    SYMBOL_ROW(ID_SELECTION_MODE),
    SYMBOL_ROW(ID_SELECT_ALL),
    SYMBOL_ROW(ID_SENSOR_BODY_PROPERTIES),
    SYMBOL_ROW(ID_SENSOR_PROPERTIES),
    SYMBOL_ROW(ID_SHOW_REFERENCE_FRAMES),
    SYMBOL_ROW(ID_STATES_TO_INITIAL),
    SYMBOL_ROW(ID_TRANSLATION_MODE),
    SYMBOL_ROW(ID_VIEW_3D_REPR_PROPERTIES),
    SYMBOL_ROW(ID_VIEW_3D_VIEW),
    SYMBOL_ROW(ID_VIEW_CUSTOMIZE),
    SYMBOL_ROW(ID_VIEW_FOUR_VIEWS),
    SYMBOL_ROW(ID_VIEW_OUTPUT),
    SYMBOL_ROW(ID_VIEW_PROPERTIES),
    SYMBOL_ROW(ID_VIEW_STATUS_BAR),
    SYMBOL_ROW(ID_VIEW_WORKSPACE),
    SYMBOL_ROW(ID_VIEW_XY_PLANE),
    SYMBOL_ROW(ID_VIEW_XZ_PLANE),
    SYMBOL_ROW(ID_VIEW_YZ_PLANE),
    SYMBOL_ROW(ID_WINDOW_ARRANGE),
    SYMBOL_ROW(ID_WINDOW_CASCADE),
    SYMBOL_ROW(ID_WINDOW_NEW),
    SYMBOL_ROW(ID_WINDOW_TILE_HORZ),
    SYMBOL_ROW(ID_WIZBACK),
    SYMBOL_ROW(ID_WIZFINISH),
    SYMBOL_ROW(ID_WIZNEXT),
    SYMBOL_ROW(ID_XY_PLANE),
    SYMBOL_ROW(ID_XZ_PLANE),
    SYMBOL_ROW(ID_YZ_PLANE),
};
#undef SYMBOL_ROW

// The common buttons' names, for template items that carry only the id.
const wchar_t* CommonButtonName(UINT id) {
    switch (id) {
        case IDOK: return L"IDOK";
        case IDCANCEL: return L"IDCANCEL";
        case IDHELP: return L"IDHELP";
        default: return nullptr;
    }
}

}  // namespace

namespace multibody {

void ResourceSymbolRows(std::vector<std::wstring>& names, std::vector<int>& ids) {
    // A name keeps the id of its first row: the language service finds a
    // name by its first entry, so a later row with another id would never
    // be used.
    std::map<std::wstring, int> first;
    const auto add = [&](const wchar_t* name, int id) {
        auto [at, added] = first.emplace(name, id);
        if (!added && at->second != id) return;
        names.emplace_back(name);
        ids.push_back(id);
    };
    for (const SymbolRow& row : kWindowSymbolRows) add(row.name, row.id);
    for (const SymbolRow& row : kWindowSymbolRows) {
        const platform::DialogTemplate* dialog = platform::FindDialogTemplate(nullptr, static_cast<UINT>(row.id));
        if (!dialog) continue;  // its rows come when its template is built
        add(row.name, row.id);
        for (size_t i = 0; i < dialog->itemCount; ++i) {
            const platform::DialogItemTemplate& item = dialog->items[i];
            const wchar_t* name = item.name && *item.name ? item.name : CommonButtonName(item.id);
            // Static texts without an id of their own match nothing.
            if (!name || item.id == 0 || item.id > 0xFFFF || std::wstring(name) == L"IDC_STATIC") continue;
            add(name, static_cast<int>(item.id));
        }
    }
    for (const SymbolRow& row : kCommandSymbolRows) add(row.name, row.id);
}

void FillResourceSymbolTable(MyArray<MyString*>& names, MyArray<int>& ids) {
    std::vector<std::wstring> rowNames;
    std::vector<int> rowIds;
    ResourceSymbolRows(rowNames, rowIds);
    AppendResourceSymbolRows(rowNames, rowIds, names, ids);
}

void InstallResourceSymbolTable() { SetResourceSymbolTableBuilder(&FillResourceSymbolTable); }

}  // namespace multibody

namespace {

// The editor's table is the language service's from the program's start.
[[maybe_unused]] const bool resourceSymbolTableInstalled = [] {
    multibody::InstallResourceSymbolTable();
    return true;
}();

}  // namespace
