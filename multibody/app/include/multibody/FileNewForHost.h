// The program-wide mark of a File New run on the host's behalf: while it is
// set, the application's File New keeps the host link that the profile
// section "Commandline" holds, so the new document takes it over.
//
// Threads: the user-interface thread only.
#pragma once

namespace multibody {

bool IsFileNewForHost();

// Sets the mark for its lifetime (and puts the earlier state back).
class FileNewForHostScope {
public:
    FileNewForHostScope();
    ~FileNewForHostScope();
    FileNewForHostScope(const FileNewForHostScope&) = delete;
    FileNewForHostScope& operator=(const FileNewForHostScope&) = delete;

private:
    bool earlier;
};

}  // namespace multibody
