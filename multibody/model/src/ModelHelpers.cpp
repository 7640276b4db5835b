/*
 * Finds free numbered names and fills a 6x6 adjoint matrix from a rigid transform. MakeUniqueName
 * hands MakeNumberedName a test against a name list, and MakeNumberedName counts upwards until
 * that test passes.
 */
#include "multibody/ModelHelpers.h"

#include <cwchar>

#include "foundation/HomogeneousMatrix.h"
#include "foundation/MyMatrix.h"

void MakeNumberedName(const MyString& base, int first, const std::function<bool(const MyString&)>& taken,
                      MyString& result) {
    MyString candidate;
    // There is no upper limit, so taken must return false for some number. With base "Port" and
    // "Port1" taken, counting from 1 gives "Port2".
    for (int n = first;; ++n) {
        candidate.Format(L"%s%d", base.Text(), n);
        if (!taken(candidate)) break;
    }
    // Written only after the search, so result may be the same string as base.
    result.Assign(candidate);
}

int MakeUniqueName(const MyString& base, const MyArray<MyString*>& names, MyString& result) {
    const int count = names.GetCount();
    MakeNumberedName(base, 1,
                     [&](const MyString& candidate) {
                         for (int i = 0; i < count; ++i) {
                             if (names[i] && std::wcscmp(names[i]->Text(), candidate.Text()) == 0) return true;
                         }
                         return false;
                     },
                     result);
    return 1;
}

void AdjointMatrix(MyMatrix& out, const MyMatrix& H) {
    // A larger H is accepted, since just its upper 3x4 part is read. On either early return no
    // adjoint is written.
    if (!H.values || H.rows < 3 || H.columns < 4) return;
    if ((out.rows != 6 || out.columns != 6 || !out.values) && !out.Resize(6, 6)) return;
    rigid_matrix::Frame f;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            f.R[i][j] = H.GetAt(i, j);
        f.p[i] = H.GetAt(i, 3);
    }
    double values[36];
    rigid_matrix::AdjointOf(f.R, f.p, f.R, values);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            out.SetAt(values[i * 6 + j], i, j);
}
