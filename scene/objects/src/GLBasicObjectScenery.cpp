// Scenery files: objects of the older XML form loaded as a frame of their
// own, and loaded again when the file changed.
#include <string>
#include <vector>

#include "foundation/PathHelpers.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "platform/text.h"
#include "scene/GLBasicObject.h"
#include "scene/GLCamera.h"
#include "scene/GLScene.h"

GLBasicObject* GLBasicObject::LoadScenery(const wchar_t* fileName, int keep) {
    if (!fileName) return nullptr;
    XMLDocument document;
    if (!document.LoadFile(fileName, 0)) return nullptr;
    const int present = children.GetCount();
    // "Scenery3D" is the top element or a direct child of it.
    const XMLSection* scenery = document.FindSection(L"Scenery3D");
    if (!scenery && document.GetRoot()) {
        int top = 0;
        if (const XMLSection* element = document.GetRoot()->GetNextSection(top))
            scenery = element->FindSection(L"Scenery3D");
    }
    if (!scenery) return nullptr;

    GLBasicObject* frame = nullptr;
    int position = 0;
    while (const XMLSection* element = scenery->GetNextSection(position)) {
        ++position;
        // Values are read with an empty document of their own as context.
        XMLDocument context;
        if (!frame) {
            frame = CreateChildByOldKindName(L"Frame");
            if (!frame) return nullptr;
        }
        if (GLBasicObject* object = frame->CreateChildByOldKindName(element->GetNameText())) {
            if (!object->ReadXMLOld(&context, element)) return nullptr;
        }
    }
    if (!frame) return nullptr;

    frame->sceneryFileName.AssignWide(fileName);
    MyString title;
    GetPathFileTitle(fileName, title);
    frame->SetName(title);

    if (!keep) {
        // The children that were there before the load; each takes itself
        // out of the list as it goes.
        for (int i = 0; i < present && children.GetCount() > 0 && children[0] != frame; ++i)
            delete children[0];
    }
    if (scene) {
        if (scene->GetCameras().GetCount() == 0) {
            if (GLCamera* camera = scene->NewCamera(this)) scene->SetActiveCamera(camera);
        }
        if (!scene->GetActiveCamera() && scene->GetCameras().GetCount() > 0)
            scene->SetActiveCamera(scene->GetCameras()[0]);
    }
    return frame;
}

int GLBasicObject::ReloadScenery(const wchar_t* fileName, int add) {
    if (!fileName || !*fileName) return 0;
    // Frames appended while reloading are not visited.
    std::vector<GLBasicObject*> present;
    for (int i = 0; i < children.GetCount(); ++i)
        present.push_back(children[i]);
    int result = 0;
    for (GLBasicObject* child : present) {
        if (!platform::EqualsNoCase(child->sceneryFileName.GetString(), fileName)) {
            result |= child->ReloadScenery(fileName, 0);
            continue;
        }
        if (!LoadScenery(fileName, 1)) continue;
        result = 1;
        // The old frame goes under the render-thread locks; when they cannot
        // be taken it stays beside the new one.
        DeleteChildObject(child);
    }
    if (!result && add) result = LoadScenery(fileName, 1) ? 1 : 0;
    return result;
}
