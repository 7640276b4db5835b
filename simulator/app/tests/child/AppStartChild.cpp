// A program linked with the simulator library, as a host links it: it sets
// its own VELTRA_HOME in main, after the library's load-time initialisation,
// stores the language values given on its command line, then uses the
// library for the first time (LanguageChanged, twice) and reports what the
// library selected. Its last line is written as the process ends, after the
// library's stop.
//
//   app_start_child <home> <language file> <code or -> <name or ->
//
// A "-" stores no value. Lines: "before-main started" or "before-main idle",
// "selected <code>/<name>", "twice <code>/<name>", "profile <key path>",
// "application host" or "application library", and at exit "stopped 1".
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/SimulatorApp.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorProfile.h"
#include "host/HostExports.h"
#include "platform/app.h"
#include "platform/text.h"

namespace {

std::string Selected() {
    MyString code, name;
    SimulatorLanguage().GetCurrentLanguageId(code, name);
    return platform::WideToUtf8(code.GetString() ? code.GetString() : L"") + "/" +
           platform::WideToUtf8(name.GetString() ? name.GetString() : L"");
}

void Store(const wchar_t* entry, const char* value) {
    if (std::string(value) == "-") return;
    SimulatorProfile().WriteProfileString(L"tools\\general", entry, platform::Utf8ToWide(value).c_str());
}

void ReportStop() {
    std::printf("stopped %d\n", SimulatorAppStopped() ? 1 : 0);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    std::printf("before-main %s\n", SimulatorAppStarted() ? "started" : "idle");
    setenv("VELTRA_HOME", argv[1], 1);
    // Registered before the library's first use, so it runs after its stop.
    std::atexit(&ReportStop);
    Store(L"language", argv[3]);
    Store(L"LanguageName", argv[4]);
    // The languages come from the file given (the library's default file is
    // beside its own module).
    SimulatorLanguage().SelectLanguage(L"NL", L"", platform::Utf8ToWide(argv[2]).c_str());
    LanguageChanged();
    std::printf("selected %s\n", Selected().c_str());
    LanguageChanged();
    std::printf("twice %s\n", Selected().c_str());
    std::printf("profile %s\n", platform::WideToUtf8(SimulatorProfile().ProfileKeyPath()).c_str());
    std::printf("application %s\n", AfxGetApp() == nullptr ? "host" : "library");
    std::fflush(stdout);
    return 0;
}
