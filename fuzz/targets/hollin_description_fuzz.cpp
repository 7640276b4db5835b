// Execute descriptions of the process-script runner, read through the
// runner's path. The records read are applied without their commands (no
// program is ever started): environment entries change the runner's own
// block and working folders its own folder. Reading the same file again
// gives the same records.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/text.h"
#include "tools/Hollin.h"

namespace {

bool SameRecords(const std::vector<ExecuteRecord>& a, const std::vector<ExecuteRecord>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].workingFolder != b[i].workingFolder || a[i].commands != b[i].commands ||
            a[i].environment.size() != b[i].environment.size())
            return false;
        for (size_t k = 0; k < a[i].environment.size(); ++k) {
            const EnvironmentEntry& x = a[i].environment[k];
            const EnvironmentEntry& y = b[i].environment[k];
            if (x.variable != y.variable || x.value != y.value || x.override != y.override) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring path = platform::Utf8ToWide(fuzz_support::WriteInputFile("input.xml", data, size));
    Hollin runner;
    runner.SetErrorLog([](const std::wstring&) {});
    std::vector<ExecuteRecord> records, again;
    const bool read = runner.ReadFromXml(path, records);
    if (runner.ReadFromXml(path, again) != read || !SameRecords(records, again)) __builtin_trap();
    if (!read) return 0;
    std::vector<std::wstring> messages, errors;
    for (ExecuteRecord& record : records) {
        record.commands.clear();
        if (!runner.RunRecord(record, messages, errors)) __builtin_trap();
    }
    return 0;
}
