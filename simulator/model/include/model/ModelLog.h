// A model's log: its messages counted by kind, errors and warnings kept
// when asked, and handed to the library's log ring, which posts them to the
// model's notify window. The model holds one (Model::GetLog); any thread may
// log.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "foundation/MyString.h"
#include "platform/export.h"

class Model;

// Kinds of logged messages.
enum ModelLogKind {
    kModelLogMessage = 0,
    kModelLogError = 1,
    kModelLogWarning = 2,
    kModelLogInformation = 3,
};

class VELTRA_EXPORT ModelLog {
public:
    explicit ModelLog(Model& model) : model(model) {}
    ModelLog(const ModelLog&) = delete;
    ModelLog& operator=(const ModelLog&) = delete;

    // Logs a text of a kind to the host: counts it, keeps errors and
    // warnings when asked, and hands it to the library's log ring, which
    // posts "LogVeltraMessage" (wParam the ring slot, lParam kind x 65536 +
    // model index) to the notify window. A text equal to the last one this
    // model posted is counted but not posted again (another model's lines
    // never suppress this model's); a run request forgets that text, so a
    // run's own lines always reach the host. Without a live notify window
    // nothing happens. 1 when counted, else 0.
    int Log(const wchar_t* text, int kind);
    int LogInformation(const wchar_t* text) { return Log(text, kModelLogInformation); }
    int LogError(const wchar_t* text) { return Log(text, kModelLogError); }
    int LogWarning(const wchar_t* text) { return Log(text, kModelLogWarning); }
    int GetErrorCount() const;
    int GetWarningCount() const;
    int GetInformationCount() const;
    // Sets the three counts to 0 (a fresh run).
    void ResetLogCounts();
    // While set, errors and warnings are also kept as texts, without
    // consecutive repeats.
    void SetKeepRunMessages(int keep);
    int GetKeepRunMessages() const;
    std::vector<MyString> GetRunErrors() const;
    std::vector<MyString> GetRunWarnings() const;
    void ClearRunMessages();
    // A mark of the errors logged so far (it only grows), and the newest
    // error logged after a mark: empty when none was. A caller that reports
    // a failure gives its reason so.
    unsigned long long ErrorMark() const;
    MyString LastErrorSince(unsigned long long mark) const;
    // The next text is posted even when it equals the last one posted.
    void ForgetLastLogText();
    // Messages of a lower kind are counted but not posted (co-simulation
    // steps set 1).
    void SetCoSimulationStepValue(int value) { coSimulationStepValue.store(value); }
    int GetCoSimulationStepValue() const { return coSimulationStepValue.load(); }

private:
    mutable std::mutex logMutex;  // guards the counts, kept texts and last posted text below
    MyString lastPostedText;
    bool lastPostedValid = false;
    int errorCount = 0;
    int warningCount = 0;
    int informationCount = 0;
    int keepRunMessages = 0;
    std::vector<MyString> runErrors;
    std::vector<MyString> runWarnings;
    unsigned long long errorsLogged = 0;
    MyString lastError;
    std::atomic<int> coSimulationStepValue{0};
    Model& model;
};
