// The OK, Cancel and Help buttons of the editor's dialogs whose advanced
// part folds away behind a More/Less button.
#pragma once

class CDialog;
class COXLayoutManager;

// Folded: a row whose bottoms are level with the More/Less button's, Cancel
// 5 pixels left of OK and Help 5 pixels left of Cancel. Unfolded: a column,
// OK's bottom level with `columnBottom`'s, Cancel 5 pixels below OK and Help
// below Cancel. The window then ends 10 pixels beyond OK on both sides.
void ArrangeFoldingButtons(CDialog& dialog, COXLayoutManager& layout, bool unfolded, int columnBottom, int moreLess,
                           int help);
