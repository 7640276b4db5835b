// The co-simulation method library. Its methods and specification come with
// the co-simulation step; so far it keeps the model it serves.

#include "cosimulation/QuorvexLibrary.h"
