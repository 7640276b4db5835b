#include "multibody/EditorDialogs.h"

#include <array>

#include "platform/msgbox.h"

namespace multibody {

namespace {

// A function-local table, so that registrations from other translation units'
// static initialisers find it built whatever their order.
std::array<EditorDialogEntry, static_cast<size_t>(EditorDialog::Count)>& Table() {
    static std::array<EditorDialogEntry, static_cast<size_t>(EditorDialog::Count)> table{};
    return table;
}

bool Valid(EditorDialog which) {
    return static_cast<int>(which) >= 0 && which < EditorDialog::Count;
}

}  // namespace

bool RegisterEditorDialog(EditorDialog which, EditorDialogEntry entry) {
    if (Valid(which)) Table()[static_cast<size_t>(which)] = entry;
    return true;
}

EditorDialogEntry FindEditorDialog(EditorDialog which) {
    return Valid(which) ? Table()[static_cast<size_t>(which)] : nullptr;
}

int RunEditorDialog(EditorDialog which, EditorDialogCall& call) {
    EditorDialogEntry entry = FindEditorDialog(which);
    return entry ? entry(call) : IDCANCEL;
}

}  // namespace multibody
