// The motion-profile mask library's module: it carries the whole static
// library lumbrel (the regions, their laws and their sampling, the document
// and its submodel texts, the wizard), whose exports are the library's.
#include "lumbrel/LumbrelExports.h"
