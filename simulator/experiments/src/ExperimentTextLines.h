// The lines of the experiment text form: the longest line its reader takes.
#pragma once

#include <cstddef>

// A line longer than this is cut by the reader (as by the older versions'
// readers, for which the form is written), and its section ends there.
constexpr size_t kExperimentTextLineLimit = 2047;
