// The main dialog: set-up, model loading, the grids and lists, generation,
// the settings file and painting.
#include "gridding/CMesharoDlg.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/MyArray.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "gridding/CPortConnectionDlg.h"
#include "gridding/GriddedModel.h"
#include "gridding/MesharoResources.h"
#include "platform/commdlg.h"
#include "platform/dc.h"
#include "platform/format.h"
#include "platform/modules.h"
#include "platform/msgbox.h"
#include "platform/paint.h"
#include "platform/winapi.h"

// Runs the dialog in which a submodel is loaded, wired to its copies and written out as a gridded
// model. LoadModel turns modelPath_ into a picture, a description, a name and a port list, and
// FillPortGrid and RefreshConnectionList copy ports_ into the controls. Parameter rows and
// relations live in their controls alone, while path and cell count live in members too;
// UpdateData(TRUE) must therefore run before CollectSettings, which gathers both kinds for saving
// and generating. Loading a model drops the connections, so LoadSettings restores them after it.
const wchar_t kMesharoSupportMissing[] = L"Error: Support.dll is missing, cannot read model info";
const wchar_t kMesharoClearQuestion[] = L"Do you wish to clear the parameters?";

namespace {

// A filter is made of pairs of shown text and pattern, parted by single bars and ended by two, as
// CFileDialog takes them.
const wchar_t kModelFilter[] = L"Veltra Model Files (*.vm)|*.vm|All Files (*.*)|*.*||";
const wchar_t kGriddedFilter[] = L"Veltra Files (*.vm)|*.vm|All Files (*.*)|*.*||";
const wchar_t kSettingsFilter[] = L"XML- Files (*.xml)|*.xml|All Files (*.*)|*.*||";

// What a cell of the parameter grid and a line of the relations editor keep.
constexpr size_t kParameterNameChars = 255;
// The limits count wchar_t units without a terminating zero; Cut applies the two grid limits and
// RelationLines the line limit.
constexpr size_t kParameterValueChars = 63;
constexpr size_t kRelationLineChars = 1024;

// The most problems of an opened settings file listed in its message; the
// rest are counted, so the box keeps to the screen (a model that moved away
// leaves out every connection of the file).
constexpr size_t kListedProblems = 10;

// The least window size in pixels, as a floor: SetUpLayout raises it where the groups need more.
constexpr int kMinTrackWidth = 250;
constexpr int kMinTrackHeight = 400;
// Side of the picture frame in pixels; OnPaint stays one pixel inside it, so the image gets 31 by
// 31.
constexpr int kPictureSize = 33;

// Shortens without a message: a parameter name of 300 characters comes back as its first 255, and
// a text within the limit comes back whole.
MyString Cut(const CString& text, size_t most) {
    std::wstring s(text.GetString());
    if (s.size() > most) s.resize(most);
    return MyString(s.c_str());
}

// Indexed by the type number of a port, so the order must follow the numbers 0 to 3; FillPortGrid
// checks the range before it looks here.
const wchar_t* const kTypeNames[] = {L"real", L"integer", L"boolean", L"string"};

}  // namespace

// OK has no entry here, so it goes to the base dialog, whose OnOK takes the values with
// UpdateData(TRUE); a cell count out of range therefore keeps the dialog open as well.
BEGIN_MESSAGE_MAP(CMesharoDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_GETMINMAXINFO()
    ON_BN_CLICKED(IDC_MESHARO_CHOOSE_MODEL, &CMesharoDlg::OnChooseModel)
    ON_BN_CLICKED(IDC_MESHARO_ADD_PARAMETER, &CMesharoDlg::OnAddParameter)
    ON_BN_CLICKED(IDC_MESHARO_DELETE_PARAMETER, &CMesharoDlg::OnDeleteParameter)
    ON_BN_CLICKED(IDC_MESHARO_ADD_CONNECTION, &CMesharoDlg::OnAddConnection)
    ON_BN_CLICKED(IDC_MESHARO_DELETE_CONNECTION, &CMesharoDlg::OnDeleteConnection)
    ON_BN_CLICKED(IDC_MESHARO_GENERATE, &CMesharoDlg::OnGenerate)
    ON_COMMAND(ID_MESHARO_FILE_OPEN, &CMesharoDlg::OnFileOpen)
    ON_COMMAND(ID_MESHARO_FILE_SAVE, &CMesharoDlg::OnFileSave)
END_MESSAGE_MAP()

CMesharoDlg::CMesharoDlg(CWnd* parent) : CDialog(IDD_MESHARO_DIALOG, parent) {
    // Loaded before there is a window, since OnInitDialog sets it on the dialog and MakePicture
    // falls back to it.
    icon_ = LoadIconW(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME));
}

CMesharoDlg::~CMesharoDlg() = default;

