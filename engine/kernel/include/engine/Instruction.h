// The instruction: one numerical step of a compiled model.
//
// An instruction reads its operands, computes, writes its destination and
// answers the block position of the next instruction to run (its own index
// + 1 as a rule, another position for a jump, 0 to stop the block). Operand
// values live in the simulator's variable storage; an instruction holds only
// their addresses: in a value position the address of one double, in a
// record position the address of a SimulationVariable record. Which
// positions are record positions is decided per kind by IsIndirectResult and
// IsIndirectOperand.
//
// An instruction uses either the single form (destination, first and second
// operand) or the array form (destination array, operand array); it is
// treated as an array-form instruction when either array is non-empty.
#pragma once

#include <cstdint>

#include "engine/ModelCall.h"
#include "engine/OperandLists.h"
#include "foundation/MyArray.h"

class CodeWriter;
class MyString;
class RunContext;

// The kinds that the interpreted loop runs inline, without a virtual call,
// with the checks of ExecuteChecked done once per value (None: the kind runs
// through ExecuteChecked; End: a member of index 0, where the loop stops).
enum class PlainKind : uint8_t { None, End, Mov, Inv, Abs, Add, Sub, Mul, Div, Pw2 };

class Instruction {
public:
    // Single form: the three slots and the index; line number -1.
    Instruction(int index, double* destination, double* operand1, double* operand2);
    // Array form: copies the pointers of the two arrays (the arrays stay the
    // caller's); the single slots are null; line number -1.
    Instruction(int index, const MyArray<double*>& destinations, const MyArray<double*>& operands);
    virtual ~Instruction();
    Instruction(const Instruction&) = delete;
    Instruction& operator=(const Instruction&) = delete;

    // Native code: writes this member's sequence through the writer, which
    // carries the block's base registers and what its XMM registers hold (a
    // counting writer only counts the bytes, with the same register state);
    // false when the sequence cannot be made. The base writes the default
    // sequence, a call of Execute (NativeEmitter.cpp).
    virtual bool WriteNativeCode(CodeWriter& writer) const;
    // The bytes of this member's sequence alone: counted by a writer of its
    // own, outside a block (no base registers, nothing held in registers).
    // Inside a compiled block a sequence may be shorter; the block's layout
    // (nativeCodeOffset) gives its length there.
    int GetNativeCodeSize() const;

    // Relocation of one slot from an old address to a new one, or from any
    // of `count` doubles from the old address to the same double from the
    // new one. In a record position the record's value pointer moves, not
    // the slot.
    virtual void ReplaceOperandPointer(double*& slot, double* oldAddress, double* newAddress, bool indirect,
                                       int count = 1);

    // True when that destination / operand position holds a record pointer.
    virtual bool IsIndirectResult(int position) const;
    virtual bool IsIndirectOperand(int position) const;

    // Runs the instruction once; the next block position, 0 to stop.
    virtual int Execute() = 0;
    // The inline form of the kind, None for every kind that has none. A kind
    // that gives one computes exactly its inline form's arithmetic and uses
    // the base's checks.
    virtual PlainKind GetPlainKind() const;
    // Execute with the finiteness checks of every value position around it.
    virtual int ExecuteChecked(RunContext* simulator);

    // Applies ReplaceOperandPointer to every slot (a storage of `count`
    // doubles moved as one).
    virtual void RelocateOperands(double* oldAddress, double* newAddress, int count = 1);

    // Appends the text form (name and operand tokens) without a line end.
    virtual void WriteText(MyString& text, const OperandLists& lists) const;

    // The table name; null for kinds without a text form.
    virtual const wchar_t* GetName() const;

    bool IsArrayForm() const { return destinations.GetCount() > 0 || operands.GetCount() > 0; }

    // Fields in record order.
    int32_t nativeCodeOffset = 0; // offset of this sequence in the block's native code
    double* destination = nullptr;
    double* operand1 = nullptr;
    double* operand2 = nullptr;
    MyArray<double*> operands;     // array form: operands in order
    MyArray<double*> destinations; // array form: destinations in order
    int32_t index = 0;             // position in the block; 0 marks an end instruction
    int32_t lineNumber = -1;       // model source line, -1 when none
};

// An address moved with a storage of `count` doubles from oldAddress to
// newAddress: the same double of the new storage, or the address itself when
// it is none of the old doubles.
double* RelocatedAddress(double* address, double* oldAddress, double* newAddress, int count);

// A value passes the kernel's checks when it lies strictly between the
// largest negative and the largest positive finite double: NaN, both
// infinities and the two extreme finite values fail.
inline bool IsKernelFinite(double value) {
    return value > -1.7976931348623157e308 && value < 1.7976931348623157e308;
}

// The kernel's conversion of a double to a 32-bit integer: truncation toward
// zero; NaN, the infinities and values outside the 32-bit range give
// -2147483648.
inline int32_t Trunc32(double value) {
    if (!(value > -2147483649.0 && value < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// TextOfSlot, the text a string constant's double slot carries, is part of
// the model-call contract.

// The kernel's run-time error convention: the text (looked up by key, or
// given) is formatted into the calling thread's message buffer, reported
// through RunContext::ReportError with the line, the run is told to end as a
// failure (normal-stop mark cleared, finish request set) and the line is
// recorded. Returns 0, so that `return ReportRuntimeError(...)` stops the
// block.
int ReportRuntimeError(RunContext* simulator, int line, const wchar_t* key, ...);
int ReportRuntimeErrorText(RunContext* simulator, int line, const wchar_t* format, ...);
// The same report for kinds that leave the run's stop flags alone (normal-stop
// mark and finish request as they are); the recorded line makes the run
// count as failed.
int ReportErrorKeepingStopFlags(RunContext* simulator, int line, const wchar_t* key, ...);
int ReportErrorTextKeepingStopFlags(RunContext* simulator, int line, const wchar_t* format, ...);

// The calling thread's message buffer of the kernel (1024 wide characters).
constexpr int kKernelMessageBufferSize = 1024;
wchar_t* KernelMessageBuffer();
// Formats into the calling thread's buffer (cut to its size) and returns it.
const wchar_t* FormatKernelMessage(const wchar_t* format, ...);
