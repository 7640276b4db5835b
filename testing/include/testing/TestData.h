// Fixture files of a test: they lie in the `data` folder beside the test's
// source file (`<area>/tests/data`).
#pragma once

#include <string>

namespace testing_support {

// The path of `name` in the data folder beside `sourceFile` (pass __FILE__).
// A relative __FILE__ (the compiler cache compiles with paths relative to the
// build folder) is resolved against the build folder.
std::string TestDataFile(const char* sourceFile, const std::string& name);

}  // namespace testing_support