// Works both ways: UpdateData(FALSE) writes the path and the cell count into their edits and
// UpdateData(TRUE) reads them back. Its first run, out of CDialog::OnInitDialog, also attaches the
// control members, which cannot be used before that.
void CMesharoDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_MESHARO_PORTS, portGrid_);
    DDX_Control(dx, IDC_MESHARO_CONNECTIONS, connectionList_);
    DDX_Control(dx, IDC_MESHARO_PARAMETERS, parameterGrid_);
    DDX_Control(dx, IDC_MESHARO_ITERATORS, iteratorGrid_);
    DDX_Control(dx, IDC_MESHARO_RELATIONS_LABEL, relationsLabel_);
    DDX_Control(dx, IDC_MESHARO_PORT_RELATIONS_LABEL, portRelationsLabel_);
    DDX_Control(dx, IDC_MESHARO_RELATIONS, relationsEditor_);
    DDX_Control(dx, IDC_MESHARO_PORT_RELATIONS, portRelationsEditor_);
    DDX_Text(dx, IDC_MESHARO_MODEL_PATH, modelPath_);
    DDX_Text(dx, IDC_MESHARO_CELLS, cellCount_);
    // Must follow the DDX_Text of the same value, because the check refers to the control
    // exchanged last. When a typed count such as 0 fails it, the user gets a message and
    // UpdateData(TRUE) returns FALSE, on which the callers stop.
    DDV_MinMaxInt(dx, cellCount_, kMinGriddedCells, kMaxGriddedCells);
}

