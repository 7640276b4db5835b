/*
 * Finishes single entries and whole lists, then checks what is left behind. One test calls
 * FinishInstructionListEntry on a local entry; the other goes through the lists of two simulators.
 * Both simulators are filled alike, so the second one shows how far a call reaches.
 */
#include <vector>

#include "testing/engine/EngineTestSupport.h"
#include "engine/InstructionLists.h"

TEST(InstructionLists, AnEntryTakesItsValueAndTimeAndDropsPastSamples) {
    struct Case {
        const char* what;
        bool hasEvents;
        std::vector<double> samplesLeft;
    };
    // The time now is 2.0 in both cases; the sample at exactly 2.0 counts as past.
    const Case cases[] = {
        {"without events the samples up to now go", false, {3.0}},
        {"with events the samples stay", true, {1.0, 2.0, 3.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double followed = 5.0;
        InstructionListEntry entry;
        entry.source = &followed;
        entry.start = 0.5;
        entry.total = 1.0;
        entry.samples = {{1.0, 10}, {2.0, 20}, {3.0, 30}};
        FinishInstructionListEntry(entry, 2.0, c.hasEvents);
        EXPECT_EQ(entry.value, 5.0);
        // The total of 1.0 grows by the time since start: 1.0 + (2.0 - 0.5) = 2.5.
        EXPECT_EQ(entry.total, 2.5);
        std::vector<double> times;
        for (const InstructionListSample& s : entry.samples)
            times.push_back(s.time);
        EXPECT_EQ(times, c.samplesLeft);
    }
}

TEST(InstructionLists, FinishingFreesTheListOfItsSimulatorOnly) {
    Simulator simulator, other;
    double followed = 1.0;
    for (Simulator* s : {&simulator, &other}) {
        auto* entry = new InstructionListEntry;
        entry->source = &followed;
        entry->samples = {{0.5, 1}};
        s->instructionLists.Add(entry);
    }
    // A null simulator must be accepted.
    FinishInstructionLists(nullptr);
    FinishInstructionLists(&simulator);
    EXPECT_EQ(simulator.instructionLists.GetCount(), 0);
    EXPECT_EQ(other.instructionLists.GetCount(), 1);
    // Clearing the instructions empties it too.
    other.ClearInstructions();
    EXPECT_EQ(other.instructionLists.GetCount(), 0);
}
