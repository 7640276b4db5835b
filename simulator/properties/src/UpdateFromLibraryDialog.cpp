// The update-from-library dialog and the host's XML block callback.

#include "properties/UpdateFromLibraryDialog.h"

#include "LibraryFolders.h"

#include <atomic>
#include <ctime>
#include <cwchar>
#include <string>
#include <vector>

#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "experiments/ModelDescriptionStamps.h"
#include "foundation/FileHelpers.h"
#include "foundation/LanguageToggle.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/resources.h"
#include "platform/timing.h"
#include "platform/winapi.h"

namespace {

// The process's callback slot: set by the host's thread, read by the
// dialog's.
std::atomic<XMLBlockCallback> g_xmlBlockCallback{&DefaultXMLBlockCallback};

// The coordinates are the starting positions; LayOut attaches constraints that move and stretch
// the controls with the window.
const platform::DialogItemTemplate kUpdateFromLibraryItems[] = {
    {CUpdateFromLibraryDialog::kPathsLabel, L"IDC_LIBRARY_PATHS_STATIC", WC_STATIC, SS_LEFT, 0, 7, 7, 100, 8,
     L"Library Paths:"},
    {CUpdateFromLibraryDialog::kPathList, L"IDC_LIBRARY_PATHS_LIST", WC_LISTVIEW,
     LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0, 7, 18, 434, 44, L""},
    {CUpdateFromLibraryDialog::kModelsLabel, L"IDC_MODELS_STATIC", WC_STATIC, SS_LEFT, 0, 7, 67, 100, 8, L"Models:"},
    {CUpdateFromLibraryDialog::kModelList, L"IDC_MODELS_LIST", WC_LISTVIEW,
     LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0, 7, 78, 434, 118, L""},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 281, 204, 100, 14, L"Update Selected Models"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 391, 204, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kUpdateFromLibrary = {
    CUpdateFromLibraryDialog::IDD, L"IDD_UPDATE_FROM_LIBRARY_DIALOG",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 0, 448, 225, L"Update From Library", 8,
    L"MS Sans Serif", PLATFORM_ITEMS(kUpdateFromLibraryItems)};
const platform::ResourceEntry kUpdateFromLibraryResources[] = {PLATFORM_DIALOG(kUpdateFromLibrary)};
PLATFORM_MODULE_RESOURCES(kUpdateFromLibraryResources);

// The models list's columns: language key, English text, width in pixels.
struct UpdateListColumn {
    // The key looks up the translated text, and the English text goes along with it as the second
    // argument of SimulatorMessage.
    const wchar_t* key;
    const wchar_t* english;
    // Zero in the status texts, which share this type but are not columns.
    int width;
};
// The place in this table is the column index, so the order must agree with the column constants
// used by FillModelList, and the length with kColumnCount.
const UpdateListColumn kUpdateModelColumns[] = {
    {L"ModelName", L"Model Name", 100},           {L"Status", L"Status", 100},
    {L"OriginalFileName", L"Original Filename", 100}, {L"OriginalDirectory", L"Original Directory", 200},
    {L"ModelTimeStamp", L"Model Time Stamp", 100}, {L"LibraryTimeStamp", L"Library Time Stamp", 100},
    {L"LibraryFileName", L"Library Filename", 200},
};
const UpdateListColumn kUpdatePathColumns[] = {{L"LibraryName", L"Library Name", 150}, {L"Path", L"Path", 300}};

// The place in this table is the status number, which StatusText uses as an index. Reordering the
// entries or the status constants alone would show wrong texts.
const UpdateListColumn kUpdateStatusTexts[] = {
    {L"Newer", L"Newer", 0},
    {L"Equal", L"Equal", 0},
    {L"Older", L"Older", 0},
    {L"NoTimeStampInModelFile", L"No Time Stamp In Model File", 0},
    {L"NoTimeStampInLibraryFile", L"No Time Stamp In Library File", 0},
    {L"NotFound", L"Not Found", 0},
    {L"NoDataInLibraryFile", L"No Data In Library File", 0},
};

// A time stamp "year-month-day hour:minute:second" as a local calendar
// time; false unless all six numbers are read and lie in their ranges, the
// year from 1995 to the present one.
bool ReadUpdateTimeStamp(const MyString& text, std::time_t& out) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The result of swscanf is the count of numbers read, so a date without a time gives 3 and is
    // refused. Text after the seconds is not looked at.
    if (!text.GetString() ||
        std::swscanf(text.GetString(), L"%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second) != 6)
        return false;
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    // The day is checked against 31 for every month; mktime then carries a surplus over, so
    // February 30 becomes a day in early March.
    if (year < 1995 || year > now.wYear || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    std::tm calendar{};
    // The C calendar counts years from 1900 and months from 0: May 2004 is stored as 104 and 4.
    calendar.tm_year = year - 1900;
    calendar.tm_mon = month - 1;
    calendar.tm_mday = day;
    calendar.tm_hour = hour;
    calendar.tm_min = minute;
    calendar.tm_sec = second;
    // Lets mktime find out whether daylight saving time applied on that date. A fixed 0 would
    // shift summer times by an hour.
    calendar.tm_isdst = -1;
    out = std::mktime(&calendar);
    return out != static_cast<std::time_t>(-1);
}

// The parts of a text split at ',', ';', LF and CR.
std::vector<std::wstring> SplitLibraryList(const std::wstring& text) {
    // The array owns the split strings and deletes them on return, so the texts are copied into
    // the result first.
    MyDeepDeleteArray<MyString*> parts;
    SplitAtSeparators(text.c_str(), parts, L",;\n\r");
    std::vector<std::wstring> out;
    // A null part becomes an empty string and is not dropped, because the caller pairs paths and
    // names by position.
    for (int i = 0; i < parts.GetCount(); ++i)
        out.emplace_back(parts[i] && parts[i]->GetString() ? parts[i]->GetString() : L"");
    return out;
}

// A path name beneath another: the other followed by a backslash, so that a
// model "Motor" holds "Motor\Shaft" but not its sibling "Motor2".
bool IsBeneathModel(const MyString& path, const MyString& model) {
    const wchar_t* inner = path.GetString() ? path.GetString() : L"";
    const wchar_t* outer = model.GetString() ? model.GetString() : L"";
    const size_t length = std::wcslen(outer);
    // The equal prefix proves that the inner name has at least this many characters, so the
    // character read at that index is at worst the terminator. An empty outer name would match
    // anything and is ruled out first.
    return length > 0 && std::wcsncmp(inner, outer, length) == 0 && inner[length] == L'\\';
}

// Ignores letter case, unlike IsBeneathModel, which compares exactly.
int CompareUpdateNames(const LibraryModelData& a, const LibraryModelData& b) {
    return a.pathName.CompareNoCase(b.pathName.GetString() ? b.pathName.GetString() : L"");
}

}  // namespace

// Returning 0 reports that no block was delivered, so with this callback in place
// ReadLibraryTimeStamp fails for every file. The empty string leaves the buffer terminated for
// callers that look at it anyway.
int DefaultXMLBlockCallback(const wchar_t*, wchar_t* buffer, int capacity) {
    if (buffer && capacity > 0) buffer[0] = 0;
    return 0;
}

// Null puts the default back, so the slot does not become null. The return value is the callback
// now in force, not the previous one.
XMLBlockCallback SetXMLBlockCallback(XMLBlockCallback callback) {
    XMLBlockCallback stored = callback ? callback : &DefaultXMLBlockCallback;
    g_xmlBlockCallback.store(stored);
    return stored;
}

XMLBlockCallback GetXMLBlockCallback() { return g_xmlBlockCallback.load(); }

// Ticks and selection changes in either list arrive as LVN_ITEMCHANGED. The handlers themselves
// change items, which is why they are guarded by the busy flag.
BEGIN_MESSAGE_MAP(CUpdateFromLibraryDialog, CDialog)
    ON_NOTIFY(LVN_ITEMCHANGING, CUpdateFromLibraryDialog::kModelList, &CUpdateFromLibraryDialog::OnModelItemChanging)
    ON_NOTIFY(LVN_ITEMCHANGED, CUpdateFromLibraryDialog::kPathList, &CUpdateFromLibraryDialog::OnPathItemChanged)
    ON_NOTIFY(LVN_ITEMCHANGED, CUpdateFromLibraryDialog::kModelList, &CUpdateFromLibraryDialog::OnModelItemChanged)
    ON_NOTIFY(LVN_COLUMNCLICK, CUpdateFromLibraryDialog::kModelList, &CUpdateFromLibraryDialog::OnColumnClick)
    ON_WM_GETMINMAXINFO()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CUpdateFromLibraryDialog::CUpdateFromLibraryDialog(const wchar_t* text, CWnd* parent)
    : CDialog(IDD, parent), modelTree(text) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

CUpdateFromLibraryDialog::~CUpdateFromLibraryDialog() {
    DeleteRowsAndFolders();
    // OnDestroy sets the handle to null after destroying the icon, so it is released here only if
    // the window was not torn down that way.
    if (icon) ::DestroyIcon(icon);
}

void CUpdateFromLibraryDialog::DeleteRowsAndFolders() {
    rows.DeleteAll();
    folders.DeleteAll();
}

// Takes any number: one outside the table gives the text for "Unknown" and does not index past the
// end.
MyString CUpdateFromLibraryDialog::StatusText(int status) {
    if (status < 0 || status >= static_cast<int>(std::size(kUpdateStatusTexts)))
        return MyString(SimulatorMessage(L"Unknown", L"Unknown").c_str());
    return MyString(SimulatorMessage(kUpdateStatusTexts[status].key, kUpdateStatusTexts[status].english).c_str());
}

void CUpdateFromLibraryDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kModelList, modelList);
    DDX_Control(dx, kPathList, pathList);
}

// Follows a fixed order: the base call attaches the lists, the folders are loaded before the
// models because the comparison searches them, and sorting comes last because it needs the status
// and lock of the rows.
BOOL CUpdateFromLibraryDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    icon = ::LoadIconW(SimulatorResourceModule(), MAKEINTRESOURCEW(kIcon));
    if (icon) SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    // Inserting and ticking items sends change notifications. While this flag is set the handlers
    // ignore them, so a half-filled list is not copied back into the rows and folders.
    busy = 1;

