// String slots and file checks for the host.

#include "host/HostStrings.h"

#include <cstring>
#include <string>
#include <unistd.h>

#include "Haldor.h"
#include "engine/ModelCall.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "host/SharedGuiLibrary.h"
#include "platform/memory.h"
#include "platform/modules.h"
#include "platform/sync.h"
#include "platform/text.h"

namespace {

// A slot's block: TextOfSlot's rule (the whole address in the double's
// bits; a slot holding an ordinary number names no block).
char* SlotAddress(double slot) { return const_cast<char*>(TextOfSlot(&slot)); }

double SlotOf(const char* address) {
    double slot = 0.0;
    SetTextSlot(&slot, address);
    return slot;
}

// A new block with a copy of `size` bytes and a NUL; null when none.
char* MakeBlock(const char* text, size_t size) {
    auto* block = static_cast<char*>(::GlobalAlloc(GMEM_FIXED, size + 1));
    if (!block) return nullptr;
    std::memcpy(block, text, size);
    block[size] = '\0';
    return block;
}

char* MakeBlock(const char* text) {
    if (!text) text = "";
    return MakeBlock(text, std::strlen(text));
}

void FreeBlock(char* block) {
    if (block) ::GlobalFree(block);
}

// The native path without trailing separators (a lone separator stays).
std::string PathWithoutTrailingSeparators(const wchar_t* path) {
    std::string native = ToNativePath(path ? path : L"");
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    return native;
}

int Accessible(const wchar_t* path, int mode) {
    std::string native = PathWithoutTrailingSeparators(path);
    if (native.empty()) return 0;
    return ::access(native.c_str(), mode) == 0 ? 1 : 0;
}

// An entry point of the shared GUI library; null when the library or the
// entry point is missing. The library, once found, stays loaded.
void* SharedGuiEntry(const char* name) {
    static HMODULE library = ::LoadLibraryW(kSharedGuiLibraryName);
    return library ? reinterpret_cast<void*>(::GetProcAddress(library, name)) : nullptr;
}

}  // namespace

double AllocateCharPointer(const char* text) { return SlotOf(MakeBlock(text)); }

double AllocateCharPointerFromCString(const MyString& text) {
    const wchar_t* wide = text.GetString();
    std::string utf8 = platform::WideToUtf8(wide ? wide : L"");
    return SlotOf(MakeBlock(utf8.data(), utf8.size()));
}

const char* DoubleToCharPointer(double slot) { return SlotAddress(slot); }

void ReleaseCharPointerFromDouble(double slot) { FreeBlock(SlotAddress(slot)); }

void ReleaseCharPointerFromDoubleAndClear(double* slot) {
    if (!slot) return;
    char* block = SlotAddress(*slot);
    if (!block) return;
    FreeBlock(block);
    *slot = SlotOf(nullptr);
}

// The new block is made before the old one goes, since the text may lie in
// the old block.
double ReallocateCharPointer(double slot, const char* text) {
    char* block = MakeBlock(text);
    FreeBlock(SlotAddress(slot));
    return SlotOf(block);
}

double ReallocateCharPointerAndClear(double* slot, const char* text) {
    char* block = MakeBlock(text);
    ReleaseCharPointerFromDoubleAndClear(slot);
    return SlotOf(block);
}

int MyFileExists(const wchar_t* path) { return FileExists(path ? path : L""); }

int MyDirectoryExists(const wchar_t* path) { return DirectoryExists(path ? path : L""); }

int MyFileOrDirectoryExists(const wchar_t* path) { return Accessible(path, F_OK); }

int MyFileIsReadable(const wchar_t* path) { return Accessible(path, R_OK); }

int MyFileIsWritable(const wchar_t* path) { return Accessible(path, W_OK); }

int CheckForUpdates(void) {
    auto check = reinterpret_cast<int32_t (*)(int)>(SharedGuiEntry(kSharedGuiCheckForUpdates));
    if (!check) return 0;
    return check(1) == kSharedGuiFalseCode ? 0 : 1;
}

int GetIsUpdateAvailable(void) {
    auto available = reinterpret_cast<int32_t (*)()>(SharedGuiEntry(kSharedGuiIsUpdateAvailable));
    if (!available) return 0;
    return available() == kSharedGuiTrueCode ? 1 : 0;
}

int ShowQuantsUnitDialog(void) { return ShowQuantitiesUnitDialog() ? 1 : 0; }

void PrintTraceMessage(void) { ::Sleep(10); }