// Gives the parameter grid and the hidden iterator grid the same look and two centred columns; the
// code that fills and reads the parameter grid addresses name and value by the column numbers 0
// and 1.
void CMesharoDlg::SetUpGrid(COXGridList& grid, const wchar_t* first, int firstWidth, const wchar_t* second,
                            int secondWidth) {
    grid.SetBkColor(GetSysColor(COLOR_WINDOW));
    grid.SetTextBkColor(GetSysColor(COLOR_WINDOW));
    grid.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    grid.InsertColumn(0, first, LVCFMT_CENTER, firstWidth);
    grid.InsertColumn(1, second, LVCFMT_CENTER, secondWidth);
    grid.SetEditable(TRUE);
    grid.SetGridLines(TRUE, RGB(0, 0, 0));
    grid.SetGridLineDotted(TRUE);
    // Add and Delete take the focus from the grid, and the user must still see which row they will
    // act on.
    grid.SetShowSelAlways(TRUE);
    // OnAddParameter and OnDeleteParameter ask for the first selected row and act on that one, so
    // a selection of several rows must not arise.
    grid.SetMultipleSelection(FALSE);
    if (grid.GetItemCount() > 0) grid.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// The base call comes first because it attaches the control members on which the lines below
// depend. The picture frame gets its size before SetUpLayout, whose rules place the model path and
// its button against that frame.
BOOL CMesharoDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (menu_.LoadMenu(IDR_MESHARO_MENU)) SetMenu(&menu_);
    if (icon_) {
        SetIcon(icon_, TRUE);
        SetIcon(icon_, FALSE);
    }
    if (CWnd* frame = GetDlgItem(IDC_MESHARO_PICTURE)) {
        CRect r;
        frame->GetWindowRect(&r);
        // GetWindowRect gives screen coordinates, but MoveWindow places a child by those of its
        // parent.
        ScreenToClient(&r);
        frame->MoveWindow(r.left, r.top, kPictureSize, kPictureSize);
    }
    SetUpGrid(parameterGrid_, L"Parameter", 70, L"Default Value", 90);
    SetUpGrid(iteratorGrid_, L"Iterator", 70, L"Nr Cells", 70);

    // A control keeps just the handle given by SetFont, so the font is a member and lives as long
    // as the labels that draw with it.
    labelFont_.CreateFont(12, 0, 0, 0, 500, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, L"MS Sans Serif");
    relationsLabel_.SetFont(&labelFont_);
    relationsLabel_.SetWindowText(L"Parameter Relations:");
    portRelationsLabel_.SetFont(&labelFont_);
    portRelationsLabel_.SetWindowText(L"Port Relations:");

    relationsEditor_.SetToolTipText(L"Parameter Relations");
    relationsEditor_.SetBkColor(RGB(255, 255, 255));
    relationsEditor_.SetTextColor(RGB(0, 0, 255));
    portRelationsEditor_.SetToolTipText(L"Port Relations");
    portRelationsEditor_.SetBkColor(RGB(255, 251, 240));
    portRelationsEditor_.SetTextColor(RGB(0, 0, 255));

    // The extended styles already set are kept. Dragging a heading changes the order shown, not
    // the column numbers FillPortGrid writes to.
    portGrid_.SetExtendedStyle(portGrid_.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    const struct {
        const wchar_t* heading;
        int width;
    } columns[] = {{L"Name", 120},     {L"Power/Signal", 120}, {L"Input/Output", 130}, {L"Type", 120},
                   {L"Dimension", 10}, {L"Quantity", 10},      {L"Unit", 10},          {L"Restriction", 10}};
    // The bound 8 must match the table above, and FillPortGrid uses the same numbers again. These
    // widths hold until a model is loaded, which fits the columns anew.
    for (int c = 0; c < 8; ++c) portGrid_.InsertColumn(c, columns[c].heading, LVCFMT_LEFT, columns[c].width);

    // Null shows the application icon until a model brings its own.
    MakePicture(nullptr);
    SetUpLayout();
    return TRUE;
}

// Ties the controls to the dialog's edges and to each other, so that resizing moves them together.
// A rule names a control, the side to place, its relation to the base, an offset and the base,
// which is the dialog when left out: SAME takes the same side of the base, OPPOSITE the other one.
// Offsets count rightwards and downwards, so the -10 of OK's right edge puts it 10 pixels inside
// the dialog.
void CMesharoDlg::SetUpLayout() {
    COXLayoutManager& l = layout_;
    l.Attach(this);
    l.SetMinTrackSize(CSize(kMinTrackWidth, kMinTrackHeight));
    l.SetConstraint(IDOK, OX_LMS_RIGHT, OX_LMT_SAME, -10);
    l.SetConstraint(IDOK, OX_LMS_BOTTOM, OX_LMT_SAME, -10);
    l.SetConstraint(IDC_MESHARO_PICTURE, OX_LMS_TOP, OX_LMT_SAME, 5);
    l.SetConstraint(IDC_MESHARO_PICTURE, OX_LMS_RIGHT, OX_LMT_SAME, -10);
    l.SetConstraint(IDC_MESHARO_CHOOSE_MODEL, OX_LMS_LEFT, OX_LMT_SAME, 10);
    l.SetConstraint(IDC_MESHARO_CHOOSE_MODEL, OX_LMS_BOTTOM, OX_LMT_SAME, 0, IDC_MESHARO_PICTURE);
    // Bound on both sides, 5 pixels after the button and 5 before the picture, so this edit takes
    // up a change in the dialog's width.
    l.SetConstraint(IDC_MESHARO_MODEL_PATH, OX_LMS_LEFT, OX_LMT_OPPOSITE, 5, IDC_MESHARO_CHOOSE_MODEL);
    l.SetConstraint(IDC_MESHARO_MODEL_PATH, OX_LMS_BOTTOM, OX_LMT_SAME, 0, IDC_MESHARO_PICTURE);
    l.SetConstraint(IDC_MESHARO_MODEL_PATH, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -5, IDC_MESHARO_PICTURE);

    // The groups form a chain from top to bottom: ports under the picture, connections under
    // ports, then dimension and parameters side by side, then relations. The top edges hang 5
    // pixels below what stands above, so a change of one height moves the groups that follow.
    l.SetConstraint(IDC_MESHARO_PORTS_GROUP, OX_LMS_TOP, OX_LMT_OPPOSITE, 5, IDC_MESHARO_PICTURE);
    l.SetConstraint(IDC_MESHARO_PORTS_GROUP, OX_LMS_LEFT, OX_LMT_SAME, 10);
    l.SetConstraint(IDC_MESHARO_PORTS_GROUP, OX_LMS_RIGHT, OX_LMT_SAME, -10);
    l.SetConstraint(IDC_MESHARO_PORTS, OX_LMS_TOP, OX_LMT_SAME, 15, IDC_MESHARO_PORTS_GROUP);
    l.SetConstraint(IDC_MESHARO_PORTS, OX_LMS_LEFT, OX_LMT_SAME, 10, IDC_MESHARO_PORTS_GROUP);
    l.SetConstraint(IDC_MESHARO_PORTS, OX_LMS_RIGHT, OX_LMT_SAME, -10, IDC_MESHARO_PORTS_GROUP);
    l.SetConstraint(IDC_MESHARO_PORTS, OX_LMS_BOTTOM, OX_LMT_SAME, -10, IDC_MESHARO_PORTS_GROUP);

    l.SetConstraint(IDC_MESHARO_CONNECTIONS_GROUP, OX_LMS_TOP, OX_LMT_OPPOSITE, 5, IDC_MESHARO_PORTS_GROUP);
    l.SetConstraint(IDC_MESHARO_CONNECTIONS_GROUP, OX_LMS_LEFT, OX_LMT_SAME, 10);
    l.SetConstraint(IDC_MESHARO_CONNECTIONS_GROUP, OX_LMS_RIGHT, OX_LMT_SAME, -10);
    l.SetConstraint(IDC_MESHARO_CONNECTIONS, OX_LMS_LEFT, OX_LMT_SAME, 10, IDC_MESHARO_CONNECTIONS_GROUP);
    l.SetConstraint(IDC_MESHARO_CONNECTIONS, OX_LMS_TOP, OX_LMT_SAME, 15, IDC_MESHARO_CONNECTIONS_GROUP);
    l.SetConstraint(IDC_MESHARO_CONNECTIONS, OX_LMS_BOTTOM, OX_LMT_SAME, -10, IDC_MESHARO_CONNECTIONS_GROUP);
    l.SetConstraint(IDC_MESHARO_CONNECTIONS, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -10, IDC_MESHARO_ADD_CONNECTION);
    l.SetConstraint(IDC_MESHARO_ADD_CONNECTION, OX_LMS_RIGHT, OX_LMT_SAME, -10, IDC_MESHARO_CONNECTIONS_GROUP);
    // Add hangs on Delete and Delete on the bottom of the list, so the two buttons stay stacked at
    // the list's lower end.
    l.SetConstraint(IDC_MESHARO_ADD_CONNECTION, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -5, IDC_MESHARO_DELETE_CONNECTION);
    l.SetConstraint(IDC_MESHARO_DELETE_CONNECTION, OX_LMS_RIGHT, OX_LMT_SAME, -10, IDC_MESHARO_CONNECTIONS_GROUP);
    l.SetConstraint(IDC_MESHARO_DELETE_CONNECTION, OX_LMS_BOTTOM, OX_LMT_SAME, 0, IDC_MESHARO_CONNECTIONS);

    // The group's right edge follows the number edit, which follows its
    // label, which stands 10 pixels into the group: the label's left edge is
    // given from the dialog (10 + 10), so the three rules of one axis do not
    // wait on each other.
    l.SetConstraint(IDC_MESHARO_DIMENSION_GROUP, OX_LMS_TOP, OX_LMT_OPPOSITE, 5, IDC_MESHARO_CONNECTIONS_GROUP);
    l.SetConstraint(IDC_MESHARO_DIMENSION_GROUP, OX_LMS_LEFT, OX_LMT_SAME, 10);
    l.SetConstraint(IDC_MESHARO_DIMENSION_GROUP, OX_LMS_RIGHT, OX_LMT_SAME, 10, IDC_MESHARO_CELLS);
    l.SetConstraint(IDC_MESHARO_CELLS_LABEL, OX_LMS_TOP, OX_LMT_SAME, 30, IDC_MESHARO_DIMENSION_GROUP);
    l.SetConstraint(IDC_MESHARO_CELLS_LABEL, OX_LMS_LEFT, OX_LMT_SAME, 20);
    l.SetConstraint(IDC_MESHARO_CELLS, OX_LMS_LEFT, OX_LMT_OPPOSITE, 2, IDC_MESHARO_CELLS_LABEL);
    l.SetConstraint(IDC_MESHARO_CELLS, OX_LMS_BOTTOM, OX_LMT_SAME, 6, IDC_MESHARO_CELLS_LABEL);

    // Hangs from the connections group like the dimension group beside it, so the two start at the
    // same height; its left edge follows the dimension group and its right edge the dialog.
    l.SetConstraint(IDC_MESHARO_PARAMETERS_GROUP, OX_LMS_TOP, OX_LMT_OPPOSITE, 5, IDC_MESHARO_CONNECTIONS_GROUP);
    l.SetConstraint(IDC_MESHARO_PARAMETERS_GROUP, OX_LMS_LEFT, OX_LMT_OPPOSITE, 10, IDC_MESHARO_DIMENSION_GROUP);
    l.SetConstraint(IDC_MESHARO_PARAMETERS_GROUP, OX_LMS_RIGHT, OX_LMT_SAME, -10);
    l.SetConstraint(IDC_MESHARO_DELETE_PARAMETER, OX_LMS_BOTTOM, OX_LMT_SAME, -10, IDC_MESHARO_PARAMETERS_GROUP);
    l.SetConstraint(IDC_MESHARO_DELETE_PARAMETER, OX_LMS_RIGHT, OX_LMT_SAME, -10, IDC_MESHARO_PARAMETERS_GROUP);
    l.SetConstraint(IDC_MESHARO_ADD_PARAMETER, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -5, IDC_MESHARO_DELETE_PARAMETER);
    l.SetConstraint(IDC_MESHARO_ADD_PARAMETER, OX_LMS_RIGHT, OX_LMT_SAME, -10, IDC_MESHARO_PARAMETERS_GROUP);
    l.SetConstraint(IDC_MESHARO_PARAMETERS, OX_LMS_LEFT, OX_LMT_SAME, 10, IDC_MESHARO_PARAMETERS_GROUP);
    l.SetConstraint(IDC_MESHARO_PARAMETERS, OX_LMS_TOP, OX_LMT_SAME, 20, IDC_MESHARO_PARAMETERS_GROUP);
    l.SetConstraint(IDC_MESHARO_PARAMETERS, OX_LMS_BOTTOM, OX_LMT_SAME, -10, IDC_MESHARO_PARAMETERS_GROUP);
    l.SetConstraint(IDC_MESHARO_PARAMETERS, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -10, IDC_MESHARO_ADD_PARAMETER);
    // The hidden iterator grid and its buttons sit in the same group.
    l.SetConstraint(IDC_MESHARO_DELETE_ITERATOR, OX_LMS_BOTTOM, OX_LMT_SAME, -10, IDC_MESHARO_PARAMETERS_GROUP);
    l.SetConstraint(IDC_MESHARO_DELETE_ITERATOR, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -10, IDC_MESHARO_ADD_PARAMETER);
    l.SetConstraint(IDC_MESHARO_ADD_ITERATOR, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -5, IDC_MESHARO_DELETE_ITERATOR);
    l.SetConstraint(IDC_MESHARO_ADD_ITERATOR, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -10, IDC_MESHARO_ADD_PARAMETER);
    l.SetConstraint(IDC_MESHARO_ITERATORS, OX_LMS_LEFT, OX_LMT_SAME, 10, IDC_MESHARO_PARAMETERS_GROUP);
    l.SetConstraint(IDC_MESHARO_ITERATORS, OX_LMS_TOP, OX_LMT_SAME, 20, IDC_MESHARO_PARAMETERS_GROUP);
    l.SetConstraint(IDC_MESHARO_ITERATORS, OX_LMS_BOTTOM, OX_LMT_SAME, -10, IDC_MESHARO_PARAMETERS_GROUP);
    l.SetConstraint(IDC_MESHARO_ITERATORS, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -10, IDC_MESHARO_ADD_ITERATOR);

    // The one group bound at its top and its bottom: extra height of the dialog goes here while
    // the other groups keep theirs.
    l.SetConstraint(IDC_MESHARO_RELATIONS_GROUP, OX_LMS_TOP, OX_LMT_OPPOSITE, 5, IDC_MESHARO_DIMENSION_GROUP);
    l.SetConstraint(IDC_MESHARO_RELATIONS_GROUP, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -10, IDOK);
    l.SetConstraint(IDC_MESHARO_RELATIONS_GROUP, OX_LMS_LEFT, OX_LMT_SAME, 10);
    l.SetConstraint(IDC_MESHARO_RELATIONS_GROUP, OX_LMS_RIGHT, OX_LMT_SAME, -10);
    // Both labels get the same place, and the two editors below share theirs as well: the
    // parameter pair and the port pair would cover each other if they were shown together.
    for (UINT label : {IDC_MESHARO_RELATIONS_LABEL, IDC_MESHARO_PORT_RELATIONS_LABEL}) {
        l.SetConstraint(label, OX_LMS_TOP, OX_LMT_SAME, 20, IDC_MESHARO_RELATIONS_GROUP);
        l.SetConstraint(label, OX_LMS_LEFT, OX_LMT_SAME, 10, IDC_MESHARO_RELATIONS_GROUP);
    }
    for (auto [editor, label] : {std::pair<UINT, UINT>{IDC_MESHARO_RELATIONS, IDC_MESHARO_RELATIONS_LABEL},
                                 {IDC_MESHARO_PORT_RELATIONS, IDC_MESHARO_PORT_RELATIONS_LABEL}}) {
        l.SetConstraint(editor, OX_LMS_TOP, OX_LMT_OPPOSITE, 5, label);
        l.SetConstraint(editor, OX_LMS_LEFT, OX_LMT_SAME, 10, IDC_MESHARO_RELATIONS_GROUP);
        l.SetConstraint(editor, OX_LMS_RIGHT, OX_LMT_SAME, -10, IDC_MESHARO_RELATIONS_GROUP);
        l.SetConstraint(editor, OX_LMS_BOTTOM, OX_LMT_SAME, -10, IDC_MESHARO_RELATIONS_GROUP);
    }
    l.SetConstraint(IDC_MESHARO_GENERATE, OX_LMS_BOTTOM, OX_LMT_SAME, -10);
    // A position in percent of the dialog's width: the button's left edge, not its middle, stands
    // at one half.
    l.SetConstraint(IDC_MESHARO_GENERATE, OX_LMS_LEFT, OX_LMT_POSITION, 50);
    l.RedrawLayout();
    // Smaller than the layout allows, the groups would run into each other
    // and out of the dialog: the minimum is at least that size.
    const CSize fitting = l.GetFittingSize();
    // The larger value wins on each axis separately; a layout that needs 520 by 579, for instance,
    // replaces both 250 and 400.
    l.SetMinTrackSize(CSize(std::max(kMinTrackWidth, static_cast<int>(fitting.cx)),
                            std::max(kMinTrackHeight, static_cast<int>(fitting.cy))));
}

void CMesharoDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    CDialog::OnGetMinMaxInfo(info);
    info->ptMinTrackSize.x = kMinTrackWidth;
    info->ptMinTrackSize.y = kMinTrackHeight;
}

