// The host's replies to the library's requests as the reply buffer holds
// them (at most its capacity less the end): a methodResponse read for the
// host's script mode, which is 1 or 0 whatever the text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/Model.h"
#include "model/XMLRPCBlock.h"
#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::wstring reply = platform::Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size));
    if (reply.size() >= static_cast<size_t>(kHostReplyCapacity)) reply.resize(kHostReplyCapacity - 1);
    const int mode = ModelScripting::ReadScriptModeReply(reply.c_str());
    if (mode != 0 && mode != 1) std::abort();
    return 0;
}
