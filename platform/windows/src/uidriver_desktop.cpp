// The person at the desktop as the UI driver: with windows on a display and
// no driver installed, modal loops wait for input without a time limit,
// message boxes and the common dialogs are platform dialogs made from
// templates built in memory, popup menus run their menu loop in a menu
// window (menu_window.cpp) and drags carry their data with the pointer over
// the process's windows.
#include <algorithm>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/ctrlconst.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/msgbox.h"
#include "platform/rect.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "uidriver_desktop.h"
#include "winapi_impl.h"

namespace platform::ui {

// ---- dialogs from templates built in memory ----

LPCWSTR BuiltTemplate::Keep(const std::wstring& text) {
    texts_.push_back(std::make_unique<std::wstring>(text));
    return texts_.back()->c_str();
}

void BuiltTemplate::Add(UINT id, LPCWSTR className, DWORD style, int x, int y, int cx, int cy,
                        const std::wstring& caption) {
    DialogItemTemplate item{};
    item.id = id;
    item.name = L"";
    item.className = className;
    item.style = style;
    item.x = static_cast<short>(x), item.y = static_cast<short>(y);
    item.cx = static_cast<short>(cx), item.cy = static_cast<short>(cy);
    item.caption = Keep(caption);
    items_.push_back(item);
}

const DialogTemplate* BuiltTemplate::Finish(const std::wstring& caption, int cx, int cy) {
    tmpl_ = DialogTemplate{};
    tmpl_.id = 0;
    tmpl_.name = L"";
    tmpl_.style = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    tmpl_.cx = static_cast<short>(cx), tmpl_.cy = static_cast<short>(cy);
    tmpl_.caption = Keep(caption);
    tmpl_.pointSize = kFontPoints;
    tmpl_.faceName = kFontFace;
    tmpl_.items = items_.data();
    tmpl_.itemCount = items_.size();
    return &tmpl_;
}

SIZE MeasureDialogText(const std::wstring& text, int maxWidthPixels) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(DialogFont(BuiltTemplate::kFontPoints, BuiltTemplate::kFontFace));
    RECT r{0, 0, maxWidthPixels, 0};
    dc.DrawText(text.empty() ? L" " : text.c_str(), -1, &r, DT_NOPREFIX | DT_WORDBREAK | DT_CALCRECT);
    dc.SelectObject(old);
    // Pixels to dialog units, rounded up so that the text fits.
    const LONG width = std::min<LONG>(r.right - r.left, maxWidthPixels);
    return SIZE{static_cast<LONG>((width * 4 + kDialogBaseUnitX - 1) / kDialogBaseUnitX),
                static_cast<LONG>(((r.bottom - r.top) * 8 + kDialogBaseUnitY - 1) / kDialogBaseUnitY)};
}

namespace {

// ---- message boxes ----

const wchar_t* ButtonCaption(int id) {
    switch (id) {
        case IDOK: return L"OK";
        case IDCANCEL: return L"Cancel";
        case IDABORT: return L"&Abort";
        case IDRETRY: return L"&Retry";
        case IDIGNORE: return L"&Ignore";
        case IDYES: return L"&Yes";
        default: return L"&No";
    }
}

// A message box: the text above a row of buttons, the default one focused.
// Escape and the close box answer Cancel, or OK in a box with OK alone;
// boxes without either take only their buttons.
class MessageBoxDialog : public CDialog {
public:
    MessageBoxDialog(const std::wstring& text, const std::wstring& caption, UINT type, HWND owner)
        : buttons_(MessageBoxButtons(type)), default_(MessageBoxDefaultButton(type)) {
        constexpr int kMargin = 7, kButtonWidth = 50, kButtonHeight = 14, kGap = 6;
        // At most 3/4 of the screen's width for a line of text.
        const SIZE textSize = MeasureDialogText(text, kScreenWidth * 3 / 4);
        const int buttonsWidth = static_cast<int>(buttons_.size()) * (kButtonWidth + kGap) - kGap;
        const SIZE captionSize = MeasureDialogText(caption, kScreenWidth * 3 / 4);
        const int width = std::max({static_cast<int>(textSize.cx), buttonsWidth, static_cast<int>(captionSize.cx) + 20}) +
                          2 * kMargin;
        tmpl_.Add(kTextId, WC_STATIC, SS_LEFT | SS_NOPREFIX, kMargin, kMargin, textSize.cx, textSize.cy, text);
        const int buttonsTop = kMargin + textSize.cy + 10;
        int x = (width - buttonsWidth) / 2;
        for (int id : buttons_) {
            DWORD style = (id == default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP;
            tmpl_.Add(static_cast<UINT>(id), WC_BUTTON, style, x, buttonsTop, kButtonWidth, kButtonHeight,
                      ButtonCaption(id));
            x += kButtonWidth + kGap;
        }
        InitModalIndirect(tmpl_.Finish(caption, width, buttonsTop + kButtonHeight + kMargin),
                          owner ? CWnd::FromHandle(owner) : nullptr);
    }

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetDefID(static_cast<UINT>(default_));
        if (HWND button = ::GetDlgItem(m_hWnd, default_)) ::SetFocus(button);
        return FALSE;  // the focus is set
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        const int id = LOWORD(wParam);
        if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
        if (Has(id)) {
            EndDialog(id);
        } else if (id == IDCANCEL && buttons_.size() == 1 && buttons_[0] == IDOK) {
            EndDialog(IDOK);
        }
        return TRUE;
    }

private:
    bool Has(int id) const { return std::find(buttons_.begin(), buttons_.end(), id) != buttons_.end(); }

