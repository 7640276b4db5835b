// A property sheet holding one page, run modally through the scripted UI
// driver: the tests of the settings pages act in it as a person would.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/SimulatorProfile.h"
#include "platform/propsheet.h"
#include "platform/uidriver.h"
#include "testing/ScriptedUiDriver.h"

namespace page_sheet {

using Step = platform::ScriptedUiDriver::Step;

// Runs the sheet with the steps; `messageBoxes` message boxes are answered
// with OK. The driver's events come back in `events`.
inline INT_PTR Run(CPropertyPage* page, std::vector<Step> steps, int messageBoxes = 0,
                   std::vector<platform::UiEvent>* events = nullptr) {
    CPropertySheet sheet(L"Run Properties");
    sheet.AddPage(page);
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"", std::move(steps));
    for (int i = 0; i < messageBoxes; ++i) driver.MessageBox(IDOK);
    INT_PTR result;
    {
        platform::UiDriverScope scope(&driver);
        result = sheet.DoModal();
    }
    EXPECT_TRUE(driver.Finished());
    if (events) *events = driver.Events();
    return result;
}

// Runs the sheet under a driver scripted by the caller (for pages that open
// dialogs of their own); the driver is expected to be used up.
inline INT_PTR RunScripted(CPropertyPage* page, platform::ScriptedUiDriver& driver) {
    CPropertySheet sheet(L"Options");
    sheet.AddPage(page);
    INT_PTR result;
    {
        platform::UiDriverScope scope(&driver);
        result = sheet.DoModal();
    }
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    return result;
}

// The texts of the message boxes among the events.
inline std::vector<std::wstring> MessageTexts(const std::vector<platform::UiEvent>& events) {
    std::vector<std::wstring> texts;
    for (const platform::UiEvent& event : events)
        if (event.kind == platform::UiEvent::Kind::MessageBox) texts.push_back(event.text);
    return texts;
}

// The library's profile lives as long as the process, and so does what one
// test stores in it: a test of the option pages starts from none of the
// sections they read and write.
class OptionSectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const wchar_t* section : {L"tools\\graph editor", L"GraphPlot", L"GLPlot", L"tools\\code generation"})
            SimulatorProfile().WriteProfileString(section, nullptr, nullptr);
    }
};

} // namespace page_sheet
