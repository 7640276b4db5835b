/*
 * Gives scene objects numeric ids and turns an id back into its object pointer. All callers share
 * one table, and its mutex is held for the length of each call, so ids can be added, looked up and
 * removed from several threads. The table stores plain pointers and does not own the objects.
 */
#include "scene/GLObjectTable.h"

#include <mutex>
#include <unordered_map>

namespace {

struct Table {
    // Guards objects and next.
    std::mutex lock;
    std::unordered_map<uint32_t, GLBasicObject*> objects;
    uint32_t next = 1;
};

// Made on first use and never destroyed: objects of static scenes may still
// leave it while the process ends.
Table& TheTable() {
    static Table* table = new Table;
    return *table;
}

}  // namespace

uint32_t GLObjectTable::Add(GLBasicObject* object) {
    Table& table = TheTable();
    std::lock_guard<std::mutex> guard(table.lock);
    uint32_t id = table.next;
    // The 32-bit counter wraps to 0 after 4294967295. Zero is skipped because Remove and Find take
    // it as no object, and ids still in use are skipped too.
    while (id == 0 || table.objects.count(id))
        ++id;
    table.next = id + 1;
    table.objects.emplace(id, object);
    return id;
}

void GLObjectTable::Remove(uint32_t id) {
    if (id == 0) return;
    Table& table = TheTable();
    std::lock_guard<std::mutex> guard(table.lock);
    table.objects.erase(id);
}

// The lock ends with the call, so the caller must keep the object alive while it uses the pointer.
GLBasicObject* GLObjectTable::Find(uint32_t id) {
    if (id == 0) return nullptr;
    Table& table = TheTable();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.objects.find(id);
    return found == table.objects.end() ? nullptr : found->second;
}

int GLObjectTable::GetCount() {
    Table& table = TheTable();
    std::lock_guard<std::mutex> guard(table.lock);
    return static_cast<int>(table.objects.size());
}
