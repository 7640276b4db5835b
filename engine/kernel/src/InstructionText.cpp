// The text form of one instruction: its name followed by one token per
// operand, each token naming the operand by the list that holds its record.

#include <cstdint>
#include <string>

#include "engine/Instruction.h"
#include "engine/OperandLists.h"
#include "engine/SimulationVariable.h"
#include "foundation/MyString.h"
#include "platform/format.h"

namespace {

const wchar_t kLetters[OperandLists::kCount] = {L'U', L'L', 0,    L'k', L'P', L'V', L'I', L's',
                                                L'R', L'S', L'r', L'A', L'a', L'C', L'c'};

// Lists in the order in which the writer looks for an operand's record.
const int kSearchOrder[] = {0, 1, 4, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

struct Found {
    int list = -1;
    int record = -1;
    int element = 0;
    SimulationVariable* variable = nullptr;
};

// The first record, in search order, whose value pointer is `values`.
Found FindByValues(const OperandLists& lists, const double* values) {
    for (int list : kSearchOrder) {
        const MyArray<SimulationVariable*>& l = lists[list];
        for (int i = 0; i < l.GetCount(); ++i) {
            SimulationVariable* v = l[i];
            if (v && v->values == values) return Found{list, i, 0, v};
        }
    }
    return Found{};
}

// The first record, in search order, among whose elements the address lies.
Found FindByAddress(const OperandLists& lists, const double* address) {
    uintptr_t a = reinterpret_cast<uintptr_t>(address);
    for (int list : kSearchOrder) {
        const MyArray<SimulationVariable*>& l = lists[list];
        for (int i = 0; i < l.GetCount(); ++i) {
            SimulationVariable* v = l[i];
            if (!v || !v->values) continue;
            uintptr_t start = reinterpret_cast<uintptr_t>(v->values);
            uintptr_t n = static_cast<uintptr_t>(v->ElementCount());
            if (a >= start && a < start + n * sizeof(double) && (a - start) % sizeof(double) == 0)
                return Found{list, i, static_cast<int>((a - start) / sizeof(double)), v};
        }
    }
    return Found{};
}

bool IsStringValue(const OperandLists& lists, const double* values) {
    const MyArray<SimulationVariable*>& strings = lists[OperandLists::kStrings];
    for (int i = 0; i < strings.GetCount(); ++i) {
        SimulationVariable* s = strings[i];
        if (s && s->ElementCount() == 1 && s->values == values) return true;
    }
    return false;
}

void Append(MyString& text, const std::wstring& part) {
    text.AppendWide(part.c_str());
}

void AppendToken(MyString& text, const OperandLists& lists, double* entry, bool recordPosition) {
    if (!entry) {
        text.AppendWide(L" NULL");
        return;
    }
    SimulationVariable* record = recordPosition ? AsRecord(entry) : nullptr;
    Found found = record && record->ElementCount() > 1
                      ? FindByValues(lists, record->values)
                      : FindByAddress(lists, record ? record->values : entry);
    if (found.list < 0) {
        text.AppendWide(L" U?");
        return;
    }
    if (found.list == OperandLists::kLiterals) {
        if (found.variable->ElementCount() != 1) {
            text.AppendWide(L" ");
        } else if (IsStringValue(lists, found.variable->values)) {
            Append(text, platform::FormatW(L" \"%S\"", TextOfSlot(found.variable->values)));
        } else {
            Append(text, platform::FormatW(L" %.13lg", found.variable->values[0]));
        }
        return;
    }
    wchar_t letter = kLetters[found.list];
    if (!record) {
        if (found.element == 0)
            Append(text, platform::FormatW(L" %c%d", letter, found.record));
        else
            Append(text, platform::FormatW(L" %c%d(%d)", letter, found.record, found.element));
        return;
    }
    if (record->ElementCount() == 1 && found.variable->ElementCount() > 1)
        Append(text, platform::FormatW(L" %c%d(%d)[1]", letter, found.record, found.element));
    else if (record->columns == 1)
        Append(text, platform::FormatW(L" %c%d[%d]", letter, found.record, record->rows));
    else
        Append(text, platform::FormatW(L" %c%d[%d,%d]", letter, found.record, record->rows, record->columns));
}

} // namespace

int OperandLists::PositionOfLetter(wchar_t letter) {
    if (letter == 0) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (kLetters[i] == letter) return i;
    }
    return -1;
}

wchar_t OperandLists::LetterOfPosition(int position) {
    return position >= 0 && position < kCount ? kLetters[position] : 0;
}

void Instruction::WriteText(MyString& text, const OperandLists& lists) const {
    const wchar_t* name = GetName();
    if (!name) return;
    text.AppendWide(name);
    if (IsArrayForm()) {
        for (int i = 0; i < destinations.GetCount(); ++i)
            AppendToken(text, lists, destinations[i], IsIndirectResult(i));
        for (int j = 0; j < operands.GetCount(); ++j)
            AppendToken(text, lists, operands[j], IsIndirectOperand(j));
        return;
    }
    if (destination) AppendToken(text, lists, destination, IsIndirectResult(0));
    if (operand1) AppendToken(text, lists, operand1, IsIndirectOperand(0));
    if (operand2) AppendToken(text, lists, operand2, IsIndirectOperand(1));
}
