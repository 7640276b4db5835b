// Instruction blocks: adding instructions by name, running, relocating,
// renumbering, clearing and caching.

#include "engine/InstructionBlock.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "engine/ControlInstructions.h"
#include "engine/InstructionTable.h"
#include "engine/RunContext.h"

#include "NativeCode.h"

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
template <bool kAvx> struct InterpretedLoopCheck {
    double largest;
    double magnitude; // the bits of every double but its sign
    // |x|: the sign bit cleared with the mask in its register (in the AVX
    // form in the AVX build, into a register of its own).
    double Magnitude(double x) const {
        if constexpr (kAvx) {
            double result;
            asm("vandpd %2, %1, %0" : "=x"(result) : "x"(x), "x"(magnitude));
            return result;
        } else {
            asm("andpd %1, %0" : "+x"(x) : "x"(magnitude));
            return x;
        }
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

// The first entry of a pair whose six addresses (destinations, then each
// member's operands; those a member lacks 0) lie within 32-bit distances of
// the block's base: the code, then three words of two distances each, low
// half first.
static_assert(sizeof(void*) == 8);
struct NearPair {
    static constexpr int kDestinations = 8;
    static constexpr int kOperands0 = 16;
    static constexpr int kOperands1 = 24;
};
// One word of distances (opaque to the compiler, so that it stays one load).
inline uint64_t NearWord(const void* entry, int at) {
    uint64_t word;
    std::memcpy(&word, static_cast<const char*>(entry) + at, sizeof word);
    asm("" : "+r"(word));
    return word;
}
inline int64_t NearLow(uint64_t word) { return static_cast<int32_t>(static_cast<uint32_t>(word)); }
inline int64_t NearHigh(uint64_t word) { return static_cast<int64_t>(word) >> 32; }
inline double* NearValue(uintptr_t base, int64_t distance) {
    return reinterpret_cast<double*>(base + static_cast<uintptr_t>(distance));
}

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
#define VELTRA_NEAR_LABEL(first, second) &&near_##first##_##second,
#define VELTRA_NEAR_LABELS(first) VELTRA_PAIR_SECOND_FORMS(VELTRA_NEAR_LABEL, first)
#define VELTRA_PART(e, a, b, expression, magnitudes)                                                         \
    x = (a);                                                                                                 \
    y = (b);                                                                                                 \
    q = r;                                                                                                   \
    r = (expression);                                                                                        \
    magnitude##e = (magnitudes);                                                                             \
    result##e = r
#define VELTRA_PART_add(e) VELTRA_PART(e, VELTRA_OPERAND1(e), VELTRA_OPERAND2(e), x + y, check.Sum(x, y))
#define VELTRA_PART_add_r1(e) VELTRA_PART(e, r, VELTRA_OPERAND2(e), x + y, check.Sum(x, y))
#define VELTRA_PART_add_r2(e) VELTRA_PART(e, VELTRA_OPERAND1(e), r, x + y, check.Sum(x, y))
#define VELTRA_PART_add_q1(e) VELTRA_PART(e, q, VELTRA_OPERAND2(e), x + y, check.Sum(x, y))
#define VELTRA_PART_add_q2(e) VELTRA_PART(e, VELTRA_OPERAND1(e), q, x + y, check.Sum(x, y))
#define VELTRA_PART_add_q1r2(e) VELTRA_PART(e, q, r, x + y, check.Sum(r))
#define VELTRA_PART_add_r1q2(e) VELTRA_PART(e, r, q, x + y, check.Sum(r))
#define VELTRA_PART_sub(e) VELTRA_PART(e, VELTRA_OPERAND1(e), VELTRA_OPERAND2(e), x - y, check.Sum(x, y))
#define VELTRA_PART_sub_r1(e) VELTRA_PART(e, r, VELTRA_OPERAND2(e), x - y, check.Sum(x, y))
#define VELTRA_PART_sub_r2(e) VELTRA_PART(e, VELTRA_OPERAND1(e), r, x - y, check.Sum(x, y))
#define VELTRA_PART_sub_q1(e) VELTRA_PART(e, q, VELTRA_OPERAND2(e), x - y, check.Sum(x, y))
#define VELTRA_PART_sub_q2(e) VELTRA_PART(e, VELTRA_OPERAND1(e), q, x - y, check.Sum(x, y))
#define VELTRA_PART_sub_q1r2(e) VELTRA_PART(e, q, r, x - y, check.Sum(r))
#define VELTRA_PART_sub_r1q2(e) VELTRA_PART(e, r, q, x - y, check.Sum(r))
#define VELTRA_PART_mul(e) VELTRA_PART(e, VELTRA_OPERAND1(e), VELTRA_OPERAND2(e), x * y, check.Sum(x, y, r))
#define VELTRA_PART_mul_r1(e) VELTRA_PART(e, r, VELTRA_OPERAND2(e), x * y, check.Sum(y, r))
#define VELTRA_PART_mul_r2(e) VELTRA_PART(e, VELTRA_OPERAND1(e), r, x * y, check.Sum(x, r))
#define VELTRA_PART_mul_q1(e) VELTRA_PART(e, q, VELTRA_OPERAND2(e), x * y, check.Sum(y, r))
#define VELTRA_PART_mul_q2(e) VELTRA_PART(e, VELTRA_OPERAND1(e), q, x * y, check.Sum(x, r))
#define VELTRA_PART_mul_q1r2(e) VELTRA_PART(e, q, r, x * y, check.Sum(r))
#define VELTRA_PART_mul_r1q2(e) VELTRA_PART(e, r, q, x * y, check.Sum(r))
#define VELTRA_PART_mov(e) VELTRA_PART(e, VELTRA_OPERAND1(e), 0.0, x, check.Sum(x))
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
// Where a pair's six addresses lie within 32-bit distances of the block's
// first destination, its first entry holds the distances, two to a word
// (NearPair), and the pair's code reads them from there: three loads for the
// addresses instead of six, which with the values' loads bound the loop.
// The loop is built twice, for SSE2 and for AVX, whose three-operand forms
// need no register copies for the checks.
// (Without cross-jumping and global common subexpressions the compiler keeps
// the jumps apart.)
#define VELTRA_LOOP_NAME RunInterpretedSse
#define VELTRA_LOOP_TARGET
#define VELTRA_LOOP_AVX 0
#include "InstructionBlockLoop.inc"
#undef VELTRA_LOOP_NAME
#undef VELTRA_LOOP_TARGET
#undef VELTRA_LOOP_AVX
#define VELTRA_LOOP_NAME RunInterpretedAvx
#define VELTRA_LOOP_TARGET , target("avx")
#define VELTRA_LOOP_AVX 1
#include "InstructionBlockLoop.inc"
#undef VELTRA_LOOP_NAME
#undef VELTRA_LOOP_TARGET
#undef VELTRA_LOOP_AVX

[[gnu::hot]] void InstructionBlock::Execute() {
    if (simulator->warp == 1 && nativeEntry) {
        if (!nativeEmpty) nativeEntry();
        ++runCounter;
        // An error a member reported without asking for the stop (the
        // linear solve's) ends the run here too, as after the interpreted
        // loop.
        if (simulator->GetErrorLine() != -1) simulator->finishRequest = 1;
        return;
    }
    // The AVX build where native code takes the AVX forms (the processor has
    // them and the setting allows), else the SSE2 build; both give the same
    // results bit for bit.
    if (NativeCodeUsesAvx())
        RunInterpretedAvx();
    else
        RunInterpretedSse();
    ++runCounter;
    if (simulator->GetErrorLine() != -1) simulator->finishRequest = 1;
}

#undef VELTRA_PAIR_FORMS
#undef VELTRA_PAIR_SECOND_FORMS
#undef VELTRA_PAIR_LABEL
#undef VELTRA_PAIR_LABELS
#undef VELTRA_NEAR_LABEL
#undef VELTRA_NEAR_LABELS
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
    // The base of the distances of pairs near it: the first destination. A
    // near pair's first entry holds the code and three words of distances.
    static_assert(sizeof(DecodedMember) == 8 + 3 * sizeof(uint64_t));
    decodedBase = 0;
    for (int p = 0; p < count && !decodedBase; ++p)
        decodedBase = reinterpret_cast<uintptr_t>(live[p]->destination);
    // The distance of a value from the base, false where it is not within
    // 32 bits (none, 0).
    auto distance = [&](const double* value, int32_t& result) {
        result = 0;
        if (!value) return true;
        const intptr_t d = static_cast<intptr_t>(reinterpret_cast<uintptr_t>(value) - decodedBase);
        if (d < INT32_MIN || d > INT32_MAX) return false;
        result = static_cast<int32_t>(d);
        return true;
    };
    // Pairs from the start of each run of forms that pair, two by two.
    for (int p = 0; p + 1 < count; ++p) {
        const int first = forms[static_cast<size_t>(p)], second = forms[static_cast<size_t>(p + 1)];
        if (first < 0 || second < 0) continue;
        const Instruction* a = live[p];
        const Instruction* b = live[p + 1];
        // Destinations, the first's operands, the second's.
        int32_t distances[6];
        const bool isNear = distance(a->destination, distances[0]) && distance(b->destination, distances[1]) &&
                            distance(a->operand1, distances[2]) && distance(a->operand2, distances[3]) &&
                            distance(b->operand1, distances[4]) && distance(b->operand2, distances[5]);
        DecodedMember& entry = decoded[static_cast<size_t>(p)];
        if (isNear) {
            entry.code = codes[kPairCodes + first * kPairForms + second];
            std::memcpy(reinterpret_cast<char*>(&entry) + NearPair::kDestinations, distances, sizeof distances);
        } else {
            entry.code = codes[kInterpretedCodes + first * kPairForms + second];
        }
        ++p;
    }
    decodedStale = false;
}

void InstructionBlock::RelocateOperands(double* oldAddress, double* newAddress, int count) {
    MembersChanged();
    for (int i = 0; i < live.GetCount(); ++i)
        live[i]->RelocateOperands(oldAddress, newAddress, count);
    for (int i = 0; i < cached.GetCount(); ++i)
        cached[i]->RelocateOperands(oldAddress, newAddress, count);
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
