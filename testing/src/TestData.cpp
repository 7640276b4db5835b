#include "testing/TestData.h"

#include <filesystem>

namespace testing_support {

std::string TestDataFile(const char* sourceFile, const std::string& name) {
    std::filesystem::path source(sourceFile);
    if (source.is_relative()) source = std::filesystem::path(VELTRA_BUILD_ROOT) / source;
    return (source.parent_path() / "data" / name).lexically_normal().string();
}

}  // namespace testing_support
