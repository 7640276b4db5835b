// One model property of a model: the values of one row of the property
// table (model/ModelSettingTable.h), an integer with its debug value, or a
// text. A model holds one record per row in the table's order from its
// construction on, so a record's index is its row's index.
#pragma once

#include "foundation/MyString.h"
#include "model/ModelSettingTable.h"

struct ModelSetting {
    explicit ModelSetting(const ModelSettingTableRow& of)
        : row(&of),
          textValue(of.textDefault ? of.textDefault : L""),
          integerValue(of.integerDefault),
          debugValue(of.debugDefault) {}

    bool IsText() const { return row->textDefault != nullptr; }

    const ModelSettingTableRow* row;  // section, entry, description and defaults
    // The text of a text property; empty for an integer property.
    MyString textValue;
    int integerValue;
    int debugValue;
};
