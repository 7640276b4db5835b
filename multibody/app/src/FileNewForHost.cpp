#include "multibody/FileNewForHost.h"

namespace {

// Set while File New runs on the host's behalf.
bool g_fileNewForHost = false;

}  // namespace

namespace multibody {

bool IsFileNewForHost() { return g_fileNewForHost; }

FileNewForHostScope::FileNewForHostScope() : earlier(g_fileNewForHost) { g_fileNewForHost = true; }
FileNewForHostScope::~FileNewForHostScope() { g_fileNewForHost = earlier; }

}  // namespace multibody
