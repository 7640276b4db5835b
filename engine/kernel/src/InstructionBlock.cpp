// Instruction blocks: adding instructions by name, running, relocating,
// renumbering, clearing and caching.

#include "engine/InstructionBlock.h"

#include <cmath>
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

// The inline form of a plain kind: the result from the operands, false when
// the member must run through ExecuteChecked instead (a missing or
// non-finite value, a refused divisor: ExecuteChecked computes and reports
// it). Nothing is written before the answer.
inline bool RunPlain(const Instruction& m) {
    double* d = m.destination;
    const double* a = m.operand1;
    const double* b = m.operand2;
    if (!d || !a) return false;
    const double x = *a;
    double r;
    switch (m.plainKind) {
    case PlainKind::Mov:
        if (b) return false;
        r = x;
        break;
    case PlainKind::Inv:
        if (b) return false;
        r = -x;
        break;
    case PlainKind::Abs:
        if (b) return false;
        r = std::fabs(x);
        break;
    case PlainKind::Pw2:
        if (b) return false;
        r = x * x;
        break;
    case PlainKind::Add:
        if (!b || !IsKernelFinite(*b)) return false;
        r = x + *b;
        break;
    case PlainKind::Sub:
        if (!b || !IsKernelFinite(*b)) return false;
        r = x - *b;
        break;
    case PlainKind::Mul:
        if (!b || !IsKernelFinite(*b)) return false;
        r = x * *b;
        break;
    case PlainKind::Div:
        if (!b || !IsKernelFinite(*b) || *b == 0.0) return false;
        r = x / *b;
        break;
    default:
        return false;
    }
    if (!IsKernelFinite(x) || !IsKernelFinite(r)) return false;
    *d = r;
    return true;
}

} // namespace

void InstructionBlock::Execute() {
    if (simulator->warp == 1 && nativeEntry) {
        nativeEntry();
        ++runCounter;
        return;
    }
    const int count = live.GetCount();
    Instruction** members = live.GetData();
    int p = 1;
    while (members[p]->index != 0) {
        Instruction* member = members[p];
        // Plain kinds run inline; the rest (and a plain member whose values
        // fail a check) through the virtual checked execution.
        if (member->plainKind == PlainKind::Unknown) member->plainKind = member->GetPlainKind();
        if (member->plainKind != PlainKind::None && RunPlain(*member)) {
            p = member->index + 1;
            continue;
        }
        p = member->ExecuteChecked(simulator);
        if (p < 0 || p >= count) {
            ReportRuntimeErrorText(simulator, member->lineNumber,
                                   L"Jump to position %d outside the block in \"%s\" instruction", p,
                                   member->GetName() ? member->GetName() : L"");
            break;
        }
    }
    ++runCounter;
    if (simulator->GetErrorLine() != -1) simulator->finishRequest = 1;
}

void InstructionBlock::RelocateOperands(double* oldAddress, double* newAddress) {
    for (int i = 0; i < live.GetCount(); ++i)
        live[i]->RelocateOperands(oldAddress, newAddress);
    for (int i = 0; i < cached.GetCount(); ++i)
        cached[i]->RelocateOperands(oldAddress, newAddress);
}

void InstructionBlock::Renumber() {
    const int count = live.GetCount();
    for (int i = 0; i < count; ++i)
        live[i]->index = i;
    if (count > 0) live[count - 1]->index = 0;
    FreeNativeCode();
}

void InstructionBlock::Clear() {
    FreeNativeCode();
    DeleteInstructions(live);
    live.SetGrowBy(50);
    AddEndInstructions();
}

void InstructionBlock::Cache() {
    DeleteInstructions(cached);
    cached.Attach(live.GetData(), live.GetCount(), live.GetCapacity(), live.OwnsItems());
    // The live list lets go of its block without freeing it.
    live.Attach(live.GetData(), live.GetCount(), live.GetCapacity(), 0);
    live.Attach(nullptr, 0, 0, 1);
    Clear();
}

bool InstructionBlock::Restore() {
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