// Draws the icon once, in its own size, over the button colour, which shows through its
// transparent parts, and keeps the result in picture_ for OnPaint. The old picture is dropped
// first, so an icon without a size or a bitmap that cannot be made leaves no picture, which
// OnPaint checks with IsValid.
void CMesharoDlg::MakePicture(HICON icon) {
    HICON shown = icon ? icon : icon_;
    picture_ = platform::Image();
    const SIZE size = platform::IconSize(shown);
    if (size.cx <= 0 || size.cy <= 0) return;
    CClientDC screen(this);
    CDC dc;
    CBitmap bitmap;
    // The bitmap is made to match the screen DC; made to match the fresh memory DC, it would be
    // monochrome.
    if (!dc.CreateCompatibleDC(&screen) || !bitmap.CreateCompatibleBitmap(&screen, size.cx, size.cy)) return;
    CBitmap* old = dc.SelectObject(&bitmap);
    const RECT all{0, 0, size.cx, size.cy};
    dc.FillSolidRect(&all, GetSysColor(COLOR_BTNFACE));
    DrawIcon(dc.m_hDC, 0, 0, shown);
    // The bitmap leaves the DC before its pixels are read, since GDI does not read one that is
    // still selected, and the DC gets back the object it was created with.
    dc.SelectObject(old);
    picture_.FromBitmap(bitmap);
}

