// Keyed texts of the simulator core: the text of a message key from the
// engine's message table, or the English default given here when the table
// does not know the key.
#pragma once

#include "engine/EngineMessages.h"

inline const wchar_t* KeyedText(const wchar_t* key, const wchar_t* english) {
    const wchar_t* text = EngineMessageText(key);
    return text && *text ? text : english;
}

// The keyed texts of the run cycle and the integration methods.
inline const wchar_t* FinishBeforeStartText() {
    return KeyedText(L"FinishTimeLargerThanStartTimeIntMethod",
                     L"Initialization Error: Finish time should be larger than start time");
}
inline const wchar_t* ImplicitModelText() {
    return KeyedText(L"ImplicitModelExplicitIntMethodWarning",
                     L"The model is implicit, simulation with an explicit integration method is not possible");
}
inline const wchar_t* FinishBeforeTimeText() {
    return KeyedText(L"IntMethodErrorFinishTimeLargerThanTime",
                     L"Integration method error: finish time must be larger than time");
}
inline const wchar_t* StepSizeNotPositiveText() {
    return KeyedText(L"IntMethodErrorStepSizeNotPositive",
                     L"Integration method error: step size must be larger than 0");
}
inline const wchar_t* StepSizeTooSmallText() {
    return KeyedText(L"IntMethodErrorStepSizeTooSmall",
                     L"Integration method error: step size too small to advance the time");
}
inline const wchar_t* InitialStepSizeNotFiniteText() {
    return KeyedText(L"IntMethodErrorInitialStepSizeNotFinite",
                     L"Integration method error: the initial step size must be a finite number");
}
inline const wchar_t* MaximumStepSizeNotANumberText() {
    return KeyedText(L"IntMethodErrorMaximumStepSizeNotANumber",
                     L"Integration method error: the maximum step size must be a number");
}
inline const wchar_t* BadStepResultText() {
    return KeyedText(L"BadCalculationResult", L"bad calculation result");
}
inline const wchar_t* OutputIntervalNotPositiveText() {
    return KeyedText(L"OutputIntervalNotPositive",
                     L"Initialization Error: the output interval must be larger than 0 when output after "
                     L"each interval is on");
}
