// One pick of the variable chooser: the picked name with the address of its
// value, the shape of a whole matrix or vector that was picked and the
// element of a single pick.
#pragma once

#include "foundation/MyString.h"

class Variable;

struct SelectedVariable {
    MyString name;
    // The picked value (the element's, or the first of a whole matrix).
    double* value = nullptr;
    // Rows and columns of a whole matrix or vector that was picked; both 0
    // for a scalar or a single element.
    int rows = 0;
    int columns = 0;
    int depth = 0;
    // The zero-based element of a single pick (0, 0 for a scalar).
    int row = 0;
    int column = 0;
    // The model variable behind the pick.
    Variable* variable = nullptr;
};
