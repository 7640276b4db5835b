// Instruction blocks: adding instructions by name, running, relocating,
// renumbering, clearing and caching.

#include "engine/InstructionBlock.h"

#include <cmath>
#include <cstdint>
#include <cwchar>

#include "engine/ControlInstructions.h"
#include "engine/InstructionTable.h"
#include "engine/RunContext.h"

InstructionBlock::InstructionBlock(RunContext* simulator) : simulator(simulator) {
    // The application's "LockMemory" setting reaches the block here once the
    // application shell exists; without one, code memory is locked.
    lockMemory = 1;
    live.SetGrowBy(50); // reserves one step of 50 entries
    AddEndInstructions();
}

InstructionBlock::~InstructionBlock() {
    FreeNativeCode();
    DeleteInstructions(live);
    DeleteInstructions(cached);
}

void InstructionBlock::AddEndInstructions() {
    live.Add(new endInstruction(0, nullptr));
    live.Add(new endInstruction(0, nullptr));
}

void InstructionBlock::DeleteInstructions(MyArray<Instruction*>& list) {
    for (int i = list.GetCount() - 1; i >= 0; --i)
        delete list[i];
    list.RemoveAll();
}

Instruction* InstructionBlock::Insert(Instruction* instruction, int lineNumber) {
    decodedStale = true;
    instruction->lineNumber = lineNumber;
    if (live.InsertAt(instruction->index, instruction) < 0) {
        // The list cannot grow. The creator may have entered the instruction
        // in one of the simulator's tables, so it is given up rather than
        // deleted: a table never points at a deleted instruction.
        simulator->ReportError(L"Error allocating memory", -1);
        return nullptr;
    }
    return instruction;
}

Instruction* InstructionBlock::AddInstructionByName(const wchar_t* name, double* destination,
                                                    double* operand1, double* operand2, int lineNumber) {
    if (!name) return nullptr;
    const InstructionTableRow* row = FindInstructionRow(name);
    if (row) {
        Instruction* instruction =
            row->creator(live.GetCount() - 1, destination, operand1, operand2, simulator);
        if (instruction) return Insert(instruction, lineNumber);
        // A known kind that made nothing has said why (a missing operand, a
        // kind not built): no second message.
        return nullptr;
    }
    if (std::wcscmp(name, L"constraint") == 0) {
        simulator->AddConstraint(destination, operand1, operand2);
        return nullptr;
    }
    if (std::wcscmp(name, L"hlg") != 0 && std::wcscmp(name, L"flk") != 0)
        simulator->ReportError(
            FormatKernelMessage(L"Instruction \"%s\" not found... ignoring instruction", name), -1);
    return nullptr;
}

Instruction* InstructionBlock::AddExtendedInstructionByName(const wchar_t* name,
                                                            MyArray<double*>& destinations,
                                                            MyArray<double*>& operands, int lineNumber) {
    if (!name) return nullptr;
    const InstructionTableRow* row = FindInstructionRow(name);
    if (!row) return nullptr;
    if (!row->extendedCreator) {
        simulator->ReportError(
            FormatKernelMessage(L"Unknown extended Instruction \"%s\" found... ignoring instruction", name),
            -1);
        return nullptr;
    }
    Instruction* instruction = row->extendedCreator(live.GetCount() - 1, destinations, operands, simulator);
    if (!instruction) return nullptr;
    return Insert(instruction, lineNumber);
}

namespace {

// The kernel's finiteness check (IsKernelFinite) of every value at once: a
// NaN, an infinity or the largest double makes the sum fail, and so may two
// large finite values (the member then runs checked, which passes them).
// The rounded sum of magnitudes is at least each of them, as rounding keeps
// order. For a sum or difference, rounded to nearest, it also bounds the
// result (|x +- y| <= |x| + |y|, rounded alike), so that the operands'
// check covers it. The loop keeps the largest double and the magnitude
// mask in registers (InterpretedLoopCheck) rather than loading them for every member.
constexpr double kInterpretedLargest = 1.7976931348623157e308;
struct InterpretedLoopCheck {
    double largest;
    double magnitude; // the bits of every double but its sign
    // |x|: the sign bit cleared with the mask in its register.
    double Magnitude(double x) const {
        asm("andpd %1, %0" : "+x"(x) : "x"(magnitude));
        return x;
    }
    bool Finite(double x) const { return Magnitude(x) < largest; }
    bool Finite(double x, double y) const { return Magnitude(x) + Magnitude(y) < largest; }
    bool Finite(double x, double y, double r) const {
        return Magnitude(x) + Magnitude(y) + Magnitude(r) < largest;
    }
};

} // namespace

