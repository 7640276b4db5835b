// The records by which the engine sees model values.
//
// A SimulationVariable is one variable or constant: rows x columns doubles
// stored row by row. Instructions hold either the address of one double (a
// value position) or the address of such a record (a record position); both
// travel in `double*` slots, a record position holding the record's address.
//
// A string constant is a 1 x 1 record whose one double carries, as its 64
// bits, the address of a NUL-terminated UTF-8 copy of the text (bit copy,
// never a numeric conversion). The spare element after it holds the same
// address, by which the record frees the text whatever the model wrote.
#pragma once

#include <cstdint>

class SimulationVariable {
public:
    SimulationVariable() = default;
    // Frees the storage when owned; for a string constant the text first.
    ~SimulationVariable();
    SimulationVariable(const SimulationVariable&) = delete;
    SimulationVariable& operator=(const SimulationVariable&) = delete;

    int ElementCount() const { return rows > 0 && columns > 0 ? rows * columns : 0; }
    // The text of a string constant, null for any other record.
    const char* GetText() const;

    // Fields in record order.
    double* values = nullptr; // first of rows x columns doubles
    int32_t rows = 0;
    int32_t columns = 0;
    // Number of doubles the storage holds (the shape never exceeds it); 0
    // when unknown (a reference to a double that lives elsewhere).
    int32_t capacity = 0;
    int32_t reserved = 0;
    int32_t ownsStorage = 0; // 1: the record frees `values`
    int32_t isString = 0;    // 1: a string constant
};

// Reinterpretation of operand slots: a record position carries the record's
// address in its `double*` slot.
inline SimulationVariable* AsRecord(double* slot) {
    return reinterpret_cast<SimulationVariable*>(slot);
}
inline double* AsSlot(SimulationVariable* record) {
    return reinterpret_cast<double*>(record);
}

// A model variable that the host registered as a state of the simulator: its
// values are saved at every accepted point and restored when a step is
// taken back.
class SimulationStateVariable {
public:
    // Takes the address and the count and saves the current value(s) at once.
    SimulationStateVariable(double* address, int count);
    ~SimulationStateVariable();
    SimulationStateVariable(const SimulationStateVariable&) = delete;
    SimulationStateVariable& operator=(const SimulationStateVariable&) = delete;

    void Save();
    void Restore();

    double* address = nullptr;
    double savedValue = 0.0;     // the saved value of a single element
    double* savedCopy = nullptr; // count + 1 doubles when count > 1
    int32_t count = 0;
};
