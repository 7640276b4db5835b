// The submodel texts of a B-spline network element: the type text with a
// port per input, the icon (bars, hats or bells by the network's order) and
// the implementation text, which starts with the description block and calls
// the library's own network functions through "dll".
#pragma once

#include "bspline/BSplineDescription.h"
#include "foundation/MyString.h"

namespace bspline {

// The type text; it also becomes the description's type text.
const MyString& BuildTypeText(CBSplineDescription& description);
// The icon text for the description's order.
MyString BuildIconText(const CBSplineDescription& description);
// The implementation text; it also becomes the description's implementation
// text. `library` is the library's file name without extension, which the
// "dll" calls name with ".dll".
const MyString& BuildImplementationText(CBSplineDescription& description, const wchar_t* library);

}  // namespace bspline
