// The matrix editor: the elements of a matrix value in a grid of edit boxes,
// written back into the caller's row-major array on OK; in viewer mode it
// only shows them.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/export.h"

class VELTRA_EXPORT CMatrixEditor : public CDialog {
public:
    enum { IDD = 183 };
    // The edit of element k has the id kFirstElement + 4 * k.
    static constexpr int kFirstElement = 123;
    enum ArithmeticType { kReal = 0, kInteger = 1, kBoolean = 2, kString = 3 };

    explicit CMatrixEditor(CWnd* parent = nullptr);
    ~CMatrixEditor() override;

    void SetSize(int rowCount, int columnCount) {
        rows = rowCount;
        columns = columnCount;
    }
    // The caller's elements, row by row; edited in place.
    void SetValues(double* elements) { values = elements; }
    void SetArithmeticType(int type) { arithmeticType = type; }
    void SetReadOnly() { readOnly = 1; }

    BOOL OnInitDialog() override;
    void OnOK() override;

    double* values = nullptr;
    int arithmeticType = kReal;
    int rows = 1;
    int columns = 1;
    MyArray<CEdit*> elementEdits;
    int readOnly = 0;
    MyString title;  // the window's title; a language message when empty

protected:
    void OnDestroy();
    void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void DeleteElementEdits(bool withTheDialog = false);
    void Layout();
};
