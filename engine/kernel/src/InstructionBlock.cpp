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
    MembersChanged();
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
    // The sums of magnitudes that Finite compares with the largest double.
    double Sum(double x) const { return Magnitude(x); }
    double Sum(double x, double y) const { return Magnitude(x) + Magnitude(y); }
    double Sum(double x, double y, double r) const { return Magnitude(x) + Magnitude(y) + Magnitude(r); }
};

} // namespace

// The forms that run in pairs (InstructionBlock::kPairForms, in this
// order), each as a part of a pair: the member at m[e], its operands as they
// stand or from r or q, its result left in result<e> and the sum of
// magnitudes of its check (InterpretedLoopCheck::Finite) in magnitude<e>.
// r and q hold values that pass the check of a single value whenever the
// loop jumps (see below), so a member of a pair leaves out of its sum what
// they already bound: a product from r or q its magnitude (the result's
// and the other operand's show that it passes the kernel's check), a sum,
// difference or product of r and q all but the result's, a move from r or
// q everything.
#define VELTRA_PAIR_FORMS(X)                                                                                 \
    X(add) X(add_r1) X(add_r2) X(add_q1) X(add_q2) X(add_q1r2) X(add_r1q2) X(sub) X(sub_r1) X(sub_r2)      \
        X(sub_q1) X(sub_q2) X(sub_q1r2) X(sub_r1q2) X(mul) X(mul_r1) X(mul_r2) X(mul_q1) X(mul_q2)           \
            X(mul_q1r2) X(mul_r1q2) X(mov) X(mov_r) X(mov_q)
#define VELTRA_PAIR_SECOND_FORMS(X, first)                                                                   \
    X(first, add) X(first, add_r1) X(first, add_r2) X(first, add_q1) X(first, add_q2) X(first, add_q1r2)     \
        X(first, add_r1q2) X(first, sub) X(first, sub_r1) X(first, sub_r2) X(first, sub_q1) X(first, sub_q2) \
            X(first, sub_q1r2) X(first, sub_r1q2) X(first, mul) X(first, mul_r1) X(first, mul_r2)            \
                X(first, mul_q1) X(first, mul_q2) X(first, mul_q1r2) X(first, mul_r1q2) X(first, mov)        \
                    X(first, mov_r) X(first, mov_q)
#define VELTRA_PAIR_LABEL(first, second) &&pair_##first##_##second,
#define VELTRA_PAIR_LABELS(first) VELTRA_PAIR_SECOND_FORMS(VELTRA_PAIR_LABEL, first)
#define VELTRA_PART(e, a, b, expression, magnitudes)                                                         \
    x = (a);                                                                                                 \
    y = (b);                                                                                                 \
    q = r;                                                                                                   \
    r = (expression);                                                                                        \
    magnitude##e = (magnitudes);                                                                             \
    result##e = r
