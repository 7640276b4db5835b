// The product-update check: the automatic check's thread, the check itself,
// its settings and the exports function31, function42 and function43.
#include "shared_gui/UpdateCheck.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <wx/datetime.h>

#include "UpdateCheckProgress.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/msgbox.h"
#include "shared_gui/ProductInfo.h"
#include "shared_gui/ProductUpdates.h"
#include "shared_gui/SharedGuiCodes.h"
#include "shared_gui/SharedGuiFrame.h"
#include "xmlrpc/xrlConfiguration.h"

namespace {

// Decides when an update check is due, runs it and keeps its outcome in g_update_available. A
// registration object hooks the automatic check's thread into start-up and unload; that thread
// waits for its delay and then calls RunUpdateCheck, which function31 reaches through
// CheckForUpdatesNow. RunUpdateCheck reads the settings, loads the product information, compares
// version and revision, and may end in a dialog whose chosen interval is saved. The settings are
// loaded afresh under SettingsLock for each use, and that lock is let go before the download and
// before the updates dialog opens.
const wchar_t* const kCheckEnabled = L"tools.general.checkForUpdate.enabled";
const wchar_t* const kCheckInterval = L"tools.general.checkForUpdate.checkInterval";
const wchar_t* const kNextCheck = L"tools.general.checkForUpdate.nextCheckForUpdate";
const wchar_t* const kProductsAddress = L"tools.general.checkForUpdate.productsurl";
constexpr int kDefaultIntervalDays = 7;

// Guards every load, change and save of the update check's settings, so an
// automatic and an interactive check never write config.xml at once.
std::mutex& SettingsLock() {
    // Made at first use, so it does not depend on the order in which globals are built. The mutex
    // is not recursive: code that holds it must not call IsUpdateCheckDue, ReadCheckSettings or
    // SaveUpdateCheckSettings.
    static std::mutex lock;
    return lock;
}

// The update-available flag: the result of the last completed comparison.
std::atomic<bool> g_update_available{false};

// The automatic check's thread.
class UpdateCheckThread {
public:
    ~UpdateCheckThread() {
        Stop(std::chrono::seconds(10));
        // A thread that did not end in time is left to finish on its own;
        // the library stays mapped (-z nodelete), so its code stays there.
        std::lock_guard<std::mutex> hold(lock_);
        // Destroying a std::thread that is still joinable would terminate the process.
        if (thread_.joinable()) thread_.detach();
    }

    // Succeeds at most once per object: started_ stays set after a Stop and also after a failed
    // creation, so later calls return false.
    bool Start() {
        if (started_.exchange(true)) return false;
        // Run begins by taking the same lock, so the new thread cannot get ahead of the assignment
        // to running_.
        std::lock_guard<std::mutex> hold(lock_);
        try {
            thread_ = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            platform::Log(platform::LogLevel::Error, L"Can't create the check for update thread!");
            return false;
        }
        running_ = true;
        return true;
    }

    // True means that no thread is left to wait for, which includes one that was not started.
    // After a time-out it returns false with both requests still set, so the thread goes on ending
    // and a later call can succeed.
    bool Stop(std::chrono::milliseconds limit) {
        std::thread ended;
        {
            std::unique_lock<std::mutex> hold(lock_);
            if (!running_) return true;
            // Two requests for two places: stopRequested_ ends the waiting delay, abort_ ends a
            // download, which polls it without taking the lock.
            stopRequested_ = true;
            abort_ = true;
            changed_.notify_all();
            if (!changed_.wait_for(hold, limit, [this] { return finished_; })) return false;
            // Moving the thread out under the lock leaves thread_ not joinable, so neither a
            // second Stop nor the destructor touches it again. finished_ is already true, which
            // leaves the join below little to wait for.
            ended = std::move(thread_);
            running_ = false;
        }
        if (ended.joinable()) ended.join();
        return true;
    }

    bool Running() {
        std::lock_guard<std::mutex> hold(lock_);
        return running_;
    }

    // Counts only if set before Run begins to wait; a wait under way keeps the delay it started
    // with.
    void SetDelay(std::chrono::milliseconds delay) {
        std::lock_guard<std::mutex> hold(lock_);
        delay_ = delay;
    }

