// The cam-profile generator mask library's module: it carries the whole
// static library lobrin, whose exports are the library's.
#include "lobrin/LobrinExports.h"
