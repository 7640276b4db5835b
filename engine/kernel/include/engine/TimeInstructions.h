// Time and sampling instructions: the simulator's clock and stepping as
// model values.
//
//   tim starttime finishtime   d = current, start, finish time
//   stepsize                   d = the step size of the current evaluation
//   major                      d = 1.0 when the major-step flag is exactly 1
//   realtime realmstime realustime   elapsed wall-clock time of the run in
//                              seconds, whole milliseconds, whole
//                              microseconds (low 32 bits); 0 before the run's
//                              clock is started
//   sample                     d = a (a plain copy)
//   sampletime                 d = sample time of discrete system trunc32(a)
//   rmp                        d = 0 when a > t, else t - a (t current time)
//   stp                        d = 0 when a > t, else 1
//   plf                        range check: a <= trunc32(d) <= b, else the
//                              out-of-bounds error stops the run
//
// Each kind keeps its simulator and reads the simulator's state when it runs;
// none keeps state between evaluations.
#pragma once

#include <cstdint>

#include "engine/Instruction.h"
#include "engine/NativeSequence.h"

class RunContext;

class TimeInstruction : public Instruction {
public:
    TimeInstruction(int index, double* d, double* a, double* b, RunContext* simulator)
        : Instruction(index, d, a, b), simulator(simulator) {}

    RunContext* simulator;
};

#define VELTRA_TIME_KIND(kind, name, ...)                                                                    \
    class kind : public TimeInstruction {                                                                    \
    public:                                                                                                  \
        using TimeInstruction::TimeInstruction;                                                              \
        int Execute() override;                                                                              \
        const wchar_t* GetName() const override { return name; }                                             \
        __VA_ARGS__                                                                                          \
    };

VELTRA_TIME_KIND(timInstruction, L"tim", VELTRA_NATIVE_SEQUENCE)
VELTRA_TIME_KIND(startTimeInstruction, L"starttime")
VELTRA_TIME_KIND(finishTimeInstruction, L"finishtime")
VELTRA_TIME_KIND(stepSizeInstruction, L"stepsize")
VELTRA_TIME_KIND(majorInstruction, L"major")
VELTRA_TIME_KIND(realTimeInstruction, L"realtime")
VELTRA_TIME_KIND(realTimeMsInstruction, L"realmstime")
VELTRA_TIME_KIND(realTimeUsInstruction, L"realustime")
VELTRA_TIME_KIND(sampleInstruction, L"sample")
VELTRA_TIME_KIND(sampletimeInstruction, L"sampletime")
VELTRA_TIME_KIND(rmpInstruction, L"rmp", VELTRA_NATIVE_SEQUENCE)
VELTRA_TIME_KIND(stpInstruction, L"stp", VELTRA_NATIVE_SEQUENCE)
VELTRA_TIME_KIND(plfInstruction, L"plf", VELTRA_NATIVE_SEQUENCE)

#undef VELTRA_TIME_KIND

// Whole microseconds since the run's real-time clock was started, 0 when it
// was not started or the counter cannot be read.
int64_t RunClockMicroseconds(const RunContext* simulator);
