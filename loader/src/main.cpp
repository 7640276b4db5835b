// veltra: the program the user starts.
#include "loader/LoaderApp.h"

namespace {
loader::CLoaderveltraApp theApp;
}

int main() {
    theApp.InitInstance();
    return 0;
}
