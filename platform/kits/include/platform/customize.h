// The customize manager of the UI kits, as far as the applications use it:
// its instance manager, which counts the running instances of a program and
// answers whether more run than allowed. The pages that keep toolbars,
// commands and the workspace state are added to it as they are needed.
//
// Instances are counted through marks in the runtime folder
// ("instances/<program>.<process id>"); a mark of a process that has ended
// is not counted and is removed. The manager belongs to one thread.
#pragma once

#include <string>

#include "platform/types.h"

class PLATFORM_API COXInstanceManager {
public:
    // `program`: the name the instances share (the program file's name when
    // null or empty).
    explicit COXInstanceManager(LPCWSTR program = nullptr);
    ~COXInstanceManager();
    COXInstanceManager(const COXInstanceManager&) = delete;
    COXInstanceManager& operator=(const COXInstanceManager&) = delete;

    void SetMaxAllowedInstances(int count) { maxAllowed_ = count; }
    int GetMaxAllowedInstances() const { return maxAllowed_; }
    // Counts this process as a running instance (once); the running
    // instances of the program, this one included.
    int GetNumberOfInstances();
    // TRUE when at most the allowed number of instances run.
    BOOL CheckMaxAllowedInstances();

private:
    std::string folder_;
    std::string program_;
    std::string mark_;  // this process's mark once written
    int maxAllowed_ = 1000;
};

class PLATFORM_API COXCustomizeManager {
public:
    COXCustomizeManager();
    ~COXCustomizeManager();
    COXCustomizeManager(const COXCustomizeManager&) = delete;
    COXCustomizeManager& operator=(const COXCustomizeManager&) = delete;

    COXInstanceManager& GetInstanceManager() { return instances_; }
    // The instance manager page: the allowed number and the profile section
    // its settings go under.
    BOOL InitializeInstanceManager(int maxAllowed, LPCWSTR profileSection);
    const std::wstring& GetInstanceManagerSection() const { return instanceSection_; }

private:
    COXInstanceManager instances_;
    std::wstring instanceSection_;
};
