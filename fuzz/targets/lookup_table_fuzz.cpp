// 2D lookup-table files: read, then looked up inside, below and above both
// axes.
#include <cstdint>

#include "FuzzSupport.h"
#include "ostwin/LookupTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz_support::WriteInputFile("input.txt", data, size);
    MyString name, folder;
    name.AssignNarrow(path.c_str());
    CLookupTable table(name, folder);
    if (!table.Read()) return 0;
    const double coordinates[] = {-1e300, -1.0, 0.0, 0.5, 1.0, 2.5, 10.0, 1e300};
    double value = 0;
    for (double x : coordinates)
        for (double y : coordinates)
            table.Lookup(x, y, &value);
    return 0;
}
