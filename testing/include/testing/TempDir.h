// A temporary folder that lives as long as the object and is removed with all
// its contents afterwards.
#pragma once

#include <string>

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // Path of a file or folder inside the temporary folder.
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes a file (binary, exactly the bytes given) and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
};

// Reads a whole file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// The process's own temporary home (VELTRA_HOME) set up by the test main.
const std::string& TestHome();

}  // namespace testing_support
