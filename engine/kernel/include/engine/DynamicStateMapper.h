// State mappers: descriptions of slices of states that a dynamic system lays
// out in its working vectors.
//
// Mapper 0 of a system describes the system's own model storage; further
// mappers describe states that other parties (model libraries with states of
// their own) add. MapStates points every mapper at its slices; the system
// owns its mappers.
#pragma once

#include <cstdint>

class ContinuousStateMapper;

// One slice of states and rates.
class DynamicStateMapper {
public:
    DynamicStateMapper() = default;
    virtual ~DynamicStateMapper() = default;
    DynamicStateMapper(const DynamicStateMapper&) = delete;
    DynamicStateMapper& operator=(const DynamicStateMapper&) = delete;

    // The mapper as a continuous mapper, null for a plain one.
    virtual ContinuousStateMapper* AsContinuousStateMapper() { return nullptr; }

    double* states = nullptr;
    double* rates = nullptr;
    int32_t count = 0;
};

// The slices of a continuous system: independent states and rates (the base
// members), dependent states and rates, algebraic-loop inputs and outputs,
// constraint inputs and outputs.
class ContinuousStateMapper : public DynamicStateMapper {
public:
    ContinuousStateMapper* AsContinuousStateMapper() override { return this; }

    double* dependentStates = nullptr;
    double* dependentRates = nullptr;
    double* algebraicLoopInputs = nullptr;
    double* algebraicLoopOutputs = nullptr;
    double* constraintInputs = nullptr;
    double* constraintOutputs = nullptr;
    int32_t dependentCount = 0;
    int32_t algebraicLoopCount = 0;
    int32_t constraintCount = 0;
};
