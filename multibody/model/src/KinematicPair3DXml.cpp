// Kinematic pairs in the model section: the element keys, the hinge points
// in their current and older forms, and the user direction.
#include "ElementNaming.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/KinematicPair3D.h"

// Saves a pair's hinge points and user direction after the data of the base class, and restores
// them in the same order. Hinge points are written inside nested sections, and reading adds to the
// pair's list without clearing it first. Where the inner list is missing, the children are taken
// as the older form, which may refer to hinge points that bodies already own. Both ways leave one
// reference per list entry, as the destructor expects.
int KinematicPair3D::WriteXML(MyString& out, int& depth) {
    Primitive3DObject::WriteXML(out, depth);
    AppendXmlStartTag(out, L"HingePointConnections", depth);
    AppendXmlStartTag(out, L"HingePoints", depth);
    for (int i = 0; i < HingePoints.GetCount(); ++i) {
        // Null entries leave no trace in the section, so later hinge points move up when it is
        // read back.
        if (!HingePoints[i]) continue;
        AppendXmlStartTag(out, L"HingePoint", depth);
        HingePoints[i]->WriteXML(out, depth);
        AppendXmlEndTag(out, L"HingePoint", depth);
    }
    AppendXmlEndTag(out, L"HingePoints", depth);
    AppendXmlEndTag(out, L"HingePointConnections", depth);
    AppendXmlBoolIntElement(out, L"UserDirection", UserDirection, depth);
    return 1;
}

int KinematicPair3D::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    Primitive3DObject::ReadXML(context, section);
    MakeReadNameUnique(OwnerModel, Name, L"KP");
    // The constructor fixes an object it is given in the same way; here it is done for the one
    // present after the base class has read.
    if (MainGLObject) {
        MainGLObject->SetMovable(0);
        MainGLObject->SetRotatable(0);
    }
    if (const XMLSection* connections = section->FindSection(L"HingePointConnections")) {
        if (const XMLSection* list = connections->FindSection(L"HingePoints")) {
            // Every child is a hinge point, whatever its name.
            const XMLSection* child = nullptr;
            for (int position = 0; (child = list->GetNextSection(position)) != nullptr; ++position) {
                HingePoint3D* hingePoint = new HingePoint3D(OwnerModel, this, nullptr);
                // The hinge point is listed and referenced before its own section is read, so it
                // already belongs to the pair by then.
                HingePoints.Add(hingePoint);
                hingePoint->AddRef();
                hingePoint->ReadXML(context, child);
            }
        } else {
            ReadOlderHingePoints(context, connections);
        }
    }
    GetXmlChildBoolInt(section, L"UserDirection", UserDirection);
    return 1;
}

void KinematicPair3D::ReadOlderHingePoints(GLReadContext context, const XMLSection* connections) {
    const XMLSection* child = nullptr;
    for (int position = 0; (child = connections->GetNextSection(position)) != nullptr; ++position) {
        HingePoint3D* hingePoint = nullptr;
        MyString bodyID;
        MyString hingeID;
        // An older child names an existing hinge point by body and hinge ID. Both texts and a
        // model are needed for the search, and the body must already be in the model to be found.
        if (OwnerModel && GetXmlChildString(child, L"BodyID", bodyID) && GetXmlChildString(child, L"HingeID", hingeID)) {
            if (Body3D* body = OwnerModel->FindBodyByID(bodyID)) hingePoint = body->FindHingePoint(hingeID);
        }
        if (hingePoint) {
            // A hinge point of a body that the pair now holds as well; it
            // is named after the pair from now on.
            AppendHingePoint(hingePoint);
            // OwnerModel needs no test here, because a hinge point can have been found only
            // through it.
            OwnerModel->NameSpaceChanged();
            continue;
        }
        // If the search finds nothing, the pair gets a new hinge point even when the child has no
        // HingePoint section to fill it. The child thus keeps its place in the list.
        hingePoint = new HingePoint3D(OwnerModel, this, nullptr);
        HingePoints.Add(hingePoint);
        hingePoint->AddRef();
        if (const XMLSection* own = child->FindSection(L"HingePoint")) hingePoint->ReadXML(context, own);
    }
}
