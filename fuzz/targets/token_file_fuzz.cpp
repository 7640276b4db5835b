// Token files: read into the token table; the table written back as a token
// file must read back with the same number of tokens.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "platform/text.h"
#include "support/Zandor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = fuzz_support::WriteInputFile("tokens.xml", data, size);
    Zandor zandor;
    if (zandor.LoadTokensFromFile(MyString(platform::Utf8ToWide(path).c_str()), true) == 0) return 0;
    std::string saved = fuzz_support::PrivateHome() + "/saved.xml";
    MyString savedName(platform::Utf8ToWide(saved).c_str());
    if (!zandor.SaveTokens(savedName, false, true)) return 0;
    Zandor again;
    if (again.LoadTokensFromFile(savedName, true) != zandor.GetTokenCount()) std::abort();
    return 0;
}
