// The fixture of tests that draw with OpenGL: it owns the X display of the
// test program (the platform's private X server unless VELTRA_GL_DISPLAY
// names one) and makes Mesa render with its software rasteriser, so that
// renderings match their reference images on every machine. Without a
// display with GLX the tests fail (they never skip).
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

class GlDisplayTest : public ::testing::Test {
public:
    // Forces the software rasteriser and opens the display, once per test
    // program (before any context is made).
    static void SetUpTestSuite();

protected:
    void SetUp() override;
    // The display's name (":N").
    static const std::string& DisplayName();
};

}  // namespace testing_support