    // The check box style has to be on before the first SetCheck, which has no box to tick
    // otherwise.
    for (CThemeListCtrl* list : {&modelList, &pathList})
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    for (int c = 0; c < kColumnCount; ++c)
        modelList.InsertColumn(c, SimulatorMessage(kUpdateModelColumns[c].key, kUpdateModelColumns[c].english).c_str(),
                               LVCFMT_LEFT, kUpdateModelColumns[c].width);
    for (int c = 0; c < static_cast<int>(std::size(kUpdatePathColumns)); ++c)
        pathList.InsertColumn(c, SimulatorMessage(kUpdatePathColumns[c].key, kUpdatePathColumns[c].english).c_str(),
                              LVCFMT_LEFT, kUpdatePathColumns[c].width);

    LoadLibraryPaths();
    for (int i = 0; i < folders.GetCount(); ++i) {
        const int item = pathList.InsertItem(i, folders[i]->name.GetString());
        pathList.SetItemText(item, 1, folders[i]->path.GetString());
        // The item remembers the folder's index, and OnPathItemChanged goes by that and not by the
        // item's position.
        pathList.SetItemData(item, static_cast<DWORD_PTR>(i));
        pathList.SetCheck(item, folders[i]->enabled);
    }

    LoadModelTree();
    FillModelList(true);
    // Sorting moves the items of the list and leaves the rows array untouched; the item data keeps
    // the link between the two.
    modelList.SortItems(&CUpdateFromLibraryDialog::CompareModelStatus, reinterpret_cast<DWORD_PTR>(this));
    LayOut();
    busy = 0;
    return TRUE;
}

