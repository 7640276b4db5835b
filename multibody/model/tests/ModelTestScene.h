// Helpers of the model tests: a scene without windows and a plain element.
#pragma once

#include <string>

#include "foundation/MyString.h"
#include "multibody/BodyEditor.h"
#include "multibody/Primitive3DObject.h"
#include "scene/GLFrame.h"
#include "scene/GLScene.h"

namespace model_test {

// A scene with a root frame, bound to a model.
struct SceneModel {
    SceneModel() {
        scene.SetRootFrame(new GLFrame(&scene, nullptr));
        model.SetScene(&scene);
    }
    GLBasicObject* Root() { return scene.GetRootFrame(); }
    // A frame under the parent (the root for null) with an ID.
    GLBasicObject* Frame(const wchar_t* id, GLBasicObject* parent = nullptr) {
        GLBasicObject* object = new GLFrame(&scene, parent);
        object->SetID(id);
        return object;
    }
    GLScene scene;
    BodyEditor model;
};

// The smallest concrete element.
class PlainElement : public Primitive3DObject {
public:
    PlainElement(BodyEditor* model, GLBasicObject* object, const wchar_t* id = L"", const wchar_t* name = L"")
        : Primitive3DObject(kPortElement, model, MyString(id), MyString(name), object) {}
    int GenerateEquations(EquationTree*) override { return 0; }
    Primitive3DObject* GetAttachedElement() override { return nullptr; }
};

inline std::wstring Text(const MyString& text) { return text.GetString() ? text.GetString() : L""; }

} // namespace model_test
