// A settings row's nested object of the scene's XML form: a vector, colour
// or other value object of an owner, inside the row's element.
#pragma once

#include "foundation/SettingsTable.h"

// The member M (an object with WriteXML(out, depth) and ReadXML(context,
// element)) written inside the row's element and read from it with the
// context the table's reader is given (the scene's value reader).
template <auto M, class Owner = typename settings_detail::OwnerOf<M>::Type> SettingObject GLNestedSetting() {
    return SettingNested([](Owner& owner, MyString& out, int& depth) { (owner.*M).WriteXML(out, depth); },
                         [](Owner& owner, const XMLSection* element, void* context) {
                             return (owner.*M).ReadXML(context, element) ? 1 : 0;
                         });
}
