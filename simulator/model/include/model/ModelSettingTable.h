// The fixed table of a model's properties: 68 rows, each a section and an
// entry with a description, a text default (a text property) or none (an
// integer property), an integer default and a debug default. Every model
// holds one record per row, in this order (Model::InitModelSettings), and
// every walk over the properties (look-ups, copies, the XML form) goes by
// it. Text rows carry -1 as both integer defaults; rows of section
// "processing" carry a debug default equal to their default.
#pragma once

#include <span>

#include "platform/export.h"

struct ModelSettingTableRow {
    const wchar_t* section;
    const wchar_t* entry;
    const wchar_t* description;  // empty for most rows
    const wchar_t* textDefault;  // null for an integer property
    int integerDefault;
    int debugDefault;
};

// The rows in their fixed order.
VELTRA_EXPORT std::span<const ModelSettingTableRow> ModelSettingTable();
