// The paths option page and its folder list editor. Page and editor share
// one exchange text: root "Paths", one "Path" per row holding "Folder" and
// "Label".

#include <algorithm>
#include <utility>

#include "base/SimulatorLanguage.h"
#include "base/SimulatorProfile.h"
#include "base/SimulatorResources.h"
#include "foundation/MyArray.h"
#include "foundation/PathLists.h"
#include "foundation/StringHelpers.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "model/ModelServices.h"
#include "platform/commctrl.h"
#include "platform/msgbox.h"
#include "properties/OptionPages.h"

namespace {

// Edits four lists of folders with labels, each kept in the profile as one text of folders and one
// of labels. A button on the page passes its pair of keys to EditPathList, which splits both
// texts, pairs the items into rows and runs a modal CPathsDialog on them. The dialog changes its
// own entries and mirrors them row by row in a list control, so a cancelled edit leaves the page
// as it was. An accepted edit is joined with ";" and put back into the page's texts, which the
// page's OnOK writes to the profile.
constexpr const wchar_t* kPathsEditorSection = L"tools\\graph editor";
constexpr const wchar_t* kPathsCodeSection = L"tools\\code generation";

using PathsOptionPage = CPathsPropertiesPage;

// The four lists, each a paths and a labels text, in the order they are
// read and written.
const SettingsPageRow kPathsRows[] = {
    {.key = L"libraryPaths", .kind = PageControl::Text, .profileSection = kPathsEditorSection,
     .profileEntry = L"libraryPaths"},
    {.key = L"libraryNames", .kind = PageControl::Text, .profileSection = kPathsEditorSection,
     .profileEntry = L"libraryNames"},
    {.key = L"targetDescriptionFile", .kind = PageControl::Text, .profileSection = kPathsCodeSection,
     .profileEntry = L"targetDescriptionFile"},
    {.key = L"targetDescriptionNames", .kind = PageControl::Text, .profileSection = kPathsCodeSection,
     .profileEntry = L"targetDescriptionNames"},
    {.key = L"targetMatlabDescriptionFile", .kind = PageControl::Text, .profileSection = kPathsCodeSection,
     .profileEntry = L"targetMatlabDescriptionFile"},
    {.key = L"targetMatlabDescriptionNames", .kind = PageControl::Text, .profileSection = kPathsCodeSection,
     .profileEntry = L"targetMatlabDescriptionNames"},
    {.key = L"modelTemplatePaths", .kind = PageControl::Text, .profileSection = kPathsEditorSection,
     .profileEntry = L"modelTemplatePaths"},
    {.key = L"modelTemplateNames", .kind = PageControl::Text, .profileSection = kPathsEditorSection,
     .profileEntry = L"modelTemplateNames"},
};
const SettingsPageLayout kPathsLayout{.dialog = PathsOptionPage::IDD, .rows = kPathsRows, .rowCount = std::size(kPathsRows)};

// The buttons and the rows of their lists.
struct PathListButton {
    int id;
    // Key of the folder text. It must equal a key in kPathsRows, since EditPathList passes it to
    // GetText and SetText.
    const wchar_t* paths;
    // Key of the label text, whose items pair with the folders by position.
    const wchar_t* labels;
};
// The message map routes clicks by the id range kLibraryPaths to kModelTemplatePaths, so a further
// button needs an id inside that range as well as a row here.
constexpr PathListButton kPathListButtons[] = {
    {PathsOptionPage::kLibraryPaths, L"libraryPaths", L"libraryNames"},
    {PathsOptionPage::kCCodePaths, L"targetDescriptionFile", L"targetDescriptionNames"},
    {PathsOptionPage::kMatlabCodePaths, L"targetMatlabDescriptionFile", L"targetMatlabDescriptionNames"},
    {PathsOptionPage::kModelTemplatePaths, L"modelTemplatePaths", L"modelTemplateNames"},
};

bool IsFolderSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// The items of a stored list: every ";" or "," ends one.
std::vector<std::wstring> SplitPathList(const std::wstring& text) {
    MyDeepDeleteArray<MyString*> parts;
    SplitAtSeparators(text.c_str(), parts, L";,");
    std::vector<std::wstring> items;
    // A null from GetString becomes an empty item, because constructing a std::wstring from a null
    // pointer is undefined. The item still counts, which keeps the positions of folders and labels
    // in step.
    for (int i = 0; i < parts.GetCount(); ++i) items.emplace_back(parts[i]->GetString() ? parts[i]->GetString() : L"");
    return items;
}

// A missing child and an empty one both give an empty string, so callers cannot tell them apart.
std::wstring PathChildText(const XMLSection& section, const wchar_t* name) {
    MyString text;
    if (!section.GetChildText(name, text)) return std::wstring();
    return text.GetString() ? text.GetString() : L"";
}

// The rows of an exchange text; false with the error text when it cannot be read.
bool ReadPathsExchangeText(const std::wstring& text, std::vector<PathInfoEntry>& rows, std::wstring& error) {
    XMLDocument document;
    if (!document.LoadString(text.c_str())) {
        error = document.GetErrorText() ? document.GetErrorText() : L"";
        return false;
    }
    XMLSection* paths = document.FindSection(L"Paths");
    if (!paths) {
        error = L"Paths Section Not Found";
        return false;
    }
    int position = 0;
    while (XMLSection* path = paths->GetNextSectionByName(L"Path", position)) {
        // Steps past the section just found, so that the next search does not return it again.
        ++position;
        PathInfoEntry row{TrimmedText(PathChildText(*path, L"Folder")), PathChildText(*path, L"Label")};
        // A row whose folder is blank after trimming is dropped together with its label. Rows are
        // appended to what the vector already holds, so callers pass an empty one.
        if (!row.folder.empty()) rows.push_back(std::move(row));
    }
    return true;
}

}  // namespace

