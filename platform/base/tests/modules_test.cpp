// Loading modules by their different name forms, reference counts, exports,
// module handles and file names, with the test module testmod.so that the
// build puts beside this program (and a copy in plugins/).
#include "platform/modules.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/text.h"
#include "testing/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string ProgramFolder() {
    return fs::path(platform::ModulePath(nullptr)).parent_path().string();
}

std::wstring Wide(const std::string& text) {
    return platform::Utf8ToWide(text);
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::string WorkingDirectory() {
    return fs::current_path().string();
}

using AddFunction = int (*)(int, int);
using LoadFunction = HMODULE (*)(const wchar_t*);
using SelfFunction = HMODULE (*)();

TEST(Modules, NameFormsLoadTheSameModule) {
    const std::string folder = ProgramFolder();
    const std::string path = folder + "/testmod.so";
    std::string backslashed = folder + "/testmod.dll";
    for (char& c : backslashed)
        if (c == '/') c = '\\';
    const std::wstring names[] = {L"testmod.dll",   L"testmod.DLL", L"testmod",
                                  L"testmod.so",    Wide(path),     Wide(folder + "/testmod.dll"),
                                  Wide(backslashed)};
    HMODULE first = LoadLibraryW(L"testmod.dll");
    ASSERT_NE(first, nullptr) << platform::LastModuleError();
    for (const std::wstring& name : names) {
        SCOPED_TRACE(platform::WideToUtf8(name));
        HMODULE module = LoadLibrary(name.c_str());
        ASSERT_NE(module, nullptr) << platform::LastModuleError();
        EXPECT_EQ(module, first);
        EXPECT_TRUE(SameFile(platform::ModulePath(module), path));
        EXPECT_TRUE(FreeLibrary(module));
    }
    HMODULE narrow = LoadLibraryA("testmod.dll");
    EXPECT_EQ(narrow, first);
    EXPECT_TRUE(FreeLibrary(narrow));
    EXPECT_TRUE(FreeLibrary(first));
}

// A module in a folder named with Latin-1 bytes (no UTF-8) loads by the wide
// name the file-name conversion gives, is found again by it, and names its
// own file so.
TEST(Modules, AModuleInAFolderNamedWithOtherBytesLoadsByItsName) {
    testing_support::TempDir temp;
    const std::string folder = temp.file("bytes-\xE9t\xE9");
    ASSERT_TRUE(fs::create_directory(folder));
    const std::string path = folder + "/testmod-\xE9.so";
    fs::copy_file(ProgramFolder() + "/testmod.so", path);
    const std::wstring wide = platform::FileNameToWide(path);
    HMODULE module = LoadLibraryW(wide.c_str());
    ASSERT_NE(module, nullptr) << platform::LastModuleError();
    EXPECT_TRUE(SameFile(platform::ModulePath(module), path));
    EXPECT_EQ(GetModuleHandleW(wide.c_str()), module) << platform::LastModuleError();
    EXPECT_EQ(GetModuleHandleW(platform::FileNameToWide("testmod-\xE9.so").c_str()), module);
    wchar_t name[4096];
    const DWORD length = GetModuleFileNameW(module, name, 4096);
    EXPECT_TRUE(SameFile(platform::WideToFileName(std::wstring(name, length)), path));
    EXPECT_TRUE(FreeLibrary(module));
}

TEST(Modules, ExportsAreFoundAndCalled) {
    HMODULE module = LoadLibrary(L"testmod.dll");
    ASSERT_NE(module, nullptr) << platform::LastModuleError();

    auto add = reinterpret_cast<AddFunction>(GetProcAddress(module, "TestModAdd"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(40, 2), 42);

    auto* counter = reinterpret_cast<int*>(GetProcAddress(module, "testmod_counter"));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(*counter, 7);

    // The module's handle seen from inside it is the handle LoadLibrary gave.
    auto self = reinterpret_cast<SelfFunction>(GetProcAddress(module, "TestModSelf"));
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self(), module);

    struct Missing {
        LPCSTR name;
        const char* inError;
    } missing[] = {
        {"NoSuchFunction", "NoSuchFunction"},
        {"LoadLibraryW", "LoadLibraryW"}, // imported from the platform library, not exported
    };
    for (const Missing& m : missing) {
        SCOPED_TRACE(m.name);
        SetLastError(0);
        EXPECT_EQ(GetProcAddress(module, m.name), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
        EXPECT_NE(platform::LastModuleError().find(m.inError), std::string::npos)
            << platform::LastModuleError();
    }
    // Ordinals are not supported.
    EXPECT_EQ(GetProcAddress(module, reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(1))), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
}

TEST(Modules, ReferencesAreCountedUntilTheLastFree) {
    ASSERT_EQ(GetModuleHandle(L"testmod.dll"), nullptr) << "testmod is loaded by an earlier test";
    HMODULE a = LoadLibrary(L"testmod.dll");
    HMODULE b = LoadLibrary(L"testmod");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a, b);

    EXPECT_TRUE(FreeLibrary(a));
    // One reference left: still loaded and usable.
    EXPECT_EQ(GetModuleHandle(L"testmod.dll"), a);
    auto add = reinterpret_cast<AddFunction>(GetProcAddress(b, "TestModAdd"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(1, 2), 3);

    EXPECT_TRUE(FreeLibrary(b));
    EXPECT_EQ(GetModuleHandle(L"testmod.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));

    // A handle that LoadLibrary no longer holds is refused, not freed twice.
    EXPECT_FALSE(FreeLibrary(a));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(FreeLibrary(GetModuleHandle(nullptr)));
}

TEST(Modules, FailuresGiveNullAndAReadableError) {
    testing_support::TempDir temp;
    const std::string notAModule = temp.write("broken.so", "this is not a shared library\n");
    // Copies of the test module cut short inside its loadable segments (they
    // end after 4 KB): the loader would map the missing part, and touching it
    // ends the process.
    const std::string whole = testing_support::ReadFileBytes(ProgramFolder() + "/testmod.so");
    ASSERT_GT(whole.size(), 8192u);
    const std::string headersOnly = temp.write("headers.so", whole.substr(0, 1000));
    const std::string cut = temp.write("cut.so", whole.substr(0, 4096));
    const std::string pipe = temp.file("pipe.so");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::wstring name;
        DWORD error;
        std::string inText;
    } cases[] = {
        {L"no_such_module.dll", ERROR_MOD_NOT_FOUND, "no_such_module.so"},
        {Wide(temp.file("absent.dll")), ERROR_MOD_NOT_FOUND, temp.file("absent.so")},
        {Wide(notAModule), ERROR_BAD_EXE_FORMAT, notAModule},
        {Wide(headersOnly), ERROR_BAD_EXE_FORMAT,
         headersOnly + ": the file is cut short: 1000 bytes, where its segments need"},
        {Wide(cut), ERROR_BAD_EXE_FORMAT, cut + ": the file is cut short: 4096 bytes, where its segments need"},
        {Wide(pipe), ERROR_BAD_EXE_FORMAT, pipe + ": is no regular file"},
        {L"", ERROR_MOD_NOT_FOUND, "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.name));
        SetLastError(0);
        EXPECT_EQ(LoadLibrary(c.name.c_str()), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_NE(platform::LastModuleError().find(c.inText), std::string::npos)
            << platform::LastModuleError();
    }
    EXPECT_EQ(LoadLibrary(nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(Modules, RelativeNamesAreFoundInTheLoadingModulesFolderFirst) {
    const std::string folder = ProgramFolder();
    const std::string cwd = WorkingDirectory();

    HMODULE main = LoadLibrary(L"testmod");
    ASSERT_NE(main, nullptr) << platform::LastModuleError();
    // A relative path is taken from this program's folder, whatever the
    // working directory is.
    HMODULE plugin = LoadLibrary(L"plugins\\testmod.dll");
    ASSERT_NE(plugin, nullptr) << platform::LastModuleError();
    EXPECT_NE(plugin, main);
    EXPECT_TRUE(SameFile(platform::ModulePath(plugin), folder + "/plugins/testmod.so"));

    // The copy in plugins/ loading "testmod" gets itself, although a module
    // of that name is loaded from the program's folder already; the one
    // beside the program gets itself.
    auto pluginLoad = reinterpret_cast<LoadFunction>(GetProcAddress(plugin, "TestModLoad"));
    auto mainLoad = reinterpret_cast<LoadFunction>(GetProcAddress(main, "TestModLoad"));
    ASSERT_NE(pluginLoad, nullptr);
    ASSERT_NE(mainLoad, nullptr);
    HMODULE fromPlugin = pluginLoad(L"testmod");
    HMODULE fromMain = mainLoad(L"testmod");
    EXPECT_EQ(fromPlugin, plugin);
    EXPECT_EQ(fromMain, main);

    EXPECT_EQ(GetModuleHandle(Wide(folder + "/plugins/testmod.so").c_str()), plugin);
    EXPECT_EQ(GetModuleHandle(Wide(folder + "/testmod.dll").c_str()), main);
    EXPECT_EQ(WorkingDirectory(), cwd);

    for (HMODULE m : {fromPlugin, fromMain, plugin, main})
        EXPECT_TRUE(FreeLibrary(m));
    EXPECT_EQ(GetModuleHandle(Wide(folder + "/plugins/testmod.so").c_str()), nullptr);
    EXPECT_EQ(GetModuleHandle(Wide(folder + "/testmod.so").c_str()), nullptr);
}

TEST(Modules, FileNamesOfTheProgramAndOfAModule) {
    wchar_t buffer[4096];
    DWORD length = GetModuleFileName(nullptr, buffer, 4096);
    ASSERT_GT(length, 0u);
    std::string program = platform::WideToUtf8(std::wstring(buffer, length));
    EXPECT_EQ(program[0], '/');
    EXPECT_EQ(fs::path(program).filename(), "platform_base_tests");
    EXPECT_TRUE(SameFile(program, "/proc/self/exe"));
    EXPECT_EQ(GetModuleHandle(nullptr),
              platform::ModuleOfAddress(reinterpret_cast<const void*>(&ProgramFolder)));

    HMODULE module = LoadLibrary(L"testmod.dll");
    ASSERT_NE(module, nullptr);
    length = GetModuleFileName(module, buffer, 4096);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(std::wstring(buffer, length), Wide(fs::path(program).parent_path().string() + "/testmod.so"));

    // A short buffer gets the cut, terminated path and the buffer's size.
    wchar_t small[5] = {L'x', L'x', L'x', L'x', L'x'};
    SetLastError(0);
    EXPECT_EQ(GetModuleFileName(module, small, 5), 5u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::wstring(small), std::wstring(buffer, 4));
    EXPECT_TRUE(FreeLibrary(module));

    // An address that is no module's handle.
    int local = 0;
    EXPECT_EQ(GetModuleFileName(reinterpret_cast<HMODULE>(&local), buffer, 4096), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(platform::ModuleOfAddress(&local), nullptr);
}

TEST(Modules, HandlesOfModulesLoadedWithTheProgram) {
    // The platform library is loaded with the program, not by LoadLibrary.
    HMODULE platformModule = GetModuleHandle(L"platform.dll");
    ASSERT_NE(platformModule, nullptr);
    EXPECT_EQ(platformModule, platform::ModuleOfAddress(reinterpret_cast<const void*>(&FreeLibrary)));
    EXPECT_EQ(fs::path(platform::ModulePath(platformModule)).filename(), "platform.so");
    EXPECT_EQ(GetModuleHandle(L"PLATFORM"), platformModule);
    HMODULE libc = GetModuleHandle(L"libc.so.6");
    ASSERT_NE(libc, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(libc, "getpid")), reinterpret_cast<void*>(&getpid));
}

} // namespace
