// The process-wide values of the shared GUI library and its unloading.
#include "shared_gui/SharedGuiFrame.h"

#include <atomic>
#include <mutex>

#include "SharedGuiFrame_impl.h"
#include "foundation/Configuration.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/shellapi.h"
#include "platform/text.h"
#include "xmlrpc/xrlConfiguration.h"

namespace {

// Holds the values that the whole library shares: the product's identity, the configuration
// folders, the logo and two registered calls. The values under the lock are handed in and out as
// copies, so a caller works on without holding it. A configuration is built from such copies,
// taken anew at each load. The first logo sets off the start-up call, and the end of the library's
// statics sets off the unload call. Web addresses are checked here before the shell gets them.
struct SharedGuiFolders {
    std::wstring program, system, user;
};

struct SharedGuiState {
    // Guards identity, folders and logo: the identity and the folders are
    // read by the update-check thread as well as the caller's thread.
    std::mutex lock;
    ProductIdentity identity = DefaultProductIdentity();
    SharedGuiFolders folders;
    platform::Image logo;
    // Atomic because these three are read and written without the lock.
    std::atomic<void (*)()> startUp{nullptr};
    std::atomic<void (*)()> unload{nullptr};
    std::atomic<bool> started{false};
};

// A static inside the function is made at the first call, so code that runs during another file's
// static initialisation still finds it constructed.
SharedGuiState& State() {
    static SharedGuiState state;
    return state;
}

// Runs the unload call when the library's statics are destroyed. The state is
// made first, so that it outlives this object.
struct SharedGuiUnloader {
    SharedGuiUnloader() { State(); }
    ~SharedGuiUnloader() {
        if (void (*unload)() = State().unload.load()) unload();
    }
} g_shared_gui_unloader;

}  // namespace

ProductIdentity DefaultProductIdentity() {
    ProductIdentity identity;
    identity.companyFolder = CONFIG_DEFAULT_MAKER;
    identity.productName = CONFIG_DEFAULT_PRODUCT;
    identity.shortName = L"Veltra";
    identity.versionFolder = CONFIG_DEFAULT_VERSION;
    identity.applicationName = L"Veltra";
    return identity;
}

void SetProductIdentity(const ProductIdentity& identity) {
    std::lock_guard<std::mutex> hold(State().lock);
    State().identity = identity;
}

ProductIdentity GetProductIdentity() {
    std::lock_guard<std::mutex> hold(State().lock);
    return State().identity;
}

std::wstring CurrentVersionText() {
    const ProductIdentity identity = GetProductIdentity();
    // A major version of 0 means that no version was set, and minor and revision are then ignored.
    // 5, 12 and 7 give "5.12.7"; 0, 12 and 7 give "4.6.3".
    if (identity.major == 0) return L"4.6.3";
    return platform::FormatW(L"%d.%d.%d", identity.major, identity.minor, identity.revision);
}

std::unique_ptr<xrlConfiguration> LoadSharedGuiConfiguration() {
    ProductIdentity identity;
    SharedGuiFolders folders;
    {
        // Both values are copied in one hold, and the lock is released before the configuration is
        // constructed.
        std::lock_guard<std::mutex> hold(State().lock);
        identity = State().identity;
        folders = State().folders;
    }
    // The short constructor serves only when all three folders are empty. A single set folder
    // selects the long one, which then also receives the empty ones.
    if (folders.program.empty() && folders.system.empty() && folders.user.empty()) {
        return std::make_unique<xrlConfiguration>(CONFIG_FILE_NAME, identity.companyFolder, identity.productName,
                                                  identity.versionFolder);
    }
    return std::make_unique<xrlConfiguration>(CONFIG_FILE_NAME, identity.companyFolder, identity.productName,
                                              identity.versionFolder, folders.program, folders.system,
                                              folders.user);
}

void SetSharedGuiConfigurationFolders(const std::wstring& programFolder, const std::wstring& systemFolder,
                                      const std::wstring& userFolder) {
    std::lock_guard<std::mutex> hold(State().lock);
    State().folders = SharedGuiFolders{programFolder, systemFolder, userFolder};
}

LanguageToggle& SharedGuiLanguage() {
    static LanguageToggle language;
    return language;
}

std::wstring SharedGuiText(const wchar_t* key, const wchar_t* english) {
    return SharedGuiLanguage().GetMessageOr(key, english);
}

// A null `copy` only asks whether there is a logo. On false, `copy` keeps what it held.
bool SharedGuiLogo(platform::Image* copy) {
    std::lock_guard<std::mutex> hold(State().lock);
    if (!State().logo.IsValid()) return false;
    if (copy) *copy = State().logo;
    return true;
}

bool IsWebAddress(const std::wstring& address) {
    const std::wstring lower = platform::FoldCase(address);
    size_t hostStart = 0;
    if (lower.rfind(L"https://", 0) == 0)
        hostStart = 8;
    else if (lower.rfind(L"http://", 0) == 0)
        hostStart = 7;
    else
        return false;
    // Blanks and control characters are refused anywhere in the address, the query included.
    for (wchar_t c : address)
        if (c <= L' ' || c == 0x7F) return false;
    const size_t hostEnd = address.find_first_of(L"/?#", hostStart);
    return (hostEnd == std::wstring::npos ? address.size() : hostEnd) > hostStart;
}

bool OpenWebAddress(const std::wstring& address) {
    // The shell's "open" also starts programs and opens files, so only what passes this test may
    // reach it. An empty address is refused without a log entry.
    if (!IsWebAddress(address)) {
        if (!address.empty())
            platform::Log(platform::LogLevel::Warning, L"not a web address, not opened: " + address);
        return false;
    }
    HINSTANCE result = ::ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecuteW answers a number in the guise of a handle; values up to 32 are errors.
    return reinterpret_cast<intptr_t>(result) > 32;
}

// Must be called before the first logo arrives: that logo uses up the single run even when nothing
// is registered yet.
void SetSharedGuiStartUpCall(void (*startUp)()) { State().startUp = startUp; }

void SetSharedGuiUnloadCall(void (*unload)()) { State().unload = unload; }

// The frame's side of function30: the logo replaced, and the start-up call
// run once.
bool ReplaceSharedGuiLogo(platform::Image&& logo) {
    {
        // The lock ends with this block, before the start-up call runs. That call may use
        // functions here that take the same lock, which a std::mutex does not allow twice on one
        // thread.
        std::lock_guard<std::mutex> hold(State().lock);
        State().logo = std::move(logo);
    }
    // The exchange answers the old value, so of two threads bringing a logo at once only one sees
    // false and makes the call.
    if (!State().started.exchange(true)) {
        if (void (*startUp)() = State().startUp.load()) startUp();
    }
    return true;
}
