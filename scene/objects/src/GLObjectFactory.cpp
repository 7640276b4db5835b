// The kinds of scene objects: their element names in both XML forms and the
// construction of a child from an element name.
//
// Each kind's line names the function that constructs its class. A kind whose
// class is not part of this library yet has none: its elements are skipped,
// with one line in the platform log per element, and nothing of their content
// enters the tree.
#include <string>

#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "foundation/XMLValueProblems.h"
#include "platform/log.h"
#include "scene/GLBasicObject.h"
#include "scene/GLCamera.h"
#include "scene/GLCircle.h"
#include "scene/GLCube.h"
#include "scene/GLCylinder.h"
#include "scene/GLFrame.h"
#include "scene/GLLight.h"
#include "scene/GLLine.h"
#include "scene/GLSTLFile.h"
#include "scene/GLSphere.h"
#include "scene/GLSpiral.h"
#include "scene/GLSpring.h"
#include "scene/GLSquare.h"
#include "scene/GLTorus.h"
#include "scene/GLVectorArrow.h"

namespace {

using Constructor = GLBasicObject* (*)(GLObjectScene* scene, GLBasicObject* parent);

template <class T>
GLBasicObject* New(GLObjectScene* scene, GLBasicObject* parent) {
    return new T(scene, parent);
}

// The older form's cone: a cylinder (of kind 4) without upper radius that is
// not centred in its origin, before its keys are read.
GLBasicObject* NewCone(GLObjectScene* scene, GLBasicObject* parent) {
    auto* cone = new GLCylinder(scene, parent);
    cone->MakeCone();
    return cone;
}

struct KindEntry {
    int kind;
    const wchar_t* elementName;  // current form
    const wchar_t* oldName;      // older form
    Constructor construct;       // null: the class is not in this library
    const wchar_t* kindName;     // shown to the user
};

// Indexed by kind.
const KindEntry kKinds[] = {
    {GLBasicObject::kFrame, L"Frame3D", L"Frame", &New<GLFrame>, L"Frame"},
    {GLBasicObject::kXFile, L"XFile3D", L"File", nullptr, L"X-File"},
    {GLBasicObject::kSTLFile, L"STLFile3D", L"File", &New<GLSTLFile>, L"STL-File"},
    {GLBasicObject::kCube, L"Cube3D", L"Cube", &New<GLCube>, L"Block"},
    {GLBasicObject::kCylinder, L"Cylinder3D", L"Cylinder", &New<GLCylinder>, L"Cylinder"},
    {GLBasicObject::kCone, L"Cone3D", L"Cone", &NewCone, L"Cone"},
    {GLBasicObject::kSquare, L"Square3D", L"Square", &New<GLSquare>, L"Square"},
    {GLBasicObject::kCircle, L"Circle3D", L"Circle", &New<GLCircle>, L"Circle"},
    {GLBasicObject::kSphere, L"Sphere3D", L"Sphere", &New<GLSphere>, L"Sphere (Ellipsoid)"},
    {GLBasicObject::kTorus, L"Torus3D", L"Torus", &New<GLTorus>, L"Torus"},
    {GLBasicObject::kSpiral, L"Spiral3D", L"Spiral", &New<GLSpiral>, L"Spiral"},
    {GLBasicObject::kVectorArrow, L"VectorArrow3D", L"VectorArrow", &New<GLVectorArrow>, L"Vector-Arrow"},
    {GLBasicObject::kLine, L"Line3D", L"Line", &New<GLLine>, L"Line"},
    {GLBasicObject::kSpring, L"Spring3D", L"Spring", &New<GLSpring>, L"Spring"},
    {GLBasicObject::kCamera, L"Camera3D", L"Camera", &New<GLCamera>, L"Camera"},
    {GLBasicObject::kLight, L"Light3D", L"Light", &New<GLLight>, L"Light"},
};
constexpr int kKindCount = static_cast<int>(sizeof(kKinds) / sizeof(kKinds[0]));

// The kinds a child element of "ChildObjects3D" may name, in the order they
// are compared. X files, cones and lights are never read from this form.
const int kCurrentFormKinds[] = {
    GLBasicObject::kFrame,  GLBasicObject::kCube,   GLBasicObject::kCylinder, GLBasicObject::kSquare,
    GLBasicObject::kCircle, GLBasicObject::kSphere, GLBasicObject::kTorus,    GLBasicObject::kSpiral,
    GLBasicObject::kSTLFile, GLBasicObject::kVectorArrow, GLBasicObject::kLine, GLBasicObject::kSpring,
    GLBasicObject::kCamera,
};

// The older names, in the order they are compared, with the kind they make.
struct OldNameEntry {
    const wchar_t* name;
    int kind;
};
const OldNameEntry kOldNames[] = {
    {L"Frame", GLBasicObject::kFrame},     {L"Cube", GLBasicObject::kCube},
    {L"Cylinder", GLBasicObject::kCylinder}, {L"Cone", GLBasicObject::kCone},
    {L"Square", GLBasicObject::kSquare},   {L"Circle", GLBasicObject::kCircle},
    {L"Sphere", GLBasicObject::kSphere},   {L"Torus", GLBasicObject::kTorus},
    {L"Spiral", GLBasicObject::kSpiral},   {L"File", GLBasicObject::kSTLFile},
    {L"VectorArrow", GLBasicObject::kVectorArrow}, {L"Line", GLBasicObject::kLine},
    {L"Spring", GLBasicObject::kSpring},   {L"Camera", GLBasicObject::kCamera},
    {L"Light", GLBasicObject::kLight},
};

GLBasicObject* ConstructKind(int kind, const wchar_t* elementName, GLObjectScene* scene, GLBasicObject* parent) {
    const KindEntry& entry = kKinds[kind];
    if (!entry.construct) {
        platform::Log(platform::LogLevel::Warning, L"scene: objects of the kind \"" + std::wstring(elementName) +
                                                       L"\" are not available; the element is skipped");
        return nullptr;
    }
    return entry.construct(scene, parent);
}

}  // namespace

