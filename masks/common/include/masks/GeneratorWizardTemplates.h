// What the dialog templates of the profile generators' wizards share: a
// wizard page is 357 x 249 dialog units, a disabled child with a caption in
// the 8-point "MS Sans Serif" font.
#pragma once

#include <cstddef>

#include "platform/dlgres.h"
#include "platform/winconst.h"

namespace masks {

inline constexpr DWORD kWizardPageStyle = WS_CHILD | WS_DISABLED | WS_CAPTION | DS_3DLOOK;

// The template of page `id` with its items in tab order.
template <size_t N>
constexpr platform::DialogTemplate WizardPageTemplate(UINT id, LPCWSTR name, LPCWSTR caption,
                                                      const platform::DialogItemTemplate (&items)[N]) {
    return {id, name, kWizardPageStyle, 0, 0, 0, 357, 249, caption, 8, L"MS Sans Serif", items, N};
}

}  // namespace masks
