// An instruction block: the ordered instruction list of one model block.
//
// Layout of the live list: position 0 and the last position hold end
// instructions with index 0; the model's instructions lie between them in
// execution order, and the instruction at position p has index p. A block is
// empty when its count is 2. The block owns its instructions, the live ones
// and those set aside by Cache.
//
// Instructions arrive by name (AddInstructionByName and its array form) or as
// text, one instruction a line: name, destination, first and second operand,
// further operands (five or more tokens make an array-form instruction).
// Operand tokens: V3 (record 3 of the V list, element 0), V3(5) (element 5),
// P0[3,2] (the record itself), U2(4)[1] (a 1 x 1 reference to element 4),
// a number (a literal constant) or a text between double quotes (a string
// constant). A token that cannot be resolved, or an element or shape outside
// the variable's storage, is reported and the line is left out.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Instruction.h"
#include "engine/OperandLists.h"
#include "foundation/MyArray.h"

class MyString;
class RunContext;

// Native code takes the three-operand AVX forms of its arithmetic where the
// processor has them; off, it writes the SSE2 forms everywhere (blocks
// compiled afterwards). The interpreted loop follows the setting (its AVX or
// its SSE2 build, from the next run). Both give the same results bit for bit.
void SetNativeCodeUsesAvx(bool on);
// Native code writes a stretch of members that repeats with every address
// moved by a fixed stride as a loop over one repetition (on by default);
// off, every member is written straight (blocks compiled afterwards). Both
// give the same results bit for bit.
void SetNativeCodeWritesLoops(bool on);

class InstructionBlock {
public:
    explicit InstructionBlock(RunContext* simulator);
    ~InstructionBlock();
    InstructionBlock(const InstructionBlock&) = delete;
    InstructionBlock& operator=(const InstructionBlock&) = delete;

    // Creates the named instruction through the instruction table just before
    // the closing end instruction, gives it the line and returns it. "constraint"
    // adds a constraint to the simulator; names that are not in the table, or
    // whose creator refuses, are reported (except "hlg" and "flk"). Null when
    // nothing was added.
    Instruction* AddInstructionByName(const wchar_t* name, double* destination, double* operand1,
                                      double* operand2, int lineNumber);
    // The array form, through the row's extended creator.
    Instruction* AddExtendedInstructionByName(const wchar_t* name, MyArray<double*>& destinations,
                                              MyArray<double*>& operands, int lineNumber);

    // Text form.
    void ReadText(const wchar_t* text, const OperandLists& lists);
    void ReadLine(const char* line, const OperandLists& lists);
    // The operand that a token names, or null (reported when the token is
    // malformed or out of range). Constants are passed as records where the
    // name's table row says so for that position.
    double* ResolveOperand(const char* token, const OperandLists& lists, const wchar_t* instructionName,
                           bool isDestination, int operandPosition);
    // Appends members 1 .. count-2, one line each ending in "\n".
    void WriteText(MyString& text, const OperandLists& lists) const;

    // Runs the block once: native code while the simulator's warp setting is
    // 1 and code exists, otherwise the interpreted loop. The loop runs from
    // a decoded copy of the members (made at the first run after a change):
    // plain kinds inline from their operand pointers, the others through
    // their checked execution.
    void Execute();

    // Every instruction's slots that hold one of `count` doubles from the old
    // address take the same double from the new one.
    void RelocateOperands(double* oldAddress, double* newAddress, int count = 1);
    bool HasInstructions() const { return live.GetCount() > 2; }
    void Renumber();
    void Clear();
    void Cache();
    bool Restore();

    // Native code.
    bool Compile();
    bool CompileIfNeeded();
    // Compiles unless the code is still that of the members as they stand:
    // none added, removed, moved or handed out for change (GetAt,
    // GetLiveList) since it was written, and the same code forms. Between
    // the runs of a multiple run only values change, so the code is kept.
    bool CompileUnlessCurrent();
    void FreeNativeCode();
    bool HasNativeCode() const { return nativeEntry != nullptr; }
    // The compiled code and its size in bytes (the closing `ret` included).
    const unsigned char* GetNativeCode() const { return nativeEntry ? nativeCode : nullptr; }
    int GetNativeCodeSize() const { return nativeCodeSize; }
    // Lock-memory setting: non-zero keeps the code memory in physical memory
    // while it is written.
    void SetLockMemory(int flag) { lockMemory = flag; }
    int GetLockMemory() const { return lockMemory; }

