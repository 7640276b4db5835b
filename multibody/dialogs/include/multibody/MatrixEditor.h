// The matrix editor: one edit per element of a dense matrix of doubles, laid
// out in rows and columns when the window opens. The caller sets the size and
// its array (row after row, rows x columns doubles that outlive the dialog);
// OK stores every element into the array, and only when all of them read.
#pragma once

#include "foundation/MyArray.h"
#include "platform/controls.h"
#include "platform/dialog.h"

class CMatrixEditor : public CDialog {
public:
    enum { IDD = 10140 };
    // The edit of element k (row by row, from 0) has the id kFirstElement + 4 k.
    static constexpr int kFirstElement = 123;
    static constexpr int kCellWidth = 120, kCellHeight = 25, kCellStepX = 125, kCellStepY = 30, kMargin = 10;

    explicit CMatrixEditor(CWnd* parent = nullptr);
    ~CMatrixEditor() override;

    void SetSize(int rowCount, int columnCount) {
        rows = rowCount;
        columns = columnCount;
    }
    void SetValues(double* elements) { values = elements; }

    BOOL OnInitDialog() override;
    void OnOK() override;

    double* values = nullptr;
    int rows = 1;
    int columns = 1;
    MyArray<CEdit*> edits;

protected:
    void OnDestroy();
    void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void DestroyEdits();
    void Layout();
};
