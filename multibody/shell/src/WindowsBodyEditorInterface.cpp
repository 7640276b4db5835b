// The editing interface over the platform's windows: construction.
#include "multibody/WindowsBodyEditorInterface.h"

WindowsBodyEditorInterface::WindowsBodyEditorInterface() = default;

WindowsBodyEditorInterface::WindowsBodyEditorInterface(GLManager* manager, GLScene* scene, int sceneWindowID)
    : BodyEditorInterface(manager, scene, sceneWindowID) {}

WindowsBodyEditorInterface::~WindowsBodyEditorInterface() = default;