#define VELTRA_PART_add(e) VELTRA_PART(e, *m[e].operand1, *m[e].operand2, x + y, check.Sum(x, y))
#define VELTRA_PART_add_r1(e) VELTRA_PART(e, r, *m[e].operand2, x + y, check.Sum(x, y))
#define VELTRA_PART_add_r2(e) VELTRA_PART(e, *m[e].operand1, r, x + y, check.Sum(x, y))
#define VELTRA_PART_add_q1(e) VELTRA_PART(e, q, *m[e].operand2, x + y, check.Sum(x, y))
#define VELTRA_PART_add_q2(e) VELTRA_PART(e, *m[e].operand1, q, x + y, check.Sum(x, y))
#define VELTRA_PART_add_q1r2(e) VELTRA_PART(e, q, r, x + y, check.Sum(r))
#define VELTRA_PART_add_r1q2(e) VELTRA_PART(e, r, q, x + y, check.Sum(r))
#define VELTRA_PART_sub(e) VELTRA_PART(e, *m[e].operand1, *m[e].operand2, x - y, check.Sum(x, y))
#define VELTRA_PART_sub_r1(e) VELTRA_PART(e, r, *m[e].operand2, x - y, check.Sum(x, y))
#define VELTRA_PART_sub_r2(e) VELTRA_PART(e, *m[e].operand1, r, x - y, check.Sum(x, y))
#define VELTRA_PART_sub_q1(e) VELTRA_PART(e, q, *m[e].operand2, x - y, check.Sum(x, y))
#define VELTRA_PART_sub_q2(e) VELTRA_PART(e, *m[e].operand1, q, x - y, check.Sum(x, y))
#define VELTRA_PART_sub_q1r2(e) VELTRA_PART(e, q, r, x - y, check.Sum(r))
#define VELTRA_PART_sub_r1q2(e) VELTRA_PART(e, r, q, x - y, check.Sum(r))
#define VELTRA_PART_mul(e) VELTRA_PART(e, *m[e].operand1, *m[e].operand2, x * y, check.Sum(x, y, r))
#define VELTRA_PART_mul_r1(e) VELTRA_PART(e, r, *m[e].operand2, x * y, check.Sum(y, r))
#define VELTRA_PART_mul_r2(e) VELTRA_PART(e, *m[e].operand1, r, x * y, check.Sum(x, r))
#define VELTRA_PART_mul_q1(e) VELTRA_PART(e, q, *m[e].operand2, x * y, check.Sum(y, r))
#define VELTRA_PART_mul_q2(e) VELTRA_PART(e, *m[e].operand1, q, x * y, check.Sum(x, r))
#define VELTRA_PART_mul_q1r2(e) VELTRA_PART(e, q, r, x * y, check.Sum(r))
#define VELTRA_PART_mul_r1q2(e) VELTRA_PART(e, r, q, x * y, check.Sum(r))
#define VELTRA_PART_mov(e) VELTRA_PART(e, *m[e].operand1, 0.0, x, check.Sum(x))
#define VELTRA_PART_mov_r(e) VELTRA_PART(e, r, 0.0, x, 0.0)
#define VELTRA_PART_mov_q(e) VELTRA_PART(e, q, 0.0, x, 0.0)

