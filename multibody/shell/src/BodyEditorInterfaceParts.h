// What the sources of the editing interface share.
#pragma once

#include <string>

#include "multibody/BodyEditorInterface.h"
#include "scene/GLScene.h"

class XMLSection;

// The text as the editor's files hold it: UTF-8, every line feed stored as
// CR LF.
std::string DocumentFileBytes(const MyString& text);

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
