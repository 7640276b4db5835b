// Every integration method side by side: runs each method on each of four
// problems it accepts, built through the simulator library's exports as the
// host builds a model, and prints one line per method and problem: the
// simulator steps, the evaluations of the model, the largest error against
// the closed form or the stored reference and the time the run took. A
// method that cannot integrate a model prints its refusal instead.
//
//   veltra-methods

#include <cstdio>

#include "Methods.h"

int main() {
    std::printf("Every integration method on the problems it accepts (fixed steps %g)\n", 0.01);
    std::printf("%s\n", methods::TableHeading().c_str());
    for (const methods::TableLine& line : methods::RunTable())
        std::printf("%s\n", methods::FormatLine(line).c_str());
    return 0;
}
