// The registry calls: handles of opened keys and the operations on the trees
// that registry_store.cpp keeps in files.
#include <cstring>
#include <unordered_map>

#include "platform/registry.h"
#include "registry_store.h"

using platform::registry::FindKey;
using platform::registry::Key;
using platform::registry::Root;
using platform::registry::StoreOf;
using platform::registry::Value;

namespace {

constexpr uintptr_t kFirstRoot = 0x80000000u;
constexpr size_t kMaxKeyNameChars = 255;

// An opened key: its root, the names of the keys from the root to it (as
// found when it was opened) and the access it was opened with.
struct OpenKey {
    Root root = platform::registry::kCurrentUser;
    std::vector<std::wstring> path;
    REGSAM access = 0;
};

struct KeyTable {
    std::mutex mutex; // guards `keys` and `next`
    std::unordered_map<uintptr_t, OpenKey> keys;
    uintptr_t next = 0x1000;
};

KeyTable& KeyHandles() {
    // Never destroyed, like the stores: keys may be closed while the process ends.
    static KeyTable* const table = new KeyTable;
    return *table;
}

bool IsRoot(HKEY key) {
    uintptr_t v = reinterpret_cast<uintptr_t>(key);
    return v >= kFirstRoot && v < kFirstRoot + platform::registry::kRootCount;
}

bool Lookup(HKEY key, OpenKey* out) {
    if (IsRoot(key)) {
        out->root = static_cast<Root>(reinterpret_cast<uintptr_t>(key) - kFirstRoot);
        out->path.clear();
        out->access = KEY_ALL_ACCESS;
        return true;
    }
    KeyTable& table = KeyHandles();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.keys.find(reinterpret_cast<uintptr_t>(key));
    if (it == table.keys.end()) return false;
    *out = it->second;
    return true;
}

HKEY NewHandle(OpenKey key) {
    KeyTable& table = KeyHandles();
    std::lock_guard<std::mutex> lock(table.mutex);
    uintptr_t id = table.next;
    table.next += 4;
    if (table.next >= kFirstRoot && table.next < kFirstRoot + 0x100) table.next = kFirstRoot + 0x100;
    table.keys.emplace(id, std::move(key));
    return reinterpret_cast<HKEY>(id);
}

// The names of a key path; empty names (from leading, doubled or trailing
// separators) are dropped.
std::vector<std::wstring> SplitPath(LPCWSTR path) {
    std::vector<std::wstring> names;
    if (!path) return names;
    std::wstring name;
    for (const wchar_t* p = path;; ++p) {
        if (*p == L'\\' || *p == L'\0') {
            if (!name.empty()) names.push_back(std::move(name));
            name.clear();
            if (*p == L'\0') break;
        } else {
            name.push_back(*p);
        }
    }
    return names;
}

std::wstring_view NameOf(LPCWSTR name) {
    return name ? std::wstring_view(name) : std::wstring_view();
}

// Copies `data` to a caller's buffer with the size rule of the query calls.
LONG CopyData(const std::string& bytes, LPBYTE data, LPDWORD dataBytes) {
    DWORD size = static_cast<DWORD>(bytes.size());
    if (data) {
        if (*dataBytes < size) {
            *dataBytes = size;
            return ERROR_MORE_DATA;
        }
        std::memcpy(data, bytes.data(), size);
    }
    if (dataBytes) *dataBytes = size;
    return ERROR_SUCCESS;
}

// Copies a name to a caller's buffer of *chars characters (with terminator).
LONG CopyName(const std::wstring& text, LPWSTR name, LPDWORD chars) {
    if (text.size() + 1 > *chars) return ERROR_MORE_DATA;
    text.copy(name, text.size());
    name[text.size()] = L'\0';
    *chars = static_cast<DWORD>(text.size());
    return ERROR_SUCCESS;
}

// Deletes the key `subKey` below `key`; with `withSubkeys` false only a key
// without sub-keys.
LONG DeleteKey(HKEY key, LPCWSTR subKey, bool withSubkeys) {
    OpenKey base;
    if (!Lookup(key, &base)) return ERROR_INVALID_HANDLE;
    std::vector<std::wstring> names = SplitPath(subKey);
    if (names.empty()) return ERROR_INVALID_PARAMETER;
    std::wstring last = names.back();
    names.pop_back();
    return StoreOf(base.root).Write([&](Key& root, bool* changed) -> LONG {
        Key* parent = FindKey(root, base.path);
        if (!parent) return ERROR_KEY_DELETED;
        for (const std::wstring& name : names) {
            parent = parent->FindSubkey(name);
            if (!parent) return ERROR_FILE_NOT_FOUND;
        }
        Key* target = parent->FindSubkey(last);
        if (!target) return ERROR_FILE_NOT_FOUND;
        if (!withSubkeys && !target->subkeys.empty()) return ERROR_ACCESS_DENIED;
        parent->RemoveSubkey(last);
        *changed = true;
        return ERROR_SUCCESS;
    });
}

} // namespace

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD /*options*/, REGSAM access, PHKEY result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    OpenKey base;
    if (!Lookup(key, &base)) return ERROR_INVALID_HANDLE;
    std::vector<std::wstring> names = SplitPath(subKey);
    OpenKey opened{base.root, base.path, access};
    LONG rc = StoreOf(base.root).Read([&](const Key& root) -> LONG {
        const Key* k = FindKey(root, base.path);
        if (!k) return ERROR_KEY_DELETED;
        for (const std::wstring& name : names) {
            k = k->FindSubkey(name);
            if (!k) return ERROR_FILE_NOT_FOUND;
            opened.path.push_back(k->name);
        }
        return ERROR_SUCCESS;
    });
    if (rc != ERROR_SUCCESS) return rc;
    *result = NewHandle(std::move(opened));
    return ERROR_SUCCESS;
}

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD /*reserved*/, LPWSTR /*keyClass*/, DWORD /*options*/,
                     REGSAM access, LPVOID /*securityAttributes*/, PHKEY result, LPDWORD disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    OpenKey base;
    if (!Lookup(key, &base)) return ERROR_INVALID_HANDLE;
    std::vector<std::wstring> names = SplitPath(subKey);
    for (const std::wstring& name : names)
        if (name.size() > kMaxKeyNameChars) return ERROR_INVALID_PARAMETER;
    // A key that exists already is opened without taking the root's lock
    // (so settings can be read from a folder that cannot be written).
    HKEY existing = nullptr;
    LONG rc = RegOpenKeyExW(key, subKey, 0, access, &existing);
    if (rc == ERROR_SUCCESS) {
        if (disposition) *disposition = REG_OPENED_EXISTING_KEY;
        *result = existing;
        return ERROR_SUCCESS;
    }
    if (rc != ERROR_FILE_NOT_FOUND) return rc;
    OpenKey opened{base.root, base.path, access};
    bool created = false;
    rc = StoreOf(base.root).Write([&](Key& root, bool* changed) -> LONG {
        Key* k = FindKey(root, base.path);
        if (!k) return ERROR_KEY_DELETED;
        for (const std::wstring& name : names) {
            Key* sub = k->FindSubkey(name);
            if (!sub) {
                // Nothing is created before this check (the first missing key).
                if (!created && !(base.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
                sub = k->AddSubkey(name);
                created = true;
                *changed = true;
            }
            opened.path.push_back(sub->name);
            k = sub;
        }
        return ERROR_SUCCESS;
    });
    if (rc != ERROR_SUCCESS) return rc;
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = NewHandle(std::move(opened));
    return ERROR_SUCCESS;
}

LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD /*reserved*/, LPDWORD type, LPBYTE data,
                      LPDWORD dataBytes) {
    OpenKey base;
    if (!Lookup(key, &base)) return ERROR_INVALID_HANDLE;
    if (!(base.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
    if (data && !dataBytes) return ERROR_INVALID_PARAMETER;
    return StoreOf(base.root).Read([&](const Key& root) -> LONG {
        const Key* k = FindKey(root, base.path);
        if (!k) return ERROR_KEY_DELETED;
        const Value* v = k->FindValue(NameOf(name));
        if (!v) return ERROR_FILE_NOT_FOUND;
        if (type) *type = v->type;
        return CopyData(v->data, data, dataBytes);
    });
}

LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD /*reserved*/, DWORD type, const BYTE* data,
                    DWORD dataBytes) {
    OpenKey base;
    if (!Lookup(key, &base)) return ERROR_INVALID_HANDLE;
    if (!(base.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    if (!data && dataBytes) return ERROR_INVALID_PARAMETER;
    std::string bytes;
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        // The text up to its first NUL (or the end of the data), stored with
        // one terminator.
        std::wstring text(dataBytes / sizeof(wchar_t), L'\0');
        if (!text.empty()) std::memcpy(text.data(), data, text.size() * sizeof(wchar_t));
        size_t nul = text.find(L'\0');
        if (nul != std::wstring::npos) text.resize(nul);
        bytes = platform::registry::StringValueBytes(text);
    } else {
        if (type == REG_DWORD && dataBytes != sizeof(DWORD)) return ERROR_INVALID_PARAMETER;
        if (dataBytes) bytes.assign(reinterpret_cast<const char*>(data), dataBytes);
    }
    std::wstring_view valueName = NameOf(name);
    return StoreOf(base.root).Write([&](Key& root, bool* changed) -> LONG {
        Key* k = FindKey(root, base.path);
        if (!k) return ERROR_KEY_DELETED;
        Value* v = k->FindValue(valueName);
        if (v && v->type == type && v->data == bytes) return ERROR_SUCCESS;
        if (!v) {
            k->values.push_back(Value{std::wstring(valueName), type, std::string()});
            v = &k->values.back();
        }
        v->type = type;
        v->data = bytes;
        *changed = true;
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValueW(HKEY key, LPCWSTR name) {
    OpenKey base;
    if (!Lookup(key, &base)) return ERROR_INVALID_HANDLE;
    if (!(base.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    return StoreOf(base.root).Write([&](Key& root, bool* changed) -> LONG {
        Key* k = FindKey(root, base.path);
        if (!k) return ERROR_KEY_DELETED;
        if (!k->RemoveValue(NameOf(name))) return ERROR_FILE_NOT_FOUND;
        *changed = true;
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
    return DeleteKey(key, subKey, false);
}

LONG SHDeleteKeyW(HKEY key, LPCWSTR subKey) {
    return DeleteKey(key, subKey, true);
}

LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD /*reserved*/,
                   LPWSTR keyClass, LPDWORD classChars, LPVOID lastWriteTime) {
    OpenKey base;
    if (!Lookup(key, &base)) return ERROR_INVALID_HANDLE;
    if (!(base.access & KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
    if (!name || !nameChars) return ERROR_INVALID_PARAMETER;
    return StoreOf(base.root).Read([&](const Key& root) -> LONG {
        const Key* k = FindKey(root, base.path);
        if (!k) return ERROR_KEY_DELETED;
        if (index >= k->subkeys.size()) return ERROR_NO_MORE_ITEMS;
        auto it = k->subkeys.begin();
        std::advance(it, index);
        LONG rc = CopyName(it->second->name, name, nameChars);
        if (rc != ERROR_SUCCESS) return rc;
        if (keyClass && classChars && *classChars > 0) {
            keyClass[0] = L'\0';
            *classChars = 0;
        }
        if (lastWriteTime) std::memset(lastWriteTime, 0, 8);
        return ERROR_SUCCESS;
    });
}

LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD /*reserved*/, LPDWORD type,
                   LPBYTE data, LPDWORD dataBytes) {
    OpenKey base;
    if (!Lookup(key, &base)) return ERROR_INVALID_HANDLE;
    if (!(base.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
    if (!name || !nameChars || (data && !dataBytes)) return ERROR_INVALID_PARAMETER;
    return StoreOf(base.root).Read([&](const Key& root) -> LONG {
        const Key* k = FindKey(root, base.path);
        if (!k) return ERROR_KEY_DELETED;
        if (index >= k->values.size()) return ERROR_NO_MORE_ITEMS;
        const Value& v = k->values[index];
        LONG rc = CopyName(v.name, name, nameChars);
        if (rc != ERROR_SUCCESS) return rc;
        if (type) *type = v.type;
        return CopyData(v.data, data, dataBytes);
    });
}

LONG RegCloseKey(HKEY key) {
    if (IsRoot(key)) return ERROR_SUCCESS;
    KeyTable& table = KeyHandles();
    std::lock_guard<std::mutex> lock(table.mutex);
    return table.keys.erase(reinterpret_cast<uintptr_t>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace platform {

std::string RegistryStoreFile(HKEY root) {
    if (!IsRoot(root)) return std::string();
    return StoreOf(static_cast<Root>(reinterpret_cast<uintptr_t>(root) - kFirstRoot)).FilePath();
}

} // namespace platform
