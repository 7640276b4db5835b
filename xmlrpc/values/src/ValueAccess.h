// The one shape of the typed accessors of struct members and array elements:
// the value's own accessor, called on the member or element when there is
// one (false or null otherwise).
#pragma once

#include <utility>

#include "xmlrpc/xrlType.h"

namespace xrl_access {

template <class R, class... P, class... A>
R CallOnValue(xrlType* value, R (xrlType::*accessor)(P...), A&&... args) {
    return value ? (value->*accessor)(std::forward<A>(args)...) : R();
}

// The value when it is of the kind, else null (so that the value's accessor
// does not log a mismatch).
inline xrlType* OfKind(xrlType* value, XRL_TYPE kind) { return value && value->GetType() == kind ? value : nullptr; }

}  // namespace xrl_access