    static constexpr UINT kTextId = 0xFFFF;
    std::vector<int> buttons_;
    int default_;
    BuiltTemplate tmpl_;
};

// ---- the common dialogs ----

// A dialog built in memory whose behaviour is given by functions.
class BuiltDialog : public CDialog {
public:
    BuiltTemplate tmpl;
    std::function<void()> init;
    // A control's notification; true when it was handled.
    std::function<bool(int id, int code)> command;
    // OK: true ends the dialog with IDOK.
    std::function<bool()> accept;

    INT_PTR Run(HWND owner, const std::wstring& caption, int cx, int cy) {
        InitModalIndirect(tmpl.Finish(caption, cx, cy), owner ? CWnd::FromHandle(owner) : nullptr);
        return DoModal();
    }
    std::wstring Text(int id) const { return WindowText(::GetDlgItem(m_hWnd, id)); }
    void SetText(int id, const std::wstring& text) const { ::SetDlgItemTextW(m_hWnd, id, text.c_str()); }
    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        if (init) init();
        return FALSE;  // init sets the focus
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (command && LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL &&
            command(LOWORD(wParam), HIWORD(wParam)))
            return TRUE;
        return CDialog::OnCommand(wParam, lParam);
    }
    void OnOK() override {
        if (!accept || accept()) EndDialog(IDOK);
    }
};

enum : UINT {
    kFolderText = 100, kEntryList, kNameEdit, kTypeCombo, kRedEdit, kGreenEdit, kBlueEdit, kFaceEdit, kSizeEdit,
    kBoldCheck, kItalicCheck, kPrinterEdit, kCopiesEdit, kLandscapeCheck, kOutputEdit, kLabel = 0xFFFF
};

// '*' and '?' against a name, without case.
bool MatchesPattern(const std::wstring& pattern, const std::wstring& name) {
    const std::wstring p = FoldCase(pattern), n = FoldCase(name);
    size_t pi = 0, ni = 0, star = std::wstring::npos, resume = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == L'?' || p[pi] == n[ni])) {
            ++pi, ++ni;
        } else if (pi < p.size() && p[pi] == L'*') {
            star = pi++;
            resume = ni;
        } else if (star != std::wstring::npos) {
            pi = star + 1;
            ni = ++resume;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == L'*') ++pi;
    return pi == p.size();
}

// Whether a name matches one of the patterns of "*.txt;*.csv" ("*.*" and "*" match all).
bool MatchesFilter(const std::wstring& patterns, const std::wstring& name) {
    size_t start = 0;
    for (;;) {
        const size_t end = patterns.find(L';', start);
        std::wstring one = patterns.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        while (!one.empty() && one.front() == L' ') one.erase(0, 1);
        if (one == L"*.*" || MatchesPattern(one, name)) return true;
        if (end == std::wstring::npos) return false;
        start = end + 1;
    }
}

