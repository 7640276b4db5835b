// Faults thrown while plots draw: their text, and the guard that keeps a
// fault of one plot from stopping the drawing of the others.
#pragma once

#include <string>

// The text of the fault being handled; call it inside a catch block. A
// thrown wide text is the text itself, an exception its description, and
// anything else "Exception Raised: Unknown exception".
std::wstring CurrentFaultText();
