// The about-box logo that the library carries and hands on to the shared GUI
// library at its start.
#include <gtest/gtest.h>

#include "base/SimulatorApp.h"
#include "platform/image.h"
#include "platform/modules.h"
#include "platform/resources.h"

namespace {

TEST(SimulatorApp, CarriesTheAboutBoxLogoItHandsOn) {
    HMODULE library = platform::ModuleOfAddress(reinterpret_cast<const void*>(&StartSimulatorApp));
    HRSRC resource = ::FindResourceW(library, L"ABOUTBOXPNG", L"RC_DATA");
    ASSERT_TRUE(resource);
    platform::Image logo;
    ASSERT_TRUE(logo.LoadData(::LockResource(::LoadResource(library, resource)), ::SizeofResource(library, resource),
                              platform::ImageFormat::Png));
    EXPECT_EQ(logo.Width(), 600);
    EXPECT_EQ(logo.Height(), 242);
}

}  // namespace