    const std::atomic<bool>* Abort() const { return &abort_; }

private:
    void Run() {
        bool stop = false;
        {
            std::unique_lock<std::mutex> hold(lock_);
            // Gives the value of the condition: false when the delay has run out, true on a stop.
            // A stop requested before this point returns at once without waiting.
            stop = changed_.wait_for(hold, delay_, [this] { return stopRequested_; });
        }
        // Runs without the lock, so Stop can set its requests during a download. The last two
        // arguments ask for an automatic check without a dialog, whose finding shows in
        // g_update_available.
        if (!stop && IsUpdateCheckDue())
            RunUpdateCheck(GetProductIdentity().productName, CurrentVersionText(), false, true);
        std::lock_guard<std::mutex> hold(lock_);
        // Set also when the check was skipped or failed, because Stop waits for this and not for a
        // result.
        finished_ = true;
        changed_.notify_all();
    }

    std::mutex lock_;  // guards the members below but abort_ and started_
    std::condition_variable changed_;
    std::thread thread_;
    bool running_ = false;  // a thread was started and not yet joined
    bool finished_ = false;
    bool stopRequested_ = false;
    std::chrono::milliseconds delay_{std::chrono::minutes(2)};
    std::atomic<bool> abort_{false};    // aborts a download in progress
    std::atomic<bool> started_{false};  // the thread is started once per process
};

UpdateCheckThread g_update_check_thread;

void StartAutomaticCheck() { StartUpdateCheckThread(); }

void UnloadUpdateCheck() { StopUpdateCheckThread(); }

// Its constructor runs as the library's globals are initialised, so the two calls are registered
// without anyone naming the object.
struct UpdateCheckRegistration {
    UpdateCheckRegistration() {
        SetSharedGuiStartUpCall(&StartAutomaticCheck);
        SetSharedGuiUnloadCall(&UnloadUpdateCheck);
    }
} g_update_check_registration;

void ShowUpdateCheckError(const wchar_t* key, const wchar_t* english) {
    ::MessageBox(nullptr, SharedGuiText(key, english).c_str(),
                 SharedGuiText(L"IDS_UPDATE_CHECK_ERROR", L"Update Check Error").c_str(), MB_OK);
}

void ShowConfigurationError() {
    ShowUpdateCheckError(L"IDS_UPDATE_CHECK_CONFIGURATION", L"Error reading configuration file: config.xml");
}

bool CommandLineRefusesChecks() {
    const std::vector<std::wstring> arguments = platform::CommandLineArguments();
    // Argument 0 is the program itself. The switch must match exactly, case included.
    for (size_t i = 1; i < arguments.size(); ++i)
        if (arguments[i] == L"-noupdatecheck") return true;
    return false;
}

// The results -2 to 1 are outcomes of a comparison, with -2 for no release to compare with. Lower
// ones report a failure, such as -10 when no document is loaded.
bool Comparable(int result) { return result >= -2 && result <= 1; }

// The settings the check reads, taken under the lock.
struct CheckSettings {
    // Stays false when the configuration cannot be loaded; the other fields then hold their
    // defaults.
    bool usable = false;
    bool hasNext = false;
    wxDateTime next;
    bool hasAddress = false;
    std::wstring address;
};

CheckSettings ReadCheckSettings() {
    std::lock_guard<std::mutex> hold(SettingsLock());
    CheckSettings settings;
    std::unique_ptr<xrlConfiguration> configuration = LoadSharedGuiConfiguration();
    if (!configuration->IsOk()) return settings;
    settings.usable = true;
    settings.hasNext = configuration->GetDateTime(kNextCheck, &settings.next);
    if (const wchar_t* address = configuration->GetStringPtr(kProductsAddress)) {
        settings.hasAddress = true;
        // Copied, because the configuration that owns the text is destroyed on return.
        settings.address = address;
    }
    return settings;
}

// Returns whether the interval chosen in the dialog was saved; a configuration that cannot be read
// is reported and counts as true.
bool ShowProductUpdatesDialog(const ProductUpdateFinding& version, const ProductUpdateFinding& revision) {
    int interval = kDefaultIntervalDays;
    {
        std::lock_guard<std::mutex> hold(SettingsLock());
        std::unique_ptr<xrlConfiguration> configuration = LoadSharedGuiConfiguration();
        if (!configuration->IsOk()) {
            ShowConfigurationError();
            return true;
        }
        // A stored 0 counts as the default; a check switched off shows "Never".
        if (!configuration->GetInteger(kCheckInterval, &interval) || interval == 0) interval = kDefaultIntervalDays;
        bool enabled = true;
        // With a stored interval of 14 and checks switched off, the dialog gets -1 and not 14.
        if (configuration->GetBoolean(kCheckEnabled, &enabled) && !enabled) interval = -1;
    }
    // The lock is released by now: the dialog may stay open for long, and SaveUpdateCheckSettings
    // takes the lock itself.
    ProductUpdates dialog(CWnd::GetDesktopWindow());
    dialog.SetRevisionInfo(revision.result, revision.latest, revision.date, revision.infoAddress,
                           revision.downloadAddress);
    dialog.SetVersionInfo(version.result, version.latest, version.date, version.infoAddress,
                          version.downloadAddress);
    dialog.SetCheckInterval(interval);
    dialog.DoModal();
    return SaveUpdateCheckSettings(dialog.GetCheckInterval());
}

ProductUpdateFinding FindingOf(int result, const ProductRelease& release) {
    return ProductUpdateFinding{result, release.version, release.date, release.infoAddress,
                                release.downloadAddress};
}

}  // namespace

