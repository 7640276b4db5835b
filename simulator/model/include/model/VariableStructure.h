// The record in which the host declares one variable (AddVariableStructure).
//
// The host owns the record; the library reads it during the call and writes
// back only `values`. Fields keep this order with natural 64-bit alignment
// (pointers 8 bytes, texts NUL-terminated wchar_t):
//
//   offset size field
//        0    8 name            the variable's name
//        8    4 arithmeticType  0 real, 1 integer, 2 boolean, 3 string (else 0)
//       12    1 letter          the variable-type letter; 3 bytes padding
//       16    4 rows            rows of the value matrix
//       20    4 columns         columns of the value matrix
//       24    8 values          in/out: the doubles that hold the value
//       32    8 unit            unit name or symbol, or null
//       40    8 description     or null
//       48    4 interesting     non-zero: plotted by default
//       52    4 valueSet        value-set flag and list-exclusion word
//       56    4 attributeD      kept
//       60    4 attributeA      handed to the variable's tree entries
//       64    4 attributeB      kept
//       68    4 (padding)
//       72    8 attributes      attribute text, or null
//       80    4 attributeC      1 marks the variable's tree entries
//       84    4 (padding)
//   size 88
#pragma once

#include <cstddef>
#include <cstdint>
#include <wchar.h>

struct VariableStructure {
    const wchar_t* name;
    int32_t arithmeticType;
    char letter;
    int32_t rows;
    int32_t columns;
    double* values;
    const wchar_t* unit;
    const wchar_t* description;
    int32_t interesting;
    int32_t valueSet;
    int32_t attributeD;
    int32_t attributeA;
    int32_t attributeB;
    const wchar_t* attributes;
    int32_t attributeC;
};

static_assert(offsetof(VariableStructure, name) == 0);
static_assert(offsetof(VariableStructure, arithmeticType) == 8);
static_assert(offsetof(VariableStructure, letter) == 12);
static_assert(offsetof(VariableStructure, rows) == 16);
static_assert(offsetof(VariableStructure, columns) == 20);
static_assert(offsetof(VariableStructure, values) == 24);
static_assert(offsetof(VariableStructure, unit) == 32);
static_assert(offsetof(VariableStructure, description) == 40);
static_assert(offsetof(VariableStructure, interesting) == 48);
static_assert(offsetof(VariableStructure, valueSet) == 52);
static_assert(offsetof(VariableStructure, attributeD) == 56);
static_assert(offsetof(VariableStructure, attributeA) == 60);
static_assert(offsetof(VariableStructure, attributeB) == 64);
static_assert(offsetof(VariableStructure, attributes) == 72);
static_assert(offsetof(VariableStructure, attributeC) == 80);
static_assert(sizeof(VariableStructure) == 88);
static_assert(sizeof(wchar_t) == 4);
