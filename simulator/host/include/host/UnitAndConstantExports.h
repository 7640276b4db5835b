// The simulator library's C interface to the domains, quantities, units and
// named constants that all models share (base/QuantitiesAndUnits.h,
// app/ConstantsTable.h).
//
// Each export gives entry n (from 0, in table order) of its table as a flat
// record, or null for n outside the table; the model index only has to name
// a model (a bad one gives null and leaves the last record as it was). The
// record belongs to the calling thread: its next call of the same export
// frees the record's texts and fills the same record anew (null frees the
// record too, and a later call makes a new one), so no other thread's call
// ever frees texts in use. The caller frees nothing. Texts are wide and
// NUL-terminated; an absent text is empty, never null.
//
// The records keep their fields in this order with natural 64-bit
// alignment; the offsets below are checked where the records are built.
#pragma once

#include <stddef.h>
#include <wchar.h>

#include "platform/export.h"

// 80 bytes.
struct DomainRecord {
    wchar_t* name;                  // 0
    wchar_t* superDomain;           // 8: empty for none
    int colour;                     // 16: red, green, blue in the low, middle, high byte
    int mechanical;                 // 20: 1 or 0
    int pseudo;                     // 24: 1 or 0
                                    // 28: 4 bytes not set
    wchar_t* effort;                // 32: the quantities' names
    wchar_t* flow;                  // 40
    wchar_t* differentiatedEffort;  // 48
    wchar_t* differentiatedFlow;    // 56
    wchar_t* integratedEffort;      // 64
    wchar_t* integratedFlow;        // 72
};

// 40 bytes.
struct QuantityRecord {
    int nameCount;        // 0: the name and its aliases
                          // 4: 4 bytes not set
    wchar_t** names;      // 8: nameCount + 1 pointers, the name first, the last null
    wchar_t* varName;     // 16
    wchar_t* domain;      // 24: empty for none
    wchar_t* siSymbol;    // 32
};

// 48 bytes: the first 40 as they always were (SI value = value x factor,
// the whole conversion of every unit without an offset), the offset after
// them (SI value = value x factor + offset).
struct UnitRecord {
    wchar_t* name;        // 0
    wchar_t* symbol;      // 8
    wchar_t* quantity;    // 16: empty for none
    double factor;        // 24: to the SI unit
    int prefixAllowed;    // 32: 1 or 0
                          // 36: 4 bytes not set
    double offset;        // 40: to the SI unit, 0 for most units
};

// 32 bytes.
struct ConstRecord {
    wchar_t* name;         // 0
    double value;          // 8
    wchar_t* unit;         // 16: the text between braces, empty for none
    wchar_t* description;  // 24
};

VELTRA_C_EXPORT DomainRecord* GetNthDomain(int index, int n);
VELTRA_C_EXPORT QuantityRecord* GetNthQuantity(int index, int n);
VELTRA_C_EXPORT UnitRecord* GetNthUnit(int index, int n);
VELTRA_C_EXPORT ConstRecord* GetNthConst(int index, int n);

// Frees the calling thread's four records (the library's exit clean-up);
// a thread's records also go when the thread ends.
VELTRA_EXPORT void ReleaseUnitAndConstantRecords();