bool StartUpdateCheckThread() { return g_update_check_thread.Start(); }

bool StopUpdateCheckThread(std::chrono::milliseconds limit) { return g_update_check_thread.Stop(limit); }

bool UpdateCheckThreadRunning() { return g_update_check_thread.Running(); }

void SetUpdateCheckDelay(std::chrono::milliseconds delay) { g_update_check_thread.SetDelay(delay); }

// Missing settings count as due; only an explicit false or a next date that has not passed holds
// the check back. When the configuration cannot be loaded this says true, and an automatic
// RunUpdateCheck then ends quietly.
bool IsUpdateCheckDue() {
    std::lock_guard<std::mutex> hold(SettingsLock());
    std::unique_ptr<xrlConfiguration> configuration = LoadSharedGuiConfiguration();
    if (!configuration->IsOk()) return true;
    bool enabled = true;
    if (!configuration->GetBoolean(kCheckEnabled, &enabled)) return true;
    if (!enabled) return false;
    wxDateTime next;
    if (!configuration->GetDateTime(kNextCheck, &next)) return true;
    return wxDateTime::Now() > next;
}

// True also when an automatic check is not due, since nothing was left to do.
bool CheckForUpdatesNow(bool interactive, bool withoutDialog) {
    const std::wstring current = CurrentVersionText();
    if (!interactive && !IsUpdateCheckDue()) return true;
    return RunUpdateCheck(GetProductIdentity().productName, current, interactive, withoutDialog);
}