// Minimised, the dialog draws just its icon in the middle. Otherwise the default painting goes
// first and the model picture is laid over it, scaled to the frame.
void CMesharoDlg::OnPaint() {
    if (IsIconic()) {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
        const SIZE icon = platform::IconSize(icon_);
        // Half of the free room goes to the left and above, rounded up: a width of 37 and an icon
        // of 32 give (5 + 1) / 2 = 3.
        DrawIcon(dc.m_hDC, (client.Width() - icon.cx + 1) / 2, (client.Height() - icon.cy + 1) / 2, icon_);
        return;
    }
    // Default painting validates the update region, so a paint DC taken after it would clip the
    // picture away; the picture is therefore drawn through a client DC.
    Default();
    CWnd* frame = GetDlgItem(IDC_MESHARO_PICTURE);
    if (!frame || !picture_.IsValid()) return;
    CRect r;
    frame->GetWindowRect(&r);
    ScreenToClient(&r);
    r.DeflateRect(1, 1);
    if (r.Width() <= 0 || r.Height() <= 0) return;
    // A copy is scaled, so that picture_ keeps its full detail however often the dialog is
    // painted.
    platform::Image stretched = picture_;
    if (!stretched.Resample(r.Width(), r.Height())) return;
    CClientDC dc(this);
    stretched.Draw(dc.m_hDC, r.left, r.top);
}

