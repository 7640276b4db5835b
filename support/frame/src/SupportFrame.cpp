// The support library's application object, its shared state and its
// life-cycle exports.
#include "support/SupportFrame.h"

#include <cstdint>
#include <cstdlib>
#include <limits.h>
#include <map>
#include <vector>

#include "platform/files.h"
#include "platform/modules.h"
#include "platform/text.h"

namespace {

constexpr int32_t kOk = 0;
constexpr int32_t kClassNotAvailable = static_cast<int32_t>(0x80040111u);

// The state of the library's exports, made at load. The host calls the
// exports from its user-interface thread, one at a time, so nothing here
// takes a lock.
struct SupportState {
    MyString resultText;
    std::wstring temporaryFolder;
    int messageBoxesAllowed = 1;
    std::map<SupportReleaseStep, std::vector<void (*)()>> releaseSteps;

    void RunReleaseSteps() {
        for (const auto& [step, releases] : releaseSteps) {
            for (void (*release)() : releases) release();
        }
    }
};

SupportState& State() {
    static SupportState state;
    return state;
}

// Runs the release steps when the library is unloaded. Declared before the
// application object, so it is destroyed after it.
struct SupportUnloadCleaner {
    // The state is made first, so that it outlives this object.
    SupportUnloadCleaner() { State(); }
    ~SupportUnloadCleaner() { State().RunReleaseSteps(); }
} g_support_unload_cleaner;

// The application object, initialised as the library is loaded.
struct SupportAppHolder {
    SupportAppHolder() { app.InitInstance(); }
    ~SupportAppHolder() { app.ExitInstance(); }
    CSupportApp app;
} g_support_app;

int g_module_anchor = 0;

}  // namespace

CSupportApp::CSupportApp() : CWinApp(L"Support") {}

CSupportApp::~CSupportApp() = default;

BOOL CSupportApp::InitInstance() {
    CWinApp::InitInstance();
    SetRegistryKey(L"Veltra");
    SetProfileName(L"version 4.6");
    m_hInstance = SupportResourceModule();
    return TRUE;
}

int CSupportApp::ExitInstance() { return 0; }

std::wstring CSupportApp::ResolveShortcut(const std::wstring& path) const {
    const std::string native = platform::NativePath(path);
    if (platform::StatusOfPath(native, false).kind != platform::FileStatus::kLink) return path;
    const std::string target = platform::ResolvedPath(native);
    if (target.empty()) return path;
    std::wstring resolved = platform::Utf8ToWide(target);
    return resolved.empty() ? path : resolved;
}

CSupportApp& SupportApp() { return g_support_app.app; }

HINSTANCE SupportResourceModule() { return platform::ModuleOfAddress(&g_module_anchor); }

LanguageToggle& SupportLanguage() {
    static LanguageToggle language;
    return language;
}

MyString& SupportResultText() { return State().resultText; }

std::wstring& SupportTemporaryFolderName() { return State().temporaryFolder; }

int SupportMessageBoxesAllowed() { return State().messageBoxesAllowed; }

void SetSupportMessageBoxesAllowed(int allowed) { State().messageBoxesAllowed = allowed; }

void RegisterSupportReleaseStep(SupportReleaseStep step, void (*release)()) {
    if (release) State().releaseSteps[step].push_back(release);
}

void UnregisterSupportReleaseStep(SupportReleaseStep step, void (*release)()) {
    auto found = State().releaseSteps.find(step);
    if (found == State().releaseSteps.end()) return;
    std::erase(found->second, release);
}

int SupportInitialize() { return 1; }

int SupportTerminate() {
    State().RunReleaseSteps();
    return 1;
}

void OpenWelcomeScreen() {}

int32_t DllGetClassObject(const void*, const void*, void** object) {
    if (object) *object = nullptr;
    return kClassNotAvailable;
}

int32_t DllCanUnloadNow() { return kOk; }

int32_t DllRegisterServer() { return kOk; }

int32_t DllUnregisterServer() { return kOk; }
