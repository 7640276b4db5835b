/*
 * Keeps one display lookup's name and error in file-level state, which each test's set-up then
 * checks.
 */
#include "testing/GlDisplayTest.h"

#include <cstdlib>

#include "platform/wgl.h"

namespace testing_support {

namespace {
std::string g_display;
std::string g_error;
bool g_opened = false;
}  // namespace

void GlDisplayTest::SetUpTestSuite() {
    if (g_opened) return;
    // Set before the lookup, so a failed one is not retried by later suites.
    g_opened = true;
    // Mesa reads these when the first context is made.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    g_display = platform::GlDisplayName(&g_error);
}

void GlDisplayTest::SetUp() {
    // A fatal failure here keeps the test body from running.
    ASSERT_FALSE(g_display.empty()) << "no X display with GLX: " << g_error;
}

const std::string& GlDisplayTest::DisplayName() {
    return g_display;
}

}  // namespace testing_support
