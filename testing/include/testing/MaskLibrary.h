// Mask libraries driven as their host drives them: the module built beside
// the test program loaded by path, its exports found by name, and the ready
// messages the library posts taken from the queue.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "platform/wnd.h"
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

// The text an export of the kind const char* (*)() answers; empty, with a
// test failure, when it answers null.
inline std::string ExportedText(HMODULE module, const char* name) {
    auto get = ModuleExport<const char* (*)()>(module, name);
    const char* text = get ? get() : nullptr;
    EXPECT_NE(text, nullptr) << name;
    return text ? text : "";
}

// The top-level windows of the process, shown or hidden, with that caption.
inline std::vector<HWND> WindowsCaptioned(const wchar_t* caption) {
    std::vector<HWND> found;
    for (HWND w : platform::TopLevelWindows()) {
        wchar_t text[64] = {};
        GetWindowTextW(w, text, 64);
        if (std::wstring(text) == caption) found.push_back(w);
    }
    return found;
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

// A test suite on a mask library loaded beside the tests as its host loads
// it: `Suite` names the file in its `kModuleFile` ("Wendrix.so"). The module
// is loaded once for the suite; every test finds it loaded and closes the
// editor when it ends.
template <class Suite>
class MaskModuleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { module = LoadModuleBesideTests(Suite::kModuleFile); }
    static void TearDownTestSuite() {
        if (module) FreeLibrary(module);
        module = nullptr;
    }
    void SetUp() override { ASSERT_NE(module, nullptr); }
    void TearDown() override { CloseEditor(); }

    template <class F>
    static F Export(const char* name) {
        return ModuleExport<F>(module, name);
    }
    static std::string Get(const char* name) { return ExportedText(module, name); }
    static void Set(const char* name, const char* text) { Export<void (*)(const char*)>(name)(text); }
    static int ShowEditor() { return Export<int (*)()>("ShowEditor")(); }
    static void CloseEditor() { Export<void (*)()>("CloseEditor")(); }
    static void RegisterReadyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        Export<void (*)(HWND, UINT, WPARAM, LPARAM)>("RegisterReadyMessage")(window, message, wParam, lParam);
    }

    static inline HMODULE module = nullptr;
};

}  // namespace testing_support