// The models label divides the window: the path list ends 5 above it and the model list begins 5
// below it. The bottom of the model list hangs on the Cancel button, which itself is tied to the
// lower right corner.
void CUpdateFromLibraryDialog::LayOut() {
    layout.Attach(this);
    layout.SetMinTrackSize(CSize(kMinimumWidth, kMinimumHeight));
    layout.SetConstraint(kModelsLabel, OX_LMS_TOP, OX_LMT_POSITION, 30);
    for (UINT id : {kPathsLabel, kModelsLabel, kPathList, kModelList})
        layout.SetConstraint(id, OX_LMS_LEFT, OX_LMT_SAME, 10);
    for (UINT id : {kPathList, kModelList}) layout.SetConstraint(id, OX_LMS_RIGHT, OX_LMT_SAME, -10);
    layout.SetConstraint(kPathList, OX_LMS_TOP, OX_LMT_OPPOSITE, 5, kPathsLabel);
    layout.SetConstraint(kPathList, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -5, kModelsLabel);
    layout.SetConstraint(kModelList, OX_LMS_TOP, OX_LMT_OPPOSITE, 5, kModelsLabel);
    layout.SetConstraint(kModelList, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -10, IDCANCEL);
    layout.SetConstraint(IDCANCEL, OX_LMS_RIGHT | OX_LMS_BOTTOM, OX_LMT_SAME, -10);
    layout.SetConstraint(IDOK, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -5, IDCANCEL);
    layout.SetConstraint(IDOK, OX_LMS_BOTTOM, OX_LMT_SAME, -10);
    layout.RedrawLayout();
}

