// The shell commands of the command line: parsing the parameters into a
// command, and running it (new, open, print, print to, DDE, registering and
// unregistering the document types); and the print path of views that the
// print commands use.
#include <memory>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/commdlg.h"
#include "platform/docview.h"
#include "platform/log.h"
#include "platform/modules.h"
#include "platform/registry.h"

namespace {

void Note(const std::wstring& text) { platform::Log(platform::LogLevel::Info, text); }
void Warn(const std::wstring& text) { platform::Log(platform::LogLevel::Warning, text); }

}  // namespace

// ---- The command line ----

void CCommandLineInfo::ParseParam(LPCWSTR param, BOOL flag, BOOL last) {
    // Called once per parameter, with flag telling switches from plain words. Switches are
    // compared without regard to case and unknown ones are ignored. Plain words fill the fields in
    // order: file name first, then, after "pt", printer, driver and port.
    CString p = param ? param : L"";
    if (flag) {
        if (p.CompareNoCase(L"nologo") == 0) m_bShowSplash = FALSE;
        else if (p.CompareNoCase(L"p") == 0) m_nShellCommand = FilePrint;
        else if (p.CompareNoCase(L"pt") == 0) m_nShellCommand = FilePrintTo;
        else if (p.CompareNoCase(L"dde") == 0) m_nShellCommand = FileDDE;
        else if (p.CompareNoCase(L"Register") == 0 || p.CompareNoCase(L"Regserver") == 0) m_nShellCommand = AppRegister;
        else if (p.CompareNoCase(L"Unregister") == 0 || p.CompareNoCase(L"Unregserver") == 0)
            m_nShellCommand = AppUnregister;
        else if (p.CompareNoCase(L"Embedding") == 0) m_bRunEmbedded = TRUE, m_bShowSplash = FALSE;
        else if (p.CompareNoCase(L"Automation") == 0) m_bRunAutomated = TRUE, m_bShowSplash = FALSE;
    } else if (m_strFileName.IsEmpty()) {
        m_strFileName = p;  // the first file name counts
    } else if (m_nShellCommand == FilePrintTo) {
        // "/pt file printer driver port"
        if (m_strPrinterName.IsEmpty()) m_strPrinterName = p;
        else if (m_strDriverName.IsEmpty()) m_strDriverName = p;
        else if (m_strPortName.IsEmpty()) m_strPortName = p;
    }
    // Decided at the last parameter, be it a switch or a name. A file name turns the command into
    // FileOpen only while it is still FileNew, so "/p a.txt" stays a print command.
    if (last && m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
}

// ---- Running the command ----

namespace {

// The program's own path for the shell's commands.
std::wstring ProgramPath() {
    std::vector<wchar_t> buffer(4096);
    DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    // A result as long as the buffer means that the path was cut off; an empty string is returned
    // instead of a partial path.
    if (n == 0 || n >= buffer.size()) return L"";
    return std::wstring(buffer.data(), n);
}

// Opens the named document, prints it through its first view without a
// dialog (on the named printer for FilePrintTo) and closes it again.
void PrintFromCommandLine(CWinApp& app, CCommandLineInfo& info) {
    // Needs the file name that ParseParam stored. Failures are logged and not returned, since
    // ProcessShellCommand gives FALSE after printing in either case.
    if (info.m_strFileName.IsEmpty()) {
        Warn(L"print command without a file name");
        return;
    }
    CDocument* document = app.OpenDocumentFile(info.m_strFileName);
    if (!document) {
        Warn(L"cannot print " + std::wstring(info.m_strFileName.GetString()) + L": it does not open");
        return;
    }
    POSITION p = document->GetFirstViewPosition();
    if (CView* view = document->GetNextView(p)) {
        // The view's print path reads the printer from the command line.
        struct CommandScope {
            // OnFilePrint and DoPreparePrinting find the command through m_pCmdInfo. The
            // destructor clears the pointer on leaving the block, also when printing throws, so
            // later print commands do not take this one for theirs.
            CWinApp& app;
            CommandScope(CWinApp& a, CCommandLineInfo* info) : app(a) { app.m_pCmdInfo = info; }
            ~CommandScope() { app.m_pCmdInfo = nullptr; }
        } scope(app, &info);
        // The command goes through the view's message map first, so a view with its own print
        // handler uses that. If nothing handles it, the standard print path is called directly.
        if (!view->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr, nullptr)) view->OnFilePrint();
    } else {
        Warn(L"cannot print " + std::wstring(info.m_strFileName.GetString()) + L": the document has no view");
    }
    // Closes the document whether or not it had a view to print; the pointer must not be used
    // afterwards.
    document->OnCloseDocument();
}

// The shell entries of one document template.
struct ShellFileType {
    // Becomes a key name below Software\Classes, so it has to pass IsKeyName.
    std::wstring id;    // regFileTypeId
    std::wstring name;  // regFileTypeName
    // Stored with the leading dot, as the registry names extension keys.
    std::vector<std::wstring> extensions;
    int icon = 0;       // the template's icon index in the program
};

// A name used as one registry key: not empty and without a path separator.
bool IsKeyName(const std::wstring& name) { return !name.empty() && name.find(L'\\') == std::wstring::npos; }

// Builds the list that both registering and unregistering use, so the two agree as long as the
// same templates are present. Templates without a file type id are left out.
std::vector<ShellFileType> ShellFileTypes(const CWinApp& app) {
    std::vector<ShellFileType> types;
    int index = 0;
    POSITION p = app.GetFirstDocTemplatePosition();
    while (p) {
        CDocTemplate* t = app.GetNextDocTemplate(p);
        // Counted before the checks, so a skipped template still uses up its number. If the second
        // of three templates has no id, the others get icons 1 and 3.
        ++index;
        CString id, name, ext;
        if (!t->GetDocString(id, DocStringIndex::regFileTypeId) || id.IsEmpty()) continue;
        ShellFileType type;
        type.id = id.GetString();
        // A backslash would address a nested key. Unregistering deletes the key with everything
        // below it, so an empty name must not get through either.
        if (!IsKeyName(type.id)) {
            Warn(L"file type id \"" + type.id + L"\" is no registry key name; not registered");
            continue;
        }
        t->GetDocString(name, DocStringIndex::regFileTypeName);
        // The type name is optional; the id serves as the description when it is missing.
        type.name = name.IsEmpty() ? type.id : std::wstring(name.GetString());
        type.icon = index;
        t->GetDocString(ext, DocStringIndex::filterExt);
        // ".mdl" or ".mdl;.mdx" (a leading '*' is allowed).
        std::wstring all = ext.GetString();
        size_t start = 0;
        // For "*.mdl;.mdx" the first pass ends at 5 and stores ".mdl", the second runs from 6 to
        // 10 and stores ".mdx", and start 11 ends the loop. An empty string takes one pass and
        // stores nothing.
        while (start <= all.size()) {
            size_t end = all.find(L';', start);
            if (end == std::wstring::npos) end = all.size();
            std::wstring one = all.substr(start, end - start);
            if (!one.empty() && one[0] == L'*') one.erase(0, 1);
            // Drops empty pieces, a lone dot, pieces without a leading dot and names with a
            // backslash.
            if (one.size() > 1 && one[0] == L'.' && IsKeyName(one)) type.extensions.push_back(one);
            start = end + 1;
        }
        types.push_back(std::move(type));
    }
    return types;
}

constexpr LPCWSTR kClassesKey = L"Software\\Classes";

// Creates the key, with any missing parents, or opens the one that exists, and overwrites its
// default value.
bool SetDefaultValue(HKEY root, const std::wstring& key, const std::wstring& value) {
    HKEY k = nullptr;
    if (RegCreateKeyExW(root, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &k,
                        nullptr) != ERROR_SUCCESS)
        return false;
    // The registry counts in bytes and wants the terminating null included: "abc" is passed as 4
    // characters, 8 bytes.
    LONG r = RegSetValueExW(k, L"", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(k);
    return r == ERROR_SUCCESS;
}

// The default value of a key; empty when the key or the value is missing.
std::wstring DefaultValue(HKEY root, const std::wstring& key) {
    HKEY k = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_QUERY_VALUE, &k) != ERROR_SUCCESS) return L"";
    std::wstring text;
    DWORD type = 0, bytes = 0;
    // The first query asks for type and size alone. Values of another type than REG_SZ count as
    // missing.
    if (RegQueryValueExW(k, L"", nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS && type == REG_SZ && bytes > 0) {
        // Stored strings need not end in a null. The extra zeroed element guarantees one: 8 bytes
        // give a buffer of 5 characters.
        std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, 0);
        if (RegQueryValueExW(k, L"", nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &bytes) == ERROR_SUCCESS)
            text = buffer.data();
    }
    RegCloseKey(k);
    return text;
}

}  // namespace

