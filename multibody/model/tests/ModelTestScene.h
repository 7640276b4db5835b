// Helpers of the model tests: a scene without windows and a plain element.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/MyString.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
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

// Bodies on frames of the scene root, hinge points on frames under their
// body's, and pairs between two hinge points on frames of their own; the
// model owns every element.
struct Mechanism : SceneModel {
    Body3D* AddBody(const wchar_t* id, const wchar_t* name) {
        Body3D* body = new Body3D(&model, MyString(id), MyString(name), Frame(id));
        model.AppendBody(body);
        return body;
    }
    HingePoint3D* AddHinge(Body3D* body, const wchar_t* name) {
        MyString id;
        id.Format(L"%s\\%s", body->GetIDText().GetString(), name);
        return new HingePoint3D(&model, id, MyString(name), body, Frame(id.GetString(), body->GetMainGLObject()));
    }
    // A joint of the type between a new hinge point on each body.
    Joint3D* AddJoint(Body3D* a, Body3D* b, const wchar_t* id, int type = kPureRotationJoint) {
        Joint3D* joint = new Joint3D(&model, MyString(id), MyString(id), AddHinge(a, L"H1"), AddHinge(b, L"H2"),
                                     Frame(id));
        joint->SetJointType(type);
        model.AppendKinematicPair(joint);
        return joint;
    }
    // A pair made by the caller, connected between new hinge points.
    template <class P> P* Connect(P* pair, Body3D* a, Body3D* b, const wchar_t* id) {
        pair->SetID(MyString(id), 0);
        pair->SetName(MyString(id));
        pair->SetMainGLObject(Frame(id), 0);
        pair->AppendHingePoint(AddHinge(a, L"H1"));
        pair->AppendHingePoint(AddHinge(b, L"H2"));
        model.AppendKinematicPair(pair);
        return pair;
    }
    // The walk of the body step from the body (the reference body unless
    // given): its result, the bodies' indices and the paths left.
    int Walk(Body3D* start = nullptr) {
        bodyPath.RemoveAll();
        jointPath.RemoveAll();
        bodies = 0;
        states = 0;
        for (int i = 0; i < model.Bodies.GetCount(); ++i)
            model.Bodies[i]->SetBodyIndex(-1);
        return (start ? start : model.GetReferenceBody())->BuildTree(bodies, states, nullptr, bodyPath, jointPath);
    }
    int bodies = 0;
    int states = 0;
    MyArray<Body3D*> bodyPath;
    MyArray<Joint3D*> jointPath;
};

// The six locks of an object as a text: translations x, y, z, then
// rotations x, y, z, each 1 locked or 0 free.
inline std::string Locks(const GLBasicObject* object) {
    std::string text;
    for (int i = 0; i < 6; ++i)
        text += object->GetLock(i) ? '1' : '0';
    return text;
}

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

// A joint's initial values.
inline std::vector<double> InitialValues(const Joint3D& joint) {
    const MyArray<double>& list = joint.GetInitialValueList();
    return std::vector<double>(list.GetData(), list.GetData() + list.GetCount());
}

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

// The lines of a reference file in tests/data (comma-separated) whose first
// field is the kind, each split at its commas with that field dropped.
inline std::vector<std::vector<std::string>> ReferenceRows(const std::string& file, const std::string& kind) {
    std::ifstream in(testing_support::TestDataFile(__FILE__, file));
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream stream(line);
        std::string field;
        while (std::getline(stream, field, ','))
            fields.push_back(field);
        if (!fields.empty() && fields[0] == kind) rows.emplace_back(fields.begin() + 1, fields.end());
    }
    EXPECT_FALSE(rows.empty()) << file << ": " << kind;
    return rows;
}

} // namespace model_test
