// Declares a variable of rows x columns values with its own storage on a
// host stand-in's model, as the host's structure export does.
#pragma once

#include "host/VariableExports.h"
#include "model/VariableStructure.h"

inline void DeclareMatrix(int hostIndex, const wchar_t* name, char letter, int rows, int columns, double* values,
                          int arithmeticType = 0) {
    VariableStructure record{};
    record.name = name;
    record.letter = letter;
    record.rows = rows;
    record.columns = columns;
    record.values = values;
    record.arithmeticType = arithmeticType;
    AddVariableStructure(hostIndex, &record);
}
