// The loader's version information (the splash window's version text).
#include "foundation/ProductVersion.h"

VELTRA_PRODUCT_VERSION_INFO(L"Veltra")
