// The flat settings list of the settings queries. The walk over the tree
// comes with the linear-systems settings; until then the list stays empty.

#include "linear/ToolSettingsArray.h"

int ToolSettingsToArray(ToolSettings* group, xrlArray* result, xrlArray* keys) {
    (void)group;
    (void)result;
    (void)keys;
    return 1;
}
