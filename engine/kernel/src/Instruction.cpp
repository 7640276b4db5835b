// The instruction base: construction, relocation, the checked execution and
// the kernel's run-time error convention.

#include "engine/Instruction.h"

#include <cstdarg>
#include <cstring>

#include "engine/EngineMessages.h"
#include "engine/RunContext.h"
#include "platform/format.h"

// Gives instructions their common behaviour: operand pointers held either as three fixed slots or
// as two arrays, a checked execution and the relocation of operands when their storage moves.
// Execute returns the index of the next instruction, or 0 to break off. The reporting functions
// return 0 as well, so a failing instruction can report and leave in one return statement.
// ExecuteChecked wraps Execute with tests for finite values before and after it.
Instruction::Instruction(int index, double* destination, double* operand1, double* operand2)
    : destination(destination), operand1(operand1), operand2(operand2), index(index) {}

Instruction::Instruction(int index, const MyArray<double*>& destinationArray,
                         const MyArray<double*>& operandArray)
    : index(index) {
    destinations.AppendArray(destinationArray);
    operands.AppendArray(operandArray);
}

Instruction::~Instruction() = default;

double* RelocatedAddress(double* address, double* oldAddress, double* newAddress, int count) {
    if (!address || count < 1) return address;
    // The unsigned subtraction lets one comparison reject addresses on both sides of the block,
    // since an address below it wraps to a huge offset. With count 4 and 8-byte doubles, offset 16
    // becomes newAddress + 2, while offset 32 leaves the address alone.
    const uintptr_t offset = reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(oldAddress);
    if (offset >= sizeof(double) * static_cast<uintptr_t>(count) || offset % sizeof(double) != 0) return address;
    return newAddress + offset / sizeof(double);
}

void Instruction::ReplaceOperandPointer(double*& slot, double* oldAddress, double* newAddress, bool indirect,
                                        int count) {
    if (!slot) return;
    if (!indirect) {
        slot = RelocatedAddress(slot, oldAddress, newAddress, count);
        return;
    }
    // An indirect slot points to a record and stays as it is; what moves is the record's pointer
    // to its values.
    SimulationVariable* record = AsRecord(slot);
    record->values = RelocatedAddress(record->values, oldAddress, newAddress, count);
}

// Kinds whose slots hold records must override this and its operand counterpart; otherwise the
// checks would read a record as a double and relocation would miss its values.
bool Instruction::IsIndirectResult(int) const {
    return false;
}

bool Instruction::IsIndirectOperand(int) const {
    return false;
}

int Instruction::ExecuteChecked(RunContext* simulator) {
    // Index 0 stands for operand1 and 1 for operand2; in the array form the index is the position
    // in the array. Indirect slots are skipped, so matrix elements are not checked here.
    if (operand1 && !IsIndirectOperand(0) && !IsKernelFinite(*operand1))
        return ReportRuntimeError(simulator, lineNumber, L"UseOfUnInitializedVariable");
    if (operand2 && !IsIndirectOperand(1) && !IsKernelFinite(*operand2))
        return ReportRuntimeError(simulator, lineNumber, L"UseOfUnInitializedVariable");
    for (int j = 0; j < operands.GetCount(); ++j) {
        double* entry = operands[j];
        if (entry && !IsIndirectOperand(j) && !IsKernelFinite(*entry))
            return ReportRuntimeError(simulator, lineNumber, L"UseOfUnInitializedVariable");
    }
    int next = Execute();
    // The failing instruction has done its own reporting, so its destination is not tested; that
    // could add a misleading second error.
    if (next == 0) return 0;
    if (destination && !IsIndirectResult(0) && !IsKernelFinite(*destination))
        return ReportRuntimeError(simulator, lineNumber, L"BadCalculationResultInInstruction", GetName());
    for (int i = 0; i < destinations.GetCount(); ++i) {
        double* entry = destinations[i];
        if (entry && !IsIndirectResult(i) && !IsKernelFinite(*entry))
            return ReportRuntimeError(simulator, lineNumber, L"BadCalculationResult");
    }
    return next;
}

void Instruction::RelocateOperands(double* oldAddress, double* newAddress, int count) {
    for (int i = 0; i < destinations.GetCount(); ++i)
        ReplaceOperandPointer(destinations[i], oldAddress, newAddress, IsIndirectResult(i), count);
    for (int j = 0; j < operands.GetCount(); ++j)
        ReplaceOperandPointer(operands[j], oldAddress, newAddress, IsIndirectOperand(j), count);
    // The array form has nothing in the three fixed slots to relocate. For the others the same
    // indirect indexes apply as in ExecuteChecked.
    if (IsArrayForm()) return;
    ReplaceOperandPointer(destination, oldAddress, newAddress, IsIndirectResult(0), count);
    ReplaceOperandPointer(operand1, oldAddress, newAddress, IsIndirectOperand(0), count);
    ReplaceOperandPointer(operand2, oldAddress, newAddress, IsIndirectOperand(1), count);
}

PlainKind Instruction::GetPlainKind() const {
    return PlainKind::None;
}

const wchar_t* Instruction::GetName() const {
    return L"nop";
}

// The kernel's message buffer belongs to the calling thread, so that two
// simulators running on two threads never format into each other's text.
wchar_t* KernelMessageBuffer() {
    thread_local wchar_t buffer[kKernelMessageBufferSize];
    return buffer;
}

// The result points into the thread's shared buffer and lasts until the next message is formatted
// on that thread, error reports included. Use or copy it at once, and do not pass it back in as an
// argument.
const wchar_t* FormatKernelMessage(const wchar_t* format, ...) {
    wchar_t* buffer = KernelMessageBuffer();
    va_list args;
    va_start(args, format);
    platform::VSNPrintfW(buffer, kKernelMessageBufferSize, format, args);
    va_end(args);
    return buffer;
}

namespace {

int ReportFormatted(RunContext* simulator, int line, const wchar_t* format, va_list args, bool stopRun = true) {
    wchar_t* buffer = KernelMessageBuffer();
    platform::VSNPrintfW(buffer, kKernelMessageBufferSize, format, args);
    // Without a simulator the text stays in the buffer and nobody is told, but the caller still
    // gets the 0 that breaks off execution.
    if (!simulator) return 0;
    simulator->ReportError(buffer, line);
    // The variants that keep the stop flags skip this block only; they still report the error,
    // record the line and return 0.
    if (stopRun) {
        simulator->normalStop = 0;
        simulator->finishRequest = 1;
    }
    simulator->SetErrorLine(line);
    return 0;
}

} // namespace

// The text found for the key serves as the format, so the extra arguments must match its
// placeholders in number and type.
int ReportRuntimeError(RunContext* simulator, int line, const wchar_t* key, ...) {
    va_list args;
    va_start(args, key);
    int result = ReportFormatted(simulator, line, EngineMessageText(key), args);
    va_end(args);
    return result;
}

// Takes the format itself instead of a key, for texts that are not in the message table.
int ReportRuntimeErrorText(RunContext* simulator, int line, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    int result = ReportFormatted(simulator, line, format, args);
    va_end(args);
    return result;
}

// For errors where the decision to end the run stays with the caller: finishRequest and normalStop
// keep their values.
int ReportErrorKeepingStopFlags(RunContext* simulator, int line, const wchar_t* key, ...) {
    va_list args;
    va_start(args, key);
    int result = ReportFormatted(simulator, line, EngineMessageText(key), args, false);
    va_end(args);
    return result;
}

int ReportErrorTextKeepingStopFlags(RunContext* simulator, int line, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    int result = ReportFormatted(simulator, line, format, args, false);
    va_end(args);
    return result;
}
