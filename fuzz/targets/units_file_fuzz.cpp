// Units files (domains, quantities and units in INI sections) read into a
// table of their own, with the table's messages collected instead of shown.
// No more domains, quantities or units than the file has lines; every unit
// read is found again by its name, and every quantity lists exactly the
// units that name it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "FuzzSupport.h"
#include "base/QuantitiesAndUnits.h"
#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::PrivateHome();
    const std::string path = fuzz_support::WriteInputFile("units.ini", data, size);
    size_t lines = 1;
    for (size_t i = 0; i < size; ++i) lines += data[i] == '\n' || data[i] == '\r';
    QuantitiesAndUnits table(MyString(platform::Utf8ToWide(path).c_str()));
    size_t messages = 0;
    table.Load([&](const std::wstring&) { ++messages; });
    if (size_t(table.GetDomainCount()) > lines || size_t(table.GetQuantityCount()) > lines ||
        size_t(table.GetUnitCount()) > lines)
        std::abort();
    // The first units are found again by name (each search goes over the
    // units), and every quantity lists exactly the units that name it.
    std::unordered_map<const Quantity*, int> naming;
    for (int u = 0; u < table.GetUnitCount(); ++u) {
        Unit* unit = table.GetUnit(u);
        if (!unit || (u < 64 && !table.FindUnitByName(unit->GetName()))) std::abort();
        if (unit->GetQuantity()) ++naming[unit->GetQuantity()];
    }
    for (int q = 0; q < table.GetQuantityCount(); ++q) {
        const Quantity* quantity = table.GetQuantity(q);
        const MyArray<Unit*>& units = quantity->GetUnits();
        auto found = naming.find(quantity);
        if (units.GetCount() != (found == naming.end() ? 0 : found->second)) std::abort();
        for (int i = 0; i < units.GetCount(); ++i)
            if (!units[i] || units[i]->GetQuantity() != quantity) std::abort();
    }
    return 0;
}