// The loop jumps to the code of each decoded member (the label of its kind,
// taken from the table of labels when the copy is made), one indirect jump
// at the end of each kind's code (kept apart, so that each predicts on its
// own). A plain kind computes its result, checks its values and stores;
// when a value fails a check it stores nothing and the member runs through
// its checked execution instead, which computes again and reports as it
// always does. Two plain members in a row of the forms above run as one
// pair (the first's code followed by the second's, one jump for both: the
// jumps are what bounds the loop); a jump to the second of them finds its
// own code in its entry.
// A member that reads the result of the member before it (as its first or
// its second operand) takes it from the register r where that member left
// it (the codes "from r"); every plain member moves the r it found to q
// before it sets r, so that a member of a pair may also take the result of
// the member two positions before it from q. After a member run checked,
// which may have jumped, r and q are loaded from the destinations of the
// two positions before, which are those operands' variables, so they hold
// what the member would have read; where either of them fails the check of
// a single value, the next member runs checked too. So r and q hold values
// that pass that check whenever the loop jumps to a member's code: each
// inline result passes it, as its member's check bounds it.
// (Without cross-jumping and global common subexpressions the compiler keeps
// the jumps apart.)
__attribute__((optimize("no-crossjumping", "no-gcse"))) void InstructionBlock::Execute() {
    if (simulator->warp == 1 && nativeEntry) {
        nativeEntry();
        ++runCounter;
        return;
    }
    // By PlainKind, then the kinds from Mov to Pw2 with their first operand
    // from r, then those from Add to Div with their second operand from r
    // (Decode).
    static const void* const kDispatch[] = {
        &&checked, &&end,      &&mov,      &&inv,      &&abs,      &&add,      &&sub,      &&mul,
        &&div,     &&pw2,      &&mov_r,    &&inv_r,    &&abs_r,    &&add_r1,   &&sub_r1,   &&mul_r1,
        &&div_r1,  &&pw2_r,    &&add_r2,   &&sub_r2,   &&mul_r2,   &&div_r2,
        VELTRA_PAIR_FORMS(VELTRA_PAIR_LABELS)};
    static_assert(sizeof kDispatch / sizeof kDispatch[0] == kDecodedCodes);
    if (decodedStale) Decode(kDispatch);
    const int count = live.GetCount();
    Instruction** members = live.GetData();
    const DecodedMember* program = decoded.data();
    // A plain member's next position is the one after it (Decode), so the
    // loop steps the entry pointer; positions are worked out for the rest.
    const DecodedMember* m = program + 1;
    double x = 0.0, y = 0.0, r = 0.0, q = 0.0;
    InterpretedLoopCheck check{kInterpretedLargest, __builtin_bit_cast(double, uint64_t{0x7FFFFFFFFFFFFFFF})};
    // Opaque to the compiler, so that it keeps them in registers.
    asm("" : "+x"(check.largest), "+x"(check.magnitude));
// The check constants are handed to each jump in registers, so that the
// compiler keeps them there rather than reloading them in every member.
#define VELTRA_DISPATCH()                                                                                    \
    asm("" : "+x"(check.largest), "+x"(check.magnitude));                                                    \
    goto* m->code
#define VELTRA_STORE()                                                                                       \
    *m->destination = r;                                                                                     \
    ++m;                                                                                                     \
    VELTRA_DISPATCH()
// a, b: where the operands come from (*m->operand1 or r, *m->operand2 or
// r); check: the finiteness check of the values (check.Finite(x), (x, y)
// or (x, y, r)).
#define VELTRA_UNARY(a, expression, check)                                                                   \
    x = (a);                                                                                                 \
    q = r;                                                                                                   \
    r = (expression);                                                                                        \
    if (!(check)) goto checked;                                                                              \
    VELTRA_STORE()
#define VELTRA_BINARY(a, b, expression, check)                                                               \
    x = (a);                                                                                                 \
    y = (b);                                                                                                 \
    q = r;                                                                                                   \
    r = (expression);                                                                                        \
    if (!(check)) goto checked;                                                                              \
    VELTRA_STORE()
#define VELTRA_A (*m->operand1)
#define VELTRA_B (*m->operand2)

    VELTRA_DISPATCH();
mov:
    VELTRA_UNARY(VELTRA_A, x, check.Finite(x));
inv:
    VELTRA_UNARY(VELTRA_A, -x, check.Finite(x));
abs:
    VELTRA_UNARY(VELTRA_A, std::fabs(x), check.Finite(x));
pw2:
    VELTRA_UNARY(VELTRA_A, x * x, check.Finite(x, r));
add:
    VELTRA_BINARY(VELTRA_A, VELTRA_B, x + y, check.Finite(x, y));
sub:
    VELTRA_BINARY(VELTRA_A, VELTRA_B, x - y, check.Finite(x, y));
mul:
    VELTRA_BINARY(VELTRA_A, VELTRA_B, x * y, check.Finite(x, y, r));
div:
    y = VELTRA_B;
    if (y == 0.0) goto checked;
    VELTRA_BINARY(VELTRA_A, y, x / y, check.Finite(x, y, r));
mov_r:
    VELTRA_UNARY(r, x, check.Finite(x));
inv_r:
    VELTRA_UNARY(r, -x, check.Finite(x));
abs_r:
    VELTRA_UNARY(r, std::fabs(x), check.Finite(x));
pw2_r:
    VELTRA_UNARY(r, x * x, check.Finite(x, r));
add_r1:
    VELTRA_BINARY(r, VELTRA_B, x + y, check.Finite(x, y));
sub_r1:
    VELTRA_BINARY(r, VELTRA_B, x - y, check.Finite(x, y));
mul_r1:
    VELTRA_BINARY(r, VELTRA_B, x * y, check.Finite(x, y, r));
div_r1:
    y = VELTRA_B;
    if (y == 0.0) goto checked;
    VELTRA_BINARY(r, y, x / y, check.Finite(x, y, r));
add_r2:
    VELTRA_BINARY(VELTRA_A, r, x + y, check.Finite(x, y));
sub_r2:
    VELTRA_BINARY(VELTRA_A, r, x - y, check.Finite(x, y));
mul_r2:
    VELTRA_BINARY(VELTRA_A, r, x * y, check.Finite(x, y, r));
div_r2:
    y = r;
    if (y == 0.0) goto checked;
    VELTRA_BINARY(VELTRA_A, y, x / y, check.Finite(x, y, r));
    // The pairs: both members are computed, then checked at once (the sum
    // of both members' sums is below the largest double only where each
    // is, as rounding keeps order), then both stored. Where the check
    // fails nothing is stored and the first runs checked. The second
    // reads the first's result only from r (Decode), so its values are
    // those it reads after the first's store.
#define VELTRA_PAIR(first, second)                                                                           \
    pair_##first##_##second : {                                                                              \
        double magnitude0, magnitude1, result0, result1;                                                     \
        VELTRA_PART_##first(0);                                                                              \
        VELTRA_PART_##second(1);                                                                             \
        if (!(magnitude0 + magnitude1 < check.largest)) goto checked;                                        \
        *m[0].destination = result0;                                                                         \
        *m[1].destination = result1;                                                                         \
        m += 2;                                                                                              \
        VELTRA_DISPATCH();                                                                                   \
    }
