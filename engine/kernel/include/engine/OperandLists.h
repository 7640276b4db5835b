// The lists of variable records by which the text form of instruction
// blocks names operands: a letter and a record number, for example V3.
//
// Fifteen lists in a fixed order, each with its letter:
//   0 U  variables (when empty, the reader creates variables on demand in
//        the simulator's variable table)
//   1 L  literal constants, written out in full
//   2 -  string constants; never named, only consulted to tell whether an
//        L value is a text
//   3 k, 4 P, 5 V, 6 I, 7 s, 8 R, 9 S, 10 r, 11 A, 12 a, 13 C, 14 c
// The lists do not own their records; entries may be null (an unused slot of
// the variable table) and are then never matched.
#pragma once

#include "foundation/MyArray.h"

class SimulationVariable;

struct OperandLists {
    static constexpr int kCount = 15;
    static constexpr int kVariables = 0;
    static constexpr int kLiterals = 1;
    static constexpr int kStrings = 2;

    MyArray<SimulationVariable*> lists[kCount];

    MyArray<SimulationVariable*>& operator[](int position) { return lists[position]; }
    const MyArray<SimulationVariable*>& operator[](int position) const { return lists[position]; }

    // The list position of a letter, -1 for a character that names no list.
    static int PositionOfLetter(wchar_t letter);
    // The letter of a list position, 0 for the string list and positions
    // outside 0..14.
    static wchar_t LetterOfPosition(int position);
};
