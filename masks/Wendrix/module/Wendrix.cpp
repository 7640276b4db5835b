// The motion-profile generator mask library's module: it carries the whole
// static library wendrix, whose exports are the library's.
#include "wendrix/WendrixExports.h"
