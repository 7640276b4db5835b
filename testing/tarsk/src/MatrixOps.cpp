// The rotation library's calls for the test evaluators.
#include "testing/MatrixOps.h"

#include "platform/modules.h"

namespace testing_support::matrix_ops {

namespace {

// Each row gives a name, the count of doubles the function reads, and the rows and columns of its
// result: exph reads 6 doubles and writes 4 * 4 = 16.
const RotationFunction kRotationFunctions[] = {
    {"HMatrixFromEulXYZr", 3, 4, 4}, {"EulXYZrFromHMatrix", 16, 3, 1}, {"EulYXZrFromHMatrix", 16, 3, 1},
    {"EulZXYrFromHMatrix", 16, 3, 1}, {"EulYZXrFromHMatrix", 16, 3, 1}, {"EulXZYrFromHMatrix", 16, 3, 1},
    {"QuaternionFromHMatrix", 16, 4, 1}, {"HMatrixFromQuaternion", 4, 4, 4}, {"logH", 16, 6, 1},
    {"exph", 6, 4, 4}, {"JhT", 6, 6, 6}, {"H2L", 16, 8, 1}, {"L2H", 8, 4, 4}, {"JLT", 8, 8, 6},
};

// The built library, by its full path beside the running program.
HMODULE RotationLibrary() {
    // The load runs on the first call alone. A failed load is kept too, so each later call throws.
    static HMODULE module = [] {
        std::string folder = platform::ModulePath(nullptr);
        // With no slash in the path, find_last_of gives npos, npos + 1 wraps to 0 and the folder
        // is empty.
        folder = folder.substr(0, folder.find_last_of('/') + 1);
        return LoadLibraryA((folder + "Eskarot.so").c_str());
    }();
    if (!module) throw MatrixError("Eskarot.so does not load: " + platform::LastModuleError());
    return module;
}

}  // namespace

// The reference points into the static table, so it stays valid after the return.
const RotationFunction& FindRotationFunction(const std::string& library, const std::string& function) {
    if (library != "Eskarot.dll") throw MatrixError("unknown library " + library);
    for (const RotationFunction& f : kRotationFunctions)
        if (function == f.name) return f;
    throw MatrixError("unknown library function " + function);
}

// The caller provides function.inputs doubles at in and room for rows * columns doubles at out.
void CallRotationFunction(const RotationFunction& function, double* in, double* out) {
    using Entry = int (*)(double*, int, double*, int, int);
    auto f = reinterpret_cast<Entry>(GetProcAddress(RotationLibrary(), function.name));
    if (!f) throw MatrixError(std::string("Eskarot.so has no ") + function.name);
    if (f(in, function.inputs, out, function.rows * function.columns, 1) != 0)
        throw MatrixError(std::string(function.name) + " answered an error");
}

}  // namespace testing_support::matrix_ops
