// The motion-profile mask library's module: it carries the whole static
// library lumbrel (the regions, their laws and their sampling, the document
// and its submodel texts); the mask-library exports join it here.
#include "lumbrel/MotionLaws.h"
#include "lumbrel/ResourceNameTable.h"

namespace {

// The library's language table names its windows by resource names; the
// library's own language service takes their ids from this table.
[[maybe_unused]] const bool kResourceNamesInstalled = (lumbrel::InstallResourceNameTable(), true);

}  // namespace