void CUpdateFromLibraryDialog::LoadLibraryPaths() {
    // Clears the model rows as well, so the model tree has to be loaded after this method.
    DeleteRowsAndFolders();
    std::wstring names;
    const std::wstring paths = ConfiguredLibraryFolders(&names);
    const std::vector<std::wstring> pathParts = SplitLibraryList(paths);
    const std::vector<std::wstring> nameParts = SplitLibraryList(names);
    // Paths and names are paired by position. With three paths and two names no pairing can be
    // relied on, so the folder list stays empty.
    if (pathParts.size() != nameParts.size()) return;
    for (size_t i = 0; i < pathParts.size(); ++i) {
        auto* folder = new LibraryPathData;
        folder->name.AssignWide(nameParts[i].c_str());
        folder->path.AssignWide(pathParts[i].c_str());
        // The folder array takes ownership; DeleteRowsAndFolders releases it.
        folders.Add(folder);
    }
}

// An empty text, text that does not parse or a tree without a Document element leaves the list
// empty without a message.
void CUpdateFromLibraryDialog::LoadModelTree() {
    if (modelTree.IsEmpty()) return;
    XMLDocument document;
    if (!document.LoadString(modelTree.GetString())) return;
    int position = 0;
    XMLSection* top = document.GetRoot() ? document.GetRoot()->GetNextSection(position) : nullptr;
    // The first search may have moved the position, so it starts again from 0 for the search by
    // name.
    position = 0;
    // The Document element is accepted either as the first section under the root or directly
    // within that section.
    XMLSection* models = top && MyStringEqualsWide(top->GetName(), L"Document")
                             ? top
                             : (top ? top->GetNextSectionByName(L"Document", position) : nullptr);
    if (!models) return;
    ReadModelTree(*models, MyString());
    CompareAll();
}