// The loop jumps to the code of each decoded member (the label of its kind,
// taken from the table of labels when the copy is made), one indirect jump
// at the end of each kind's code (kept apart, so that each predicts on its
// own). A plain kind computes its result, checks its
// values and stores; when a value fails a check it stores nothing and the
// member runs through its checked execution instead, which computes again
// and reports as it always does.
// (Without cross-jumping and global common subexpressions the compiler keeps
// the jumps apart.)
__attribute__((optimize("no-crossjumping", "no-gcse"))) void InstructionBlock::Execute() {
    if (simulator->warp == 1 && nativeEntry) {
        nativeEntry();
        ++runCounter;
        return;
    }
    static const void* const kDispatch[] = {&&checked, &&end, &&mov, &&inv, &&abs, &&add,
                                            &&sub,     &&mul, &&div, &&pw2};
    static_assert(sizeof kDispatch / sizeof kDispatch[0] == static_cast<size_t>(PlainKind::Pw2) + 1);
    if (decodedStale) Decode(kDispatch);
    const int count = live.GetCount();
    Instruction** members = live.GetData();
    const DecodedMember* program = decoded.data();
    // A plain member's next position is the one after it (Decode), so the
    // loop steps the entry pointer; positions are worked out for the rest.
    const DecodedMember* m = program + 1;
    double x = 0.0, y = 0.0, r = 0.0;
    InterpretedLoopCheck check{kInterpretedLargest, __builtin_bit_cast(double, uint64_t{0x7FFFFFFFFFFFFFFF})};
    // Opaque to the compiler, so that it keeps them in registers.
    asm("" : "+x"(check.largest), "+x"(check.magnitude));
#define VELTRA_DISPATCH() goto* m->code
#define VELTRA_STORE()                                                                                       \
    *m->destination = r;                                                                                     \
    ++m;                                                                                                     \
    VELTRA_DISPATCH()
// check: the finiteness check of the values (check.Finite(x), (x, y) or
// (x, y, r)).
#define VELTRA_UNARY(expression, check)                                                                      \
    x = *m->operand1;                                                                                        \
    r = (expression);                                                                                        \
    if (!(check)) goto checked;                                                                              \
    VELTRA_STORE()
#define VELTRA_BINARY(expression, check)                                                                     \
    x = *m->operand1;                                                                                        \
    y = *m->operand2;                                                                                        \
    r = (expression);                                                                                        \
    if (!(check)) goto checked;                                                                              \
    VELTRA_STORE()

    VELTRA_DISPATCH();
mov:
    VELTRA_UNARY(x, check.Finite(x));
inv:
    VELTRA_UNARY(-x, check.Finite(x));
abs:
    VELTRA_UNARY(std::fabs(x), check.Finite(x));
pw2:
    VELTRA_UNARY(x * x, check.Finite(x, r));
add:
    VELTRA_BINARY(x + y, check.Finite(x, y));
sub:
    VELTRA_BINARY(x - y, check.Finite(x, y));
mul:
    VELTRA_BINARY(x * y, check.Finite(x, y, r));
div:
    y = *m->operand2;
    if (y == 0.0) goto checked;
    VELTRA_BINARY(x / y, check.Finite(x, y, r));
checked : {
    const Instruction* member = members[m - program];
    const int p = members[m - program]->ExecuteChecked(simulator);
    if (p < 0 || p >= count) {
        ReportRuntimeErrorText(simulator, member->lineNumber,
                               L"Jump to position %d outside the block in \"%s\" instruction", p,
                               member->GetName() ? member->GetName() : L"");
        goto end;
    }
    m = program + p;
    VELTRA_DISPATCH();
}
end:
#undef VELTRA_DISPATCH
#undef VELTRA_STORE
#undef VELTRA_UNARY
#undef VELTRA_BINARY
    ++runCounter;
    if (simulator->GetErrorLine() != -1) simulator->finishRequest = 1;
}

// Plain kinds whose operand slots do not have the kind's shape (a missing
// destination or operand, a second operand of a one-operand kind), or whose
// index is not its position (so that the next position is not the one
// after it), run checked.
void InstructionBlock::Decode(const void* const* codes) {
    const int count = live.GetCount();
    decoded.resize(static_cast<size_t>(count));
    for (int p = 0; p < count; ++p) {
        const Instruction* member = live[p];
        DecodedMember& entry = decoded[static_cast<size_t>(p)];
        PlainKind kind = member->index == 0 ? PlainKind::End : member->GetPlainKind();
        const bool binary = kind == PlainKind::Add || kind == PlainKind::Sub || kind == PlainKind::Mul ||
                            kind == PlainKind::Div;
        if (kind != PlainKind::End && kind != PlainKind::None &&
            (!member->destination || !member->operand1 || binary != (member->operand2 != nullptr) ||
             member->index != p))
            kind = PlainKind::None;
        entry.code = codes[static_cast<int>(kind)];
        entry.destination = member->destination;
        entry.operand1 = member->operand1;
        entry.operand2 = member->operand2;
    }
    decodedStale = false;
}

void InstructionBlock::RelocateOperands(double* oldAddress, double* newAddress) {
    decodedStale = true;
    for (int i = 0; i < live.GetCount(); ++i)
        live[i]->RelocateOperands(oldAddress, newAddress);
    for (int i = 0; i < cached.GetCount(); ++i)
        cached[i]->RelocateOperands(oldAddress, newAddress);
}

void InstructionBlock::Renumber() {
    decodedStale = true;
    const int count = live.GetCount();
    for (int i = 0; i < count; ++i)
        live[i]->index = i;
    if (count > 0) live[count - 1]->index = 0;
    FreeNativeCode();
}

void InstructionBlock::Clear() {
    decodedStale = true;
    FreeNativeCode();
    DeleteInstructions(live);
    live.SetGrowBy(50);
    AddEndInstructions();
}

void InstructionBlock::Cache() {
    decodedStale = true;
    DeleteInstructions(cached);
    cached.Attach(live.GetData(), live.GetCount(), live.GetCapacity(), live.OwnsItems());
    // The live list lets go of its block without freeing it.
    live.Attach(live.GetData(), live.GetCount(), live.GetCapacity(), 0);
    live.Attach(nullptr, 0, 0, 1);
    Clear();
}

bool InstructionBlock::Restore() {
    decodedStale = true;
    DeleteInstructions(live);
    if (cached.GetData()) {
        live.Attach(cached.GetData(), cached.GetCount(), cached.GetCapacity(), cached.OwnsItems());
        cached.Attach(cached.GetData(), cached.GetCount(), cached.GetCapacity(), 0);
        cached.Attach(nullptr, 0, 0, 1);
    } else {
        AddEndInstructions();
    }
    live.SetGrowBy(50);
    FreeNativeCode();
    if (simulator->warp == 1) return Compile();
    return true;
}
