// Sets the process's C locale (all categories) for a moment and restores the
// one before when the object goes: a test of a reader or writer runs it as it
// runs in a host that has taken the user's locale (a decimal comma under
// "de_DE.UTF-8", a dotless i under "tr_TR.UTF-8"). A locale the machine does
// not have leaves the locale as it was; active() tells, so that the test can
// skip with the reason.
#pragma once

#include <clocale>
#include <string>

namespace testing_support {

class ProcessLocale {
public:
    explicit ProcessLocale(const char* name) : name_(name) {
        const char* current = std::setlocale(LC_ALL, nullptr);
        saved_ = current ? current : "C";
        active_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ProcessLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    ProcessLocale(const ProcessLocale&) = delete;
    ProcessLocale& operator=(const ProcessLocale&) = delete;

    bool active() const { return active_; }
    // The text a test skips with when the locale is missing.
    std::string missing() const { return name_ + " is not installed (scripts/install-deps makes it)"; }

private:
    std::string name_, saved_;
    bool active_ = false;
};

}  // namespace testing_support
