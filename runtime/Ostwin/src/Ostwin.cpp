// The 2D lookup-table library's exports. Tables live in one list from
// OstwinInit until Terminate; a table's index is its place in the list.
//
// A model reads its tables again at the start of every run while the
// library stays loaded (as over the runs of a multiple run), and each read
// takes a new index. A table that reads as the one last read from the same
// file shares that one's values, so the runs add an entry each, not a copy
// of the table.
//
// Models run on threads of their own, so the list and the model folder are
// guarded: look-ups share the lock, reading a new table and the other
// changes take it alone.

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "engine/ModelCall.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "ostwin/LookupTable.h"
#include "platform/export.h"

namespace {

std::shared_mutex g_tablesLock; // guards g_tables and g_modelPath
MyArray<CLookupTable*> g_tables;
MyString g_modelPath;
// The index of the table last read from each file.
std::unordered_map<std::wstring, int> g_lastReadFrom;

struct TableListSetUp {
    TableListSetUp() { g_tables.SetGrowBy(1); }
    ~TableListSetUp() { g_tables.DeleteAll(); }
} g_tableListSetUp;

} // namespace

extern "C" {

// The model's folder, where table names that are not found as given are
// looked for.
VELTRA_EXPORT int RegisterModelPath(const char* folder) {
    std::unique_lock lock(g_tablesLock);
    g_modelPath.AssignWide(L"");
    if (folder) g_modelPath.AssignNarrow(folder);
    return 1;
}

// in[0]: the table file's name (a text slot). out[0]: the new table's
// index, or -1 when it could not be read (result 1) or kept.
VELTRA_EXPORT int OstwinInit(double* in, int nIn, double* out, int nOut, int) {
    if (!out || nOut < 1) return 1;
    out[0] = -1.0;
    if (!in || nIn < 1) return 1;
    const char* name = TextOfSlot(in);
    if (!name) return 1;
    MyString fileName;
    fileName.AssignNarrow(name);

    std::unique_lock lock(g_tablesLock);
    auto table = std::make_unique<CLookupTable>(fileName, g_modelPath);
    if (!table->Read()) return 1;
    const std::wstring path = table->GetReadPath().GetString();
    const auto last = g_lastReadFrom.find(path);
    if (last != g_lastReadFrom.end() && last->second < g_tables.GetCount())
        table->ShareValuesWith(*g_tables[last->second]);
    const int index = g_tables.Add(table.get());
    if (index >= 0) {
        table.release();
        out[0] = index;
        g_lastReadFrom[path] = index;
    }
    return 0;
}

// Two inputs: the coordinates, on table 0; three: the table index, then the
// coordinates. out[0]: the interpolated value.
VELTRA_EXPORT int TableRead(double* in, int nIn, double* out, int nOut, int) {
    if (!in || !out || nOut < 1) return 1;
    std::shared_lock lock(g_tablesLock);
    int index = 0;
    double x, y;
    if (nIn == 2) {
        x = in[0];
        y = in[1];
    } else if (nIn == 3) {
        // The index travels as a double, truncated toward zero.
        if (!(in[0] > -1.0 && in[0] < g_tables.GetCount())) return 1;
        index = static_cast<int>(in[0]);
        x = in[1];
        y = in[2];
    } else {
        return 1;
    }
    if (index >= g_tables.GetCount()) return 1;
    return g_tables[index]->Lookup(x, y, out) ? 0 : 1;
}

// Deletes every table, last index first.
VELTRA_EXPORT int Terminate() {
    std::unique_lock lock(g_tablesLock);
    g_tables.DeleteAll();
    g_lastReadFrom.clear();
    return 1;
}

} // extern "C"
