// Internals of the registry: the key tree, its text form and the store that
// keeps one root's tree in its file.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"

namespace platform::registry {

enum Root { kClassesRoot = 0, kCurrentUser = 1, kLocalMachine = 2, kRootCount = 3 };

// The form in which names are compared: every character upper-cased.
std::wstring FoldName(std::wstring_view name);

// The bytes of a string value: the text's characters and a terminator.
std::string StringValueBytes(std::wstring_view text);
// The text of a string value's bytes (without the terminator).
std::wstring StringValueText(std::string_view bytes);

struct Value {
    std::wstring name;
    DWORD type = REG_NONE;
    std::string data;
};

struct Key {
    std::wstring name; // as created
    // Sub-keys by folded name, which is also their enumeration order.
    std::map<std::wstring, std::unique_ptr<Key>> subkeys;
    // Values in the order they were first set.
    std::vector<Value> values;

    Key* FindSubkey(std::wstring_view name) const;
    // Adds a sub-key (the caller has made sure there is none of that name).
    Key* AddSubkey(std::wstring_view name);
    bool RemoveSubkey(std::wstring_view name);
    Value* FindValue(std::wstring_view name);
    const Value* FindValue(std::wstring_view name) const;
    bool RemoveValue(std::wstring_view name);
};

// The key at `path` below `root`, or null.
Key* FindKey(const Key& root, const std::vector<std::wstring>& path);

// The text form of a tree and back (see registry_store.cpp).
std::string SerializeTree(const Key& root);
// Fills the empty tree `root`; false with *error on a damaged text.
bool ParseTree(std::string_view text, Key* root, std::string* error);

// One root's tree, kept in "<configuration folder>/<baseName>.txt" with the
// lock file "<baseName>.lock" beside it.
class Store {
public:
    explicit Store(std::string baseName) : baseName_(std::move(baseName)) {}

    std::string FilePath() const;

    // Runs `read` on the latest tree.
    LONG Read(const std::function<LONG(const Key& root)>& read);
    // Runs `change` on the latest tree under the root's file lock. When it
    // sets *changed, the tree is written back before the lock is released;
    // `change` must leave the tree untouched when it does not set it.
    LONG Write(const std::function<LONG(Key& root, bool* changed)>& change);

private:
    LONG LoadLocked(const std::string& path, bool haveFileLock);
    bool SetAsideLocked(const std::string& path, const std::string& why);
    std::string LockPath() const;

    std::string baseName_;
    // Guards everything below and makes this process's writers of the root
    // take turns (other processes are excluded by the file lock).
    std::mutex mutex_;
    bool valid_ = false;        // the cache below matches a read of the file
    std::string cachedPath_;    // the file the cache was read from
    bool cachedExists_ = false; // whether that file existed
    std::string cachedBytes_;   // its bytes
    std::unique_ptr<Key> tree_; // the tree they hold
};

Store& StoreOf(Root root);

} // namespace platform::registry
