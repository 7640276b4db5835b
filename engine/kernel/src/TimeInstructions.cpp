// Time and sampling instructions: Execute and the creators.

#include "engine/TimeInstructions.h"

#include <cstdint>

#include "KindSupport.h"
#include "engine/RunContext.h"
#include "platform/timing.h"

int64_t RunClockMicroseconds(const RunContext* simulator) {
    const PerformanceTimer& clock = simulator->runTimer;
    if (!clock.running || clock.frequency <= 0) return 0;
    LARGE_INTEGER now;
    if (!QueryPerformanceCounter(&now)) return 0;
    const int64_t counts = now.QuadPart - clock.start;
    // counts x 1 000 000 / frequency with truncating division, split so that
    // the product cannot overflow however long the run lasts.
    const int64_t whole = counts / clock.frequency;
    const int64_t rest = counts % clock.frequency;
    return whole * 1000000 + rest * 1000000 / clock.frequency;
}

int timInstruction::Execute() {
    *destination = simulator->time;
    return index + 1;
}

int startTimeInstruction::Execute() {
    *destination = simulator->startTime;
    return index + 1;
}

int finishTimeInstruction::Execute() {
    *destination = simulator->finishTime;
    return index + 1;
}

int majorInstruction::Execute() {
    *destination = simulator->majorStep == 1 ? 1.0 : 0.0;
    return index + 1;
}

int stepSizeInstruction::Execute() {
    double h;
    if (simulator->initialising == 1) {
        h = simulator->GetMethodLastStepSize();
        if (h == 0.0) h = simulator->GetMethodInitialStepSize();
        if (h == 0.0) h = (simulator->finishTime - simulator->startTime) / 1000.0;
    } else if (simulator->majorStep) {
        h = simulator->time - simulator->lastAcceptedTime;
    } else {
        h = simulator->GetMethodLastStepSize();
    }
    *destination = h;
    return index + 1;
}

int realTimeInstruction::Execute() {
    *destination = static_cast<double>(RunClockMicroseconds(simulator)) * 1e-6;
    return index + 1;
}

int realTimeMsInstruction::Execute() {
    const double milliseconds = static_cast<double>(RunClockMicroseconds(simulator)) * 0.001;
    // Truncated to an unsigned 32-bit count; beyond its range the count wraps.
    *destination = static_cast<double>(static_cast<uint32_t>(static_cast<uint64_t>(milliseconds)));
    return index + 1;
}

int realTimeUsInstruction::Execute() {
    *destination = static_cast<double>(static_cast<uint32_t>(RunClockMicroseconds(simulator)));
    return index + 1;
}

int sampleInstruction::Execute() {
    *destination = *operand1;
    return index + 1;
}

int sampletimeInstruction::Execute() {
    const double* sampleTime = simulator->GetSampleTime(Trunc32(*operand1));
    if (!sampleTime)
        return ReportRuntimeErrorText(simulator, lineNumber, L"%s",
                                      L"Error during simulation:\nIncorrect discrete index in sampletime "
                                      L"instruction");
    *destination = *sampleTime;
    return index + 1;
}

int rmpInstruction::Execute() {
    const double t = simulator->time;
    const double t0 = *operand1;
    *destination = t0 > t ? 0.0 : t - t0;
    return index + 1;
}

int stpInstruction::Execute() {
    *destination = *operand1 > simulator->time ? 0.0 : 1.0;
    return index + 1;
}

int plfInstruction::Execute() {
    const int32_t i = Trunc32(*destination);
    if (*operand1 > i || i > *operand2)
        return ReportRuntimeError(simulator, lineNumber, L"ArrayOutOfBounds", i, Trunc32(*operand1),
                                  Trunc32(*operand2));
    return index + 1;
}

// ---- Creators ----

#define VELTRA_TIME_CREATOR(name, kind, uses)                                                                \
    Instruction* Create_##name(int index, double* d, double* a, double* b, RunContext* simulator) {           \
        if (!OperandsGiven(d, a, b, uses, L## #name, simulator)) return nullptr;                             \
        return new kind(index, d, a, b, simulator);                                                          \
    }

VELTRA_TIME_CREATOR(tim, timInstruction, kUsesDestination)
VELTRA_TIME_CREATOR(starttime, startTimeInstruction, kUsesDestination)
VELTRA_TIME_CREATOR(finishtime, finishTimeInstruction, kUsesDestination)
VELTRA_TIME_CREATOR(stepsize, stepSizeInstruction, kUsesDestination)
VELTRA_TIME_CREATOR(realtime, realTimeInstruction, kUsesDestination)
VELTRA_TIME_CREATOR(realmstime, realTimeMsInstruction, kUsesDestination)
VELTRA_TIME_CREATOR(realustime, realTimeUsInstruction, kUsesDestination)
VELTRA_TIME_CREATOR(sample, sampleInstruction, kUsesDA)
VELTRA_TIME_CREATOR(sampletime, sampletimeInstruction, kUsesDA)
VELTRA_TIME_CREATOR(rmp, rmpInstruction, kUsesDA)
VELTRA_TIME_CREATOR(stp, stpInstruction, kUsesDA)
VELTRA_TIME_CREATOR(plf, plfInstruction, kUsesDAB)

Instruction* Create_major(int index, double* d, double* a, double* b, RunContext* simulator) {
    if (!OperandsGiven(d, a, b, kUsesDestination, L"major", simulator)) return nullptr;
    simulator->needsAcceptedEvaluations = 1;
    return new majorInstruction(index, d, a, b, simulator);
}
