// A stand-in for the host object engine: it appends one line per start to
// the file named by LOADER_STUB_RECORD: its name (LOADER_STUB_NAME, else
// "engine"), whether the host mutex was held while it ran, the show command
// and the argument text it was given.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/sync.h"
#include "platform/types.h"

extern "C" __attribute__((visibility("default"))) int dllWMain(HINSTANCE, HINSTANCE, const char* arguments, int show) {
    const char* record = std::getenv("LOADER_STUB_RECORD");
    if (!record) return 7;
    const char* name = std::getenv("LOADER_STUB_NAME");
    HANDLE host = OpenMutexW(SYNCHRONIZE, FALSE, L"OWST2");
    if (host) CloseHandle(host);
    if (FILE* file = std::fopen(record, "ab")) {
        std::string line = std::string(name ? name : "engine") + "\t" + (host ? "host" : "nohost") + "\t" +
                           std::to_string(show) + "\t" + (arguments ? arguments : "(null)") + "\n";
        std::fwrite(line.data(), 1, line.size(), file);
        std::fclose(file);
    }
    // LOADER_STUB_THROW: the engine ends with an exception of that text
    // ("-" for one that is no std::exception).
    if (const char* error = std::getenv("LOADER_STUB_THROW")) {
        if (std::string(error) == "-") throw 7;
        throw std::runtime_error(error);
    }
    return 42;
}
