// The version information of the support library, which it writes as the
// build of the model files it saves.
#include "foundation/ProductVersion.h"

VELTRA_PRODUCT_VERSION_INFO(L"Veltra support library")