// "Text (*.txt)|*.txt|All (*.*)|*.*||" as (name, patterns) pairs.
std::vector<std::pair<std::wstring, std::wstring>> ParseFilter(const std::wstring& filter) {
    std::vector<std::wstring> parts;
    size_t start = 0;
    while (start < filter.size()) {
        const size_t bar = filter.find(L'|', start);
        parts.push_back(filter.substr(start, bar == std::wstring::npos ? std::wstring::npos : bar - start));
        if (bar == std::wstring::npos) break;
        start = bar + 1;
    }
    std::vector<std::pair<std::wstring, std::wstring>> pairs;
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].empty()) pairs.emplace_back(parts[i], parts[i + 1]);
    if (pairs.empty()) pairs.emplace_back(L"All Files (*.*)", L"*.*");
    return pairs;
}

std::wstring ParentOf(const std::wstring& folder) {
    const size_t slash = folder.find_last_of(L'/');
    if (slash == std::wstring::npos || slash == 0) return L"/";
    return folder.substr(0, slash);
}

std::wstring Joined(const std::wstring& folder, const std::wstring& name) {
    if (!name.empty() && name[0] == L'/') return name;
    return folder == L"/" ? L"/" + name : folder + L"/" + name;
}

bool IsFolder(const std::wstring& path) {
    return StatusOfPath(WideToFileName(path)).kind == FileStatus::kFolder;
}

// The folder to start in: `folder` when it is one, else the current folder.
std::wstring StartFolder(const std::wstring& folder) {
    if (!folder.empty() && IsFolder(folder)) {
        const std::string resolved = ResolvedPath(WideToFileName(folder));
        if (!resolved.empty()) return FileNameToWide(resolved);
    }
    return FileNameToWide(CurrentFolder());
}

// A folder's entries as the list shows them: "[..]" (below the root), the
// folders as "[name]", then the files that `accept` takes; hidden names
// (starting with '.') left out, each group sorted.
std::vector<std::wstring> FolderEntries(const std::wstring& folder, const std::function<bool(const std::wstring&)>& accept) {
    std::vector<std::string> names;
    ListFolder(WideToFileName(folder), &names);
    std::vector<std::wstring> folders, files;
    for (const std::string& n : names) {
        if (n.empty() || n[0] == '.') continue;
        const std::wstring name = FileNameToWide(n);
        if (IsFolder(Joined(folder, name))) folders.push_back(L"[" + name + L"]");
        else if (accept && accept(name)) files.push_back(name);
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    std::vector<std::wstring> entries;
    if (folder != L"/") entries.push_back(L"[..]");
    entries.insert(entries.end(), folders.begin(), folders.end());
    entries.insert(entries.end(), files.begin(), files.end());
    return entries;
}

// The folder an entry "[name]" names, empty for a file entry (a file whose
// own name is in brackets, "[draft]", is one).
std::wstring EntryFolder(const std::wstring& folder, const std::wstring& entry) {
    if (entry.size() < 2 || entry.front() != L'[' || entry.back() != L']') return std::wstring();
    const std::wstring name = entry.substr(1, entry.size() - 2);
    if (name == L"..") return ParentOf(folder);
    const std::wstring path = Joined(folder, name);
    return IsFolder(path) ? path : std::wstring();
}

std::wstring ListText(HWND list, int index) {
    const LRESULT n = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (n < 0) return std::wstring();
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(n));
    return text;
}

void FillList(HWND list, const std::vector<std::wstring>& entries) {
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::wstring& e : entries) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.c_str()));
}

// Names as the name box shows several: "a.txt" "b.csv".
std::wstring QuotedNames(const std::vector<std::wstring>& names) {
    std::wstring text;
    for (const std::wstring& name : names) text += (text.empty() ? L"\"" : L" \"") + name + L"\"";
    return text;
}

// The names of a text of names in quotes; a name without its closing quote
// runs to the end.
std::vector<std::wstring> UnquotedNames(const std::wstring& text) {
    std::vector<std::wstring> names;
    for (size_t at = text.find(L'"'); at != std::wstring::npos; at = text.find(L'"', at)) {
        const size_t end = text.find(L'"', at + 1);
        std::wstring name = text.substr(at + 1, end == std::wstring::npos ? std::wstring::npos : end - at - 1);
        if (!name.empty()) names.push_back(std::move(name));
        if (end == std::wstring::npos) break;
        at = end + 1;
    }
    return names;
}

