// Table files: analysed, looked up forward and backward with each kind of
// interpolation, and read whole by column.
#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"
#include "foundation/TableFile.h"
#include "platform/text.h"

// Writes the input to one file, opens it through three table classes in turn, then reads a column
// through a separate object; no result is checked, so only a crash or sanitizer report fails a
// run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = fuzz_support::WriteInputFile("input.tab", data, size);
    std::wstring name = platform::Utf8ToWide(path);
    const double xs[] = {-1e300, 0.0, 0.5, 1.0, 3.25, 1e300, 2.0, -0.5};
    for (int kind = 1; kind <= 3; ++kind) {
        TableFile* table = kind == 1 ? new TableFile(name.c_str())
                           : kind == 2 ? new SecondOrderTableFile(name.c_str())
                                       : new SinOverXTableFile(name.c_str());
        // Paired with the Release below, which runs even when Open fails.
        table->AddRef();
        if (table->Open()) {
            double out = 0;
            // A negative result ends only the column loop; the next x is still tried.
            for (double x : xs)
                for (int column : {0, 1, 2})
                    if (table->Lookup(x, column, &out) < 0) break;
        }
        table->Release();
    }
    TableFile table(name.c_str());
    MyArray<double> x, y;
    table.ReadColumn(x, y, 1);
    return 0;
}
