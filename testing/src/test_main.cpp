// Main of every test program. Each process gets its own temporary folder as
// VELTRA_HOME (configuration) and XDG_RUNTIME_DIR (runtime files), so tests
// run in parallel without sharing state and never touch the user's settings.
// Child processes that a test starts inherit the same folders. Windows are
// headless unless VELTRA_DISPLAY says otherwise (or a test program chooses a
// display of its own), even where DISPLAY names a desktop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "testing/TempDir.h"

#if defined(__SANITIZE_ADDRESS__)
#define VELTRA_TEST_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELTRA_TEST_LEAK_CHECK 1
#endif
#endif
#ifdef VELTRA_TEST_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {
std::string g_home;
pid_t g_owner = 0;  // the process that made the folder

// Runs after the destructors of every static made once main has started:
// those close windows and unpublish them, which writes the runtime folder
// anew, so the folder is removed only once they are done. A forked child
// that exits (a death test) leaves it to its parent.
void RemoveHome() {
    if (g_owner != getpid()) return;
    std::error_code ec;
    std::filesystem::remove_all(g_home, ec);
}
}

namespace testing_support {
const std::string& TestHome() { return g_home; }
}  // namespace testing_support

int main(int argc, char** argv) {
    const char* inherited = std::getenv("VELTRA_TEST_INHERITED_HOME");
    bool owner = !(inherited && *inherited);
    if (owner) {
        std::string tmpl = std::filesystem::temp_directory_path().string() + "/veltra-test.XXXXXX";
        if (!mkdtemp(tmpl.data())) {
            perror("mkdtemp");
            return 2;
        }
        g_home = tmpl;
        std::filesystem::create_directories(g_home + "/config");
        std::filesystem::create_directories(g_home + "/runtime");
        setenv("VELTRA_HOME", (g_home + "/config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (g_home + "/runtime").c_str(), 1);
        setenv("VELTRA_TEST_INHERITED_HOME", g_home.c_str(), 1);
        g_owner = getpid();
        std::atexit(RemoveHome);
    } else {
        g_home = inherited;
    }
    setenv("VELTRA_DISPLAY", "headless", 0);
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
#ifdef VELTRA_TEST_LEAK_CHECK
    // The leak check runs here, while every loaded library still is: at exit
    // the GL dispatch library unloads its vendor library in its destructor,
    // before the sanitizer's own check, which then no longer scans the
    // vendor's statics (its data of the GL display, kept open for the life
    // of the process) and reports their blocks from an unknown module that
    // no suppression can name. The check at exit is then skipped.
    __lsan_do_leak_check();
#endif
    return rc;
}
