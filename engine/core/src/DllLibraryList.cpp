// The model-library list: records and flags.

#include "engine/DllLibraryList.h"

DllLibraryList::DllLibraryList(Simulator* owner) : owner(owner) {}

DllLibraryList::~DllLibraryList() {
    libraries.DeleteAll();
}

int DllLibraryList::GetSFunctionInitialStates() {
    return 1;
}

int DllLibraryList::TerminateAll() {
    libraries.DeleteAll();
    initialised = 0;
    return 1;
}
