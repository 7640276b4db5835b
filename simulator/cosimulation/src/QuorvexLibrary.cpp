// The co-simulation method library. Its methods come with the scripting
// server; the library so far keeps the model it serves.

#include "cosimulation/QuorvexLibrary.h"
