// The resource identifier table: the names that language tables use for the
// library's windows, controls and commands, with their numbers.
#include "app/ResourceIdentifiers.h"

#include <map>

#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "platform/dlgres.h"

namespace {

// Pairs a symbolic name with its number. The names are string literals, so the pointers stay valid
// for the whole run.
struct Row {
    const wchar_t* name;
    int id;
};

// One row per window context of the built-in language table, in its order:
// the number of the window's dialog template.
constexpr Row kWindowRows[] = {
    {L"IDC_MULRUN_RESULT_VARIABLE_PAGE", 204}, {L"IDD_ABCD_EDITOR", 173}, {L"IDD_ABOUT_BOX", 262},
    {L"IDD_ADAMS_BASHFORTH_PAGE", 104}, {L"IDD_ADV_DISCRETE_SETTINGS_DIALOG", 213},
    {L"IDD_ALGEBRAIC_SOLVER_DIALOG", 180}, {L"IDD_ANIM_PLAY_DIALOG", 249}, {L"IDD_AUTOSAVE_PAGE", 233},
    {L"IDD_AVI_SETTINGS_DIALOG", 169}, {L"IDD_AXISCURVE_PAGE", 140}, {L"IDD_BACKWARD_EULER_PAGE", 107},
    {L"IDD_BDF_METHOD_PAGE", 109}, {L"IDD_BEAM_PROP_PAGE", 256}, {L"IDD_BREAKPOINTS_DLG", 146},
    {L"IDD_CAMERA_PROPPAGE", 160}, {L"IDD_CCODE_GENERATION_DIALOG", 205}, {L"IDD_CILINDER_PAGE", 164},
    {L"IDD_CIRCLE_PROP_PAGE", 165}, {L"IDD_CODE_GENERATION_PAGE", 206}, {L"IDD_CONDITION_DIALOG", 147},
    {L"IDD_CONE_PROP_PAGE", 166}, {L"IDD_CONSTRAINT_SOLVER_PAGE", 177}, {L"IDD_COPY_VARS_DIALOG", 209},
    {L"IDD_CUBE_PROP_PAGE", 218}, {L"IDD_D3D_CAMERA_LOOKAT_PAGE", 198}, {L"IDD_D3D_COLOR_PROPPAGE", 158},
    {L"IDD_D3D_DUPLICATION_PROP_PAGE", 221}, {L"IDD_D3D_FRAME_PAGE", 254}, {L"IDD_D3D_GENERAL_PROP_DIALOG", 162},
    {L"IDD_D3D_MATERIAL_PAGE", 179}, {L"IDD_D3D_MESH_PAGE", 197}, {L"IDD_D3D_SCALING_PAGE", 163},
    {L"IDD_D3D_SPHERE_PROP_PAGE", 220}, {L"IDD_D3D_TEXTURE_PAGE", 178}, {L"IDD_D3D_XFILE_CHILD_PROPPAGE1", 199},
    {L"IDD_D3DPLOT_DIALOG", 152}, {L"IDD_DICRT_SYSTEM_PAGE", 145}, {L"IDD_DOCUMENTATION_MASK_PAGE", 11021},
    {L"IDD_EULER_PAGE", 110}, {L"IDD_EXPORT_DATA", 143}, {L"IDD_EXPORT_EXPERIMENT", 151},
    {L"IDD_EXTERNAL_CONNECTION_SETUP", 175}, {L"IDD_FFT_PROPERTIES_DIALOG", 188}, {L"IDD_FFTPLOT_PAGE", 11022},
    {L"IDD_GEN_ADAMS_MOULTON_PAGE", 106}, {L"IDD_GENERAL_MODEL_PROPERTIES_PAGE", 269},
    {L"IDD_GENERAL_PROPERTIES2_PAGE", 274}, {L"IDD_GET_NAME_DIALOG", 187}, {L"IDD_GL_GENERAL_PROP_DIALOG", 3003},
    {L"IDD_GL_LIGHT_PAGE", 3005}, {L"IDD_GL_MATERIAL_PAGE", 3004}, {L"IDD_GRAPH_EDITOR_MODEL_PROPS_PAGE", 266},
    {L"IDD_GRAPH_EDITOR_PAGE", 190}, {L"IDD_GRAPHPLOT_PAGE", 103}, {L"IDD_HISTOGRAM_PAGE", 176},
    {L"IDD_INTERFACE_PROPS_PROP_PAGE", 11019}, {L"IDD_LIBRARY_REPLACE_DIALOG", 3001}, {L"IDD_LIGHT_PAGE", 161},
    {L"IDD_LINE_PROP_PAGE", 167}, {L"IDD_LINEAR_SYS_PAGE", 191}, {L"IDD_LINEARIZATION_DIALOG", 248},
    {L"IDD_MATRIX_EDIT_DIALOG", 183}, {L"IDD_MEBDFI_METHOD_PAGE", 193}, {L"IDD_MODEL_CHOOSE_DLG", 168},
    {L"IDD_MODEL_DESCRIPTION_PAGE", 272}, {L"IDD_MODEL_INFO_PAGE", 271}, {L"IDD_MODELDLG", 138},
    {L"IDD_MULRUN_DLG", 141}, {L"IDD_MULRUN_DLL_PROP_PAGE", 224}, {L"IDD_MULRUN_FINISH_PAGE", 216},
    {L"IDD_MULRUN_OPTIMIZATION_PAGE", 215}, {L"IDD_MULRUN_RESULTS_ANAL_DIALOG", 217},
    {L"IDD_MULRUN_RESULTS_DLG", 144}, {L"IDD_MULRUN_TOLERANCE_ANAL_PAGE", 214},
    {L"IDD_MULRUN_VAR_ANAL_RESULT_DIALOG", 232}, {L"IDD_MULRUNTYPE_PAGE", 201}, {L"IDD_MULTIPLE_RUN_PROPS_PAGE", 202},
    {L"IDD_NUM_VAL_DLG", 116}, {L"IDD_ORDER_CURVES_DIALOG", 264}, {L"IDD_ORDER_PLOTS_DIALOG", 11020},
    {L"IDD_PACK_DIALOG", 253}, {L"IDD_PARINITSDLG", 139}, {L"IDD_PARS_INITS_MULRUN_PAGE", 203},
    {L"IDD_PATHS_DIALOG", 3007}, {L"IDD_PATHS_PROPS_PROP_PAGE", 3008}, {L"IDD_PLOT_MODEL_PROPERTIES_PAGE", 268},
    {L"IDD_PLOT_SPECIFICATIONS", 222}, {L"IDD_PLOTCHOOSE_DIALOG", 244}, {L"IDD_POLE_ZERO_PAGE", 210},
    {L"IDD_POWER_SPECTRAL_DENSITY_DIALOG", 3013}, {L"IDD_PROCESS_PAGE", 189}, {L"IDD_PROGRESS_STOP_DIALOG", 170},
    {L"IDD_RESAMPLE_DIALOG", 211}, {L"IDD_RT_OPERATOR_DIALOG", 255}, {L"IDD_RUNGE_KUTTA_2_PAGE", 246},
    {L"IDD_RUNGE_KUTTA_4_PAGE", 111}, {L"IDD_RUNGE_KUTTA_8_PAGE", 181}, {L"IDD_RUNGE_KUTTA_FEHLBERG_PAGE", 112},
    {L"IDD_SAMPLE_DIALOG", 212}, {L"IDD_SIM_MODEL_PROPERTIES_PAGE", 267}, {L"IDD_SIM_PROPERTIES_PAGE", 105},
    {L"IDD_SIMULATOR_PAGE", 102}, {L"IDD_SPIRAL_PROP_PAGE", 195}, {L"IDD_SPLASH_SCREEN_DIALOG", 258},
    {L"IDD_SQUARE_PROP_PAGE", 219}, {L"IDD_TORUS_PROP_PAGE", 196}, {L"IDD_TRANSFER_FUNCTION_DIALOG", 174},
    {L"IDD_UNPACK_DIALOG", 252}, {L"IDD_VECTOR_PAGE", 200}, {L"IDD_VODE_ADAMS_PAGE", 113},
    {L"IDD_XFILE_PROPPAGE", 159}, {L"IDD_YESNOTOALL_DIALOG", 251}, {L"IDD_ZERO_POLE_EDITOR", 172},
};

// Menu, pop-up and standard button commands.
constexpr Row kCommandRows[] = {
    {L"ID_ADD_TO_FAVORITES", 32813}, {L"ID_ADD_TO_INPUT_PROBES", 32814}, {L"ID_ADD_TO_OUTPUT_PROBES", 32815},
    {L"ID_CLEAR_LOG", 32772}, {L"ID_COPY", 32774}, {L"ID_COPY_PAR", 32817}, {L"ID_COPY_PAR_VALUE_WITH_UNIT", 32818},
    {L"ID_COPY_PAR_WITH_ALL", 32819}, {L"ID_COPY_PARS", 32816}, {L"ID_COPY_VALUE_WITH_UNIT", 32809},
    {L"ID_COPY_VAR", 32808}, {L"ID_COPY_VARS", 32807}, {L"ID_COPY_WITH_ALL", 32810}, {L"ID_COPY_X_VALUE", 32811},
    {L"ID_COPY_Y_VALUE", 32812}, {L"ID_CREATE_AVI", 32802}, {L"ID_CUT", 32794}, {L"ID_GENERAL_PROPERTIES", 32787},
    {L"ID_HELP", 57670}, {L"ID_LOAD_SCENE", 32795}, {L"ID_PASTE", 32793}, {L"ID_SAVE_SCENE", 32796},
    {L"ID_WIZBACK", 12323}, {L"ID_WIZFINISH", 12325}, {L"ID_WIZNEXT", 12324}, {L"IDCANCEL", 2}, {L"IDD_COPY", 32792},
    {L"IDHELP", 9}, {L"IDOK", 1}, {L"POP_DELETE_OBJECT", 32776}, {L"POP_INSERT_OBJECT_AMBIENT_LIGHT", 32782},
    {L"POP_INSERT_OBJECT_BEAM", 32820}, {L"POP_INSERT_OBJECT_CAMERA", 32781}, {L"POP_INSERT_OBJECT_CILINDER", 32790},
    {L"POP_INSERT_OBJECT_CIRCLE", 32798}, {L"POP_INSERT_OBJECT_CONE", 32791}, {L"POP_INSERT_OBJECT_CUBE", 32789},
    {L"POP_INSERT_OBJECT_DIRECTIONAL_LIGHT", 32784}, {L"POP_INSERT_OBJECT_FRAME", 32778},
    {L"POP_INSERT_OBJECT_LINE", 32801}, {L"POP_INSERT_OBJECT_PARPOINT_LIGHT", 32786},
    {L"POP_INSERT_OBJECT_POINT_LIGHT", 32785}, {L"POP_INSERT_OBJECT_SPHERE", 32799},
    {L"POP_INSERT_OBJECT_SPIRAL", 32804}, {L"POP_INSERT_OBJECT_SPOT_LIGHT", 32783},
    {L"POP_INSERT_OBJECT_SQUARE", 32797}, {L"POP_INSERT_OBJECT_TORUS", 32805}, {L"POP_INSERT_OBJECT_VECTOR", 32806},
    {L"POP_INSERT_OBJECT_XFILE", 32779}, {L"POP_OBJECT_PROPERTIES", 32777}, {L"POP_RENAME_OBJECT", 32800},
};

// The two vectors run in parallel: names[i] belongs to ids[i]. Adding to both here keeps them the
// same length, which readers of the table depend on.
void Append(std::vector<std::wstring>& names, std::vector<int>& ids, const wchar_t* name, int id) {
    names.emplace_back(name);
    ids.push_back(id);
}

// The language service's table builder.
void BuildTable(MyArray<MyString*>& names, MyArray<int>& ids) {
    std::vector<std::wstring> rowNames;
    std::vector<int> rowIds;
    // The rows are first collected in standard containers, which ResourceIdentifierRows also
    // offers to other callers, and are then handed to AppendResourceSymbolRows to be added to the
    // service's own arrays. Filtering of conflicting names is finished by then.
    ResourceIdentifierRows(rowNames, rowIds);
    AppendResourceSymbolRows(rowNames, rowIds, names, ids);
}

// Installed when the library is loaded.
const bool kInstalled = [] {
    // The initializer of this constant runs during static initialization, whose order between
    // source files is not fixed. It passes on only the function's address and reads no dialog
    // template or row table itself, so it does not need those to be ready.
    SetResourceSymbolTableBuilder(&BuildTable);
    // The value carries no information; it only gives the constant an initializer to run.
    return true;
}();

}  // namespace