// Walks the nested models depth first and makes one row for every model that has a properties
// block. The prefix is the path of the enclosing models, ending in a backslash, or empty at the
// top.
void CUpdateFromLibraryDialog::ReadModelTree(const XMLSection& element, const MyString& prefix) {
    int position = 0;
    while (const XMLSection* model = element.GetNextSectionByName(L"Model", position)) {
        // The search begins at the position it is given, so without this step it would find the
        // same model forever.
        ++position;
        MyString pathName(prefix);
        MyString name;
        model->GetAttribute(L"name", name);
        pathName.Append(name);
        // A model without the block gets no row, but the models inside it are still visited below.
        if (const XMLSection* block = FindChildPropertiesBlock(*model)) {
            auto* row = new LibraryModelData;
            row->pathName.Assign(pathName);
            const MyString library = PropertiesChildText(*block, L"LibraryPath");
            // The library path is split for the two list columns; CompareAll joins the parts again
            // to get the reference it looks up.
            GetPathFileName(library.GetString(), row->fileName);
            GetPathDirectory(library.GetString(), row->folder, 0);
            row->modelTimeStamp = PropertiesChildText(*block, L"TimeStamp");
            rows.Add(row);
        }
        // Beneath "Motor" the prefix is "Motor\", so an inner model "Shaft" is named
        // "Motor\Shaft". IsBeneathModel relies on this form.
        MyString inner(pathName);
        inner.AppendChar(L'\\');
        ReadModelTree(*model, inner);
    }
}

// Works out status, text and tick of every row anew. Ticks set by the user are replaced: a row is
// ticked if its library file is newer. The lists are not touched; FillModelList shows the result.
void CUpdateFromLibraryDialog::CompareAll() {
    for (int i = 0; i < rows.GetCount(); ++i) {
        LibraryModelData& row = *rows[i];
        const std::wstring reference =
            PathInFolder(row.folder.GetString() ? row.folder.GetString() : L"",
                         row.fileName.GetString() ? row.fileName.GetString() : L"");
        row.status = CompareModel(row.modelTimeStamp, MyString(reference.c_str()), row.libraryTimeStamp,
                                  row.libraryFile);
        row.notFound = 0;
        row.statusText = StatusText(row.status);
        row.checked = row.status == kNewer ? 1 : 0;
        if (row.status == kNotFound) {
            row.checked = 0;
            // FillModelList turns this into a lock, so the row cannot be ticked.
            row.notFound = 1;
        }
    }
    // The cache serves one pass. Before the next one the user may have enabled other folders, and
    // then the stored answers would no longer hold.
    cache.DeleteAll();
}

// Finds the library file for a reference and compares its time stamp with the model's. Several
// models can share one library file, so the answer is cached under the reference and the file is
// read once per pass.
int CUpdateFromLibraryDialog::CompareModel(const MyString& modelTimeStamp, const MyString& reference,
                                           MyString& libraryTimeStamp, MyString& libraryFile) {
    if (reference.IsEmpty()) {
        libraryFile.Empty();
        return kNotFound;
    }
    libraryTimeStamp.Empty();
    CLibraryBufferUpdateInfo* entry = nullptr;
    for (int i = 0; i < cache.GetCount() && !entry; ++i)
        if (cache[i]->reference.Compare(reference) == 0) entry = cache[i];
    if (entry) {
        libraryTimeStamp.Assign(entry->libraryTimeStamp);
        libraryFile.Assign(entry->fullPath);
        // An entry with an empty path records an earlier search that found nothing, which saves
        // searching the folders again.
        if (entry->fullPath.IsEmpty()) return kNotFound;
    } else {
        // Added to the cache, which owns it, before the search begins, so that a failure is
        // remembered too. The path and stamp are filled in only on success.
        entry = new CLibraryBufferUpdateInfo;
        entry->reference.Assign(reference);
        cache.Add(entry);
        const std::wstring file = reference.GetString();
        std::vector<std::wstring> candidates;
        // An absolute name is tried as it stands and ignores the folder list. A relative one is
        // tried in the enabled folders in their order, and the first file that can be read wins.
        if (IsAbsoluteLibraryFile(file)) {
            candidates.push_back(file);
        } else {
            for (int i = 0; i < folders.GetCount(); ++i) {
                const LibraryPathData& folder = *folders[i];
                if (folder.enabled && !folder.path.IsEmpty()) candidates.push_back(PathInFolder(folder.path.GetString(), file));
            }
        }
        bool found = false;
        for (const std::wstring& candidate : candidates) {
            if (ReadLibraryTimeStamp(libraryTimeStamp, candidate.c_str())) {
                libraryFile.AssignWide(candidate.c_str());
                found = true;
                break;
            }
        }
        if (!found) {
            libraryFile.Empty();
            libraryTimeStamp.Empty();
            return kNotFound;
        }
        entry->fullPath.Assign(libraryFile);
        entry->libraryTimeStamp.Assign(libraryTimeStamp);
    }
    // The library's stamp is judged before the model's, so if both are missing the library file is
    // the one reported.
    if (libraryTimeStamp.IsEmpty()) return kNoTimeStampInLibraryFile;
    std::time_t library = 0;
    if (!ReadUpdateTimeStamp(libraryTimeStamp, library)) return kNoTimeStampInLibraryFile;
    // A model without a stamp counts as outdated and is therefore ticked by CompareAll. A stamp
    // that is present but unreadable gets its own status and no tick.
    if (modelTimeStamp.IsEmpty()) return kNewer;
    std::time_t model = 0;
    if (!ReadUpdateTimeStamp(modelTimeStamp, model)) return kNoTimeStampInModelFile;
    if (library == model) return kEqual;
    // A library stamp of 10:00:05 against a model stamp of 10:00:00 on the same day gives kNewer;
    // the reverse gives kOlder.
    return library < model ? kOlder : kNewer;
}