const wchar_t* GLBasicObject::OldKindName(int kind) {
    return kind >= 0 && kind < kKindCount ? kKinds[kind].oldName : L"";
}

const wchar_t* GLBasicObject::GetKindName(int kind) {
    if (kind >= 0 && kind < kKindCount) return kKinds[kind].kindName;
    return kind == kFigure ? L"2D Object" : L"Unknown";
}

const wchar_t* GLBasicObject::KindElementName(int kind) {
    return kind >= 0 && kind < kKindCount ? kKinds[kind].elementName : L"";
}

void GLBasicObject::GetOldKindName(MyString& out) const {
    if (kind >= 0 && kind < kKindCount) out.AssignWide(kKinds[kind].oldName);
}

int GLBasicObject::CreateChildFromElement(GLReadContext context, const XMLSection* element) {
    if (!element) return 0;
    const wchar_t* name = element->GetNameText();
    for (int kindOfElement : kCurrentFormKinds) {
        if (name != std::wstring(kKinds[kindOfElement].elementName)) continue;
        GLBasicObject* child = ConstructKind(kindOfElement, name, scene, this);
        if (!child) return 0;
        child->ReadXML(context, element);
        return 1;
    }
    TellPassedOver(element);
    return 0;
}

void GLBasicObject::TellPassedOver(const XMLSection* element) {
    if (!element) return;
    const std::wstring kind = element->GetNameText() ? element->GetNameText() : L"";
    MyString name;
    GetXmlChildString(element, L"Name", name);
    const std::wstring text = name.IsEmpty() ? L"An object of the unknown kind \"" + kind + L"\" was passed over"
                                             : L"The object \"" + std::wstring(name.Text()) +
                                                   L"\" of the unknown kind \"" + kind + L"\" was passed over";
    TellReader(text);
}

void GLBasicObject::TellReader(const std::wstring& text) {
    if (XmlValueProblems::Active())
        XmlValueProblems::NoteText(text);
    else
        platform::Log(platform::LogLevel::Warning, L"scene: " + text);
}

bool GLBasicObject::CanCreateOldKind(const wchar_t* name) {
    if (!name) return false;
    for (const OldNameEntry& entry : kOldNames)
        if (name == std::wstring(entry.name)) return kKinds[entry.kind].construct != nullptr;
    return false;
}

GLBasicObject* GLBasicObject::CreateChildByOldKindName(const wchar_t* name) {
    if (!name) return nullptr;
    for (const OldNameEntry& entry : kOldNames) {
        if (name != std::wstring(entry.name)) continue;
        return ConstructKind(entry.kind, name, scene, this);
    }
    return nullptr;
}