// False comes only from an automatic check that could not load, find or compare the product. An
// interactive check goes on after such failures and hands the failing codes to the dialog, if one
// is wanted.
bool RunUpdateCheck(const std::wstring& productName, const std::wstring& currentVersion, bool interactive,
                    bool withoutDialog) {
    if (!interactive && CommandLineRefusesChecks()) return true;
    std::unique_ptr<UpdateCheckProgress> progress;
    if (interactive) progress = std::make_unique<UpdateCheckProgress>(productName);
    // Does nothing in an automatic check. In an interactive one the window starts at 10 and the
    // seven calls below bring it to 80 before it closes.
    auto step = [&progress] {
        if (progress) progress->Step();
    };

    const CheckSettings settings = ReadCheckSettings();
    step();
    if (!settings.usable) {
        if (interactive) ShowConfigurationError();
        return true;
    }
    // Not a mere repeat of IsUpdateCheckDue, which says true without looking at the date when the
    // enabled entry is missing. Here a date in the future still holds the check back.
    if (!interactive && settings.hasNext && wxDateTime::Now() < settings.next) return true;
    step();
    if (!settings.hasAddress) {
        if (interactive)
            ShowUpdateCheckError(L"IDS_UPDATE_CHECK_NO_ADDRESS", L"Error 1001: Error getting update information");
        return true;
    }
    ProductInfo info;
    // An interactive check gets no stop flag, so stopping the automatic thread does not abort it.
    const bool loaded = info.Load(settings.address, interactive ? nullptr : g_update_check_thread.Abort());
    step();
    if (!loaded && !interactive) return false;
    const bool found = info.FindProduct(productName, currentVersion);
    step();
    if (!found && !interactive) return false;
    ProductRelease latestVersion, latestRevision;
    const int versionResult = info.CompareVersion(&latestVersion);
    step();
    if (!Comparable(versionResult) && !interactive) return false;
    const int revisionResult = info.CompareRevision(&latestRevision);
    step();
    if (!Comparable(revisionResult) && !interactive) return false;

    // Either result is enough: 4.6.3 against a sole release 4.6.4 gives version 0 and revision 1,
    // and an update is available.
    if (revisionResult >= 1 || versionResult > 0) {
        g_update_available = true;
    } else {
        g_update_available = false;
        // Moves the next check on by the stored interval. When an update was found the date is
        // left alone here, so without a dialog the check stays due.
        SaveUpdateCheckSettings(0);
    }
    step();
    // Closes the progress window before the modal dialog opens.
    progress.reset();
    if (!withoutDialog)
        ShowProductUpdatesDialog(FindingOf(versionResult, latestVersion), FindingOf(revisionResult, latestRevision));
    return true;
}

// A positive number sets the interval, 0 keeps the stored one or falls back to the default, and a
// negative one switches checks off while leaving the stored interval and date as they are. True
// also when the configuration cannot be loaded and nothing is saved.
bool SaveUpdateCheckSettings(int intervalDays) {
    std::lock_guard<std::mutex> hold(SettingsLock());
    std::unique_ptr<xrlConfiguration> configuration = LoadSharedGuiConfiguration();
    if (!configuration->IsOk()) return true;
    configuration->SetOverwrite(true);
    configuration->AddEntry(L"tools", XRL_TYPE_STRUCT, L"all settings for tools");
    configuration->AddEntry(L"tools.general", XRL_TYPE_STRUCT, L"general tools sections");
    if (configuration->AddEntry(L"tools.general.checkForUpdate", XRL_TYPE_STRUCT,
                                L"settings for automatic checking for updates"))
        configuration->SetBoolean(kCheckEnabled, intervalDays >= 0);
    int days = intervalDays;
    if (days == 0) {
        int stored = 0;
        days = configuration->GetInteger(kCheckInterval, &stored) && stored != 0 ? stored : kDefaultIntervalDays;
    }
    if (days > 0) {
        if (!configuration->SetInteger(kCheckInterval, days)) return false;
        wxDateTime next = wxDateTime::Now();
        // From 30 days up the next check lies one calendar month ahead, whatever the exact number;
        // 7 gives the same time a week later.
        if (days >= 30)
            next.Add(wxDateSpan::Month());
        else
            next.Add(wxDateSpan::Days(days));
        if (!configuration->SetDateTime(kNextCheck, next)) return false;
    }
    wxString userFile;
    configuration->GetUserFileName(&userFile);  // false while the file does not exist yet
    if (userFile.empty()) return false;
    return configuration->Save(userFile);
}

// Zero and negative values ask for an automatic check, which still shows the dialog if it gets
// that far. An interactive call reports true whatever came of the check.
int32_t function31(int32_t interactive) {
    const bool asked = interactive > 0;
    const bool done = CheckForUpdatesNow(asked, false);
    return asked || done ? kSharedGuiTrueCode : kSharedGuiFalseCode;
}

// Reads the stored flag and starts no check; before the first completed comparison the answer is
// false.
int32_t function42() { return g_update_available ? kSharedGuiTrueCode : kSharedGuiFalseCode; }

int32_t function43() { return StopUpdateCheckThread() ? kSharedGuiTrueCode : kSharedGuiFalseCode; }
