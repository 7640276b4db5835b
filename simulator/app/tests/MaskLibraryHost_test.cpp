// The mask-library host over a mask library of the tests' own (part of the
// protocol): loading from its folder, texts both ways, the host's texts
// where the library has none, clears while the library is busy, and the
// clean-up that leaves no library loaded.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "app/MaskLibraryHost.h"
#include "testing/TempDir.h"

namespace {

std::vector<std::string> g_events;
int g_clearDuringShow = -1;  // the entry a "ShowEditor" clears, -1 for none
bool g_loadedDuringShow = false;

bool LibraryLoaded() {
    void* handle = ::dlopen(FAKE_MASK_LIBRARY, RTLD_LAZY | RTLD_NOLOAD);
    if (!handle) return false;
    ::dlclose(handle);
    return true;
}

void Observe(const char* event) {
    g_events.emplace_back(event);
    if (std::string(event) == "ShowEditor" && g_clearDuringShow >= 0) {
        // The host clears the entry from the editor's modal loop.
        DllMaskClearEntry(g_clearDuringShow);
        g_loadedDuringShow = LibraryLoaded();
    }
}

class MaskLibraryHost : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        g_clearDuringShow = -1;
    }
    void TearDown() override { DllMaskDeleteAllEntries(); }

    // A new entry, with the test's observer installed in the library.
    int Create(const wchar_t* name) {
        const int index = DllMaskCreateEntry(name, FAKE_MASK_LIBRARY);
        if (index < 0) return index;
        void* handle = ::dlopen(FAKE_MASK_LIBRARY, RTLD_LAZY | RTLD_NOLOAD);
        EXPECT_TRUE(handle);
        if (handle) {
            auto install = reinterpret_cast<void (*)(void (*)(const char*))>(::dlsym(handle, "FakeMaskSetObserver"));
            if (install) install(&Observe);
            ::dlclose(handle);
        }
        return index;
    }
};

std::string WorkingFolder() {
    char buffer[PATH_MAX] = {};
    return ::getcwd(buffer, sizeof buffer) ? buffer : "";
}

TEST_F(MaskLibraryHost, EntriesLoadFromTheirFolderAndAreFoundByNameAndNeverReused) {
    const std::string folder = WorkingFolder();
    EXPECT_EQ(DllMaskCreateEntry(L"gone", "/nowhere/fake_mask.so"), -1);
    const int first = Create(L"gear");
    ASSERT_EQ(first, 0) << "the failed load took no slot";
    EXPECT_EQ(WorkingFolder(), folder);
    EXPECT_TRUE(LibraryLoaded());
    const int second = Create(L"gear");
    ASSERT_EQ(second, 1);
    EXPECT_EQ(DllMaskGetIndexFromName(L"gear"), first);
    EXPECT_EQ(DllMaskGetIndexFromName(L"Gear"), -1);
    EXPECT_EQ(DllMaskGetIndexFromName(nullptr), -1);

    DllMaskClearEntry(first);
    EXPECT_EQ(g_events, (std::vector<std::string>{"CloseEditor", "DeleteContents"}));
    EXPECT_EQ(DllMaskGetIndexFromName(L"gear"), second);
    // The cleared index stays dead.
    EXPECT_EQ(DllMaskGetTarskIconText(first), nullptr);
    EXPECT_EQ(DllMaskGetPasteInParent(first), 0);
    g_events.clear();
    DllMaskShowEditor(first);
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(Create(L"other"), 2);
    EXPECT_EQ(DllMaskGetPasteInParent(second), 7);
    for (int bad : {-1, 99}) {
        EXPECT_EQ(DllMaskGetTarskTypeText(bad), nullptr);
        DllMaskSetTarskIconText(bad, L"x");
    }

    DllMaskDeleteAllEntries();
    EXPECT_FALSE(LibraryLoaded());
    EXPECT_EQ(DllMaskGetIndexFromName(L"other"), -1);
}

// A mask library in a folder named with Latin-1 bytes (no UTF-8) loads from
// its own name.
TEST_F(MaskLibraryHost, ALibraryInAFolderNamedWithOtherBytesLoads) {
    testing_support::TempDir temp;
    const std::string folder = temp.file("bytes-\xE9t\xE9");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const std::string copy = folder + "/fake_mask-\xE9.so";
    std::filesystem::copy_file(FAKE_MASK_LIBRARY, copy);
    const int index = DllMaskCreateEntry(L"latin", copy.c_str());
    EXPECT_GE(index, 0);
    DllMaskDeleteAllEntries();
}

