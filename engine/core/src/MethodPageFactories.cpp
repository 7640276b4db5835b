// The registry of the method pages' factories, by key name.

#include "engine/MethodPage.h"

#include <mutex>
#include <string>
#include <vector>

#include "platform/text.h"

namespace {

struct PageFactoryEntry {
    std::wstring keyName;
    MethodPageFactory factory;
};

struct PageFactoryRegistry {
    std::mutex mutex; // guards entries
    std::vector<PageFactoryEntry> entries;
};

// The local static is built on the first call, so a registration made during another file's static
// initialisation still finds a constructed registry.
PageFactoryRegistry& PageFactories() {
    static PageFactoryRegistry registry;
    return registry;
}

} // namespace

// Keeps at most one entry per key, compared without case: registering "ABC" after "abc" replaces
// the factory and keeps the old spelling. A null factory removes the entry, or does nothing for an
// unknown key.
void RegisterMethodPageFactory(const wchar_t* keyName, MethodPageFactory factory) {
    if (!keyName) return;
    PageFactoryRegistry& registry = PageFactories();
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (auto it = registry.entries.begin(); it != registry.entries.end(); ++it) {
        if (!platform::EqualsNoCase(it->keyName, keyName)) continue;
        if (factory) it->factory = factory;
        else registry.entries.erase(it);
        // Leaving at once matters after the erase, which invalidates the loop's iterator.
        return;
    }
    if (factory) registry.entries.push_back({keyName, factory});
}

MethodPageFactory FindMethodPageFactory(const wchar_t* keyName) {
    if (!keyName) return nullptr;
    PageFactoryRegistry& registry = PageFactories();
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (const PageFactoryEntry& entry : registry.entries)
        if (platform::EqualsNoCase(entry.keyName, keyName)) return entry.factory;
    return nullptr;
}