// The result tells the caller whether the program should go on running. Printing, registering and
// unregistering give FALSE even when they succeed, and so does a document that fails to open.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
    switch (info.m_nShellCommand) {
        case CCommandLineInfo::FileNew: OnFileNew(); return TRUE;
        case CCommandLineInfo::FileOpen: return OpenDocumentFile(info.m_strFileName) != nullptr;
        case CCommandLineInfo::FilePrint:
        case CCommandLineInfo::FilePrintTo:
            // Printing from the command line ends the program afterwards.
            PrintFromCommandLine(*this, info);
            return FALSE;
        case CCommandLineInfo::FileDDE:
            Note(L"shell command DDE: no DDE conversations here, nothing to do");
            return TRUE;
        case CCommandLineInfo::AppRegister:
            RegisterShellFileTypes();
            return FALSE;
        case CCommandLineInfo::AppUnregister:
            UnregisterShellFileTypes();
            return FALSE;
        case CCommandLineInfo::FileNothing: return TRUE;
        default: return FALSE;
    }
}

void CWinApp::EnableShellOpen() {
    // Documents named by the shell arrive on the command line; no DDE set-up is needed.
}

// Writes below HKEY_CURRENT_USER, which needs no administrator rights and affects this user alone.
// The templates must have been added before the call, since the entries are built from them.
void CWinApp::RegisterShellFileTypes() {
    std::wstring program = ProgramPath();
    for (const ShellFileType& type : ShellFileTypes(*this)) {
        std::wstring base = std::wstring(kClassesKey) + L"\\" + type.id;
        // The writes stop at the first failure. In the open command both parts are quoted because
        // paths may contain spaces; the shell puts the document's path in place of %1.
        bool ok = SetDefaultValue(HKEY_CURRENT_USER, base, type.name) &&
                  SetDefaultValue(HKEY_CURRENT_USER, base + L"\\DefaultIcon", program + L"," + std::to_wstring(type.icon)) &&
                  SetDefaultValue(HKEY_CURRENT_USER, base + L"\\shell\\open\\command",
                                  L"\"" + program + L"\" \"%1\"");
        for (const std::wstring& ext : type.extensions) {
            // An extension that already names another type keeps it.
            std::wstring key = std::wstring(kClassesKey) + L"\\" + ext;
            std::wstring current = DefaultValue(HKEY_CURRENT_USER, key);
            // Type names are compared without regard to case, as registry key names are. An
            // extension that already belongs to this type is simply written again.
            if (!current.empty() && CString(current.c_str()).CompareNoCase(type.id.c_str()) != 0) {
                Note(L"extension " + ext + L" stays with file type " + current);
                continue;
            }
            // The write stands before "&& ok" so that it still runs after an earlier failure; the
            // other way round the remaining extensions would be skipped.
            ok = SetDefaultValue(HKEY_CURRENT_USER, key, type.id) && ok;
        }
        if (!ok) Warn(L"file type " + type.id + L" could not be registered completely");
    }
}

