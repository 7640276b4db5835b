// The version information of the simulator library, read back as the
// implementation version of its scripting method library.
#include "foundation/ProductVersion.h"

VELTRA_PRODUCT_VERSION_INFO(L"Veltra simulator library")