TEST_F(MaskLibraryHost, TextsGoBothWaysAndFallBackToTheHostsOwn) {
    const int index = Create(L"valve");
    ASSERT_GE(index, 0);
    // No icon text of the library's own yet, none given: empty, not null.
    ASSERT_NE(DllMaskGetTarskIconText(index), nullptr);
    EXPECT_STREQ(DllMaskGetTarskIconText(index), L"");
    const wchar_t* text = L"Ventil \u00e4\u00df \u03a9 \u2192 \U0001F527";
    DllMaskSetTarskIconText(index, text);
    EXPECT_STREQ(DllMaskGetTarskIconText(index), text);
    // No type getter: the host's text comes back; the library got UTF-8.
    DllMaskSetTarskTypeText(index, L"\u00c5ngstr\u00f6m");
    EXPECT_STREQ(DllMaskGetTarskTypeText(index), L"\u00c5ngstr\u00f6m");
    void* handle = ::dlopen(FAKE_MASK_LIBRARY, RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_TRUE(handle);
    auto typeText = reinterpret_cast<const char* (*)()>(::dlsym(handle, "FakeMaskTypeText"));
    ASSERT_TRUE(typeText);
    EXPECT_STREQ(typeText(), "\xc3\x85ngstr\xc3\xb6m");
    auto ready = reinterpret_cast<int (*)(void*, unsigned, uintptr_t, intptr_t)>(::dlsym(handle, "FakeMaskReadyMatches"));
    ::dlclose(handle);
    DllMaskSetTarskTypeText(index, L"");
    ASSERT_NE(DllMaskGetTarskTypeText(index), nullptr);
    EXPECT_STREQ(DllMaskGetTarskTypeText(index), L"");
    // An empty heading of the library's and no full text: null.
    DllMaskSetTarskHeadingText(index, L"Heading");
    EXPECT_EQ(DllMaskGetTarskHeadingText(index), nullptr);
    EXPECT_EQ(DllMaskGetFullTarskText(index), nullptr);
    DllMaskSetTarskImplementationText(index, nullptr);
    EXPECT_STREQ(DllMaskGetTarskImplementationText(index), L"");
    DllMaskSetTarskImplementationText(index, L"x = 1;");
    EXPECT_STREQ(DllMaskGetTarskImplementationText(index), L"x = 1;");

    ASSERT_TRUE(ready);
    DllMaskRegisterReadyMessage(index, reinterpret_cast<HWND>(0x1234), 0x8001, 5, -6);
    EXPECT_EQ(ready(reinterpret_cast<void*>(0x1234), 0x8001, 5, -6), 1);
}

TEST_F(MaskLibraryHost, AClearWhileTheLibraryIsBusyWaitsForTheEndOfTheNextEditorCall) {
    // Asked from the editor's modal loop: done once "ShowEditor" returns.
    const int index = Create(L"modal");
    ASSERT_GE(index, 0);
    g_clearDuringShow = index;
    DllMaskShowEditor(index);
    EXPECT_TRUE(g_loadedDuringShow);
    EXPECT_EQ(g_events, (std::vector<std::string>{"ShowEditor", "CloseEditor", "DeleteContents"}));
    EXPECT_FALSE(LibraryLoaded());
    EXPECT_EQ(DllMaskGetIndexFromName(L"modal"), -1);

    // A reference held: the release alone unloads nothing; the next editor
    // call does.
    g_clearDuringShow = -1;
    g_events.clear();
    const int held = Create(L"held");
    ASSERT_GE(held, 0);
    DllMaskAddReference(held);
    DllMaskClearEntry(held);
    DllMaskReleaseReference(held);
    EXPECT_TRUE(LibraryLoaded());
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(DllMaskGetIndexFromName(L"held"), held);
    DllMaskCloseEditor(held);
    EXPECT_EQ(g_events, (std::vector<std::string>{"CloseEditor", "CloseEditor", "DeleteContents"}));
    EXPECT_FALSE(LibraryLoaded());
    EXPECT_EQ(DllMaskGetTarskIconText(held), nullptr);
}

}  // namespace
