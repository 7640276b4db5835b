// The version information of the shared GUI library.
#include "foundation/ProductVersion.h"

VELTRA_PRODUCT_VERSION_INFO(L"Veltra shared GUI library")
