// Helpers shared by the fuzz targets: a private configuration and runtime
// folder for the process, and input bytes written to a file for readers that
// take a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz_support {

// The process's own temporary folder, made on first use: VELTRA_HOME and
// XDG_RUNTIME_DIR point below it, so a target never touches the user's
// settings and parallel runs never share state. Removed when the process ends.
const std::string& PrivateHome();

// Writes the bytes to a file of that name in the private folder (replacing
// it) and returns its path.
std::string WriteInputFile(const std::string& name, const uint8_t* data, size_t size);

}  // namespace fuzz_support
