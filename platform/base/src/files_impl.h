// What the file calls of files.cpp and files_calls.cpp share.
#pragma once

#include <string>

namespace platform::detail {

// Makes the directory entry of a rename durable; failures only cost durability.
void SyncFolderOf(const std::string& path);

// Removes the temporary files ("<path>.tmp-XXXXXX") that writers of `path`
// killed or crashed mid-write left: plainly ours (the name, a regular file of
// this user with one link), old, and held by no writer (a writer keeps its
// file locked). A folder unchanged since it was last looked at is not listed
// again: only the temporaries left then are looked at. Returns the folder's
// modification time (ns) as looked at, -1 when it was not remembered.
long long RemoveAbandonedTemporaries(const std::string& path);

// The modification time (ns) of the folder of `path`; -1 when unknown.
long long FolderModifiedNs(const std::string& path);

// Tells the remembered look at the folder of `path` that a writer which
// started from the folder as of `seen` (-1: unknown, or another change came
// meanwhile) has renamed its file there: the folder as it is now counts as
// looked at.
void NoteOwnCommit(const std::string& path, long long seen);

}  // namespace platform::detail
