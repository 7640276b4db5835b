// A simulator for the engine's fuzz targets: one simulator in the engine's
// tables with a method of every kind and a discrete system, made afresh for
// each input, with message boxes and the log kept quiet.
#pragma once

namespace fuzz_support {

// Makes the simulator in the emptied engine tables; empties them again when
// it goes, so that nothing of one input outlives it.
class FreshSimulator {
public:
    FreshSimulator();
    ~FreshSimulator();
    FreshSimulator(const FreshSimulator&) = delete;
    FreshSimulator& operator=(const FreshSimulator&) = delete;

    int index = -1;
};

}  // namespace fuzz_support
