// The editor's version information (the version stamp of its settings).
#include "foundation/ProductVersion.h"

VELTRA_PRODUCT_VERSION_INFO(L"Veltra Gyrant")
