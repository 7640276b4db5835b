// The demo drives the libraries as the host does. Until the simulator can be
// built from this tree, it shows what the platform layer of the build offers.
#include <cstdio>

#include "platform/format.h"
#include "platform/text.h"

int main() {
    std::wstring line = platform::FormatW(L"%s: %d %S, pi = %.6lg", L"Veltra", 1, "platform library", 3.14159265358979);
    std::printf("%s\n", platform::WideToUtf8(line).c_str());
    std::printf("The simulator engine is not yet part of this build.\n");
    return 0;
}
