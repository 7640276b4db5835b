// What the file calls of files.cpp and files_calls.cpp share.
#pragma once

#include <string>

namespace platform::detail {

// Makes the directory entry of a rename durable; failures only cost durability.
void SyncFolderOf(const std::string& path);

// Removes the temporary files ("<path>.tmp-XXXXXX") that writers of `path`
// killed or crashed mid-write left: plainly ours (the name, a regular file of
// this user with one link), old, and held by no writer (a writer keeps its
// file locked).
void RemoveAbandonedTemporaries(const std::string& path);

}  // namespace platform::detail
