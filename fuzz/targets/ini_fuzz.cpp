// INI files: read from a file, every line of every section split at "=".
#include <cstdint>

#include "FuzzSupport.h"
#include "foundation/IniFile.h"
#include "platform/text.h"

// The return value is 0 on both paths, so a file that Read refuses counts as an ordinary input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = fuzz_support::WriteInputFile("input.ini", data, size);
    IniFile ini(MyString(platform::Utf8ToWide(path).c_str()));
    if (!ini.Read()) return 0;
    for (int s = 0; s < ini.GetSectionCount(); ++s) {
        IniFileSection* section = ini.GetSection(s);
        ini.FindSection(section->GetName());
        // The index runs one past the last line: with 3 lines, i goes from 0 to 3. Only lines
        // GetLine accepts are split.
        for (int i = 0; i <= section->GetLineCount(); ++i) {
            MyString line, key, value;
            if (section->GetLine(i, line)) SplitAtEquals(line, key, value);
        }
    }
    return 0;
}