    int GetCount() const { return live.GetCount(); }
    // A member, which the caller may change: the decoded copy and the
    // native code are made again.
    Instruction* GetAt(int position) const {
        MembersChanged();
        return live[position];
    }
    // A member for reading only.
    const Instruction* Member(int position) const { return live[position]; }
    int GetRunCounter() const { return runCounter; }
    RunContext* GetRunContext() const { return simulator; }
    MyArray<Instruction*>& GetLiveList() {
        MembersChanged();
        return live;
    }

private:
    // The outcome of resolving one token.
    enum class Resolution { Empty, Resolved, Refused };
    Resolution Resolve(const char* token, const OperandLists& lists, const wchar_t* instructionName,
                       bool isDestination, int operandPosition, double*& result);
    void AddEndInstructions();
    void DeleteInstructions(MyArray<Instruction*>& list);
    Instruction* Insert(Instruction* instruction, int lineNumber);
    void ReportRefusedOperand(const char* token, const wchar_t* instructionName, const wchar_t* reason);
    // The decoded copy of the live list for the interpreted loop: each
    // member with the loop's code for its kind (that of End for a member of
    // index 0, of None for a kind run checked) and its operand pointers; the
    // first entry of a pair near the base holds the pair's distances from
    // it in place of the pointers.
    struct DecodedMember {
        const void* code;
        double* destination;
        const double* operand1;
        const double* operand2;
    };
    // Makes the decoded copy; `codes` are the loop's codes by PlainKind,
    // then those of Mov ... Pw2 that take their first operand from the
    // previous member's result, then those of Add ... Div that take their
    // second operand from it, then those of the pairs.
    static constexpr int kFirstFromResult = static_cast<int>(PlainKind::Pw2) + 1;
    static constexpr int kSecondFromResult =
        kFirstFromResult + static_cast<int>(PlainKind::Pw2) - static_cast<int>(PlainKind::Mov) + 1;
    static constexpr int kInterpretedCodes =
        kSecondFromResult + static_cast<int>(PlainKind::Div) - static_cast<int>(PlainKind::Add) + 1;
    // Then the codes of two members run as one, by the forms of the first
    // and the second (kPairForms each: add, sub and mul as they stand, with
    // their first or their second operand from r or from q, with q and r,
    // with r and q; mov as it stands, from r and from q), the first's form
    // times kPairForms plus the second's. r is the result of the member
    // before, q that of the one before it. The second of a pair reads the
    // first's result from r only: both are stored after both are checked.
    static constexpr int kPairForms = 24;
    static constexpr int kPairCodes = kInterpretedCodes + kPairForms * kPairForms;
    // Then the same pairs for members whose addresses all lie within 32-bit
    // distances of the block's base (decodedBase): the pair's first entry
    // holds the distances instead of its pointers.
    static constexpr int kDecodedCodes = kPairCodes + kPairForms * kPairForms;
    void Decode(const void* const* codes);
    // The interpreted loop, built for SSE2 and for AVX (Execute chooses).
    void RunInterpretedSse();
    void RunInterpretedAvx();
    // first, second: where the operands come from (0 their variables, 1 r,
    // 2 q).
    static int PairForm(PlainKind kind, int first, int second);
    // The members may have changed: the decoded copy and the native code no
    // longer follow them.
    void MembersChanged() const {
        decodedStale = true;
        nativeStale = true;
    }
    // The code forms chosen when code is written (AVX, loops), as bits.
    static uint8_t CurrentCodeForms();

    // Fields in record order.
    RunContext* simulator;
    MyArray<Instruction*> live;
    MyArray<Instruction*> cached;
    unsigned char* nativeCode = nullptr;
    int32_t nativeCodeSize = 0;
    int32_t runCounter = 0;
    int32_t lockMemory = 1;
    void (*nativeEntry)() = nullptr;
    std::vector<DecodedMember> decoded;
    // The address that the distances of pairs near it count from.
    uintptr_t decodedBase = 0;
    // Whether the decoded copy holds the codes of the AVX build.
    bool decodedAvx = false;
    mutable bool decodedStale = true;
    // Whether the members changed since the native code was written, and
    // the code forms it was written in.
    mutable bool nativeStale = true;
    uint8_t nativeForms = 0;
    // Whether the native code holds no member before the closing one (it
    // only returns, and Execute does not call it).
    bool nativeEmpty = false;
};
