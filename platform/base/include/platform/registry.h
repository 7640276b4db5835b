// The registry: a tree of keys holding named, typed values, under three
// roots (HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT).
//
// - Each root is kept in its own file in the configuration folder
//   ("registry-user.txt", "registry-machine.txt", "registry-classes.txt").
//   Every change re-reads the file under a lock and replaces it atomically,
//   so neither threads nor processes lose an update; every read sees the
//   latest file. A damaged file is logged, kept aside as "<file>.bad" and the
//   root starts empty.
// - Key paths use '\\' between key names; empty names in a path (leading,
//   doubled or trailing '\\') are ignored. Key and value names are looked up
//   without regard to case (over all of Unicode) and keep the case they were
//   created with. A key name has at most 255 characters.
// - Sub-keys are enumerated in alphabetical order of their names (ignoring
//   case); values in the order in which they were first set.
// - String values (REG_SZ, REG_EXPAND_SZ) are wide texts. They are stored up
//   to the first NUL of the data given (or its end), and read back with their
//   terminator: their size is (length + 1) * sizeof(wchar_t) bytes. REG_DWORD
//   data must be 4 bytes. Any other type keeps its bytes as given.
// - A handle names its key by path. When the key is deleted (by any thread or
//   process), calls on the handle fail with ERROR_KEY_DELETED.
// - Calls on an opened key need the access it was opened with: KEY_QUERY_VALUE
//   to read values, KEY_SET_VALUE to set or delete them, KEY_ENUMERATE_SUB_KEYS
//   to list sub-keys, KEY_CREATE_SUB_KEY to create keys below it. The roots
//   allow everything.
// - Results are ERROR_SUCCESS or an error value (LONG); the calls do not set
//   the thread's last error.
#pragma once

#include <string>

#include "platform/lasterror.h"
#include "platform/types.h"

typedef DWORD REGSAM;
typedef HKEY* PHKEY;
typedef LONG LSTATUS;

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)0x80000000u)
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001u)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002u)

// Value types.
#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4

// Access rights of an opened key.
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_EXECUTE 0x20019
#define KEY_ALL_ACCESS 0xF003F

// Options and dispositions of RegCreateKeyEx. Every key is kept on disk.
#define REG_OPTION_NON_VOLATILE 0
#define REG_CREATED_NEW_KEY 1
#define REG_OPENED_EXISTING_KEY 2

// Opens an existing key below `key` (an empty or null `subKey` opens `key`
// again). ERROR_FILE_NOT_FOUND when it does not exist. `options` is not used.
PLATFORM_API LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);

// Opens a key below `key`, creating it and its missing parents first. The
// class, options and security attributes are not used. *disposition (when
// given) tells REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY.
PLATFORM_API LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                                  REGSAM access, LPVOID securityAttributes, PHKEY result,
                                  LPDWORD disposition);

// Reads a value (a null or empty name is the key's default value).
// - `data` null: *dataBytes (when given) receives the size.
// - *dataBytes smaller than the size: ERROR_MORE_DATA, *dataBytes = size,
//   nothing written.
// - otherwise the data is copied and *dataBytes = size.
// ERROR_FILE_NOT_FOUND when there is no such value.
PLATFORM_API LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                   LPDWORD dataBytes);

// Sets a value, replacing one of the same name. ERROR_INVALID_PARAMETER for
// REG_DWORD data other than 4 bytes, or null data with a size.
PLATFORM_API LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
                                 DWORD dataBytes);

// Deletes a value; ERROR_FILE_NOT_FOUND when there is none.
PLATFORM_API LONG RegDeleteValueW(HKEY key, LPCWSTR name);

// Deletes the key `subKey` below `key` together with its values. A key that
// still has sub-keys is not deleted (ERROR_ACCESS_DENIED), and neither are
// the roots. ERROR_FILE_NOT_FOUND when it does not exist.
PLATFORM_API LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey);

// Deletes the key `subKey` below `key` with all its sub-keys and values.
PLATFORM_API LONG SHDeleteKeyW(HKEY key, LPCWSTR subKey);

// The name of the sub-key at `index` (see the order above). *nameChars is the
// buffer size in characters on entry and the name's length without the
// terminator on return; ERROR_MORE_DATA when it does not fit, and
// ERROR_NO_MORE_ITEMS past the last sub-key. The class comes back empty and
// the last-write time (8 bytes, when asked for) as zero.
PLATFORM_API LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD reserved,
                                LPWSTR keyClass, LPDWORD classChars, LPVOID lastWriteTime);

// The value at `index`: its name (sizes as for RegEnumKeyExW), type and data
// (sizes as for RegQueryValueExW). ERROR_NO_MORE_ITEMS past the last value.
PLATFORM_API LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD reserved,
                                LPDWORD type, LPBYTE data, LPDWORD dataBytes);

// Closes a handle; closing a root does nothing.
PLATFORM_API LONG RegCloseKey(HKEY key);

inline LONG RegOpenKeyEx(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result) {
    return RegOpenKeyExW(key, subKey, options, access, result);
}
inline LONG RegCreateKeyEx(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                           REGSAM access, LPVOID securityAttributes, PHKEY result, LPDWORD disposition) {
    return RegCreateKeyExW(key, subKey, reserved, keyClass, options, access, securityAttributes, result,
                           disposition);
}
inline LONG RegQueryValueEx(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                            LPDWORD dataBytes) {
    return RegQueryValueExW(key, name, reserved, type, data, dataBytes);
}
inline LONG RegSetValueEx(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
                          DWORD dataBytes) {
    return RegSetValueExW(key, name, reserved, type, data, dataBytes);
}
inline LONG RegDeleteValue(HKEY key, LPCWSTR name) {
    return RegDeleteValueW(key, name);
}
inline LONG RegDeleteKey(HKEY key, LPCWSTR subKey) {
    return RegDeleteKeyW(key, subKey);
}
inline LONG SHDeleteKey(HKEY key, LPCWSTR subKey) {
    return SHDeleteKeyW(key, subKey);
}
inline LONG RegEnumKeyEx(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD reserved,
                         LPWSTR keyClass, LPDWORD classChars, LPVOID lastWriteTime) {
    return RegEnumKeyExW(key, index, name, nameChars, reserved, keyClass, classChars, lastWriteTime);
}
inline LONG RegEnumValue(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD reserved,
                         LPDWORD type, LPBYTE data, LPDWORD dataBytes) {
    return RegEnumValueW(key, index, name, nameChars, reserved, type, data, dataBytes);
}

namespace platform {

// The file that holds a root's keys (empty for anything but a root).
PLATFORM_API std::string RegistryStoreFile(HKEY root);

} // namespace platform