#define VELTRA_PAIR_ROW(first) VELTRA_PAIR_SECOND_FORMS(VELTRA_PAIR, first)
    VELTRA_PAIR_FORMS(VELTRA_PAIR_ROW)
#undef VELTRA_PAIR_ROW
#undef VELTRA_PAIR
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
    // What a member taking its operand from r or q reads: the previous
    // position's destination and the one before it (0 where there is none:
    // no member reads it from r or q then).
    r = p > 0 && program[p - 1].destination ? *program[p - 1].destination : 0.0;
    q = p > 1 && program[p - 2].destination ? *program[p - 2].destination : 0.0;
    // The registers pass the check of a single value when the loop jumps;
    // until they do, the members run checked.
    if (!(check.Finite(r) && check.Finite(q)) && m->code != &&end) goto checked;
    VELTRA_DISPATCH();
}
end:
#undef VELTRA_DISPATCH
#undef VELTRA_STORE
#undef VELTRA_UNARY
#undef VELTRA_BINARY
#undef VELTRA_A
#undef VELTRA_B
    ++runCounter;
    if (simulator->GetErrorLine() != -1) simulator->finishRequest = 1;
}

#undef VELTRA_PAIR_FORMS
#undef VELTRA_PAIR_SECOND_FORMS
#undef VELTRA_PAIR_LABEL
#undef VELTRA_PAIR_LABELS
#undef VELTRA_PART
#undef VELTRA_PART_add
#undef VELTRA_PART_add_r1
#undef VELTRA_PART_add_r2
#undef VELTRA_PART_add_q1
#undef VELTRA_PART_add_q2
#undef VELTRA_PART_add_q1r2
#undef VELTRA_PART_add_r1q2
#undef VELTRA_PART_sub
#undef VELTRA_PART_sub_r1
#undef VELTRA_PART_sub_r2
#undef VELTRA_PART_sub_q1
#undef VELTRA_PART_sub_q2
#undef VELTRA_PART_sub_q1r2
#undef VELTRA_PART_sub_r1q2
#undef VELTRA_PART_mul
#undef VELTRA_PART_mul_r1
#undef VELTRA_PART_mul_r2
#undef VELTRA_PART_mul_q1
#undef VELTRA_PART_mul_q2
#undef VELTRA_PART_mul_q1r2
#undef VELTRA_PART_mul_r1q2
#undef VELTRA_PART_mov
#undef VELTRA_PART_mov_r
#undef VELTRA_PART_mov_q

// The pair form (InstructionBlock::kPairForms) of a member of the kind
// whose operands come from `first` and `second` (0 their variables, 1 r,
// 2 q), -1 for a kind or sources that do not pair.
int InstructionBlock::PairForm(PlainKind kind, int first, int second) {
    // By the sources of the two operands: as they stand, first from r,
    // second from r, first from q, second from q, q and r, r and q.
    static constexpr int kVariant[3][3] = {{0, 2, 4}, {1, -1, 6}, {3, 5, -1}};
    switch (kind) {
    case PlainKind::Add:
    case PlainKind::Sub:
    case PlainKind::Mul: {
        const int variant = kVariant[first][second];
        if (variant < 0) return -1;
        return 7 * (static_cast<int>(kind) - static_cast<int>(PlainKind::Add)) + variant;
    }
    case PlainKind::Mov:
        return 21 + first;
    default:
        return -1;
    }
}