// Gives the last component of the path as a default label: "C:\Models\Library\" loses its trailing
// separator and yields "Library". Text without a separator is returned whole.
std::wstring LabelOfFolder(const std::wstring& folder) {
    std::wstring path = folder;
    // A trailing separator goes, unless it follows ':' or another separator
    // or is all there is ("C:\", "//", "/").
    if (path.size() > 1 && IsFolderSeparator(path.back()) && path[path.size() - 2] != L':' &&
        !IsFolderSeparator(path[path.size() - 2]))
        path.pop_back();
    const size_t last = path.find_last_of(L"/\\");
    const std::wstring component = last == std::wstring::npos ? path : path.substr(last + 1);
    // A root has nothing after its last separator, so "C:\" labels itself "C:\" rather than
    // getting an empty label.
    return component.empty() ? folder : component;
}

// Builds the tree the reader above expects. With everyLabel false a row without a label gets no
// "Label" section, which reads back as the same empty label.
std::wstring PathsExchangeText(const std::vector<PathInfoEntry>& rows, bool everyLabel) {
    XMLSection paths(L"Paths");
    for (const PathInfoEntry& row : rows) {
        auto* path = new XMLSection(L"Path");
        auto* folder = new XMLSection(L"Folder");
        folder->AddEntity(new XMLText(row.folder.c_str()));
        path->AddEntity(folder);
        if (everyLabel || !row.label.empty()) {
            auto* label = new XMLSection(L"Label");
            if (!row.label.empty()) label->AddEntity(new XMLText(row.label.c_str()));
            path->AddEntity(label);
        }
        paths.AddEntity(path);
    }
    MyString text;
    int lineStart = 1;
    paths.WriteToString(text, 0, lineStart);
    return text.GetString() ? text.GetString() : L"";
}

// ---- CPathsDialog ----

BEGIN_MESSAGE_MAP(CPathsDialog, CDialog)
    ON_BN_CLICKED(CPathsDialog::kAdd, &CPathsDialog::OnAdd)
    ON_BN_CLICKED(CPathsDialog::kDelete, &CPathsDialog::OnDelete)
    ON_BN_CLICKED(CPathsDialog::kUp, &CPathsDialog::OnUp)
    ON_BN_CLICKED(CPathsDialog::kDown, &CPathsDialog::OnDown)
    ON_BN_CLICKED(CPathsDialog::kBrowse, &CPathsDialog::OnBrowse)
    ON_BN_CLICKED(CPathsDialog::kEditName, &CPathsDialog::OnEditName)
    ON_NOTIFY(NM_CLICK, CPathsDialog::kList, &CPathsDialog::OnListClick)
    ON_NOTIFY(LVN_ITEMCHANGED, CPathsDialog::kList, &CPathsDialog::OnListItemChanged)
