// Test support for the computing instruction kinds: variables of the
// simulator's table as operands, instructions made through the instruction
// table, and the run state that an error report leaves.
#pragma once

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "testing/engine/EngineTestSupport.h"
#include "engine/InstructionTable.h"

inline const double kInf = std::numeric_limits<double>::infinity();
inline const double kNaN = std::numeric_limits<double>::quiet_NaN();
inline const double kMaxDouble = std::numeric_limits<double>::max();

// The same double, bit for bit (NaN equals NaN, -0 differs from 0).
inline bool SameBits(double x, double y) {
    return std::memcmp(&x, &y, sizeof x) == 0;
}

// Equal within a relative tolerance; NaN matches NaN.
inline ::testing::AssertionResult Near(double actual, double expected, double tolerance = 1e-12) {
    if (std::isnan(expected) && std::isnan(actual)) return ::testing::AssertionSuccess();
    if (actual == expected) return ::testing::AssertionSuccess();
    double scale = std::fabs(expected) > 1.0 ? std::fabs(expected) : 1.0;
    if (std::fabs(actual - expected) <= tolerance * scale) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected;
}

inline ::testing::AssertionResult AllNear(const std::vector<double>& actual,
                                          const std::vector<double>& expected, double tolerance = 1e-12) {
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure()
               << "got " << actual.size() << " values, expected " << expected.size();
    for (size_t k = 0; k < actual.size(); ++k) {
        ::testing::AssertionResult one = Near(actual[k], expected[k], tolerance);
        if (!one) return ::testing::AssertionFailure() << "element " << k << ": " << one.message();
    }
    return ::testing::AssertionSuccess();
}

class InstructionKindTest : public EngineTest {
protected:
    // A new variable of the simulator's table as a record position (the
    // slot the host passes), filled with the values given.
    double* Matrix(int rows, int columns, const std::vector<double>& values = {}) {
        double* slot = sim.GetVariable(nextVariable++, rows, columns, 1);
        SimulationVariable* record = AsRecord(slot);
        for (size_t k = 0; k < values.size() && static_cast<int>(k) < rows * columns; ++k)
            record->values[k] = values[k];
        return slot;
    }
    // A new 1 x 1 variable as a value position.
    double* Value(double value) {
        double* address = sim.GetVariable(nextVariable++, 1, 1, 0);
        *address = value;
        return address;
    }
    static std::vector<double> ValuesOf(double* slot) {
        SimulationVariable* record = AsRecord(slot);
        return std::vector<double>(record->values, record->values + record->ElementCount());
    }
    static void Fill(double* slot, double value) {
        SimulationVariable* record = AsRecord(slot);
        for (int k = 0; k < record->ElementCount(); ++k)
            record->values[k] = value;
    }

    // Makes an instruction through its table row at block position 1, with
    // line 7; null when the creator refuses.
    std::unique_ptr<Instruction> Make(const wchar_t* name, double* d, double* a, double* b = nullptr) {
        const InstructionTableRow* row = FindInstructionRow(name);
        EXPECT_NE(row, nullptr) << "no table row";
        if (!row) return nullptr;
        std::unique_ptr<Instruction> instruction(row->creator(1, d, a, b, &sim));
        if (instruction) instruction->lineNumber = 7;
        return instruction;
    }

    // Forgets earlier reports and the run state they left.
    void ClearReports() {
        CapturedMessages().clear();
        sim.errorLine = -1;
        sim.finishRequest = 0;
        sim.normalStop = 1;
        sim.noError = 1;
    }
    std::vector<std::wstring> Errors() const { return CapturedTexts(kSimulatorError); }
    // The one error reported since ClearReports, empty when none.
    std::wstring LastError() const {
        std::vector<std::wstring> errors = Errors();
        return errors.empty() ? std::wstring() : errors.back();
    }
    // The run state after a run-time error of an instruction at line 7.
    void ExpectRunStoppedAt7() {
        EXPECT_EQ(sim.finishRequest, 1);
        EXPECT_EQ(sim.normalStop, 0);
        EXPECT_EQ(sim.GetErrorLine(), 7);
    }

    int nextVariable = 0;
};
