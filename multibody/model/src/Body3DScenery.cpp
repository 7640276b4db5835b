// A body's part of the animation scenery: the spring objects hanging below
// its hinge points, each bound at both ends, then the body's own object
// bound to the body's absolute H matrix.
#include <vector>

#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/KinematicPair3D.h"
#include "scene/GLBasicObject.h"
#include "scene/GLLine.h"
#include "scene/GLSpring.h"

namespace {

// The first child of the hinge point's object when the hinge point belongs
// to a spring and that child is a line or a coil.
GLBasicObject* SpringObjectOf(HingePoint3D* hingePoint) {
    KinematicPair3D* pair = hingePoint ? hingePoint->GetKinematicPair() : nullptr;
    if (!pair || pair->GetPairKind() != 1 || !hingePoint->GetMainGLObject()) return nullptr;
    GLBasicObject* child = hingePoint->GetMainGLObject()->GetChildObject(0);
    if (!child) return nullptr;
    const int kind = child->GetKind();
    return kind == GLBasicObject::kLine || kind == GLBasicObject::kSpring ? child : nullptr;
}

struct HiddenObject {
    GLBasicObject* object;
    int saved;
};

} // namespace

int Body3D::WriteSceneryXML(MyString& out, const MyString& prefix) {
    GLObjectList extra;
    if (!OwnerModel || !OwnerModel->NoJointSceneryObjectGeneration) {
        for (int i = 0; i < HingePoints.GetCount(); ++i) {
            HingePoint3D* hingePoint = HingePoints[i];
            if (hingePoint && hingePoint->GetKinematicPair() && hingePoint->GetMainGLObject())
                extra.Add(hingePoint->GetMainGLObject());
        }
    }

    int result = 1;
    std::vector<HiddenObject> hidden;
    for (int i = 0; i < HingePoints.GetCount() && result; ++i) {
        GLBasicObject* object = SpringObjectOf(HingePoints[i]);
        if (!object) continue;
        const MyArray<HingePoint3D*>& ends = HingePoints[i]->GetKinematicPair()->GetHingePointList();
        if (ends.GetCount() != 2 || !ends[0] || !ends[1]) continue;
        MyString first(prefix);
        MyString second(prefix);
        MyString name;
        ends[0]->GetAbsHName(name);
        first.Append(name);
        ends[1]->GetAbsHName(name);
        second.Append(name);
        if (object->GetKind() == GLBasicObject::kLine) {
            auto* line = static_cast<GLLine*>(object);
            line->SetStartMatrixName(first.GetString());
            line->SetEndMatrixName(second.GetString());
        } else {
            auto* spring = static_cast<GLSpring*>(object);
            spring->StartMatrixVariable.Assign(first);
            spring->EndMatrixVariable.Assign(second);
        }
        if (!*GLBasicObject::OldKindName(object->GetKind())) {
            result = 0;
            break;
        }
        // Its own element, placed in the world with its start bound to the
        // first hinge point's matrix (the names carry the prefix already).
        object->ExportXML(out, MyString(), 0, nullptr, nullptr);
        hidden.push_back({object, object->GetSaved()});
        // The body's element below must not hold it a second time.
        object->SetSaved(0, true);
    }

    if (result && MainGLObject) {
        MainGLObject->SetName(Name);
        MyString absH;
        GetAbsHName(absH);
        MainGLObject->SetMatrixVariable(absH, 2);
        MainGLObject->ExportXML(out, prefix, 0, &extra, nullptr);
    }
    for (const HiddenObject& entry : hidden)
        entry.object->SetSaved(entry.saved, true);
    return result;
}
