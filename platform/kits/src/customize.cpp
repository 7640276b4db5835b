// The kit's customize manager and its instance manager (customize.h).
#include "platform/customize.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/files.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace {

// Makes the name part of a mark file: "/opt/app/tool.bin" becomes "tool_bin". The dot is replaced
// because a dot divides the name from the process id in the mark. A null or empty argument falls
// back to the program's own path, and a path that ends in a slash gives "program".
std::string InstanceProgramName(LPCWSTR program) {
    std::string name = program && *program ? platform::WideToUtf8(program) : platform::ProgramPath();
    const size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    for (char& c : name)
        if (c == '/' || c == '.') c = '_';
    return name.empty() ? std::string("program") : name;
}

}  // namespace

COXInstanceManager::COXInstanceManager(LPCWSTR program)
    : folder_(platform::RuntimeFolder() + "/instances"), program_(InstanceProgramName(program)) {}

// Removes this process's mark if one was written. A process that dies without getting here leaves
// its mark behind, and a later count in another process clears it.
COXInstanceManager::~COXInstanceManager() {
    if (!mark_.empty()) platform::RemoveFile(mark_);
}

int COXInstanceManager::GetNumberOfInstances() {
    // The mark is written at the first count, not on construction, and before the folder is listed
    // so that this process finds itself. If writing fails, mark_ stays empty and the next call
    // tries again.
    if (mark_.empty()) {
        platform::CreateFolders(folder_, true);
        const std::string mark = folder_ + "/" + program_ + "." + std::to_string(::getpid());
        if (platform::WriteFileAtomic(mark, "")) mark_ = mark;
    }
    std::vector<std::string> names;
    int count = 0;
    // Each count rebuilds the list that ActivateOtherInstance searches.
    others_.clear();
    if (!platform::ListFolder(folder_, &names)) return mark_.empty() ? 1 : 0;
    const std::string prefix = program_ + ".";
    for (const std::string& name : names) {
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        // The rest of the name must be a whole positive number, so "tool_bin.12x" is passed over
        // and not deleted.
        if (!end || *end || pid <= 0) continue;
        if (pid == ::getpid()) {
            ++count;
        } else if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) {
            // Signal 0 delivers nothing and just tests whether the process exists. EPERM means it
            // exists but belongs to another user, so it counts too.
            ++count;
            others_.push_back(static_cast<DWORD>(pid));
        } else {
            platform::RemoveFile(folder_ + "/" + name);
        }
    }
    if (mark_.empty()) ++count;  // this process, unmarked
    return count;
}

// The count includes this process: with a limit of 1, a second instance counts 2, brings the first
// one forward and gets FALSE. Ending the program is left to the caller.
BOOL COXInstanceManager::CheckMaxAllowedInstances() {
    if (GetNumberOfInstances() <= maxAllowed_) return TRUE;
    ActivateOtherInstance();
    return FALSE;
}

// Works from the process ids of the last count, so GetNumberOfInstances has to run first; with an
// empty list nothing happens. The first matching window is activated and the search stops.
void COXInstanceManager::ActivateOtherInstance() const {
    for (const platform::TopLevelWindow& window : platform::OtherProcessesTopLevelWindows()) {
        const DWORD process = platform::ProcessIdOfWindow(window.window);
        if (std::find(others_.begin(), others_.end(), process) == others_.end()) continue;
        // Only the window's own process knows whether it is minimised.
        platform::ActivateWindowOfOtherProcess(window.window, platform::WindowActivation::RestoreAndForeground);
        return;
    }
}
