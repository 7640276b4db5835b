// The English default texts of the engine's message keys.

#include "engine/EngineMessages.h"

#include <cwchar>

namespace {

// Maps message keys to English texts by a linear search through a constant table. The texts are
// string literals that callers neither free nor change, and they remain valid for the whole run.
// Many are printf formats which the error functions hand straight to the formatter, so a key also
// fixes the arguments its caller must pass.
struct MessageEntry {
    const wchar_t* key;
    const wchar_t* text;
};

// The order of entries has no effect on a lookup unless a key occurs twice, when the first one
// wins. Changing a placeholder means changing every caller of that key: ArrayOutOfBounds takes
// three integers, for example, and BadArgumentForFunctionInInstruction two wide strings.
const MessageEntry kEnglishMessages[] = {
    {L"UseOfUnInitializedVariable", L"Use of uninitialized variable"},
    {L"BadCalculationResultInInstruction", L"bad calculation result in \"%s\" instruction"},
    {L"BadCalculationResult", L"bad calculation result"},
    {L"StopSimulationReachedIn", L"Stop Simulation Reached in \"%s\""},
    {L"StopSimulationReached", L"Stop Simulation Reached"},
    {L"WarningIn", L"Warning in \"%s\""},
    {L"Warning", L"Warning"},
    {L"DLLInitError", L"DLL \"%s\" could not be found, or could not be initialized."},
    {L"FunctionNotFoundInDLL", L"Function \"%s\" could not be found in DLL"},
    {L"ErrorOccurredInDLL", L"Error occurred in DLL-Function \"%s\"."},
    {L"BadArgumentForFunctionInInstruction", L"bad argument for %s function in %s instruction"},
    {L"BadArgumentForInstruction", L"bad argument for %s instruction"},
    {L"DivisionByZero", L"division by zero"},
    {L"DivisionByZeroInInstruction", L"Division by zero in %s instruction"},
    {L"BadArgumentForModuloSecondArgumentZero",
     L"bad argument for modulo instruction, second argument is zero."},
    {L"ArrayOutOfBounds", L"Array index out of bounds. index is %d, and should be between %d and %d"},
    {L"MatrixNotGoodInInstruction", L"Matrices not good in %s instruction"},
    {L"MatrixNotSkewMatrix", L"Matrix is not a skew matrix in invskew instruction."},
    {L"MatrixNotSkewDiagZero",
     L"Matrix is not a skew matrix in invskew instruction: Diagonal should be zero."},
    {L"MatrixCalcErrorInInstruction", L"Matrix calculation error in %s instruction"},
    {L"ErrorReadingDataFile", L"Error reading datafile: %s"},
    {L"NoName", L"No Name"},
    {L"CannotConnectToMatlab", L"Cannot connect to Matlab"},
    {L"ErrorSendingValueToMatlab", L"Error sending value to Matlab for variable \"%s\""},
    {L"ErrorGettingValueFromMatlab", L"Error getting value from Matlab for variable \"%s\""},
    {L"ErrorExecutingMatlabCommand", L"Error excuting Matlab command"},
    {L"FrequencyEventLargerZero", L"Frequency Event should have a value larger than zero"},
    {L"FrequencyEventOffsetLargerZero", L"Offset in Frequency Event should have a value larger than zero"},
};

} // namespace

// Keys must match exactly, including case. An unknown key gives an empty text just as a null one
// does, so ReportRuntimeError with a mistyped key still stops the run but with an empty message.
const wchar_t* EngineMessageText(const wchar_t* key) {
    if (!key) return L"";
    for (const MessageEntry& entry : kEnglishMessages) {
        if (std::wcscmp(entry.key, key) == 0) return entry.text;
    }
    return L"";
}
