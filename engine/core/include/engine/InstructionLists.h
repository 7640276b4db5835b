// Values that instructions follow over a run, kept per simulator in
// Simulator::instructionLists and finished when the run ends.
//
// An entry follows one model value: the value it had when the run ended,
// the time the entry has been followed in total, and the samples recorded
// on the way.
#pragma once

#include <deque>

class Simulator;

struct InstructionListSample {
    double time;
    double value;
};

struct InstructionListEntry {
    const double* source = nullptr; // the followed value
    double value = 0.0;             // its value when the run ended
    double start = 0.0;             // when the entry began to follow it
    double total = 0.0;             // time followed in total
    std::deque<InstructionListSample> samples;
};

// Finishes one entry at time `now`: it takes over its source's value, adds
// the time since its start to its total and, unless the simulator has
// events, drops its samples that are not later than now.
void FinishInstructionListEntry(InstructionListEntry& entry, double now, bool hasEvents);

// End of run: finishes every entry of the simulator's list, then frees the
// list (its entries deleted).
void FinishInstructionLists(Simulator* simulator);
