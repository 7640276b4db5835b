// Data files of a model's runs, read as an import reads them: with the
// header's names taken and with a given number of columns. A file that reads
// gives columns of one length, no more values than its bytes can hold, and
// nothing at all when it does not read.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/DataFile.h"

namespace {

void CheckRead(std::string_view bytes, bool takeNames, size_t columns) {
    DataFileContents contents;
    std::wstring defect;
    if (!ParseDataFile(bytes, takeNames, columns, contents, defect)) {
        if (defect.empty() || !contents.names.empty() || !contents.columns.empty()) std::abort();
        return;
    }
    if (!defect.empty()) std::abort();
    if (contents.namesGiven && contents.columns.size() != contents.names.size()) std::abort();
    if (!contents.namesGiven && contents.columns.size() != columns) std::abort();
    size_t values = 0;
    for (const auto& column : contents.columns) {
        if (column.size() != contents.columns[0].size()) std::abort();
        values += column.size();
    }
    // A binary value takes 8 bytes, a text value at least its own byte.
    const size_t bound = contents.form == DataFileForm::Binary ? bytes.size() / 8 : bytes.size();
    if (values > bound) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckRead(bytes, true, 0);
    CheckRead(bytes, false, 3);
    return 0;
}
