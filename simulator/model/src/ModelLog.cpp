// The model log: counting, keeping and posting a model's messages.

#include "model/LogRing.h"
#include "model/ModelLog.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "platform/messages.h"

namespace {
// Appends a copy unless the list's last text is the same.
void KeepDistinct(std::vector<MyString>& list, const wchar_t* text) {
    if (!list.empty() && list.back().CompareWide(text) == 0) return;
    list.emplace_back(text);
}
}  // namespace

int ModelLog::Log(const wchar_t* text, int kind) {
    if (!text) text = L"";
    if (kind == kModelLogError) {
        // Kept also without a window: the caller that reports the failure
        // gives it as the reason.
        std::lock_guard<std::mutex> lock(logMutex);
        ++errorsLogged;
        lastError.AssignWide(text);
    }
    HWND window = model.GetNotifyWindow();
    if (!window || !::IsWindow(window)) return 0;
    {
        std::lock_guard<std::mutex> lock(logMutex);
        switch (kind) {
            case kModelLogError:
                ++errorCount;
                if (keepRunMessages) KeepDistinct(runErrors, text);
                break;
            case kModelLogWarning:
                ++warningCount;
                if (keepRunMessages) KeepDistinct(runWarnings, text);
                break;
            case kModelLogInformation:
                ++informationCount;
                break;
            default:
                break;
        }
    }
    if (kind < coSimulationStepValue.load()) return 1;
    // Kind in the high 16 bits, the model index in the low 16 bits.
    LPARAM lParam = static_cast<LPARAM>(kind) * 65536 + static_cast<LPARAM>(model.GetModelIndex());
    // Under the log mutex, so that the model's repeat test and its post are
    // one step for every thread that logs for this model.
    std::lock_guard<std::mutex> lock(logMutex);
    if (lastPostedValid && lastPostedText.CompareWide(text) == 0) return 1;
    lastPostedText.AssignWide(text);
    lastPostedValid = true;
    WriteLogRing(text, window, ModelMessageId(ModelMessage::LogVeltraMessage), lParam);
    return 1;
}

void ModelLog::ForgetLastLogText() {
    std::lock_guard<std::mutex> lock(logMutex);
    lastPostedValid = false;
    lastPostedText.Empty();
}

int ModelLog::GetErrorCount() const {
    std::lock_guard<std::mutex> lock(logMutex);
    return errorCount;
}

int ModelLog::GetWarningCount() const {
    std::lock_guard<std::mutex> lock(logMutex);
    return warningCount;
}

int ModelLog::GetInformationCount() const {
    std::lock_guard<std::mutex> lock(logMutex);
    return informationCount;
}

void ModelLog::ResetLogCounts() {
    std::lock_guard<std::mutex> lock(logMutex);
    errorCount = warningCount = informationCount = 0;
}

void ModelLog::SetKeepRunMessages(int keep) {
    std::lock_guard<std::mutex> lock(logMutex);
    keepRunMessages = keep;
}

int ModelLog::GetKeepRunMessages() const {
    std::lock_guard<std::mutex> lock(logMutex);
    return keepRunMessages;
}

std::vector<MyString> ModelLog::GetRunErrors() const {
    std::lock_guard<std::mutex> lock(logMutex);
    return runErrors;
}

std::vector<MyString> ModelLog::GetRunWarnings() const {
    std::lock_guard<std::mutex> lock(logMutex);
    return runWarnings;
}

void ModelLog::ClearRunMessages() {
    std::lock_guard<std::mutex> lock(logMutex);
    runErrors.clear();
    runWarnings.clear();
}

unsigned long long ModelLog::ErrorMark() const {
    std::lock_guard<std::mutex> lock(logMutex);
    return errorsLogged;
}

MyString ModelLog::LastErrorSince(unsigned long long mark) const {
    std::lock_guard<std::mutex> lock(logMutex);
    return errorsLogged > mark ? lastError : MyString();
}
