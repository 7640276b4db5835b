// The flat result of a settings query: a tool-settings tree written as one
// XML-RPC struct per setting.
#pragma once

#include "platform/export.h"

class ToolSettings;
class xrlArray;

// Walks the groups below `group` depth first (a group's settings, then its
// descendants', before the next sibling) and appends to `result` a struct
// per setting with the members "key" (the group's full name, '.', the
// setting's name), "value", "type", "enumerations" (strings) and
// "properties" (structs of "key" and "value"). An empty `keys` array writes
// every setting, otherwise only those whose key equals one of its strings
// exactly. The result's structs must come with both arrays (a result bound
// to a struct specification); a struct without one gets nothing there.
// 1 when the walk ended, 0 when a struct or one of its first three members
// could not be added (a failure inside a child group ends only that group's
// walk).
VELTRA_EXPORT int ToolSettingsToArray(ToolSettings* group, xrlArray* result, xrlArray* keys);
