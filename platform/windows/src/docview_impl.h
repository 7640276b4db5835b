// Helpers of the document and view classes shared by their files: positions
// in the lists of views, documents and templates, and file names. Private to
// the platform library.
#pragma once

#include <string>
#include <vector>

#include "platform/docview.h"

namespace platform::ui::docview {

// POSITION values are indices plus one (null is the end).
inline POSITION PositionOf(size_t index) { return reinterpret_cast<POSITION>(static_cast<UINT_PTR>(index + 1)); }
inline size_t IndexOf(POSITION position) { return static_cast<size_t>(reinterpret_cast<UINT_PTR>(position)) - 1; }

// The next element of `items` at `position`, moving the position on.
template <class T>
T* NextAt(const std::vector<T*>& items, POSITION& position) {
    if (!position) return nullptr;
    size_t i = IndexOf(position);
    if (i >= items.size()) {
        position = nullptr;
        return nullptr;
    }
    position = i + 1 < items.size() ? PositionOf(i + 1) : nullptr;
    return items[i];
}

inline std::wstring FileNameOf(const std::wstring& path) {
    size_t slash = path.find_last_of(L"/\\");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

inline CFrameWnd* FrameOfView(CView* view) { return view ? view->GetParentFrame() : nullptr; }

}  // namespace platform::ui::docview