END_MESSAGE_MAP()

CPathsDialog::CPathsDialog(CWnd* parent) : CDialog(IDD, parent) { m_lpDialogTemplate = SimulatorDialogTemplate(IDD); }

CPathsDialog::~CPathsDialog() {
    while (!entries.empty()) entries.pop_back();
}

// Returns 1 on success and 0 with the reason in errorText. The entries are cleared first, so a
// failed load leaves the editor empty. It touches no window, and belongs before DoModal because
// OnInitDialog fills the list from the entries.
int CPathsDialog::LoadPaths(const std::wstring& text) {
    entries.clear();
    std::vector<PathInfoEntry> rows;
    if (!ReadPathsExchangeText(text, rows, errorText)) return 0;
    for (PathInfoEntry& row : rows) entries.push_back(std::make_unique<PathInfoEntry>(std::move(row)));
    return 1;
}

// Reads the entries and not the list control, so it still works once DoModal has returned and the
// window is gone.
void CPathsDialog::SavePaths(std::wstring& text) const {
    std::vector<PathInfoEntry> rows;
    for (const auto& entry : entries) rows.push_back(*entry);
    text = PathsExchangeText(rows, false);
}

void CPathsDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kList, list);
}

BOOL CPathsDialog::OnInitDialog() {
    // Must come first: the base class runs DoDataExchange, which attaches the list member used
    // below.
    CDialog::OnInitDialog();
    SimulatorLanguage().TranslateWindow(this, IDD);
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    list.InsertColumn(0, SimulatorMessage(L"Label", L"Label").c_str(), LVCFMT_LEFT, 120);
    list.InsertColumn(1, SimulatorMessage(L"Folder", L"Folder").c_str(), LVCFMT_LEFT, 300);
    // Nothing is selected yet and no row is asked for, so this ends with row 0 selected if there
    // are entries.
    RefreshList(true, -1);
    return TRUE;
}

// Gives -1 both when nothing is selected and when the list has no window yet; the handlers test
// for a negative row.
int CPathsDialog::SelectedRow() const { return list.m_hWnd ? list.GetNextItem(-1, LVNI_SELECTED) : -1; }

// Compares counts alone. The handlers that index the entries by a list row check this first, as
// does the in-place branch of RefreshList.
bool CPathsDialog::ListMatchesEntries() const {
    return list.m_hWnd && list.GetItemCount() == static_cast<int>(entries.size());
}

// Brings the list in line with the entries. Adding and deleting change the row count and need
// rebuild; moves and edits keep it and have the texts overwritten in place. A row outside the
// entries, such as -1, asks for no particular selection.
void CPathsDialog::RefreshList(bool rebuild, int row) {
    if (!list.m_hWnd) return;
    const int count = static_cast<int>(entries.size());
    auto select = [&](int index) {
        list.SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list.EnsureVisible(index, FALSE);
    };
    if (rebuild) {
        // Has to be read before DeleteAllItems, which takes the selection away with the rows.
        const int remembered = SelectedRow();
        list.DeleteAllItems();
        for (int i = 0; i < count; ++i) {
            list.InsertItem(i, entries[static_cast<size_t>(i)]->label.c_str());
            list.SetItemText(i, 1, entries[static_cast<size_t>(i)]->folder.c_str());
        }
        // The requested row wins, then the row selected before, then row 0. Deleting row 1 of
        // three asks for row 1 again, which now shows the entry that followed.
        int target = row >= 0 && row < count ? row : remembered;
        if (remembered < 0 && !(row >= 0 && row < count) && count > 0) target = 0;
        if (target >= 0 && target < count) select(target);
    } else if (ListMatchesEntries()) {
        for (int i = 0; i < count; ++i) {
            list.SetItemText(i, 0, entries[static_cast<size_t>(i)]->label.c_str());
            list.SetItemText(i, 1, entries[static_cast<size_t>(i)]->folder.c_str());
        }
        if (row >= 0 && row < count) select(row);
    }
    // The widths follow the texts, so they are set after the rows are written.
    list.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
    list.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
    EnableButtons();
}