// The folder of the list's chosen entry under its caret while the list has
// the focus (the person pressed Enter there); empty for none or a file.
std::wstring CaretFolder(BuiltDialog& d, const std::wstring& folder) {
    HWND list = d.Item(kEntryList);
    if (::GetFocus() != list) return {};
    const LRESULT caret = SendMessageW(list, LB_GETCARETINDEX, 0, 0);
    if (caret < 0 || SendMessageW(list, LB_GETSEL, static_cast<WPARAM>(caret), 0) <= 0) return {};
    return EntryFolder(folder, ListText(list, static_cast<int>(caret)));
}

// The file open and save dialog: the folder's entries, the file's name and
// the type of files listed. A folder entry (double click, Enter on it in the
// list, or its name typed) opens the folder; a name with '*' or '?' lists
// what it matches.
bool RunFileDialog(HWND owner, const FileDialogRequest& request, FileDialogAnswer* answer) {
    const auto filters = ParseFilter(request.filter);
    std::wstring initialName = request.initialFile;
    std::wstring folder = request.initialFolder;
    if (const size_t slash = initialName.find_last_of(L'/'); slash != std::wstring::npos) {
        if (folder.empty()) folder = slash == 0 ? L"/" : initialName.substr(0, slash);
        initialName = initialName.substr(slash + 1);
    }
    folder = StartFolder(folder);
    size_t filterIndex = static_cast<size_t>(std::clamp(request.filterIndex, 1, static_cast<int>(filters.size())) - 1);
    std::wstring typedPattern;  // a pattern typed into the name, in place of the type's

    BuiltDialog d;
    const DWORD listStyle = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | (request.multiple ? LBS_EXTENDEDSEL : 0);
    d.tmpl.Add(kLabel, WC_STATIC, SS_LEFT, 7, 8, 40, 8, L"Look in:");
    d.tmpl.Add(kFolderText, WC_STATIC, SS_LEFT | SS_NOPREFIX, 50, 8, 223, 8, folder);
    d.tmpl.Add(kEntryList, WC_LISTBOX, listStyle, 7, 20, 266, 108, L"");
    d.tmpl.Add(kLabel, WC_STATIC, SS_LEFT, 7, 137, 50, 8, L"File &name:");
    d.tmpl.Add(kNameEdit, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 60, 135, 155, 12, initialName);
    d.tmpl.Add(kLabel, WC_STATIC, SS_LEFT, 7, 155, 50, 8, L"Files of &type:");
    d.tmpl.Add(kTypeCombo, WC_COMBOBOX, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 60, 153, 155, 80, L"");
    d.tmpl.Add(IDOK, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 223, 134, 50, 14, request.open ? L"&Open" : L"&Save");
    d.tmpl.Add(IDCANCEL, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 223, 152, 50, 14, L"Cancel");

    auto refresh = [&] {
        const std::wstring patterns = typedPattern.empty() ? filters[filterIndex].second : typedPattern;
        FillList(d.Item(kEntryList), FolderEntries(folder, [&](const std::wstring& name) { return MatchesFilter(patterns, name); }));
        d.SetText(kFolderText, folder);
    };
    auto open = [&](const std::wstring& next) {
        folder = next;
        refresh();
    };
    d.init = [&] {
        HWND combo = d.Item(kTypeCombo);
        for (const auto& f : filters) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.first.c_str()));
        SendMessageW(combo, CB_SETCURSEL, filterIndex, 0);
        refresh();
        ::SetFocus(d.Item(kNameEdit));
    };
    auto selectedFiles = [&] {
        std::vector<std::wstring> names;
        HWND list = d.Item(kEntryList);
        const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            if (SendMessageW(list, LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0) continue;
            std::wstring entry = ListText(list, i);
            if (EntryFolder(folder, entry).empty()) names.push_back(entry);
        }
        return names;
    };
    d.accept = [&] {
        // Enter on a folder of the list opens it, as a double click does.
        if (const std::wstring sub = CaretFolder(d, folder); !sub.empty()) {
            open(sub);
            return false;
        }
        std::wstring name = d.Text(kNameEdit);
        while (!name.empty() && name.back() == L' ') name.pop_back();
        while (!name.empty() && name.front() == L' ') name.erase(0, 1);
        std::vector<std::wstring> names;
        if (name.empty()) {
            names = selectedFiles();
            if (names.empty()) return false;
        } else if (request.multiple && name.front() == L'"') {
            names = UnquotedNames(name);
            if (names.empty()) return false;
        } else if (name.find_first_of(L"*?") != std::wstring::npos &&
                   StatusOfPath(WideToFileName(Joined(folder, name))).kind == FileStatus::kNone) {
            // A pattern, unless something has that very name ("what?.txt").
            typedPattern = name;
            refresh();
            return false;
        } else if (IsFolder(Joined(folder, name))) {
            d.SetText(kNameEdit, L"");
            const std::string resolved = ResolvedPath(WideToFileName(Joined(folder, name)));
            open(resolved.empty() ? Joined(folder, name) : FileNameToWide(resolved));
            return false;
        } else {
            names.push_back(name);
        }
        answer->paths.clear();
        for (const std::wstring& n : names) answer->paths.push_back(Joined(folder, n));
        if (!request.multiple) answer->paths.resize(1);
        answer->filterIndex = static_cast<int>(filterIndex) + 1;
        return true;
    };
    d.command = [&](int id, int code) {
        if (id == kTypeCombo && code == CBN_SELCHANGE) {
            const LRESULT sel = SendMessageW(d.Item(kTypeCombo), CB_GETCURSEL, 0, 0);
            if (sel >= 0 && static_cast<size_t>(sel) < filters.size()) filterIndex = static_cast<size_t>(sel);
            typedPattern.clear();
            refresh();
            return true;
        }
        if (id != kEntryList) return false;
        HWND list = d.Item(kEntryList);
        const LRESULT caret = SendMessageW(list, LB_GETCARETINDEX, 0, 0);
        const std::wstring entry = caret >= 0 ? ListText(list, static_cast<int>(caret)) : std::wstring();
        const std::wstring sub = EntryFolder(folder, entry);
        if (code == LBN_SELCHANGE) {
            // One file shows as its name, several as their names in quotes,
            // which is how the name box gives them back.
            const std::vector<std::wstring> files = selectedFiles();
            if (files.size() == 1) d.SetText(kNameEdit, files[0]);
            if (files.size() > 1) d.SetText(kNameEdit, QuotedNames(files));
            return true;
        }
        if (code == LBN_DBLCLK) {
            if (!sub.empty()) open(sub);
            else if (!entry.empty()) d.OnOK();
            return true;
        }
        return false;
    };
    return d.Run(owner, request.title.empty() ? (request.open ? L"Open" : L"Save As") : request.title, 280, 173) == IDOK;
}

