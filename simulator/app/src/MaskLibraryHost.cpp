// The mask-library table and its exports.

#include "app/MaskLibraryHost.h"

#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "foundation/Configuration.h"
#include "foundation/MyString.h"
#include "platform/modules.h"
#include "platform/text.h"

namespace {

// One loaded mask library. The table holds it, and so does every call into
// the library while it runs: the library is freed when the last holder
// lets go, so no code of it is unloaded while it runs.
struct DllEntry {
    ~DllEntry() {
        if (module) ::FreeLibrary(module);
    }
    std::wstring iconText;
    std::wstring typeText;
    std::wstring headingText;
    std::wstring implementationText;
    std::wstring fullText;  // nothing sets it
    int busyCount = 0;      // references plus editor calls running
    int clearPending = 0;
    std::wstring name;
    std::wstring dllFileName;
    std::wstring modelFileName;
    HMODULE module = nullptr;
};

using MaskEntryPointer = std::shared_ptr<DllEntry>;

std::mutex& MaskTableMutex() {
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

// Guarded by MaskTableMutex(), as are the entries' fields.
std::vector<MaskEntryPointer>& MaskTable() {
    static auto* table = new std::vector<MaskEntryPointer>;
    return *table;
}

thread_local std::wstring t_resultText;

MaskEntryPointer MaskEntryAt(int index) {
    std::vector<MaskEntryPointer>& table = MaskTable();
    if (index < 0 || index >= static_cast<int>(table.size())) return nullptr;
    return table[static_cast<size_t>(index)];
}

// The library function of an entry, looked up now; null when the entry or
// the function is missing.
template <class Function>
Function MaskLookup(const MaskEntryPointer& entry, const char* name) {
    if (!entry || !entry->module) return nullptr;
    return reinterpret_cast<Function>(GetProcAddressUnderscored(entry->module, name));
}

std::string MaskUtf8(const wchar_t* text) { return platform::WideToUtf8(text ? text : L""); }

// Stores a text in the entry's field and hands it to the library's setter.
void MaskSetText(int index, const wchar_t* text, std::wstring DllEntry::*field, const char* setter) {
    MaskEntryPointer entry;
    void (*set)(const char*) = nullptr;
    {
        std::lock_guard<std::mutex> hold(MaskTableMutex());
        entry = MaskEntryAt(index);
        if (!entry) return;
        (*entry).*field = text ? text : L"";
        set = MaskLookup<void (*)(const char*)>(entry, setter);
    }
    if (set) {
        const std::string copy = MaskUtf8(text);
        set(copy.c_str());
    }
}

// The library's text, else the entry's own; null for a bad index, and for
// an empty answer when emptyIsNull.
const wchar_t* MaskGetText(int index, std::wstring DllEntry::*field, const char* getter, bool emptyIsNull) {
    MaskEntryPointer entry;
    const char* (*get)() = nullptr;
    {
        std::lock_guard<std::mutex> hold(MaskTableMutex());
        entry = MaskEntryAt(index);
        if (!entry) return nullptr;
        get = MaskLookup<const char* (*)()>(entry, getter);
    }
    std::wstring answer;
    const char* own = get ? get() : nullptr;
    if (own) {
        answer = platform::Utf8ToWide(own);
    } else {
        std::lock_guard<std::mutex> hold(MaskTableMutex());
        answer = (*entry).*field;
    }
    if (emptyIsNull && answer.empty()) return nullptr;
    t_resultText = std::move(answer);
    return t_resultText.c_str();
}

void MaskCallVoid(const MaskEntryPointer& entry, const char* name) {
    void (*function)() = nullptr;
    {
        std::lock_guard<std::mutex> hold(MaskTableMutex());
        function = MaskLookup<void (*)()>(entry, name);
    }
    if (function) function();
}

// Clears an entry unless it is busy (then the clear waits); the library
// closes its editor and deletes its contents first.
void MaskClearEntry(int index) {
    MaskEntryPointer entry;
    {
        std::lock_guard<std::mutex> hold(MaskTableMutex());
        entry = MaskEntryAt(index);
        if (!entry) return;
        if (entry->busyCount != 0) {
            entry->clearPending = 1;
            return;
        }
        MaskTable()[static_cast<size_t>(index)] = nullptr;
    }
    MaskCallVoid(entry, "CloseEditor");
    MaskCallVoid(entry, "DeleteContents");
}

void MaskEditorCall(int index, const char* name) {
    MaskEntryPointer entry;
    {
        std::lock_guard<std::mutex> hold(MaskTableMutex());
        entry = MaskEntryAt(index);
        if (!entry) return;
        ++entry->busyCount;
    }
    MaskCallVoid(entry, name);
    bool pending = false;
    {
        std::lock_guard<std::mutex> hold(MaskTableMutex());
        --entry->busyCount;
        pending = entry->clearPending != 0;
    }
    if (pending) MaskClearEntry(index);
}

// Frees every entry, the last slot first; a library whose call still runs is
// freed as that call returns.
void ReleaseAllMaskEntries() {
    std::vector<MaskEntryPointer> entries;
    {
        std::lock_guard<std::mutex> hold(MaskTableMutex());
        entries.swap(MaskTable());
    }
    while (!entries.empty()) entries.pop_back();
}

// The library's stop deletes what is left. It runs after the exiting
// thread's own texts are gone, so it leaves them alone.
struct MaskTableUnload {
    ~MaskTableUnload() { ReleaseAllMaskEntries(); }
} g_maskTableUnload;

}  // namespace

int DllMaskCreateEntry(const wchar_t* name, const char* dllFileName) {
    if (!dllFileName) return -1;
    auto entry = std::make_shared<DllEntry>();
    entry->name = name ? name : L"";
    entry->dllFileName = platform::FileNameToWide(dllFileName);
    entry->module = LoadLibraryInItsDirectory(entry->dllFileName.c_str());
    if (!entry->module) return -1;
    std::lock_guard<std::mutex> hold(MaskTableMutex());
    try {
        MaskTable().push_back(entry);
    } catch (const std::bad_alloc&) {
        return -1;  // the entry goes and frees the library
    }
    return static_cast<int>(MaskTable().size()) - 1;
}

int DllMaskGetIndexFromName(const wchar_t* name) {
    if (!name) return -1;
    std::lock_guard<std::mutex> hold(MaskTableMutex());
    const std::vector<MaskEntryPointer>& table = MaskTable();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] && table[i]->name == name) return static_cast<int>(i);
    return -1;
}

