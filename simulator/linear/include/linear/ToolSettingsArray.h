// The settings of a tool as the flat list that scripting and co-simulation
// clients receive: one struct {key, value, type, enumerations, properties}
// per setting, keyed by its dotted path below the given group.
#pragma once

#include "platform/export.h"

class ToolSettings;
class xrlArray;

// Writes the settings of the group's child groups (depth first) into the
// result; with a non-empty key list only the settings whose key equals one
// of its strings. 1 when the walk ended normally, 0 when a struct or one of
// its first three members could not be added.
VELTRA_EXPORT int ToolSettingsToArray(ToolSettings* group, xrlArray* result, xrlArray* keys);