// Up needs a row above and Down a row below. With three rows, row 0 enables Down alone of the two,
// row 1 both and row 2 Up alone. In an empty list Add is the one button left enabled.
void CPathsDialog::EnableButtons() {
    const int selected = SelectedRow();
    const int items = list.GetItemCount();
    auto enable = [&](int id, bool on) {
        if (CWnd* button = GetDlgItem(id)) button->EnableWindow(on ? TRUE : FALSE);
    };
    enable(kAdd, true);
    enable(kDelete, selected >= 0);
    enable(kBrowse, selected >= 0);
    enable(kEditName, selected >= 0);
    enable(kUp, selected > 0);
    enable(kDown, selected >= 0 && selected < items - 1);
}

void CPathsDialog::OnAdd() {
    const int selected = SelectedRow();
    // A new entry goes right below the selected one: with row 1 of four selected it lands at index
    // 2. Without a selection it goes to the end.
    const size_t at = selected >= 0 && selected < static_cast<int>(entries.size()) ? static_cast<size_t>(selected) + 1
                                                                                   : entries.size();
    MyString chosen;
    // Leaving the folder dialog without a choice returns before any entry is made.
    if (!BrowseForFolder(chosen, MyString(L""), MyString(L""))) return;
    auto entry = std::make_unique<PathInfoEntry>();
    entry->folder = TrimmedText(chosen.GetString() ? chosen.GetString() : L"");
    entry->label = LabelOfFolder(entry->folder);
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    RefreshList(true, static_cast<int>(at));
}

void CPathsDialog::OnDelete() {
    const int selected = SelectedRow();
    if (selected < 0 || selected >= static_cast<int>(entries.size())) return;
    entries.erase(entries.begin() + selected);
    // The index now belongs to the entry that followed the deleted one, so the selection stays in
    // place.
    RefreshList(true, selected);
}

void CPathsDialog::OnUp() {
    const int selected = SelectedRow();
    if (selected <= 0 || !ListMatchesEntries()) return;
    // Swaps the owning pointers, so folder and label move together. The row count stays the same
    // and an in-place refresh is enough.
    std::swap(entries[static_cast<size_t>(selected)], entries[static_cast<size_t>(selected) - 1]);
    RefreshList(false, selected - 1);
}

void CPathsDialog::OnDown() {
    const int selected = SelectedRow();
    // The size becomes an int before 1 is taken off, so an empty vector gives -1 instead of
    // wrapping round to a huge unsigned value.
    if (selected < 0 || !ListMatchesEntries() || selected >= static_cast<int>(entries.size()) - 1) return;
    std::swap(entries[static_cast<size_t>(selected)], entries[static_cast<size_t>(selected) + 1]);
    RefreshList(false, selected + 1);
}

void CPathsDialog::OnBrowse() {
    const int selected = SelectedRow();
    if (selected < 0 || !ListMatchesEntries()) return;
    PathInfoEntry& entry = *entries[static_cast<size_t>(selected)];
    MyString chosen;
    if (!BrowseForFolder(chosen, MyString(entry.folder.c_str()), MyString(L""))) return;
    // The label stays as it was, unlike in OnAdd, so a name the user has edited survives a change
    // of folder. Blanks round the folder are trimmed when EditPathList reads the result back.
    entry.folder = chosen.GetString() ? chosen.GetString() : L"";
    RefreshList(false, selected);
}

void CPathsDialog::OnEditName() {
    const int selected = SelectedRow();
    if (selected < 0 || !ListMatchesEntries()) return;
    auto ask = GetModelServices().askName;
    // The name prompt is a callback of the model services; where none is set, the button does
    // nothing.
    if (!ask) return;
    PathInfoEntry& entry = *entries[static_cast<size_t>(selected)];
    // Goes in holding the current label and comes back holding the new one. An empty answer is
    // accepted and clears the label.
    MyString name(entry.label.c_str());
    const std::wstring caption = SimulatorMessage(L"EditLabel", L"Edit Label");
    if (!ask(MyString(L""), name, caption.c_str())) return;
    entry.label = name.GetString() ? name.GetString() : L"";
    RefreshList(false, selected);
}

