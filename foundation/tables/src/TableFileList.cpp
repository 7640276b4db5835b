// The process-wide list of shared table files.
#include <mutex>
#include <new>

#include "foundation/MyString.h"
#include "foundation/TableFile.h"

namespace {

// The list holds one reference to each entry. Entries are keyed by name,
// interpolation kind and the simulator they were opened for, so each
// simulator's instructions use objects of their own.
struct SharedTableFiles {
    SharedTableFiles() { list.SetGrowBy(1); }
    ~SharedTableFiles() {
        for (int i = list.GetCount() - 1; i >= 0; --i)
            list[i]->Release();
        list.RemoveAll();
    }
    std::mutex lock; // guards `list` (opens and releases from several model threads)
    MyArray<TableFile*> list;
};

SharedTableFiles& Shared() {
    static SharedTableFiles shared;
    return shared;
}

} // namespace

TableFile* OpenSharedTableFile(const wchar_t* name, int kind, const TableFileOwnerKey* owner) {
    if (!name || kind < 1 || kind > 3) return nullptr;
    SharedTableFiles& shared = Shared();
    std::lock_guard<std::mutex> guard(shared.lock);
    for (int i = 0; i < shared.list.GetCount(); ++i) {
        TableFile* t = shared.list[i];
        if (t->owner == owner && t->GetInterpolationKind() == kind &&
            MyStringEqualsWide(MyString(t->GetFileName()), name))
            return t;
    }
    TableFile* t = kind == 1   ? new (std::nothrow) TableFile(name)
                   : kind == 2 ? new (std::nothrow) SecondOrderTableFile(name)
                               : new (std::nothrow) SinOverXTableFile(name);
    if (!t) return nullptr;
    t->owner = owner;
    t->AddRef();
    if (shared.list.Add(t) < 0) {
        t->Release();
        return nullptr;
    }
    return t;
}

void ReleaseAllTableFiles(const TableFileOwnerKey* owner) {
    SharedTableFiles& shared = Shared();
    std::lock_guard<std::mutex> guard(shared.lock);
    for (int i = shared.list.GetCount() - 1; i >= 0; --i) {
        TableFile* t = shared.list[i];
        if (owner && t->owner != owner) continue;
        shared.list.RemoveAt(i);
        t->Release();
    }
}
