// The range prompt of the dialog data exchange for a rule that the DDV_
// checks of dialog.h cannot state: an open interval, or a limit that depends
// on another value of the dialog.
#pragma once

#include "platform/dialog.h"

// Shows "Please enter a number between %1 and %2." with the limits in
// "%.15g", as DDV_MinMaxDouble does, and stops the exchange at the last
// control. Nothing while loading the controls.
PLATFORM_API void DDV_FailNumberRange(CDataExchange* dx, double minimum, double maximum);