// The folder browser: the folder's subfolders below the chosen folder's path.
bool RunFolderDialog(HWND owner, const std::wstring& title, const std::wstring& initial, std::wstring* chosen) {
    std::wstring folder = StartFolder(initial);
    BuiltDialog d;
    d.tmpl.Add(kLabel, WC_STATIC, SS_LEFT | SS_NOPREFIX, 7, 7, 226, 16, title);
    d.tmpl.Add(kLabel, WC_STATIC, SS_LEFT, 7, 28, 30, 8, L"&Folder:");
    d.tmpl.Add(kNameEdit, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 40, 26, 193, 12, folder);
    d.tmpl.Add(kEntryList, WC_LISTBOX, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 43, 226, 100, L"");
    d.tmpl.Add(IDOK, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 127, 150, 50, 14, L"OK");
    d.tmpl.Add(IDCANCEL, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 183, 150, 50, 14, L"Cancel");
    auto open = [&](const std::wstring& next) {
        folder = next;
        FillList(d.Item(kEntryList), FolderEntries(folder, nullptr));
        d.SetText(kNameEdit, folder);
    };
    d.init = [&] {
        open(folder);
        ::SetFocus(d.Item(kEntryList));
    };
    d.command = [&](int id, int code) {
        if (id != kEntryList || code != LBN_DBLCLK) return false;
        HWND list = d.Item(kEntryList);
        const LRESULT sel = SendMessageW(list, LB_GETCURSEL, 0, 0);
        if (sel >= 0) {
            const std::wstring sub = EntryFolder(folder, ListText(list, static_cast<int>(sel)));
            if (!sub.empty()) open(sub);
        }
        return true;
    };
    d.accept = [&] {
        // Enter on a folder of the list opens it, as a double click does.
        if (const std::wstring sub = CaretFolder(d, folder); !sub.empty()) {
            open(sub);
            return false;
        }
        std::wstring path = d.Text(kNameEdit);
        if (path.empty() || !IsFolder(Joined(folder, path))) {
            MessageBox(d.m_hWnd, (path + L"\nThe folder does not exist.").c_str(), L"Browse for Folder",
                       MB_OK | MB_ICONWARNING);
            return false;
        }
        *chosen = Joined(folder, path);
        return true;
    };
    return d.Run(owner, L"Browse for Folder", 240, 171) == IDOK;
}