// Returns 1 if the file's block could be read and parsed, even if it holds no time stamp; the
// stamp is then empty. 0 means that the caller should try its next candidate.
int CUpdateFromLibraryDialog::ReadLibraryTimeStamp(MyString& timeStamp, const wchar_t* file) {
    timeStamp.Empty();
    if (!file || !FileExists(file)) return 0;
    std::vector<wchar_t> buffer(kBlockBufferLength, 0);
    // Taken from the slot once, so the pointer tested is also the one called, even if the host
    // sets another callback in between.
    const XMLBlockCallback callback = GetXMLBlockCallback();
    if (!callback || !callback(file, buffer.data(), kBlockBufferLength)) return 0;
    // A callback that fills the whole buffer without a terminator must not
    // make the parser read past it.
    buffer[kBlockBufferLength - 1] = 0;
    XMLDocument document;
    if (!document.LoadString(buffer.data())) return 0;
    if (const XMLSection* block = FindPropertiesBlock(document)) timeStamp = PropertiesChildText(*block, L"TimeStamp");
    return 1;
}

// Translates item data into a row. An index outside the array gives null, which also covers
// notifications that arrive after the rows were deleted.
LibraryModelData* CUpdateFromLibraryDialog::RowOfData(LPARAM data) const {
    return data >= 0 && data < rows.GetCount() ? rows[static_cast<int>(data)] : nullptr;
}

// With rebuild the items are created anew in row order. Without it the existing items are
// rewritten in place, which keeps the sort order and the selection. Callers hold the busy flag,
// because the changes made here send notifications.
void CUpdateFromLibraryDialog::FillModelList(bool rebuild) {
    if (!modelList.GetSafeHwnd()) return;
    if (rebuild) {
        modelList.DeleteAllItems();
        for (int i = 0; i < rows.GetCount(); ++i) {
            const int item = modelList.InsertItem(i, rows[i]->pathName.GetString());
            modelList.SetItemData(item, static_cast<DWORD_PTR>(i));
        }
    } else if (modelList.GetItemCount() != rows.GetCount()) {
        // Without a rebuild, items and rows must match one to one; if the counts differ nothing is
        // rewritten.
        return;
    }
    for (int item = 0; item < modelList.GetItemCount(); ++item) {
        LibraryModelData* row = RowOfData(static_cast<LPARAM>(modelList.GetItemData(item)));
        if (!row) continue;
        modelList.SetItemText(item, kStatusColumn, row->statusText.GetString());
        modelList.SetItemText(item, kFileColumn, row->fileName.GetString());
        modelList.SetItemText(item, kFolderColumn, row->folder.GetString());
        modelList.SetItemText(item, kModelStampColumn, row->modelTimeStamp.GetString());
        modelList.SetItemText(item, kLibraryStampColumn, row->libraryTimeStamp.GetString());
        modelList.SetItemText(item, kLibraryFileColumn, row->libraryFile.GetString());
        modelList.SetCheck(item, row->checked);
        // A row is locked if its file was not found or if a model above it is ticked. With "Motor"
        // ticked, "Motor\Shaft" is locked and "Motor2" is not. The lock is worked out anew each
        // time, so unticking "Motor" frees the inner model.
        row->locked = row->notFound;
        for (int i = 0; i < rows.GetCount() && !row->locked; ++i)
            if (rows[i] != row && rows[i]->checked && IsBeneathModel(row->pathName, rows[i]->pathName)) row->locked = 1;
        // The cut state draws the item dimmed, which shows the lock; the last argument limits the
        // change to that one state bit.
        modelList.SetItemState(item, row->locked ? LVIS_CUT : 0, LVIS_CUT);
    }
    for (int c = 0; c < kColumnCount; ++c) modelList.SetColumnWidth(c, LVSCW_AUTOSIZE_USEHEADER);
}