void CPathsDialog::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    // A click can also clear the selection, so the buttons are set again. Row -1 leaves the
    // selection as the click made it.
    RefreshList(false, -1);
}

// Calls EnableButtons and not RefreshList, because RefreshList selects rows itself and each such
// change is notified here again.
void CPathsDialog::OnListItemChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    // A row selected with the keys (arrows, Home, End) is the row the buttons
    // act on, so they follow it as they follow a click.
    if (ListViewItemBecameSelected(reinterpret_cast<const NMLISTVIEW*>(header))) EnableButtons();
}

// ---- CPathsPropertiesPage ----

BEGIN_MESSAGE_MAP(CPathsPropertiesPage, CSettingsPage)
    ON_CONTROL_RANGE(BN_CLICKED, CPathsPropertiesPage::kLibraryPaths, CPathsPropertiesPage::kModelTemplatePaths,
                     &CPathsPropertiesPage::OnListButton)
END_MESSAGE_MAP()

CPathsPropertiesPage::CPathsPropertiesPage() : CSettingsPage(kPathsLayout) { TakeTitleFromLanguage(); }

BOOL CPathsPropertiesPage::OnInitDialog() {
    CSettingsPage::OnInitDialog();
    binding.FillFromProfile(SimulatorProfile());
    return TRUE;
}

// An id without an entry in kPathListButtons matches nothing and is ignored.
void CPathsPropertiesPage::OnListButton(UINT id) {
    for (const PathListButton& button : kPathListButtons)
        if (button.id == static_cast<int>(id)) EditPathList(button.paths, button.labels);
}

void CPathsPropertiesPage::EditPathList(const wchar_t* pathsKey, const wchar_t* labelsKey) {
    const std::vector<std::wstring> paths = SplitPathList(GetText(pathsKey));
    const std::wstring labelsText = GetText(labelsKey);
    std::vector<std::wstring> labels = SplitPathList(labelsText);
    // A labels text ending in a separator ends in an empty label (the list
    // was written with one), which the split does not count.
    if (!labelsText.empty() && (labelsText.back() == L';' || labelsText.back() == L',')) labels.emplace_back();
    // No labels at all is accepted and gives every folder an empty one. Otherwise the counts must
    // agree, since pairing is by position. Two folders with the labels text "A;" pass: the split
    // yields "A" and the trailing separator adds an empty second label.
    if (!labels.empty() && labels.size() != paths.size()) {
        ::MessageBox(nullptr,
                     SimulatorMessage(L"NumberLibraryPathsNotEqualToNames",
                                      L"The number of Library Paths is not equal to the number of Names")
                         .c_str(),
                     SimulatorMessage(L"IDS_VELTRA_WARNING_STRING", L"Veltra Warning").c_str(),
                     MB_OK | MB_ICONWARNING);
        return;
    }
    std::vector<PathInfoEntry> rows;
    for (size_t i = 0; i < paths.size(); ++i) rows.push_back({paths[i], labels.empty() ? std::wstring() : labels[i]});
    CPathsDialog editor(this);
    editor.LoadPaths(PathsExchangeText(rows));
    // Cancel returns before either text is touched.
    if (editor.DoModal() != IDOK) return;
    std::wstring text;
    editor.SavePaths(text);
    std::vector<PathInfoEntry> edited;
    std::wstring error;
    // Reading the result back trims the folders and drops rows without one, so both texts below
    // are built from the same rows.
    ReadPathsExchangeText(text, edited, error);
    std::wstring pathsText, labelsOut;
    for (size_t i = 0; i < edited.size(); ++i) {
        if (i > 0) {
            pathsText += L";";
            // The separator is written even beside an empty label, which keeps positions: labels
            // "" and "B" give ";B", and "A" and "" give "A;".
            labelsOut += L";";
        }
        pathsText += edited[i].folder;
        labelsOut += edited[i].label;
    }
    // Both texts are replaced together, as a new folder list with the old labels could fail the
    // count check on the next edit.
    SetText(pathsKey, pathsText);
    SetText(labelsKey, labelsOut);
}

void CPathsPropertiesPage::OnOK() {
    binding.WriteToProfile(SimulatorProfile());
    CSettingsPage::OnOK();
}