// Reads a whole number from `low` to `high` from an edit; false (with the
// prompt shown and the focus on the edit) when it is not one.
bool ReadNumber(BuiltDialog& d, int id, int low, int high, int* value) {
    const std::wstring text = d.Text(id);
    wchar_t* end = nullptr;
    const long n = std::wcstol(text.c_str(), &end, 10);
    if (!text.empty() && end && *end == 0 && n >= low && n <= high) {
        *value = static_cast<int>(n);
        return true;
    }
    MessageBox(d.m_hWnd, FormatW(L"Please enter an integer between %d and %d.", low, high).c_str(),
               WindowText(d.m_hWnd).c_str(), MB_OK | MB_ICONEXCLAMATION);
    ::SetFocus(d.Item(id));
    return false;
}

bool RunColorDialog(HWND owner, COLORREF initial, COLORREF* chosen) {
    BuiltDialog d;
    const struct {
        UINT id;
        const wchar_t* label;
        int value;
    } rows[] = {{kRedEdit, L"&Red:", GetRValue(initial)},
                {kGreenEdit, L"&Green:", GetGValue(initial)},
                {kBlueEdit, L"&Blue:", GetBValue(initial)}};
    int y = 9;
    for (const auto& row : rows) {
        d.tmpl.Add(kLabel, WC_STATIC, SS_LEFT, 7, y + 2, 30, 8, row.label);
        d.tmpl.Add(row.id, WC_EDIT, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP, 40, y, 40, 12,
                   std::to_wstring(row.value));
        y += 18;
    }
    d.tmpl.Add(IDOK, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 96, 9, 50, 14, L"OK");
    d.tmpl.Add(IDCANCEL, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 96, 27, 50, 14, L"Cancel");
    d.init = [&] { ::SetFocus(d.Item(kRedEdit)); };
    d.accept = [&] {
        int r, g, b;
        if (!ReadNumber(d, kRedEdit, 0, 255, &r) || !ReadNumber(d, kGreenEdit, 0, 255, &g) ||
            !ReadNumber(d, kBlueEdit, 0, 255, &b))
            return false;
        *chosen = RGB(r, g, b);
        return true;
    };
    return d.Run(owner, L"Color", 153, y + 4) == IDOK;
}

