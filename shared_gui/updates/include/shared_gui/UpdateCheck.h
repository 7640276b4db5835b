// The product-update check: automatic, once per process on a thread of its
// own after a wait, when the configured interval has passed; interactive when
// the host asks, with a progress dialog, error boxes and the product updates
// dialog, in which the user also chooses the interval.
//
// Settings under "tools.general.checkForUpdate" of config.xml ("enabled",
// "checkInterval" in days, 30 or more meaning a calendar month,
// "nextCheckForUpdate", "productsurl") are loaded, changed and saved under
// one lock of the library, so two checks never write the file at once.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/export.h"

// Runs a check now: interactive (argument above 0) or by the automatic
// check's rules on the calling thread. The true code, or the false code when
// an automatic check failed; an interactive run always answers the true code.
VELTRA_C_EXPORT int32_t function31(int32_t interactive);
// The true code when the last completed comparison found something newer.
VELTRA_C_EXPORT int32_t function42();
// Stops the update-check thread and waits for it at most 10 s: the true
// code when no thread is left, else the false code.
VELTRA_C_EXPORT int32_t function43();

// Starts the automatic check's thread, once per process (later calls do
// nothing and answer false).
bool StartUpdateCheckThread();
// function43's wait, bounded by `limit`.
bool StopUpdateCheckThread(std::chrono::milliseconds limit = std::chrono::seconds(10));
bool IsUpdateCheckDue();
bool CheckForUpdatesNow(bool interactive, bool withoutDialog);
bool RunUpdateCheck(const std::wstring& productName, const std::wstring& currentVersion, bool interactive,
                    bool withoutDialog);
// 0 keeps the configured interval, a positive one sets it (and the next
// check date), a negative one switches the automatic check off.
bool SaveUpdateCheckSettings(int intervalDays);

// How long the automatic check waits after its thread starts (two minutes
// unless a test shortens it).
void SetUpdateCheckDelay(std::chrono::milliseconds delay);
// Whether an update-check thread is running.
bool UpdateCheckThreadRunning();