void CWinApp::UnregisterShellFileTypes() {
    for (const ShellFileType& type : ShellFileTypes(*this)) {
        for (const std::wstring& ext : type.extensions) {
            std::wstring key = std::wstring(kClassesKey) + L"\\" + ext;
            // Removes an extension only while it names this type, so one that registration left to
            // another program stays.
            if (CString(DefaultValue(HKEY_CURRENT_USER, key).c_str()).CompareNoCase(type.id.c_str()) == 0)
                SHDeleteKeyW(HKEY_CURRENT_USER, key.c_str());
        }
        // SHDeleteKeyW removes the key together with its subkeys, here DefaultIcon and shell.
        SHDeleteKeyW(HKEY_CURRENT_USER, (std::wstring(kClassesKey) + L"\\" + type.id).c_str());
    }
}

// ---- Printing a view ----

CPrintInfo::CPrintInfo() : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_NOSELECTION)) {
    // The starting range is 1 to 0xFFFF. The upper value also means that the last page is not
    // known, which OnPrepareDC tests for.
    SetMinPage(1);
    SetMaxPage(0xFFFF);
}

CPrintInfo::~CPrintInfo() { delete m_pPD; }

// The dialog structure stores page numbers in 16 bits, so callers must stay within 0 to 65535.
void CPrintInfo::SetMinPage(UINT page) { m_pPD->m_pd.nMinPage = static_cast<WORD>(page); }
void CPrintInfo::SetMaxPage(UINT page) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(page); }
UINT CPrintInfo::GetMinPage() const { return m_pPD->m_pd.nMinPage; }
UINT CPrintInfo::GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
// PD_PAGENUMS is set when the user chose a page range in the dialog. Otherwise the full range from
// minimum to maximum applies.
UINT CPrintInfo::GetFromPage() const { return (m_pPD->m_pd.Flags & PD_PAGENUMS) ? m_pPD->m_pd.nFromPage : GetMinPage(); }
UINT CPrintInfo::GetToPage() const { return (m_pPD->m_pd.Flags & PD_PAGENUMS) ? m_pPD->m_pd.nToPage : GetMaxPage(); }

// An override can set the page range in info first and then call DoPreparePrinting, so that the
// dialog shows it.
BOOL CView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }

