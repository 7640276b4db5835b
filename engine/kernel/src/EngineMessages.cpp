// The English default texts of the engine's message keys.

#include "engine/EngineMessages.h"

#include <cwchar>

namespace {

struct MessageEntry {
    const wchar_t* key;
    const wchar_t* text;
};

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
};

} // namespace

const wchar_t* EngineMessageText(const wchar_t* key) {
    if (!key) return L"";
    for (const MessageEntry& entry : kEnglishMessages) {
        if (std::wcscmp(entry.key, key) == 0) return entry.text;
    }
    return L"";
}
