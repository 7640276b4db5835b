// Mesharo: the cell-gridding program. It shows its main dialog and ends
// with 0 when the dialog closes.
#include "gridding/CMesharoApp.h"

namespace {
CMesharoApp theApp;
}

int main() {
    theApp.InitInstance();
    return 0;
}