// Gets a printer DC, either through the dialog or directly, and returns FALSE when the user
// cancels or no DC results. On success OnFilePrint takes the DC from the dialog structure.
BOOL CView::DoPreparePrinting(CPrintInfo* info) {
    if (!info) return FALSE;
    if (!info->m_bDirect) {
        // The print dialog: the driver chooses, and the DC comes from its choice.
        if (info->m_pPD->DoModal() != IDOK) return FALSE;
        info->m_strPrinterName = info->m_pPD->GetDeviceName();
        return info->m_pPD->GetPrinterDC() != nullptr;
    }
    // Without a dialog: the process's printer set-up, or the printer the command line names.
    platform::PrintSetup setup = CPrintDialog::Current();
    CWinApp* app = AfxGetApp();
    CCommandLineInfo* command = app ? app->m_pCmdInfo : nullptr;
    if (command && command->m_nShellCommand == CCommandLineInfo::FilePrintTo) {
        if (!command->m_strPrinterName.IsEmpty()) setup.printer = command->m_strPrinterName.GetString();
        Note(L"printing to " + setup.printer + L" (driver \"" + std::wstring(command->m_strDriverName.GetString()) +
             L"\", port \"" + std::wstring(command->m_strPortName.GetString()) + L"\")");
    }
    info->m_strPrinterName = setup.printer.c_str();
    // Stored where the dialog would leave its DC, so OnFilePrint needs no separate path for direct
    // printing.
    info->m_pPD->m_pd.hDC =
        platform::CreatePrinterDC(setup.paperWidthMm, setup.paperHeightMm, setup.landscape, setup.outputFile);
    return info->m_pPD->m_pd.hDC != nullptr;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

// Called before each page to decide whether it prints. With the last page unknown, page 1 sets the
// flag to TRUE and page 2 to FALSE, which ends the loop. With a known last page the flag is left
// alone and the page range ends the job.
void CView::OnPrepareDC(CDC*, CPrintInfo* info) {
    // Without a known last page, one page prints.
    if (info && info->GetMaxPage() == 0xFFFF) info->m_bContinuePrinting = info->m_nCurPage == 1;
}

void CView::OnPrint(CDC* dc, CPrintInfo*) { OnDraw(dc); }

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

// Runs a whole print job: prepare, start the document, print the pages, then end or abort.
// Overrides of the printing hooks are called from here in that order.
void CView::OnFilePrint() {
    CPrintInfo info;
    const MSG* current = CWnd::GetCurrentMessage();
    CWinApp* app = AfxGetApp();
    bool fromCommandLine = app && app->m_pCmdInfo &&
                           (app->m_pCmdInfo->m_nShellCommand == CCommandLineInfo::FilePrint ||
                            app->m_pCmdInfo->m_nShellCommand == CCommandLineInfo::FilePrintTo);
    // The same handler serves the print command with and without a dialog, so the message being
    // handled tells which one was chosen.
    bool directCommand = current && current->message == WM_COMMAND && LOWORD(current->wParam) == ID_FILE_PRINT_DIRECT;
    info.m_bDirect = (fromCommandLine || directCommand) ? TRUE : FALSE;
    if (!OnPreparePrinting(&info)) return;
    HDC printer = info.m_pPD->m_pd.hDC;
    if (!printer) return;
    // From here this function owns the DC and deletes it at the end, so info must no longer refer
    // to it.
    info.m_pPD->m_pd.hDC = nullptr;

    CDC dc;
    dc.Attach(printer);
    CString title = GetDocument() ? GetDocument()->GetTitle() : CString(L"Document");
    bool ok = dc.StartDoc(title.GetString()) > 0;
    if (!ok) Warn(L"printing " + std::wstring(title.GetString()) + L" could not start");
    // Called even if the document did not start, as is OnEndPrinting, so an override can allocate
    // in one and release in the other.
    OnBeginPrinting(&dc, &info);
    info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    // Read after OnBeginPrinting, so an override that works out the page count there can still set
    // the last page.
    UINT from = info.GetFromPage(), to = info.GetToPage();
    for (info.m_nCurPage = from; ok && info.m_nCurPage <= to; ++info.m_nCurPage) {
        // Comes before StartPage, so that a job ending here leaves no blank page behind.
        OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting) break;
        if (dc.StartPage() <= 0) {
            ok = false;
            break;
        }
        // Set anew for each page, because the hooks may have changed the rectangle on the page
        // before.
        info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        OnPrint(&dc, &info);
        if (dc.EndPage() <= 0) ok = false;
    }
    OnEndPrinting(&dc, &info);
    // A job that failed on the way is discarded with AbortDoc. EndDoc can fail as well, which is
    // why ok is tested again afterwards.
    if (ok) ok = dc.EndDoc() > 0;
    else dc.AbortDoc();
    if (!ok) Warn(L"printing " + std::wstring(title.GetString()) + L" failed");
    // Detached first, or the destructor of dc would delete the same handle again.
    dc.Detach();
    DeleteDC(printer);
}
