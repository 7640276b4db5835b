// Two free helpers that the model and the element dialogs share: names made
// unique by a number, and the 6 x 6 adjoint of a homogeneous matrix.
#pragma once

#include <functional>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

class MyMatrix;

// The one search of a free numbered name: for n = first, first + 1, ...
// the candidate "<base><n>" until taken answers false; the candidate found.
void MakeNumberedName(const MyString& base, int first, const std::function<bool(const MyString&)>& taken,
                      MyString& result);

// The base followed by the first number from 1 that makes a name equal
// (exactly, case-sensitively) to none of the names in use; null entries are
// skipped. 1.
int MakeUniqueName(const MyString& base, const MyArray<MyString*>& names, MyString& result);

// out = [[R, 0], [~p R, R]] of H = [R p] (rows 0 to 2, columns 0 to 3 of H
// are read; ~p u = p x u). A result that is not 6 x 6 is made so first;
// only its 36 elements are written. Nothing for an H smaller than 3 x 4.
void AdjointMatrix(MyMatrix& out, const MyMatrix& H);
