// The network table of a model run-time library that lives in a mask
// library: one table per calling thread. A model runs on a thread of its own
// and the engine calls the library's Initialize, InitializeRun and Terminate
// there, so two models simulating at once never empty, share or renumber
// each other's networks; within one thread a network's id is its index, 0,
// 1, 2 ... since the table was last emptied. Networks left in a thread's
// table when the thread ends are deleted there without saving anything
// (Discard, when the network has it, comes first).
//
// Each library has its own tables: the template is instantiated with the
// library's hidden symbols.
#pragma once

#include <climits>

#include "engine/ModelCall.h"
#include "foundation/MyArray.h"

namespace masks {

template <class Network> class NetworkTable {
public:
    // The calling thread's networks.
    static MyArray<Network*>& Networks() { return Table().networks; }
    // The network an id names (truncated toward zero); null for an id
    // outside the table.
    static Network* OfId(double id) {
        const int index = TruncatedIndex(id);
        MyArray<Network*>& networks = Networks();
        if (index < 0 || index >= networks.GetCount()) return nullptr;
        return networks[index];
    }
    // Appends a network; its id, or -1 (the network deleted) when the table
    // cannot take it.
    static int Add(Network* network) {
        const int index = Networks().Add(network);
        if (index < 0) delete network;
        return index;
    }
    // Deletes the networks from the last to the first and empties the table.
    static void Clear() { Networks().DeleteAll(); }
    // Deletes them without saving anything.
    static void Discard() { Table().DiscardAll(); }
    // Clear and Discard, when the calling thread's table exists; none is
    // made (at exit the thread's tables are gone before the library's
    // statics, and a library being unloaded must not leave a thread's
    // cleanup pointing into it).
    static void ClearIfMade() {
        if (Made()) Clear();
    }
    static void DiscardIfMade() {
        if (Made()) Discard();
    }

private:
    struct PerThread {
        PerThread() { networks.SetGrowBy(1); }
        ~PerThread() {
            DiscardAll();
            Made() = nullptr;
        }
        void DiscardAll() {
            for (int i = networks.GetCount() - 1; i >= 0; --i) {
                if constexpr (requires(Network* n) { n->Discard(); }) {
                    if (networks[i]) networks[i]->Discard();
                }
                delete networks[i];
            }
            networks.RemoveAll();
        }
        MyArray<Network*> networks;
    };
    static PerThread*& Made() {
        static thread_local PerThread* made = nullptr;
        return made;
    }
    static PerThread& Table() {
        static thread_local PerThread table;
        Made() = &table;
        return table;
    }
};

}  // namespace masks
