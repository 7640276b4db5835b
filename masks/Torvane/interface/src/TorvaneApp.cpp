// The motor mask library's application object, its language and its
// self-registration exports.

#include "torvane/TorvaneApp.h"

#include <cstdint>

#include "masks/MaskInterface.h"
#include "platform/modules.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "torvane/TorvaneProfile.h"

namespace {

constexpr int32_t kTorvaneOk = 0;
constexpr int32_t kTorvaneClassNotAvailable = static_cast<int32_t>(0x80040111u);

// The application object, made and set up by the first export that needs it
// and exited when the library's static storage ends. Made after every static
// of the library, it is destroyed before them, so the mask interface's state
// still exists when its exit closes the editor.
struct TorvaneAppHolder {
    TorvaneAppHolder() { app.InitInstance(); }
    ~TorvaneAppHolder() { app.ExitInstance(); }
    CTorvaneApp app;
};

const int g_torvane_module_anchor = 0;

}  // namespace

CTorvaneApp::CTorvaneApp() : CWinApp(L"Torvane") {}

CTorvaneApp::~CTorvaneApp() = default;

BOOL CTorvaneApp::InitInstance() {
    SetRegistryKey(torvane::kRegistryKey);
    SetProfileName(torvane::kProfileName);
    m_pszProfileName = torvane::kProfileName;
    m_hInstance = torvane::TorvaneResourceModule();
    CWinApp::InitInstance();
    // The library's one profile from now on.
    torvane::SetTorvaneProfile(this);
    return TRUE;
}

int CTorvaneApp::ExitInstance() {
    masks::CloseEditor();
    torvane::SetTorvaneProfile(nullptr);
    return CWinApp::ExitInstance();
}

std::wstring CTorvaneApp::InstallationFolder() const {
    return GetProfileString(L"tools\\system", L"path", L"");
}

namespace torvane {

CTorvaneApp& TorvaneApp() {
    static TorvaneAppHolder holder;
    return holder.app;
}

LanguageToggle& TorvaneLanguage() { return g_languageToggle; }

HINSTANCE TorvaneResourceModule() { return platform::ModuleOfAddress(&g_torvane_module_anchor); }

std::wstring LanguageFileOfModule(const std::wstring& modulePath) {
    static const std::wstring kModuleExtension = L".so";
    std::wstring path = modulePath;
    if (path.size() >= kModuleExtension.size() &&
        path.compare(path.size() - kModuleExtension.size(), kModuleExtension.size(), kModuleExtension) == 0)
        path.resize(path.size() - kModuleExtension.size());
    return path + L".lan";
}

std::wstring TorvaneLanguageFile() {
    wchar_t path[4096] = {};
    const DWORD length = GetModuleFileNameW(TorvaneResourceModule(), path, 4096);
    return LanguageFileOfModule(std::wstring(path, length));
}

int SelectOpeningLanguage(CWnd* editor) {
    LanguageToggle& language = TorvaneLanguage();
    const std::wstring file = TorvaneLanguageFile();
    if (language.SelectLanguage(L"GB", L"English", file.c_str())) {
        if (!language.GetCurrentLanguage())
            MessageBox(editor ? editor->GetSafeHwnd() : nullptr, L"Cannot Find Language Resource", L"Error",
                        MB_OK | MB_ICONERROR);
        if (editor) language.TranslateWindow(editor, 1000);
        return 1;
    }
    MyString error;
    language.GetLastError(error);
    if (!error.IsEmpty())
        MessageBox(editor ? editor->GetSafeHwnd() : nullptr, error.GetString(), L"Error", MB_OK | MB_ICONERROR);
    return 0;
}

}  // namespace torvane

int32_t DllCanUnloadNow() {
    torvane::TorvaneApp();
    return kTorvaneOk;
}

int32_t DllGetClassObject(const void*, const void*, void** object) {
    torvane::TorvaneApp();
    if (object) *object = nullptr;
    return kTorvaneClassNotAvailable;
}

int32_t DllRegisterServer() {
    torvane::TorvaneApp();
    return kTorvaneOk;
}

int32_t DllUnregisterServer() {
    torvane::TorvaneApp();
    return kTorvaneOk;
}
