/*
 * Runs the loader's start in two stages, told apart by the argument text. Without an image option,
 * or when a host runs and "-a" is absent, RunLoader has the process replaced by a second stage.
 * That stage shows the splash, asks for the agreement, prepares the scripting configuration and
 * calls StartEngine, which logs a stage code left by the previous start and runs the engine
 * library under a named mutex that later starts look for. Failures are kept in process-wide flags
 * and texts, which RunLoader clears first and the failure functions read afterwards.
 */
#include "loader/LoaderStart.h"

#include <atomic>
#include <mutex>
#include <string>

#include <cstdio>
#include <exception>

#include "CodeTexts.h"
#include "foundation/Configuration.h"
#include "loader/Agreement.h"
#include "loader/Relaunch.h"
#include "loader/Splash.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/modules.h"
#include "platform/sync.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "xmlrpc/xrlConfiguration.h"

namespace loader {

namespace {

// 15 has no entry. Like any other code outside the table it gets the general text of
// StartupStageText.
constexpr CodeText kStageTexts[] = {
    {1, L"(Internal error 1) - Error Loading DLL's."},
    {2, L"(Internal error 2) - One or more of the DLL's could not be loaded."},
    {3, L"(Internal error 3) - Error showing Splash Screen."},
    {4, L"(Internal error 4) - Error loading Images"},
    {5, L"(Internal error 5) - Error loading Fonts"},
    {6, L"(Internal error 6) - Error loading Class Variables"},
    {7, L"(Internal error 7) - Error initializing Screen"},
    {8, L"(Internal error 8) - Error loading Type Hierarchy"},
    {9, L"(Internal error 9) - Error setting General Property Information"},
    {10, L"(Internal error 10) - Error loading Domains/Quantities/Units and Constants"},
    {11, L"(Internal error 11) - Error opening Commandline Support"},
    {12, L"(Internal error 12) - Auto Saved model found"},
    {13, L"(Internal error 13) - Error First stage Initialization"},
    {14, L"(Internal error 14) - Error opening commandline Model"},
    {16, L"(Internal error 16) - Error hiding Splash screen"},
    {17, L"(Internal error 17) - Error opening Welcome Screen"},
    {18, L"(Internal error 18) - Error opening Library Browser"},
};

// Compares exact letters, so RunLoader folds the text first and passes tokens in lower case.
bool Contains(const std::string& text, const char* token) { return text.find(token) != std::string::npos; }

// Holds the host mutex while the engine runs, so that a later start sees a
// running host.
class HostMark {
public:
    // When the mutex exists already, as for a host started with "-a" beside another, this gives a
    // further handle to it. The name lasts until the last handle is closed.
    HostMark() : handle_(CreateMutexW(nullptr, TRUE, kHostWindowMutex)) {}
    ~HostMark() {
        if (!handle_) return;
        ReleaseMutex(handle_);
        CloseHandle(handle_);
    }
    HostMark(const HostMark&) = delete;
    HostMark& operator=(const HostMark&) = delete;

private:
    HANDLE handle_;
};

}  // namespace

std::string LoaderPath() { return platform::ProgramPath(); }

// "/opt/app/veltra" gives "/opt/app". "/veltra" gives "/", because an empty result means that no
// folder is known.
std::string LoaderFolder() {
    const std::string path = LoaderPath();
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string ErrorLogFolder() {
    return platform::ConfigurationFolder() + "/Veltra " + platform::WideToUtf8(kProductVersion);
}

std::string ErrorLogPath() { return ErrorLogFolder() + "/Veltra error.log"; }

std::string ArgumentText(const std::vector<std::string>& arguments) {
    // An empty text tells RunLoader that the user gave no arguments, which makes this the first
    // stage.
    if (arguments.size() <= 1) return std::string();
    return platform::QuoteCommandLine(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
}

const wchar_t* StartupStageText(DWORD code) {
    if (code == 0) return nullptr;
    return TextOfCode(kStageTexts, static_cast<long>(code), L"For unknown reasons.");
}

bool CountHostWindows() {
    // Opens without creating, so that asking does not itself leave the mark of a running host. The
    // handle is closed at once, as an open one would keep the name alive.
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, kHostWindowMutex);
    if (!mutex) return false;
    CloseHandle(mutex);
    return true;
}

bool OpenStartupKey(HKEY* key) {
    return RegOpenKeyExW(HKEY_CURRENT_USER, kStartupKeyPath, 0, KEY_READ | KEY_WRITE, key) == ERROR_SUCCESS;
}

int ReportPreviousStartFailure() {
    HKEY key = nullptr;
    // Without the key there is neither a report nor a mark, and the start goes on.
    if (!OpenStartupKey(&key)) return 1;
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    // A missing value, another type or another size counts as 0, which reports nothing.
    if (RegQueryValueExW(key, kStartupInfoValue, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        value = 0;
    // For a stored 5 the message ends in "failed, (Internal error 5) - Error loading Fonts".
    if (const wchar_t* text = StartupStageText(value)) {
        const std::wstring message = std::wstring(L"A previous attempt to start Veltra failed, ") + text;
        const std::string path = ErrorLogPath();
        if (platform::CreateFolders(ErrorLogFolder())) {
            SYSTEMTIME now{};
            GetLocalTime(&now);
            const std::string line =
                platform::FormatA("%04d-%02d-%02d %02d:%02d:%02d :", now.wYear, now.wMonth, now.wDay, now.wHour,
                                 now.wMinute, now.wSecond) +
                " " + platform::WideToUtf8(message) + "\r\n";
            // The line goes to the log whole or not at all; one that cannot
            // be written (a full disk, a log that is no file) is not lost
            // unsaid: the platform log carries it and why.
            std::string why;
            if (!platform::AppendToFile(path, line, &why))
                platform::Log(platform::LogLevel::Error,
                              "the error log was not written (" + why + "): " + platform::WideToUtf8(message));
        }
    }
    // Written before the engine is loaded: a start that ends with the value still at 1 is logged
    // by the next one as stage 1.
    const DWORD one = 1;
    RegSetValueExW(key, kStartupInfoValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one);
    RegCloseKey(key);
    return 1;
}

bool HasArgument(const std::vector<std::string>& arguments, const char* option, size_t from) {
    // An index at or past the end finds nothing, so callers need not check the length first.
    for (size_t i = from; i < arguments.size(); ++i)
        if (platform::EqualsNoCaseUtf8(arguments[i], option)) return true;
    return false;
}

void PrepareXmlRpcConfiguration(const std::vector<std::string>& userArguments) {
    // A whole argument after the first: a file name that holds the letters
    // never switches a protocol on.
    if (!HasArgument(userArguments, "-xmlrpc", 1)) return;
    xrlConfiguration configuration(CONFIG_FILE_NAME, CONFIG_DEFAULT_MAKER, CONFIG_DEFAULT_PRODUCT,
                                   CONFIG_DEFAULT_VERSION);
    if (!configuration.IsOk()) return;
    if (!configuration.AddEntry(L"tools", XRL_TYPE_STRUCT, L"all settings for tools") ||
        !configuration.AddEntry(L"tools.general", XRL_TYPE_STRUCT, L"general tools sections"))
        return;
    const wchar_t* const protocols[3] = {L"tools.general.xmlrpcOptions.xrlServer.protocols.http.enabled",
                                         L"tools.general.xmlrpcOptions.xrlServer.protocols.tcp.enabled",
                                         L"tools.general.xmlrpcOptions.xrlServer.protocols.serial.enabled"};
    // One enabled protocol is enough. The function then leaves without saving, so a user who chose
    // TCP or serial does not get HTTP as well.
    for (const wchar_t* key : protocols) {
        bool enabled = false;
        if (configuration.GetBoolean(key, &enabled) && enabled) return;
    }
    wxString userFile;
    // The user file's name, whether or not the file exists yet.
    configuration.GetUserFileName(&userFile);
    // The switch is made in memory and reaches the user's file only through Save; the returns
    // before it leave that file as it was.
    if (userFile.empty() || !configuration.SetBoolean(protocols[0], true)) return;
    configuration.Save(userFile);
}

namespace {
std::atomic<bool> g_engineMissing{false};
std::mutex g_engineProblemLock;  // guards g_engineProblem
std::string g_engineProblem;     // why the engine did not load; empty when not known
// A start without an engine: 0, and the loader's start has failed.
int EngineNotStarted(const std::string& why = std::string()) {
    {
        std::lock_guard<std::mutex> hold(g_engineProblemLock);
        g_engineProblem = why;
    }
    // Set after the reason is stored, so a reader that sees the flag also finds the text.
    g_engineMissing.store(true);
    return 0;
}
}  // namespace

int StartEngine(HINSTANCE instance, HINSTANCE previousInstance, const std::string& argumentsUtf8, int show) {
    // Comes before the checks below, so the stage is logged and reset even when the engine then
    // cannot be loaded.
    ReportPreviousStartFailure();
    // Only the engine beside the loader: never one found on a search path or
    // in the working folder.
    const std::string folder = LoaderFolder();
    // With an empty folder the path would become "/zurazo.so", a library in the root folder.
    if (folder.empty()) return EngineNotStarted();
    const std::string path = folder + "/" + kEngineLibrary;
    HMODULE engine = LoadLibraryA(path.c_str());
    // The reason is read right after the failed load, before another module call can replace it.
    if (!engine) return EngineNotStarted(platform::LastModuleError());
    auto start = reinterpret_cast<EngineStart>(GetProcAddressUnderscored(engine, kEngineStartFunction));
    if (!start) {
        FreeLibrary(engine);
        return EngineNotStarted();
    }
    int result = 0;
    {
        // The inner block ends the mark before the library is freed. The destructor also runs when
        // the engine throws, so the mutex does not outlive the run; InitInstance catches the
        // exception.
        HostMark host;
        result = start(instance, previousInstance, argumentsUtf8.c_str(), show);
    }
    FreeLibrary(engine);
    return result;
}

namespace {
// Set by a start that fails (RunLoader).
std::atomic<bool> g_startFailed{false};
// Set by a start that ended with an exception; its text is g_startException.
std::atomic<bool> g_startThrew{false};
std::string g_startException;  // guarded by g_engineProblemLock
}  // namespace

// Three separate causes: a relaunch that came back, no usable engine, or an exception.
bool LoaderStartFailed() { return g_startFailed.load() || g_engineMissing.load() || g_startThrew.load(); }

void NoteStartException(const std::string& what) {
    {
        std::lock_guard<std::mutex> hold(g_engineProblemLock);
        g_startException = what;
    }
    g_startThrew.store(true);
}

std::wstring LoaderUsage() {
    return L"usage: veltra [model.vmx ...] [-xmlrpc]\n"
           L"  Starts the host: the host object engine (zurazo.so beside this program) with the host image.\n"
           L"  -xmlrpc  switches the scripting server's HTTP protocol on in the user's config.xml\n"
           L"  --help   this text\n"
           L"To load model files and serve scripts without the host, run veltra-host (docs/veltra-host.md).\n";
}

std::wstring LoaderStartFailureText() {
    // An exception outranks the other causes, because the engine may have been found and have run
    // before it.
    if (g_startThrew.load()) {
        std::lock_guard<std::mutex> hold(g_engineProblemLock);
        return L"veltra: the start of the host ended with an error" +
               (g_startException.empty() ? std::wstring() : L": " + platform::Utf8ToWide(g_startException)) + L"\n";
    }
    std::wstring text =
        L"veltra: the host could not be started (no host object engine zurazo.so, or no image, beside the "
        L"program); veltra-host loads model files and serves scripts without it\n";
    // Locked only here, since the branch above takes the same mutex and one thread must not lock
    // it twice.
    std::lock_guard<std::mutex> hold(g_engineProblemLock);
    if (g_engineMissing.load() && !g_engineProblem.empty())
        text += L"veltra: " + platform::Utf8ToWide(g_engineProblem) + L"\n";
    return text;
}

int RunLoader(HINSTANCE instance, HINSTANCE previousInstance, const std::vector<std::string>& arguments, int show) {
    // The flags live as long as the process, so what an earlier run left must go before this one
    // can be judged.
    g_startFailed.store(false);
    g_engineMissing.store(false);
    g_startThrew.store(false);
    {
        std::lock_guard<std::mutex> hold(g_engineProblemLock);
        g_engineProblem.clear();
        g_startException.clear();
    }
    // A relaunch that returns did not replace the process.
    auto relaunch = [](const std::vector<std::string>& userArguments) {
        const int result = RelaunchWithImage(userArguments);
        // Set for a result of 0 too: a missing image is also a failed start.
        g_startFailed.store(true);
        return result;
    };
    // The size is tested first because begin() + 1 would lie past the end of an empty list.
    const std::vector<std::string> userArguments =
        arguments.size() > 1 ? std::vector<std::string>(arguments.begin() + 1, arguments.end())
                             : std::vector<std::string>();
    const std::string text = ArgumentText(arguments);
    if (text.empty()) return relaunch(userArguments);
    // Folding lets "-=Veltra.IM" match. The copy serves only this search; the engine gets the text
    // as it came.
    const std::string lower = platform::FoldCaseUtf8(text);
    // RelaunchArguments adds "-=veltra.im", so the second stage gets past this line; without that
    // option each stage would relaunch again.
    if (!Contains(lower, "-=veltra.im") && !Contains(lower, "-=veltrabase.im")) return relaunch(userArguments);
    // The relaunch adds "-a" when a host runs, which keeps the next stage from relaunching here
    // once more.
    if (CountHostWindows() && !HasArgument(userArguments, "-a", 0)) return relaunch(userArguments);
    ShowSplashScreen();
    // Returns 0 with no failure flag set, so the program ends with status 0.
    if (!ConfirmAgreement()) return 0;
    PrepareXmlRpcConfiguration(userArguments);
    return StartEngine(instance, previousInstance, text, show);
}

}  // namespace loader
