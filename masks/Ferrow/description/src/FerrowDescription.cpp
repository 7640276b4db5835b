// The description's lifetime, its owned lists and where its data file lies.

#include "ferrow/FerrowDescription.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/PathLists.h"

namespace ferrow {

CFerrowDescription::CFerrowDescription() = default;

CFerrowDescription::~CFerrowDescription() {
    DeletePorts();
    DeleteColumns();
}

// Ownership passes in with the call: a refused entry is deleted here, so the caller must neither
// free the pointer afterwards nor count on it still being valid.
void CFerrowDescription::AddColumn(tableEntry* entry) {
    if (columns.Add(entry) < 0) delete entry;
}

void CFerrowDescription::AddPort(ExternalPort* port) {
    if (ports.Add(port) < 0) delete port;
}

void CFerrowDescription::DeleteColumns() { columns.DeleteAll(); }

void CFerrowDescription::DeletePorts() { ports.DeleteAll(); }

int CFerrowDescription::ResolveDataFile(MyString& out, int useModelFolder) const {
    out.Assign(dataFileName);
    MyString folder;
    // Without a model folder to search from, only the stored name is tested; out holds that name
    // even when the result is 0.
    if (!useModelFolder || modelFileName.IsEmpty() || !GetPathDirectory(modelFileName.Text(), folder, 1))
        return FileExists(out.Text()) ? 1 : 0;
    MyDeepDeleteArray<MyString*> folders;
    folders.Add(new MyString(folder));
    ResolveFilePath(out, folders);
    if (!FileExists(out.Text())) {
        // The search works on out in place, so after a miss the stored name itself is tested; on
        // 0, out stays as the search left it.
        if (!FileExists(dataFileName.Text())) return 0;
        out.Assign(dataFileName);
        return 1;
    }
    return out.Compare(dataFileName) == 0 ? 1 : 2;
}

}  // namespace ferrow