bool RunFontDialog(HWND owner, const LOGFONTW& initial, LOGFONTW* chosen) {
    BuiltDialog d;
    const int pixels = initial.lfHeight < 0 ? -initial.lfHeight : initial.lfHeight;
    const int points = pixels ? (pixels * 72 + 48) / 96 : 8;
    d.tmpl.Add(kLabel, WC_STATIC, SS_LEFT, 7, 9, 30, 8, L"&Font:");
    d.tmpl.Add(kFaceEdit, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 40, 7, 110, 12, initial.lfFaceName);
    d.tmpl.Add(kLabel, WC_STATIC, SS_LEFT, 7, 27, 30, 8, L"&Size:");
    d.tmpl.Add(kSizeEdit, WC_EDIT, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP, 40, 25, 30, 12,
               std::to_wstring(points));
    d.tmpl.Add(kBoldCheck, WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 7, 43, 60, 10, L"&Bold");
    d.tmpl.Add(kItalicCheck, WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 70, 43, 60, 10, L"&Italic");
    d.tmpl.Add(IDOK, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 44, 60, 50, 14, L"OK");
    d.tmpl.Add(IDCANCEL, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 100, 60, 50, 14, L"Cancel");
    d.init = [&] {
        CheckDlgButton(d.m_hWnd, kBoldCheck, initial.lfWeight >= FW_BOLD ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(d.m_hWnd, kItalicCheck, initial.lfItalic ? BST_CHECKED : BST_UNCHECKED);
        ::SetFocus(d.Item(kFaceEdit));
    };
    d.accept = [&] {
        int size;
        if (!ReadNumber(d, kSizeEdit, 1, 1638, &size)) return false;
        const std::wstring face = d.Text(kFaceEdit);
        *chosen = initial;
        const size_t n = std::min<size_t>(face.size(), LF_FACESIZE - 1);
        face.copy(chosen->lfFaceName, n);
        chosen->lfFaceName[n] = 0;
        chosen->lfHeight = -((size * 96 + 36) / 72);
        chosen->lfWeight = IsDlgButtonChecked(d.m_hWnd, kBoldCheck) ? FW_BOLD : FW_NORMAL;
        chosen->lfItalic = IsDlgButtonChecked(d.m_hWnd, kItalicCheck) ? 1 : 0;
        return true;
    };
    return d.Run(owner, L"Font", 157, 81) == IDOK;
}

bool RunPrintDialog(HWND owner, PrintSetup* setup) {
    BuiltDialog d;
    d.tmpl.Add(kLabel, WC_STATIC, SS_LEFT, 7, 9, 40, 8, L"&Printer:");
    d.tmpl.Add(kPrinterEdit, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 50, 7, 150, 12, setup->printer);
    d.tmpl.Add(kLabel, WC_STATIC, SS_LEFT, 7, 27, 40, 8, L"PDF &file:");
    d.tmpl.Add(kOutputEdit, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 50, 25, 150, 12, setup->outputFile);
    d.tmpl.Add(kLabel, WC_STATIC, SS_LEFT, 7, 45, 40, 8, L"&Copies:");
    d.tmpl.Add(kCopiesEdit, WC_EDIT, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP, 50, 43, 30, 12,
               std::to_wstring(std::max(1, setup->copies)));
    d.tmpl.Add(kLandscapeCheck, WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 90, 44, 80, 10, L"&Landscape");
    d.tmpl.Add(IDOK, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 94, 62, 50, 14, L"OK");
    d.tmpl.Add(IDCANCEL, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 150, 62, 50, 14, L"Cancel");
    d.init = [&] {
        CheckDlgButton(d.m_hWnd, kLandscapeCheck, setup->landscape ? BST_CHECKED : BST_UNCHECKED);
        ::SetFocus(d.Item(kCopiesEdit));
    };
    d.accept = [&] {
        int copies;
        if (!ReadNumber(d, kCopiesEdit, 1, 9999, &copies)) return false;
        setup->copies = copies;
        setup->printer = d.Text(kPrinterEdit);
        setup->outputFile = d.Text(kOutputEdit);
        setup->landscape = IsDlgButtonChecked(d.m_hWnd, kLandscapeCheck) != 0;
        return true;
    };
    return d.Run(owner, L"Print", 207, 83) == IDOK;
}

class DesktopDriver : public UiDriver {
public:
    ModalAction OnModalIdle(HWND) override { return ModalAction::WaitForPerson; }

    int OnMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type) override {
        MessageBoxDialog box(text, caption, type, owner);
        const INT_PTR result = box.DoModal();
        const int answer = result > 0 ? static_cast<int>(result) : 0;
        LogMessageBoxAnswer(caption, text, answer);
        return answer;
    }

    UINT OnPopupMenu(HWND owner, HMENU menu) override {
        POINT at{0, 0};
        GetCursorPos(&at);
        return RunPopupMenu(menu, owner, at.x, at.y, 0);
    }

    bool OnFileDialog(HWND owner, const FileDialogRequest& request, FileDialogAnswer* answer) override {
        return RunFileDialog(owner, request, answer);
    }
    bool OnFolderDialog(HWND owner, const std::wstring& title, const std::wstring& initial,
                        std::wstring* chosen) override {
        return RunFolderDialog(owner, title, initial, chosen);
    }
    bool OnColorDialog(HWND owner, COLORREF initial, COLORREF* chosen) override {
        return RunColorDialog(owner, initial, chosen);
    }
    bool OnFontDialog(HWND owner, const LOGFONTW& initial, LOGFONTW* chosen, COLORREF*) override {
        return RunFontDialog(owner, initial, chosen);
    }
    bool OnPrintDialog(HWND owner, PrintSetup* setup) override { return RunPrintDialog(owner, setup); }

    // The person's drag: the button held, the data goes with the pointer over
    // the process's windows (the target under it answers each move) and over
    // other programs' windows on the desktop, and is dropped where the button
    // is let go; Escape, WM_CANCELMODE or the loss of the capture cancels it.
    DWORD OnDragDrop(const DragRequest& request) override {
        HWND holder = GetCapture();
        if (!holder) holder = GetActiveWindow();
        if (!holder) holder = GetFocus();
        if (!holder) return 0;
        SetCapture(holder);
        DWORD effect = 0;
        // Whether the pointer is over another program's window now.
        bool outside = false;
        auto foreign = [&](POINT screen, int phase) -> DWORD {
            if (!g_display.foreignDrag || !request.data) return 0;
            outside = phase == 0;
            return g_display.foreignDrag(request.data, request.allowedEffects, screen, phase);
        };
        for (;;) {
            MSG msg;
            const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
            if (got <= 0) {
                if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            const UINT m = msg.message;
            if (m == WM_MOUSEMOVE || m == WM_LBUTTONUP || m == WM_RBUTTONUP) {
                POINT screen{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
                if (msg.hwnd) ClientToScreen(msg.hwnd, &screen);
                HWND target = WindowUnderPointer(screen);
                DWORD keys = static_cast<DWORD>(msg.wParam);
                if (m == WM_LBUTTONUP) keys |= MK_LBUTTON;
                if (m == WM_RBUTTONUP) keys |= MK_RBUTTON;
                POINT client = screen;
                if (target) ScreenToClient(target, &client);
                const bool drop = m != WM_MOUSEMOVE;
                // The drag is over once the button is let go: the capture goes
                // before the target hears the drop, so that a window the
                // target opens then (a dialog on where the data goes) takes
                // the person's pointer.
                if (drop && GetCapture() == holder) ReleaseCapture();
                if (target && outside) foreign(screen, 2);
                effect = target ? request.carry(target, client, keys, drop) : foreign(screen, drop ? 1 : 0);
                if (drop) break;
                continue;
            }
            if ((m == WM_KEYDOWN && msg.wParam == VK_ESCAPE) || m == WM_CANCELMODE) {
                effect = 0;
                break;
            }
            // Other input waits until the drag is over.
            if ((m >= 0x0200 && m <= 0x020E) || (m >= 0x00A0 && m <= 0x00A9) || (m >= WM_KEYDOWN && m <= WM_SYSCHAR))
                continue;
            DispatchMessageW(&msg);
            if (GetCapture() != holder) {
                effect = 0;
                break;
            }
        }
        if (outside) foreign(POINT{0, 0}, 2);
        if (GetCapture() == holder) ReleaseCapture();
        return effect;
    }

private:
    // The process's shown window under a screen point: the topmost shown
    // top-level window there, then its topmost shown child.
    static HWND WindowUnderPointer(POINT screen) {
        HWND any = GetActiveWindow();
        if (!any) any = GetCapture();
        if (!any) return nullptr;
        for (HWND top = GetWindow(TopLevelWindow(any), GW_HWNDFIRST); top; top = GetWindow(top, GW_HWNDNEXT)) {
            RECT r;
            if (!IsWindowVisible(top) || !GetWindowRect(top, &r) || !CRect(r).PtInRect(screen)) continue;
            if (HWND w = WindowAtPoint(top, screen)) return w;
        }
        return nullptr;
    }
};

}  // namespace

bool PersonDrives() { return g_display.personDrives && g_display.personDrives(); }

UiDriver* ActingDriver() {
    if (UiDriver* driver = GetUiDriver()) return driver;
    if (PersonDrives()) {
        static auto* desktop = new DesktopDriver;
        return desktop;
    }
    return nullptr;
}

}  // namespace platform::ui
