// Mask libraries driven as their host drives them: the module built beside
// the test program loaded by path, its exports found by name, and the ready
// messages the library posts taken from the queue.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/messages.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "testing/ChildProcess.h"

namespace testing_support {

// Loads the module of that file name from the test program's folder; null,
// with a test failure giving the loader's text, when it cannot.
inline HMODULE LoadModuleBesideTests(const std::string& fileName) {
    const std::wstring path = platform::Utf8ToWide(child_test::ProgramFolder() + "/" + fileName);
    HMODULE module = LoadLibraryW(path.c_str());
    EXPECT_NE(module, nullptr) << fileName << ": " << platform::LastModuleError();
    return module;
}

// An export of the module by name; null, with a test failure, when missing.
template <class F>
F ModuleExport(HMODULE module, const char* name) {
    auto f = reinterpret_cast<F>(GetProcAddress(module, name));
    EXPECT_NE(f, nullptr) << name;
    return f;
}

// Removes the queued messages of one number for the window (null: any
// window of the thread) and counts them; the last one's parameters go to
// wParam and lParam.
inline int TakePostedMessages(HWND window, UINT message, WPARAM* wParam, LPARAM* lParam) {
    int count = 0;
    MSG msg{};
    while (PeekMessageW(&msg, window, message, message, PM_REMOVE)) {
        ++count;
        *wParam = msg.wParam;
        *lParam = msg.lParam;
    }
    return count;
}

}  // namespace testing_support
