// The math-error question: how the simulator shows a math error of a
// mathematics-library call to the user.
//
// The text of the error is shown in a Yes/No box ("Veltra Error") that lets
// the user silence further math-error boxes for 10 seconds. A Yes answer
// silences the boxes of every simulator of the process for that time; No, or
// a box shown after the time, ends the silence. Whether or not a box is
// shown, the calling thread's math-error flag is set (MathErrors.h), so the
// run cycle of the simulator on that thread ends its run; the failing call
// answers 0 to the model.
//
// The box goes through the platform's message-box hook, so it never waits
// when no person is there. The silence window is process-wide and atomic.
#pragma once

#include <cstdint>

#include "engine/MathErrors.h"

// Length of the silence after a Yes answer, in milliseconds.
constexpr uint32_t kMathErrorSilenceMs = 10000;

// The math-error handler that asks the question.
void AskMathErrorQuestion(const MathErrorRecord& record, const wchar_t* message);

// Installs AskMathErrorQuestion as the math-error handler (the run cycle
// does this before every run).
void InstallMathErrorQuestion();

// The full text of the box for the message of a math error.
std::wstring MathErrorQuestionText(const wchar_t* message);

// The millisecond clock of the silence window (the multimedia timer by
// default). Installs another one (null restores the default), ends any
// silence (its start was read from the old clock) and returns the previous
// clock; tests make time pass with it.
using MathErrorClock = uint32_t (*)();
MathErrorClock SetMathErrorClock(MathErrorClock clock);