// Loads the library for this one call, looks the function up by name and frees the library again.
// A missing library is reported, but a missing function or a null text ends in 0 without a
// message, and text then keeps what it held.
int CMesharoDlg::LoadModelText(const MyString& path, MyString& text) {
    HMODULE support = LoadLibraryW(supportLibrary_.c_str());
    if (!support) {
        ShowError(kMesharoSupportMissing, L"Error");
        return 0;
    }
    using GetModelFromFileCall = const wchar_t* (*)(const wchar_t*, int*);
    auto getModel = reinterpret_cast<GetModelFromFileCall>(GetProcAddress(support, "GetModelFromFile"));
    int result = 0;
    if (getModel) {
        int length = 0;
        if (const wchar_t* model = getModel(path.Text(), &length)) {
            // The text is taken over before FreeLibrary below, because the pointer came from that
            // library and may not outlive it.
            text.AssignWide(model);
            result = 1;
        }
    }
    FreeLibrary(support);
    return result;
}

// Works as LoadModelText does, but this library is optional: without it, its function or an icon
// the result is 0 with no message, and LoadModel then has MakePicture use the application icon.
int CMesharoDlg::LoadModelIcon(const MyString& path, HICON& icon) {
    HMODULE library = LoadLibraryW(L"veltraext36.dll");
    if (!library) return 0;
    using GetIconsCall = int (*)(const wchar_t*, HICON*, HICON*);
    auto getIcons = reinterpret_cast<GetIconsCall>(GetProcAddress(library, "GetModelIconsFromFile"));
    int result = 0;
    if (getIcons) {
        HICON first = nullptr, second = nullptr;
        if (getIcons(path.Text(), &first, &second)) {
            icon = first;
            result = 1;
        }
    }
    FreeLibrary(library);
    return result;
}

// Replaces what was known of the last model, so a step that fails leaves an empty value and not
// the old one: no icon gives the application icon, and no text gives an empty description, name
// and port list. Cell count, parameter rows and relations stay as they are.
void CMesharoDlg::LoadModel(BOOL refresh) {
    modelName_.AssignWide(L"");
    HICON icon = nullptr;
    MakePicture(LoadModelIcon(modelPath_, icon) ? icon : nullptr);
    MyString text;
    if (LoadModelText(modelPath_, text)) description_ = text;
    else description_.AssignWide(L"");
    const std::wstring all(description_.Text());
    const size_t start = all.find_first_not_of(L" \t\r\n");
    if (start != std::wstring::npos) {
        // The name is the first word: "Rod 0 0" has start 0 and end 3 and gives "Rod". A text of a
        // single word has no end, and npos as the length takes the rest; a text of blanks alone
        // leaves the name empty.
        const size_t end = all.find_first_of(L" \t\r\n", start);
        modelName_.AssignWide(all.substr(start, end == std::wstring::npos ? end : end - start).c_str());
    }
    ports_.ParsePorts(description_);
    FillPortGrid();
    // LoadSettings passes FALSE, because cellCount_ still holds the previous number at this point
    // and it updates the controls itself at the end.
    if (refresh) {
        UpdateData(FALSE);
        Invalidate();
    }
}

// Leaves the path, the description and the port grid alone; OnChooseModel calls LoadModel right
// after it, which brings those in step.
void CMesharoDlg::ClearModel(BOOL refresh) {
    ports_.Clear();
    relationsEditor_.SetWindowText(L"");
    parameterGrid_.EndEdit(FALSE);
    parameterGrid_.DeleteAllItems();
    connectionList_.ResetContent();
    modelName_.AssignWide(L"");
    // Not the 20 a new dialog starts with, but the default of the settings, 10.
    cellCount_ = kSettingsDefaultCells;
    if (refresh) UpdateData(FALSE);
}

// Rebuilds the rows from ports_. The connection lines are emptied too, because they name ports of
// the list that was replaced; a caller that adds connections afterwards has to call
// RefreshConnectionList.
void CMesharoDlg::FillPortGrid() {
    portGrid_.DeleteAllItems();
    connectionList_.ResetContent();
    for (int i = 0; i < ports_.GetPortCount(); ++i) {
        const PortDescription* port = ports_.GetPort(i);
        const int row = portGrid_.InsertItem(i, port->name.Text());
        // Whatever is not a signal is shown as power, and on the next line whatever is not an
        // output is shown as input.
        portGrid_.SetItemText(row, 1, port->kind != kPortSignal ? L"Power" : L"Signal");
        portGrid_.SetItemText(row, 2, port->orientation == kPortOut ? L"Output" : L"Input");
        // A type number outside the table gives an empty cell, which also keeps the index within
        // kTypeNames.
        portGrid_.SetItemText(row, 3, port->type >= 0 && port->type < 4 ? kTypeNames[port->type] : L"");
        // A single column is left out: 3 rows and 1 column give [3], 3 rows and 2 columns give [3,
        // 2], and a scalar gives [1].
        const std::wstring dimension = port->columns == 1 ? platform::FormatW(L"[%d]", port->rows)
                                                          : platform::FormatW(L"[%d, %d]", port->rows, port->columns);
        portGrid_.SetItemText(row, 4, dimension.c_str());
    }
    // The five filled columns are made wide enough for their headings too; the last three are
    // fitted to their contents alone.
    for (int c = 0; c < 5; ++c) portGrid_.SetColumnWidth(c, LVSCW_AUTOSIZE_USEHEADER);
    for (int c = 5; c < 8; ++c) portGrid_.SetColumnWidth(c, LVSCW_AUTOSIZE);
}

