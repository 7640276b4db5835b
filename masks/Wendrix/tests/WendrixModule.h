// Wendrix.so loaded by path as the host loads it, its exports called by
// name, and the wizard's windows found by their captions (the sheet shows
// the caption of its active page).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/winapi.h"
#include "testing/MaskLibrary.h"

namespace wendrix_tests {

using GetText = const char* (*)();

// The captions of the wizard's four pages, in wizard order.
inline const std::vector<std::wstring>& PageCaptions() {
    static const std::vector<std::wstring> captions = {L"Motion Type", L"Choose Profile", L"Parameter Value Relations",
                                                       L"Summary"};
    return captions;
}

class WendrixModule : public testing_support::MaskModuleTest<WendrixModule> {
public:
    static constexpr const char* kModuleFile = "Wendrix.so";

protected:
    void TearDown() override {
        MaskModuleTest::TearDown();
        EXPECT_TRUE(WizardWindows().empty());
    }

    // The wizard's windows, shown or hidden.
    static std::vector<HWND> WizardWindows() {
        std::vector<HWND> found;
        for (const std::wstring& caption : PageCaptions())
            for (HWND window : testing_support::WindowsCaptioned(caption.c_str())) found.push_back(window);
        return found;
    }
};

}  // namespace wendrix_tests
