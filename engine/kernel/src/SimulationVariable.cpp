// Variable records and state-variable records.

#include "engine/SimulationVariable.h"

#include <cstdlib>
#include <cstring>

#include "engine/Instruction.h"

SimulationVariable::~SimulationVariable() {
    if (!ownsStorage) return;
    if (isString && values) {
        // The text is owned through the spare element, which no instruction
        // writes: the value element may have been overwritten by the model.
        char* text = nullptr;
        std::memcpy(&text, values + 1, sizeof text);
        std::free(text);
    }
    std::free(values);
}

const char* SimulationVariable::GetText() const {
    return isString ? TextOfSlot(values) : nullptr;
}

SimulationStateVariable::SimulationStateVariable(double* address, int count)
    : address(address), count(count) {
    if (count > 1) savedCopy = new double[count + 1]();
    Save();
}

SimulationStateVariable::~SimulationStateVariable() {
    delete[] savedCopy;
}

void SimulationStateVariable::Save() {
    if (!address) return;
    if (count == 1)
        savedValue = *address;
    else if (savedCopy)
        std::memcpy(savedCopy, address, sizeof(double) * count);
}

void SimulationStateVariable::Restore() {
    if (!address) return;
    if (count == 1)
        *address = savedValue;
    else if (savedCopy)
        std::memcpy(address, savedCopy, sizeof(double) * count);
}
