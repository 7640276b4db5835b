// The text of a fault that carries none of its own.
#pragma once

// "Exception Raised: Unknown exception": what a run or a drawing reports for
// anything thrown that is not a text.
const wchar_t* UnknownFaultText();