void ResourceIdentifierRows(std::vector<std::wstring>& names, std::vector<int>& ids) {
    // A name keeps the number of its first row: the language service looks a
    // name up by its first entry, so a later row with another number could
    // never match.
    std::map<std::wstring, int> numbers;
    // The single gate for new rows, shared by the three passes below, so a conflict is caught
    // across windows, controls and commands alike. The order of the passes therefore decides which
    // number a name keeps.
    auto add = [&](const wchar_t* name, int id) {
        // emplace leaves an existing entry untouched and returns it in at. If a name came first
        // with 5, a later 5 is appended again, while a later 7 is dropped. Repeats with the same
        // number are thus kept, and the result can hold several equal rows.
        auto [at, added] = numbers.emplace(name, id);
        if (added || at->second == id) Append(names, ids, name, id);
    };
    // Running first gives the window names priority: a control or command of the same name cannot
    // take another number. It also lists windows for which no template is found below.
    for (const Row& row : kWindowRows) add(row.name, row.id);
    // Each built dialog's caption, then its named controls in tab order.
    for (const Row& row : kWindowRows) {
        // The row's number serves as the template's identifier. A window without a template has no
        // caption or controls to add, so it keeps just the row from the first pass.
        const platform::DialogTemplate* dialog = SimulatorDialogTemplate(static_cast<UINT>(row.id));
        if (!dialog) continue;
        // The name is already known with this same number, so add appends it a second time. This
        // repeat stands for the dialog's caption and has to come before the controls, because the
        // output follows the order of the calls.
        add(row.name, row.id);
        for (size_t i = 0; i < dialog->itemCount; ++i) {
            // Unnamed items are skipped as well, since a row is looked up by its name. The upper
            // limit keeps the number within 16 bits, the width of a control identifier in Windows
            // messages. For the progress dialog, its Cancel button and its bar both have names, so
            // each can give a row after the dialog's own.
            const platform::DialogItemTemplate& item = dialog->items[i];
            // Controls without a number of their own (static texts) match nothing.
            if (!item.name || !*item.name || item.id == 0 || item.id > 0xFFFF) continue;
            add(item.name, static_cast<int>(item.id));
        }
    }
    // Commands come last. A dialog button named IDOK with number 1 agrees with the row here, and
    // both are kept; had a control used a command's name with another number, the command's row
    // would be left out.
    for (const Row& row : kCommandRows) add(row.name, row.id);
}

// Gives direct access to the same table the language service gets through the installed builder,
// so both stay in step when the rows change.
void FillResourceIdentifierTable(MyArray<MyString*>& names, MyArray<int>& ids) { BuildTable(names, ids); }