// A line's index is the index of its connection in ports_, on which OnDeleteConnection relies, so
// the list box must keep the order in which the lines are added.
void CMesharoDlg::RefreshConnectionList() {
    const int selected = connectionList_.GetCurSel();
    connectionList_.ResetContent();
    for (int i = 0; i < ports_.GetConnectionCount(); ++i) {
        const PortConnection* c = ports_.GetConnection(i);
        connectionList_.AddString(platform::FormatW(L"%s - %s", c->first->name.Text(), c->second->name.Text()).c_str());
    }
    if (selected >= 0 && selected < connectionList_.GetCount()) connectionList_.SetCurSel(selected);
    else if (connectionList_.GetCount() > 0) connectionList_.SetCurSel(0);
}

// Cancel leaves the dialog as it was. Relations or connections without a parameter row do not
// bring up the question, and a No keeps rows and relations while the connections still go with the
// reload.
void CMesharoDlg::OnChooseModel() {
    CFileDialog dialog(TRUE, L"vm", modelPath_.Text(), OFN_HIDEREADONLY, kModelFilter, this);
    if (dialog.DoModal() != IDOK) return;
    modelPath_.AssignWide(dialog.GetPathName().GetString());
    // Unless the model is cleared, the number of cells stays as the edit
    // shows it: putting the values into the controls would give it the
    // number last taken, and a number typed since would be lost. It is taken,
    // with its check, when it is used.
    CString typedCells;
    GetDlgItemText(IDC_MESHARO_CELLS, typedCells);
    const bool cleared =
        parameterGrid_.GetItemCount() > 0 && MessageBox(kMesharoClearQuestion, L"Question", MB_YESNO) == IDYES;
    if (cleared) ClearModel(TRUE);
    LoadModel(TRUE);
    UpdateData(FALSE);
    if (!cleared) SetDlgItemText(IDC_MESHARO_CELLS, typedCells);
}

