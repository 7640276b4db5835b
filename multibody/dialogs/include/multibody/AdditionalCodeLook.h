// How a program shows the additional-code dialogs (the code dialog, the
// ports dialog and the add-port dialog): the multibody editor's own look by
// default. A program that shows them under its own name sets its look on
// the dialog it opens, which hands it on to the dialogs it opens in turn.
#pragma once

#include <string>

#include "platform/types.h"

struct AdditionalCodeLook {
    // The caption of the box that refuses a port name already in use.
    std::wstring duplicateNameCaption = L"Gyrant Editor";
    // The window texts of the code and add-port dialogs from the current
    // language's table (by dialog id); else as the templates give them.
    bool translate = true;
    // The code dialog's large icon, an icon resource of the module that
    // shows the dialog; 0 for none.
    UINT icon = 10128;
};
