// What the sources of the editing interface share.
#pragma once

#include <string>

#include "multibody/BodyEditorInterface.h"
#include "scene/GLScene.h"

class XMLSection;

// The text as the editor's files hold it: UTF-8, every line feed stored as
// CR LF.
std::string DocumentFileBytes(const MyString& text);

// Whether the path names a file marked read-only: one that nobody may write
// (no write permission at all, whoever asks) or that this user may not.
bool IsReadOnlyFile(const std::string& path);

// Writes the bytes in place of the file at the path: to a temporary file
// beside it, renamed over it, so a failure leaves the old file whole. A file
// marked read-only is refused and left as it is, as an open for writing
// would refuse it. False with the reason for the user in `reason`.
bool WriteEditorFile(const std::string& path, const std::string& bytes, std::wstring& reason);

// Holds the scene's render-thread locks while it lives, so that no window
// draws the tree while it changes.
using SceneTreeLock = GLRenderLocks;

// The sections of a document that the reader takes: a "Scene" that is the
// top element or a direct child of it, else a "Scenery3D" in the same
// places.
struct BodyEditorInterface::DocumentRoots {
    const XMLSection* scene = nullptr;
    const XMLSection* scenery = nullptr;
};