// The row goes in below the selected one, or at the end when none is selected, and becomes the
// selected row, so repeated clicks add rows downwards. With row 1 of three rows selected, the new
// row gets index 2.
void CMesharoDlg::OnAddParameter() {
    parameterGrid_.EndEdit(TRUE);
    const int selected = parameterGrid_.GetNextItem(-1, LVNI_SELECTED);
    const int at = selected >= 0 ? selected + 1 : parameterGrid_.GetItemCount();
    const int row = parameterGrid_.InsertItem(at, L"newParameter");
    parameterGrid_.SetItemText(row, 1, L"100");
    // The old index still names the old row, because the new one went in after it.
    if (selected >= 0) parameterGrid_.SetItemState(selected, 0, LVIS_SELECTED | LVIS_FOCUSED);
    parameterGrid_.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CMesharoDlg::OnDeleteParameter() {
    parameterGrid_.EndEdit(TRUE);
    const int selected = parameterGrid_.GetNextItem(-1, LVNI_SELECTED);
    if (selected < 0) return;
    parameterGrid_.DeleteItem(selected);
    const int count = parameterGrid_.GetItemCount();
    if (count == 0) return;
    // The index now belongs to the following row, if there was one: deleting row 0 of three
    // selects row 0 again, while deleting row 3 of four leaves three rows and selects row 2.
    const int next = selected < count ? selected : count - 1;
    parameterGrid_.SetItemState(next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// The port dialog is offered the ports that are still free. OK without a complete pair, as with a
// model that has no ports, adds nothing.
void CMesharoDlg::OnAddConnection() {
    MyArray<PortDescription*> free;
    ports_.CollectFreePorts(free);
    CPortConnectionDlg dialog(free, this);
    if (dialog.DoModal() != IDOK || !dialog.GetFirstPort() || !dialog.GetSecondPort()) return;
    ports_.AddConnection(dialog.GetFirstPort(), dialog.GetSecondPort());
    RefreshConnectionList();
}

void CMesharoDlg::OnDeleteConnection() {
    const int selected = connectionList_.GetCurSel();
    if (selected < 0) return;
    ports_.RemoveConnection(selected);
    RefreshConnectionList();
}

std::vector<MyString> CMesharoDlg::RelationLines() const {
    CString text;
    relationsEditor_.GetWindowText(text);
    // The split lines are pointers that the array deletes when it goes out of scope; the loop puts
    // their text into strings of its own before that and cuts lines longer than 1024 characters.
    MyDeepDeleteArray<MyString*> lines;
    SplitIntoLines(text.GetString(), lines, 1, 0);
    std::vector<MyString> out;
    for (int i = 0; i < lines.GetCount(); ++i) {
        std::wstring line(lines[i]->Text());
        if (line.size() > kRelationLineChars) line.resize(kRelationLineChars);
        out.emplace_back(line.c_str());
    }
    return out;
}

// Path and cell count come from the members, so UpdateData(TRUE) must have succeeded before; rows
// and relations are read from their controls. Connections go in by port name, so that they can be
// found again among the ports of a newly loaded model.
GriddingSettings CMesharoDlg::CollectSettings() const {
    GriddingSettings s;
    s.modelPath = modelPath_;
    s.cellCount = cellCount_;
    for (int row = 0; row < parameterGrid_.GetItemCount(); ++row)
        s.parameters.push_back({Cut(parameterGrid_.GetItemText(row, 0), kParameterNameChars),
                                Cut(parameterGrid_.GetItemText(row, 1), kParameterValueChars)});
    for (int i = 0; i < ports_.GetConnectionCount(); ++i) {
        const PortConnection* c = ports_.GetConnection(i);
        s.connections.emplace_back(c->first->name, c->second->name);
    }
    s.relationLines = RelationLines();
    return s;
}

void CMesharoDlg::ShowError(const wchar_t* text, const wchar_t* caption) {
    MessageBox(text, caption, MB_OK | MB_ICONERROR);
}

// Takes and checks the values before asking for a file, so an invalid count does not get as far as
// the file dialog. Model name, description and ports are those of the model last loaded; a path
// typed since then does not change them.
void CMesharoDlg::OnGenerate() {
    parameterGrid_.EndEdit(TRUE);
    if (!UpdateData(TRUE)) return;
    CFileDialog dialog(TRUE, L"vm", nullptr, OFN_HIDEREADONLY, kGriddedFilter, this);
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    const GriddingSettings state = CollectSettings();
    GriddedModelInput input;
    // The file name without folder and extension becomes the type name in the result: RodRows.vm
    // is written as type RodRows.
    GetPathFileTitle(path.GetString(), input.baseName);
    input.modelName = modelName_;
    input.description = description_;
    input.cellCount = cellCount_;
    input.ports = &ports_;
    input.parameters = state.parameters;
    // Puts line feeds between the lines and none at the end; no lines give an empty text.
    for (size_t i = 0; i < state.relationLines.size(); ++i) {
        if (i > 0) input.relations.AppendWide(L"\n");
        input.relations.AppendWide(state.relationLines[i].Text());
    }
    MyString error;
    if (!GenerateGriddedModel(path.GetString(), input, &error)) ShowError(error.Text(), L"Error");
}

void CMesharoDlg::OnFileSave() {
    parameterGrid_.EndEdit(TRUE);
    if (UpdateData(TRUE)) SaveSettings();
}

// The values are taken although opening replaces them, so an invalid count stops the user here
// too, before the file dialog.
void CMesharoDlg::OnFileOpen() {
    parameterGrid_.EndEdit(TRUE);
    if (UpdateData(TRUE)) LoadSettings();
}

// OnFileSave has taken the values into the members before this, on which CollectSettings relies.
void CMesharoDlg::SaveSettings() {
    CFileDialog dialog(FALSE, L"xml", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kSettingsFilter, this);
    if (dialog.DoModal() != IDOK) return;
    MyString error;
    if (!SaveGriddingSettings(dialog.GetPathName().GetString(), CollectSettings(), error))
        ShowError(error.Text(), L"Error");
}

// Reads into a local first, so a cancelled dialog or an unreadable file changes nothing. After
// that the order matters: loading the model replaces the ports and drops the connections, so the
// connections of the file can be made only once it is done.
void CMesharoDlg::LoadSettings() {
    CFileDialog dialog(TRUE, L"xml", nullptr, OFN_HIDEREADONLY, kSettingsFilter, this);
    if (dialog.DoModal() != IDOK) return;
    GriddingSettings s;
    MyString error;
    std::vector<std::wstring> problems;
    if (LoadGriddingSettings(dialog.GetPathName().GetString(), s, error, &problems) != GriddingSettingsRead::Read) {
        ShowError(error.Text(), kSettingsReadCaption);
        return;
    }
    modelPath_ = s.modelPath;
    LoadModel(FALSE);
    cellCount_ = s.cellCount;
    // A cell edit still open must end before its row is deleted.
    parameterGrid_.EndEdit(FALSE);
    parameterGrid_.DeleteAllItems();
    for (const MetaParameter& row : s.parameters) {
        const int at = parameterGrid_.InsertItem(parameterGrid_.GetItemCount(), row.name.Text());
        parameterGrid_.SetItemText(at, 1, row.value.Text());
    }
    connectionList_.ResetContent();
    if (!s.connections.empty()) {
        ports_.ClearConnections();
        // A connection the model's ports cannot make (a name it lacks, a
        // pair that cannot meet, a port connected already) is left out and
        // named.
        for (const auto& [first, second] : s.connections) {
            if (!ports_.AddConnectionByNames(first.Text(), second.Text()))
                problems.push_back(platform::FormatW(L"The connection \"%s - %s\" could not be made and was left out",
                                                     first.Text(), second.Text()));
        }
        RefreshConnectionList();
    }
    std::wstring relations;
    for (size_t i = 0; i < s.relationLines.size(); ++i) {
        // A multi-line edit breaks its lines at CR LF; a line feed alone would not do.
        if (i > 0) relations += L"\r\n";
        relations += s.relationLines[i].Text();
    }
    relationsEditor_.SetWindowText(relations.c_str());
    Invalidate();
    UpdateData(FALSE);
    if (!problems.empty()) {
        std::wstring text;
        // Problems met while reading come first, then the connections left out. With 25 problems,
        // 10 are listed and the last line says "... and 15 more"; up to 10 are listed without such
        // a line.
        const size_t listed = std::min(problems.size(), kListedProblems);
        for (size_t i = 0; i < listed; ++i) text += (i > 0 ? L"\n" : L"") + problems[i];
        if (problems.size() > listed)
            text += platform::FormatW(L"\n... and %d more", static_cast<int>(problems.size() - listed));
        ShowError(text.c_str(), kSettingsReadCaption);
    }
}