// A result of 0 lets the change happen. Ticks on locked rows are undone afterwards, in
// OnModelItemChanged.
void CUpdateFromLibraryDialog::OnModelItemChanging(NMHDR*, LRESULT* result) { *result = 0; }

void CUpdateFromLibraryDialog::OnModelItemChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    // The handler changes items itself through FillModelList; without this guard those changes
    // would call it again.
    if (busy) return;
    busy = 1;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    const int item = change->iItem;
    if (modelList.GetItemCount() == rows.GetCount() && item >= 0 && item < modelList.GetItemCount()) {
        const int state = modelList.GetCheck(item) ? 1 : 0;
        if (LibraryModelData* row = RowOfData(static_cast<LPARAM>(modelList.GetItemData(item)))) {
            // A locked row keeps its stored tick whatever the check box shows.
            if (!row->locked || state == row->checked) row->checked = state;
        }
        // If the changed item is part of the selection, its tick is carried over to the other
        // selected rows, except the locked ones.
        if (modelList.GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) {
            for (int other = 0; other < modelList.GetItemCount(); ++other) {
                if (!(modelList.GetItemState(other, LVIS_SELECTED) & LVIS_SELECTED)) continue;
                LibraryModelData* row = RowOfData(static_cast<LPARAM>(modelList.GetItemData(other)));
                if (row && !row->locked) row->checked = state;
            }
        }
    }
    // Writes the stored ticks back into the list, which undoes a tick on a locked row, and
    // recomputes the locks of the models beneath the changed one.
    FillModelList(false);
    busy = 0;
}

void CUpdateFromLibraryDialog::OnPathItemChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    if (busy) return;
    busy = 1;
    if (pathList.GetItemCount() == folders.GetCount()) {
        for (int item = 0; item < pathList.GetItemCount(); ++item) {
            // Reads the index from the item data, since the folder belonging to an item is
            // recorded there.
            const auto index = static_cast<int>(pathList.GetItemData(item));
            if (index >= 0 && index < folders.GetCount()) folders[index]->enabled = pathList.GetCheck(item) ? 1 : 0;
        }
        // Other folders can yield other files, so the rows are compared again from the start, and
        // ticks made by hand give way to the computed ones.
        CompareAll();
        FillModelList(false);
    }
    busy = 0;
}

// Orders by status number, then free rows before locked ones, then by name. An item without a row
// goes after those that have one.
int CUpdateFromLibraryDialog::CompareModelStatus(LPARAM first, LPARAM second, LPARAM dialog) {
    const auto* self = reinterpret_cast<const CUpdateFromLibraryDialog*>(dialog);
    const LibraryModelData* a = self->RowOfData(first);
    const LibraryModelData* b = self->RowOfData(second);
    if (!a || !b) return a ? -1 : (b ? 1 : 0);
    if (a->status != b->status) return a->status < b->status ? -1 : 1;
    if (a->locked != b->locked) return a->locked < b->locked ? -1 : 1;
    return CompareUpdateNames(*a, *b);
}

