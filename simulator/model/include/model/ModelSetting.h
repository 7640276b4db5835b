// One model property: a value addressed by section and entry, an integer
// with its debug value, or a text. A model holds its properties in a fixed
// order from its construction on; their number, order, sections and entries
// never change afterwards.
#pragma once

#include "foundation/MyString.h"

struct ModelSetting {
    MyString section;
    MyString entry;
    MyString description;
    // The text of a text property; empty for an integer property.
    MyString textValue;
    int integerValue = -1;
    int debugValue = -1;
    // 1 for a text property.
    int isText = 0;
};
