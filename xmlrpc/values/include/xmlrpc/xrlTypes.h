// Kinds of XML-RPC values and the library's small shared types.
#pragma once

#include <cstdint>

// Value kinds; the codes travel as single bytes in the binary form.
enum XRL_TYPE : int32_t {
    XRL_TYPE_NIL = 0,
    XRL_TYPE_INT = 1,
    XRL_TYPE_BOOLEAN = 2,
    XRL_TYPE_DOUBLE = 3,
    XRL_TYPE_STRING = 4,
    XRL_TYPE_DATETIME = 5,
    XRL_TYPE_BINARY = 6,
    XRL_TYPE_STRUCT = 7,
    XRL_TYPE_ARRAY = 8,
    XRL_TYPE_SCALAR = 64,  // open kind: any scalar, fixed by the first datum
};

// Log levels: 1 and 50 errors, 100 warnings, 200 information, 300-500 detail.
typedef int XRL_LOG;
constexpr XRL_LOG XRL_LOG_ERROR = 50;
constexpr XRL_LOG XRL_LOG_INFO = 200;

// 0 no fault, negative system faults, positive a library's own faults.
typedef int XRL_FAULT;
