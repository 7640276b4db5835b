// The plot manager table itself, for the operations behind a handle.
#pragma once

#include <shared_mutex>

#include "foundation/HandleTable.h"
#include "plot/PlotManagerTable.h"

// Shared look-ups: the table's lock is a shared mutex, exclusive for growth
// and clearing.
using PlotManagerHandleTable = HandleTable<PlotManager, std::shared_mutex>;

PlotManagerHandleTable& PlotManagers();