void DllMaskAddReference(int index) {
    std::lock_guard<std::mutex> hold(MaskTableMutex());
    if (MaskEntryPointer entry = MaskEntryAt(index)) ++entry->busyCount;
}

void DllMaskReleaseReference(int index) {
    std::lock_guard<std::mutex> hold(MaskTableMutex());
    if (MaskEntryPointer entry = MaskEntryAt(index)) --entry->busyCount;
}

void DllMaskClearEntry(int index) { MaskClearEntry(index); }

void DllMaskSetModelFileName(int index, const wchar_t* fileName) {
    MaskSetText(index, fileName, &DllEntry::modelFileName, "SetModelFilename");
}

void DllMaskSetTarskIconText(int index, const wchar_t* text) {
    MaskSetText(index, text, &DllEntry::iconText, "SetTarskIconText");
}

const wchar_t* DllMaskGetTarskIconText(int index) {
    return MaskGetText(index, &DllEntry::iconText, "GetTarskIconText", false);
}

void DllMaskSetTarskTypeText(int index, const wchar_t* text) {
    MaskSetText(index, text, &DllEntry::typeText, "SetTarskTypeText");
}

const wchar_t* DllMaskGetTarskTypeText(int index) {
    return MaskGetText(index, &DllEntry::typeText, "GetTarskTypeText", false);
}

void DllMaskSetTarskHeadingText(int index, const wchar_t* text) {
    MaskSetText(index, text, &DllEntry::headingText, "SetTarskHeadingText");
}

const wchar_t* DllMaskGetTarskHeadingText(int index) {
    return MaskGetText(index, &DllEntry::headingText, "GetTarskHeadingText", true);
}

void DllMaskSetTarskImplementationText(int index, const wchar_t* text) {
    MaskSetText(index, text, &DllEntry::implementationText, "SetTarskImplementationText");
}

const wchar_t* DllMaskGetTarskImplementationText(int index) {
    return MaskGetText(index, &DllEntry::implementationText, "GetTarskImplementationText", false);
}

const wchar_t* DllMaskGetFullTarskText(int index) {
    return MaskGetText(index, &DllEntry::fullText, "GetFullTarskText", true);
}

int DllMaskGetPasteInParent(int index) {
    MaskEntryPointer entry;
    int (*paste)() = nullptr;
    {
        std::lock_guard<std::mutex> hold(MaskTableMutex());
        entry = MaskEntryAt(index);
        paste = MaskLookup<int (*)()>(entry, "GetPasteInParent");
    }
    return paste ? paste() : 0;
}

void DllMaskShowEditor(int index) { MaskEditorCall(index, "ShowEditor"); }

void DllMaskCloseEditor(int index) { MaskEditorCall(index, "CloseEditor"); }

void DllMaskRegisterReadyMessage(int index, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MaskEntryPointer entry;
    void (*registerReady)(HWND, UINT, WPARAM, LPARAM) = nullptr;
    {
        std::lock_guard<std::mutex> hold(MaskTableMutex());
        entry = MaskEntryAt(index);
        registerReady = MaskLookup<void (*)(HWND, UINT, WPARAM, LPARAM)>(entry, "RegisterReadyMessage");
    }
    if (registerReady) registerReady(window, message, wParam, lParam);
}

void DllMaskDeleteAllEntries() {
    ReleaseAllMaskEntries();
    t_resultText.clear();
}
