// The table of what a model asks of the areas above it.

#include "model/ModelServices.h"

namespace {

// Written once while the library loads, read afterwards.
ModelServices g_services;

}  // namespace

void InstallModelServices(const ModelServices& services) { g_services = services; }

const ModelServices& GetModelServices() { return g_services; }
