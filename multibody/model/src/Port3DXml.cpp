// Ports in the model section: the element keys, a hinge point of the port's
// own, the type and its settings.
#include <cwchar>

#include "ElementNaming.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Port3D.h"

namespace {

bool HasComponentSelector(int type) {
    return type == kInputWrenchOneComponent || type == kOutputTwistOneComponent ||
           type == kOutputAccelerationOneComponent || type == kOutputPositionComponent || type == kOutputJMatrix;
}

bool HasFrequencyLimit(int type) { return type >= kOutputAccelerationFull && type <= kOutputAccelerationOneComponent; }

} // namespace

int Port3D::WriteXML(MyString& out, int& depth) {
    Primitive3DObject::WriteXML(out, depth);
    // A hinge point of a pair is written by the pair and names the port.
    if (HingePoint && !HingePoint->GetKinematicPair()) {
        AppendXmlStartTag(out, L"HingePoints", depth);
        AppendXmlStartTag(out, L"HingePoint", depth);
        HingePoint->WriteXML(out, depth);
        AppendXmlEndTag(out, L"HingePoint", depth);
        AppendXmlEndTag(out, L"HingePoints", depth);
    }
    AppendXmlBoolIntElement(out, L"PowerPort", PowerPort == 1 ? 1 : 0, depth);
    if (const wchar_t* name = GetTypeName(PortType)) AppendXmlElement(out, L"PortType", name, depth, 0, 1);
    if (HasComponentSelector(PortType)) AppendXmlIntElement(out, L"PortComponentSelector", PortComponentSelector, depth);
    AppendXmlIntElement(out, L"CoordinateType", CoordinateType, depth);
    if (HasFrequencyLimit(PortType)) AppendXmlDoubleElement(out, L"FreqDiffLimit", FreqDiffLimit, depth);
    return 1;
}

int Port3D::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    Primitive3DObject::ReadXML(context, section);
    MakeReadNameUnique(OwnerModel, Name, L"Port");
    if (const XMLSection* list = section->FindSection(L"HingePoints")) {
        // The last hinge point listed wins; an earlier one is given back.
        const XMLSection* child = nullptr;
        for (int position = 0; (child = list->GetNextSection(position)) != nullptr; ++position) {
            if (child->GetName().CompareWide(L"HingePoint") != 0) continue;
            if (HingePoint) {
                HingePoint3D* old = HingePoint;
                HingePoint = nullptr;
                old->ReleaseFromPort(this);
                // Kept by its body, it is a free hinge point of the body now.
                if (OwnerModel) OwnerModel->NameSpaceChanged();
            }
            HingePoint = new HingePoint3D(OwnerModel, this, nullptr);
            HingePoint->AddRef();
            HingePoint->ReadXML(context, child);
        }
    }
    GetXmlChildBoolInt(section, L"PowerPort", PowerPort);
    PortType = kInputWrenchOneComponent;
    MyString text;
    if (GetXmlChildString(section, L"PortType", text)) {
        for (int type = 0; type < kPort3DTypeCount; ++type) {
            if (text.CompareWide(GetTypeName(type)) == 0) {
                PortType = type;
                break;
            }
        }
    }
    GetXmlChildInt(section, L"PortComponentSelector", PortComponentSelector);
    // Older files say whether twists are in body coordinates.
    CoordinateType = 0;
    int inBodyCoordinates = 1;
    if (GetXmlChildBoolInt(section, L"InBodyCoordinates", inBodyCoordinates) && !inBodyCoordinates)
        CoordinateType = 1;
    GetXmlChildInt(section, L"CoordinateType", CoordinateType);
    if (HasFrequencyLimit(PortType)) GetXmlChildDouble(section, L"FreqDiffLimit", FreqDiffLimit);
    return 1;
}
