// The simulator's special instruction tables at the fixed points of a run:
// run preparation, initialisation, accepted points, rollback, event points
// and the end of a run.

#include "engine/ContinuousSystem.h"
#include "engine/DelayInstructions.h"
#include "engine/DllLibraryList.h"
#include "engine/InstructionBlock.h"
#include "engine/InstructionLists.h"
#include "engine/LibraryCallInstructions.h"
#include "engine/MatlabInstructions.h"
#include "engine/RandomInstructions.h"
#include "engine/Simulator.h"
#include "engine/TableInstructions.h"

// Needs a continuous system. Each flag is cleared once its update is inserted, so a repeated call
// adds nothing until the flag is set again. The result is nonzero when an insertion reported a
// nonzero answer.
int Simulator::InsertDelayUpdates() {
    int added = 0;
    InstructionBlock* output = continuousSystem->GetBlock(kContinuousOutputBlock);
    if (timeDelaysPresent) {
        added |= continuousSystem->InsertOutputUpdate(new tdlUpdateInstruction(output->GetCount() - 1, this));
        timeDelaysPresent = 0;
    }
    if (delaysPresent) {
        // The block's count is read afresh here, as the insertion above may have changed it.
        added |=
            continuousSystem->InsertOutputUpdate(new delayUpdateInstruction(output->GetCount() - 1, this));
        delaysPresent = 0;
    }
    return added;
}

void Simulator::ResetTimeDelays() {
    for (int i = 0; i < timeDelays.GetCount(); ++i)
        timeDelays[i]->ResetHistory();
}

void Simulator::BindModelLibraryCalls() {
    for (int i = 0; i < modelLibraryCalls.GetCount(); ++i)
        modelLibraryCalls[i]->BindLibrary(modelLibraries);
}

void Simulator::UnbindModelLibraryCalls() {
    for (int i = 0; i < modelLibraryCalls.GetCount(); ++i)
        modelLibraryCalls[i]->UnbindLibrary();
}

void Simulator::ResetRandomSeeds() {
    for (int i = 0; i < randoms.GetCount(); ++i)
        randoms[i]->ResetSeed();
    randomSeeded = 0;
}

// Tables and inputs are kept in separate lists, and both need the reset.
void Simulator::ResetTableResolutions() {
    for (int i = 0; i < tables.GetCount(); ++i)
        tables[i]->ResetResolution();
    for (int i = 0; i < inputs.GetCount(); ++i)
        inputs[i]->ResetResolution();
}

void Simulator::ExecuteHoldInstructions() {
    for (int i = 0; i < holds.GetCount(); ++i)
        holds[i]->ExecuteChecked(this);
}

// Every call is made even after one has failed. A 0 from a call counts as failure only if a finish
// was requested as well.
int Simulator::InitialModelLibraryCalls() {
    int result = 1;
    for (int i = 0; i < modelLibraryCalls.GetCount(); ++i) {
        if (modelLibraryCalls[i]->InitialCall() == 0 && finishRequest) result = 0;
    }
    return result;
}

void Simulator::SampleDelayInputs() {
    for (int i = 0; i < delays.GetCount(); ++i)
        delays[i]->SampleInput();
}

void Simulator::RecordTimeDelays() {
    for (int i = 0; i < timeDelays.GetCount(); ++i)
        timeDelays[i]->Record();
}

// Has to run before RollBackDelays, which returns the delays to the state saved here.
void Simulator::SaveDelayStates() {
    for (int i = 0; i < delays.GetCount(); ++i)
        delays[i]->SaveState();
}

// Delays go back to their saved state, whereas time delays need no such copy: their record is cut
// back to time t.
void Simulator::RollBackDelays(double t) {
    for (int i = 0; i < delays.GetCount(); ++i)
        delays[i]->RestoreState();
    for (int i = 0; i < timeDelays.GetCount(); ++i)
        timeDelays[i]->CutBack(t);
}

int Simulator::ApplyPendingReinitialisations() {
    int applied = 0;
    for (int i = 0; i < pendingReinitialisations.GetCount(); ++i)
        applied += pendingReinitialisations[i]->ApplyReset();
    // Emptied so that no reset is applied twice. The entries themselves are not deleted here.
    pendingReinitialisations.RemoveAll();
    return applied;
}

void Simulator::ReleaseMatlabConnections() {
    for (int i = 0; i < matlabCalls.GetCount(); ++i)
        matlabCalls[i]->ReleaseConnection();
}

// The list owns its entries. They are deleted first, and the pointers are then removed so that
// none is left dangling.
void Simulator::ClearInstructionLists() {
    for (int i = instructionLists.GetCount() - 1; i >= 0; --i)
        delete instructionLists[i];
    instructionLists.RemoveAll();
}

void FinishInstructionListEntry(InstructionListEntry& entry, double now, bool hasEvents) {
    // Without a source the entry keeps the value it had.
    if (entry.source) entry.value = *entry.source;
    // Adds the stretch since the entry started: with total 1, start 2 and now 5 the total becomes
    // 4.
    entry.total += now - entry.start;
    if (!hasEvents) {
        // Stops at the first sample later than now, so it relies on the samples being in time
        // order. With events present they are all kept.
        while (!entry.samples.empty() && entry.samples.front().time <= now)
            entry.samples.pop_front();
    }
}

void FinishInstructionLists(Simulator* simulator) {
    if (!simulator) return;
    // Finishing has to come before clearing, which deletes the entries.
    for (int i = 0; i < simulator->instructionLists.GetCount(); ++i)
        FinishInstructionListEntry(*simulator->instructionLists[i], simulator->time,
                                   simulator->eventsPresent != 0);
    simulator->ClearInstructionLists();
}