int CUpdateFromLibraryDialog::CompareModelNamesAscending(LPARAM first, LPARAM second, LPARAM dialog) {
    const auto* self = reinterpret_cast<const CUpdateFromLibraryDialog*>(dialog);
    const LibraryModelData* a = self->RowOfData(first);
    const LibraryModelData* b = self->RowOfData(second);
    if (!a || !b) return a ? -1 : (b ? 1 : 0);
    return CompareUpdateNames(*a, *b);
}

int CUpdateFromLibraryDialog::CompareModelNamesDescending(LPARAM first, LPARAM second, LPARAM dialog) {
    // Swapping the arguments reverses the whole order, so items without a row come first here.
    return CompareModelNamesAscending(second, first, dialog);
}

void CUpdateFromLibraryDialog::OnColumnClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* click = reinterpret_cast<const NMLISTVIEW*>(header);
    const auto data = reinterpret_cast<DWORD_PTR>(this);
    if (click->iSubItem == kStatusColumn) {
        modelList.SortItems(&CUpdateFromLibraryDialog::CompareModelStatus, data);
    } else if (click->iSubItem == kNameColumn) {
        // The value 1 means that the next click sorts upwards. Each click on the name column flips
        // it; a click on the status column leaves it alone, and the remaining columns do not sort.
        if (nameSortDirection == 1) {
            modelList.SortItems(&CUpdateFromLibraryDialog::CompareModelNamesAscending, data);
            nameSortDirection = 0;
        } else {
            modelList.SortItems(&CUpdateFromLibraryDialog::CompareModelNamesDescending, data);
            nameSortDirection = 1;
        }
    }
}

void CUpdateFromLibraryDialog::OnGetMinMaxInfo(MINMAXINFO* info) {
    // The same limits are given to the layout manager in LayOut, so both should be changed
    // together.
    info->ptMinTrackSize.x = kMinimumWidth;
    info->ptMinTrackSize.y = kMinimumHeight;
}

// Writes one replace command for each ticked, unlocked row, in row order and not in the order
// shown. With "Motor" ticked its inner models are left out, since they are locked. If nothing is
// ticked the Document element is empty.
void CUpdateFromLibraryDialog::WriteReplaceDocument(MyString& document) const {
    MyString out;
    int depth = 0;
    AppendXmlStartTag(out, L"Document", depth);
    for (int i = 0; i < rows.GetCount(); ++i) {
        const LibraryModelData& row = *rows[i];
        if (!row.checked || row.locked) continue;
        // Set afresh for every command and shared by its start and end tag, so the depth of the
        // outer element is not disturbed.
        int commandDepth = 2;
        AppendXmlStartTag(out, L"Command",
                          {{L"name", row.pathName.GetString()}, {L"cmd", L"replace"}, {L"file", row.libraryFile.GetString()}},
                          commandDepth);
        AppendXmlEndTag(out, L"Command", commandDepth);
    }
    AppendXmlEndTag(out, L"Document", depth);
    document.Assign(out);
}

void CUpdateFromLibraryDialog::OnOK() {
    // The document has to be built before the dialog ends, because OnDestroy deletes the rows it
    // is made from.
    WriteReplaceDocument(result);
    CDialog::OnOK();
}

void CUpdateFromLibraryDialog::OnClose() {
    // Set first and not reset, so that notifications from the lists during closing do not work on
    // rows that are being deleted.
    busy = 1;
    DeleteRowsAndFolders();
    CDialog::OnClose();
}

void CUpdateFromLibraryDialog::OnDestroy() {
    busy = 1;
    if (icon) {
        ::DestroyIcon(icon);
        // Cleared so that the destructor does not destroy the same icon again.
        icon = nullptr;
    }
    DeleteRowsAndFolders();
    CDialog::OnDestroy();
}
