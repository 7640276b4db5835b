// The editing interface over the platform's windows: construction and the
// generated files.
#include "multibody/WindowsBodyEditorInterface.h"

WindowsBodyEditorInterface::WindowsBodyEditorInterface() = default;

WindowsBodyEditorInterface::WindowsBodyEditorInterface(GLManager* manager, GLScene* scene, int sceneWindowID)
    : BodyEditorInterface(manager, scene, sceneWindowID) {}

WindowsBodyEditorInterface::~WindowsBodyEditorInterface() = default;

int WindowsBodyEditorInterface::GenerateCode() { return 0; }

int WindowsBodyEditorInterface::GenerateScenery() { return 0; }
