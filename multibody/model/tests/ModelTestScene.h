// Helpers of the model tests: a scene without windows and a plain element.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "foundation/MyString.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "multibody/BodyEditor.h"
#include "multibody/Primitive3DObject.h"
#include "scene/GLFrame.h"
#include "scene/GLScene.h"
#include "platform/text.h"
#include "testing/TestData.h"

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

// The first element of a loaded document (its root holds the elements).
inline const XMLSection* FirstElement(const XMLDocument& document) {
    if (!document.GetRoot()) return nullptr;
    int position = 0;
    return document.GetRoot()->GetNextSection(position);
}

inline std::wstring Text(const MyString& text) { return text.GetString() ? text.GetString() : L""; }

// An object's XML inside an element of the given name, from depth 0.
template <class T> std::wstring WrittenElement(T& object, const wchar_t* tag) {
    MyString out;
    int depth = 0;
    AppendXmlStartTag(out, tag, depth);
    object.WriteXML(out, depth);
    AppendXmlEndTag(out, tag, depth);
    return Text(out);
}

// Compares a written text with its file in tests/data; a difference leaves
// the text beside the test program as <name>.actual.
inline void ExpectGolden(const std::string& name, const std::wstring& text) {
    const std::string actual = platform::WideToUtf8(text);
    std::ifstream in(testing_support::TestDataFile(__FILE__, name), std::ios::binary);
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_FALSE(expected.str().empty()) << name;
    if (actual != expected.str()) {
        std::ofstream(name + ".actual", std::ios::binary) << actual;
        ADD_FAILURE() << name << " differs from what was written; see " << name << ".actual";
    }
}

} // namespace model_test
