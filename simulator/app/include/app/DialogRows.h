// A dialog's members bound to its controls by one table of rows, walked by
// one exchange: each row names the control, how it shows the member (a check
// box, a group of radio buttons, a whole number or a number in an edit), the
// member and, for a whole number, the range the edit accepts.
//
//   const DialogRow<CMyDialog> kMyDialogRows[] = {
//       {CMyDialog::kDepth, DialogRowKind::kInteger, &CMyDialog::depth, nullptr, 1, 100},
//       {CMyDialog::kShown, DialogRowKind::kCheck, &CMyDialog::shown},
//   };
//   void CMyDialog::DoDataExchange(CDataExchange* dx) {
//       CDialog::DoDataExchange(dx);
//       ExchangeDialogRows(dx, *this, kMyDialogRows);
//   }
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/dialog.h"

enum class DialogRowKind : uint8_t {
    kCheck,   // a check box: 0 or 1
    kRadio,   // the first of a group of radio buttons: the index of the chosen one
    kInteger, // a whole number in an edit, checked against [minimum, maximum] when minimum < maximum
    kNumber,  // a number in an edit
};

template <class Dialog>
struct DialogRow {
    int control;
    DialogRowKind kind;
    int Dialog::*integer = nullptr; // check, radio and whole-number rows
    double Dialog::*number = nullptr; // number rows
    int minimum = 0;
    int maximum = 0;
};

// The rows in their order, in the direction of `dx`; a failed range check
// stops the walk as the platform's exchange does.
template <class Dialog, std::size_t N>
void ExchangeDialogRows(CDataExchange* dx, Dialog& dialog, const DialogRow<Dialog> (&rows)[N]) {
    for (const DialogRow<Dialog>& row : rows) {
        switch (row.kind) {
        case DialogRowKind::kCheck:
            DDX_Check(dx, row.control, dialog.*row.integer);
            break;
        case DialogRowKind::kRadio:
            DDX_Radio(dx, row.control, dialog.*row.integer);
            break;
        case DialogRowKind::kInteger:
            DDX_Text(dx, row.control, dialog.*row.integer);
            if (row.minimum < row.maximum) DDV_MinMaxInt(dx, dialog.*row.integer, row.minimum, row.maximum);
            break;
        case DialogRowKind::kNumber:
            DDX_Text(dx, row.control, dialog.*row.number);
            break;
        }
    }
}