// Plain kinds whose operand slots do not have the kind's shape (a missing
// destination or operand, a second operand of a one-operand kind), or whose
// index is not its position (so that the next position is not the one
// after it), run checked. A plain member whose first (else second) operand
// is the previous position's destination takes the code that reads it from
// r; in a pair, an operand that is the destination of the position before
// that (and not the previous one's) comes from q.
void InstructionBlock::Decode(const void* const* codes) {
    const int count = live.GetCount();
    decoded.resize(static_cast<size_t>(count));
    std::vector<int8_t> forms(static_cast<size_t>(count), -1);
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
        int code = static_cast<int>(kind);
        const double* previous = p > 0 ? live[p - 1]->destination : nullptr;
        const double* beforePrevious = p > 1 ? live[p - 2]->destination : nullptr;
        if (beforePrevious == previous) beforePrevious = nullptr;
        auto source = [&](const double* operand) {
            if (!operand) return 0;
            if (operand == previous) return 1;
            return operand == beforePrevious ? 2 : 0;
        };
        const int first = source(member->operand1), second = binary ? source(member->operand2) : 0;
        if (kind != PlainKind::End && kind != PlainKind::None && previous) {
            if (first == 1)
                code = kFirstFromResult + static_cast<int>(kind) - static_cast<int>(PlainKind::Mov);
            else if (second == 1)
                code = kSecondFromResult + static_cast<int>(kind) - static_cast<int>(PlainKind::Add);
        }
        entry.code = codes[code];
        entry.destination = member->destination;
        entry.operand1 = member->operand1;
        entry.operand2 = member->operand2;
        int form = PairForm(kind, first, second);
        // Both operands from q: the second from its variable. (Both from r
        // do not pair: the second of a pair cannot read the first's result
        // from its variable, which is written after both.)
        if (form < 0 && first == 2) form = PairForm(kind, first, 0);
        forms[static_cast<size_t>(p)] = static_cast<int8_t>(form);
    }
    // Pairs from the start of each run of forms that pair, two by two.
    for (int p = 0; p + 1 < count; ++p) {
        const int first = forms[static_cast<size_t>(p)], second = forms[static_cast<size_t>(p + 1)];
        if (first < 0 || second < 0) continue;
        decoded[static_cast<size_t>(p)].code = codes[kInterpretedCodes + first * kPairForms + second];
        ++p;
    }
    decodedStale = false;
}

void InstructionBlock::RelocateOperands(double* oldAddress, double* newAddress) {
    MembersChanged();
    for (int i = 0; i < live.GetCount(); ++i)
        live[i]->RelocateOperands(oldAddress, newAddress);
    for (int i = 0; i < cached.GetCount(); ++i)
        cached[i]->RelocateOperands(oldAddress, newAddress);
}

void InstructionBlock::Renumber() {
    MembersChanged();
    const int count = live.GetCount();
    for (int i = 0; i < count; ++i)
        live[i]->index = i;
    if (count > 0) live[count - 1]->index = 0;
    FreeNativeCode();
}

void InstructionBlock::Clear() {
    MembersChanged();
    FreeNativeCode();
    DeleteInstructions(live);
    live.SetGrowBy(50);
    AddEndInstructions();
}

void InstructionBlock::Cache() {
    MembersChanged();
    DeleteInstructions(cached);
    cached.Attach(live.GetData(), live.GetCount(), live.GetCapacity(), live.OwnsItems());
    // The live list lets go of its block without freeing it.
    live.Attach(live.GetData(), live.GetCount(), live.GetCapacity(), 0);
    live.Attach(nullptr, 0, 0, 1);
    Clear();
}

bool InstructionBlock::Restore() {
    MembersChanged();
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
