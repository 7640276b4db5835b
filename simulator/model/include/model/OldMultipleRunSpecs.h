// What the older multiple-run file (".mr") holds, read whole before the
// model's multiple-run settings take any of it.
#pragma once

#include <vector>

#include "foundation/MyString.h"

class Variable;

struct OldMultipleRunSpecs {
    // One varied parameter: the model's variable (found by name), its range
    // and whether it is swept linearly.
    struct Parameter {
        Variable* variable = nullptr;
        MyString name;
        int row = 0;
        int column = 0;
        double minimum = 0.0;
        double maximum = 0.0;
        bool linear = false;
    };
    // False for a missing file: only the minimise flag is set.
    bool present = false;
    int steps = 10;
    int copyFromStates = 0;
    std::vector<Parameter> parameters;
    // The optimisation part, when the file has one.
    bool optimization = false;
    MyString optimizationVariable;
    double tolerance = 0.001;
    int runType = 0;
    int method = 0;
};
