// A second process for the single-instance test: loads the library given as
// its first argument, asks function44 about the name given as its second and
// prints the answer on a line of its own.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/modules.h"
#include "platform/text.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: faskel_instance_child <library> <name>\n");
        return 2;
    }
    HMODULE library = ::LoadLibraryW(platform::Utf8ToWide(argv[1]).c_str());
    if (!library) return 3;
    using InstanceTest = void (*)(intptr_t, intptr_t, char*, const unsigned char* const*);
    auto test = reinterpret_cast<InstanceTest>(::GetProcAddress(library, "function44"));
    if (!test) return 4;
    // The block the host hands over: four bytes, then the name.
    std::vector<unsigned char> block(4 + std::strlen(argv[2]) + 1, 0);
    std::memcpy(block.data() + 4, argv[2], std::strlen(argv[2]));
    const unsigned char* address = block.data();
    char answer[2] = {'?', '\0'};
    test(0, 0, answer, &address);
    std::printf("%s\n", answer);
    std::fflush(stdout);
    return 0;
}
