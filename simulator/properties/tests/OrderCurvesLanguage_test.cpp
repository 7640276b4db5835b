// A language file without a "Resource" element translates the curve order
// dialog by the library's resource names.
#include <gtest/gtest.h>

#include <string>

#include "base/SimulatorLanguage.h"
#include "base/SimulatorProfile.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "properties/OrderCurves.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

// Writes a language file into a temporary folder, selects German through the profile and opens the
// dialog under a scripted driver. The script copies two button texts into locals and closes the
// dialog with OK, so the checks run after DoModal has returned. The closing lines put the profile
// entry and the language back, because both outlive the test.
TEST(SimulatorApp, ALanguageFileWithoutResourceTranslatesByTheLibrarysNames) {
    testing_support::TempDir folder;
    const std::string file = folder.write("NoResource.lan", R"(<?xml version="1.0" encoding="UTF-8"?>
<Languages>
 <Language name="English" code="EN">
 </Language>
 <Language name="German-Deutsch" code="DE">
  <WindowContext name="IDD_ORDER_CURVES_DIALOG">
   <ID name="IDD_ORDER_CURVES_DIALOG">Kurven ordnen</ID>
   <ID name="IDC_UP_BUTTON">Nach oben</ID>
   <ID name="IDOK">Schliessen</ID>
  </WindowContext>
 </Language>
</Languages>
)");
    SimulatorProfile().WriteProfileString(L"tools\\general", L"language", L"DE");
    SimulatorProfile().WriteProfileString(L"tools\\general", L"LanguageName", nullptr);
    // This call asks for EN, which has no entries in the file, so the German texts expected below
    // must come from the profile's DE.
    ASSERT_TRUE(SimulatorLanguage().SelectLanguage(L"EN", L"", platform::Utf8ToWide(file).c_str()));
    // The library reads the file again itself, with its own names.
    SelectLanguageFromRegistry();
    std::wstring up, close;
    platform::ScriptedUiDriver driver;
    platform::UiDriverScope scope(&driver);
    // The entry is matched by caption: with an untranslated caption the script would not be used
    // up.
    driver.Dialog(L"Kurven ordnen", {[&](HWND d) {
                                         up = platform::user::Text(d, COrderCurves::kUpButton);
                                         close = platform::user::Text(d, IDOK);
                                         EXPECT_TRUE(platform::user::Click(d, IDOK));
                                     }});
    COrderCurves dialog(nullptr);
    dialog.DoModal();
    EXPECT_TRUE(driver.Finished()) << "the caption is translated";
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_EQ(up, L"Nach oben");
    EXPECT_EQ(close, L"Schliessen");
    SimulatorProfile().WriteProfileString(L"tools\\general", L"language", nullptr);
    SimulatorLanguage().SelectLanguage(L"EN", L"", LanguageToggle::kBuiltinOnlyFileName);
}

}  // namespace
