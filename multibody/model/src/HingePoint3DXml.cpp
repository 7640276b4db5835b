// Hinge points in the model section: the element keys, the pose, the two
// output flags and the IDs of the holders.
#include <cwchar>
#include <string>

#include "foundation/SettingsTable.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLValueProblems.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/KinematicPair3D.h"
#include "multibody/Port3D.h"
#include "platform/log.h"
#include "scene/GLNestedSetting.h"

namespace {

// The ID of a holder, escaped, when there is one.
void AppendHolderID(MyString& out, const wchar_t* key, const Primitive3DObject* holder, int depth) {
    if (!holder) return;
    const MyString& id = holder->GetIDText();
    AppendXmlElement(out, key, id.GetString() ? id.GetString() : L"", depth, 0, 1);
}

void LogIgnoredHolder(const wchar_t* key, const MyString& id, const MyString& name) {
    std::wstring text = L"hinge point \"";
    text += name.GetString() ? name.GetString() : L"";
    text += L"\": ";
    text += key;
    text += L" \"";
    text += id.GetString() ? id.GetString() : L"";
    text += L"\" does not name the element that reads it and is ignored";
    platform::Log(platform::LogLevel::Warning, text);
}

} // namespace

const SettingsTable<HingePoint3D>& HingePoint3D::XmlSettings() {
    static const SettingRow rows[] = {
        {.xmlName = L"Position", .object = GLNestedSetting<&HingePoint3D::Position>()},
        {.xmlName = L"Orientation", .object = GLNestedSetting<&HingePoint3D::Orientation>()},
        {.value = SettingField<&HingePoint3D::GeneratePort>,
         .kind = SettingKind::Flag,
         .xmlName = L"GeneratePort",
         .resetWhenAbsent = true},
        {.value = SettingField<&HingePoint3D::OutputAbsHMatrix>,
         .kind = SettingKind::Flag,
         .xmlName = L"OutputAbsHMatrix",
         .resetWhenAbsent = true},
    };
    static const SettingsTable<HingePoint3D> table(rows);
    return table;
}

int HingePoint3D::WriteXML(MyString& out, int& depth) {
    Primitive3DObject::WriteXML(out, depth);
    XmlSettings().WriteXml(*this, out, depth);
    AppendHolderID(out, L"BodyID", Body, depth);
    AppendHolderID(out, L"KPID", KinematicPair, depth);
    AppendHolderID(out, L"PortID", Port, depth);
    return 1;
}

int HingePoint3D::ReadXML(GLReadContext context, const XMLSection* section) {
    if (!section) return 0;
    Primitive3DObject::ReadXML(context, section);
    if (OwnerModel && OwnerModel->GetRenameOnRead()) {
        MyString prefix;
        GetOwnerPrefix(prefix);
        MyString candidate(prefix);
        candidate.Append(Name);
        MyString base(prefix);
        base.AppendWide(L"ConnectionPoint");
        // The hinge point must not find its own name in use.
        Name.AssignWide(L"");
        OwnerModel->MakeUniqueName(candidate, base.GetString());
        const int length = prefix.GetLength();
        const wchar_t* result = candidate.GetString() ? candidate.GetString() : L"";
        if (length > 0 && candidate.GetLength() >= length && std::wcsncmp(result, prefix.GetString(), length) == 0)
            Name.AssignWide(result + length);
        else
            Name.AssignWide(result);
    }
    if (MainGLObject) {
        MainGLObject->SetMovable(0);
        MainGLObject->SetRotatable(0);
    }
    XmlSettings().ReadXml(*this, section, kEverySettingsVersion, nullptr, context);

    MyString id;
    if (OwnerModel && GetXmlChildString(section, L"BodyID", id) && !id.IsEmpty()) {
        Body = OwnerModel->FindBodyByID(id);
        if (Body) {
            Body->AddHingePoint(this);
        } else {
            MyString name;
            GetFullName(name);
            XmlValueProblems::NoteText(L"BodyID \"" + std::wstring(id.Text()) + L"\" of the hinge point \"" +
                                       name.Text() + L"\" names no body");
        }
    }
    // A pair or port pointer is held with a reference only by the element
    // that reads the hinge point; any other one would be left pointing at an
    // element that may go first.
    id.AssignWide(L"");
    if (OwnerModel && GetXmlChildString(section, L"KPID", id) && !id.IsEmpty()) {
        KinematicPair3D* pair = OwnerModel->FindPairByID(id);
        if (!pair || pair != KinematicPair) LogIgnoredHolder(L"KPID", id, Name);
    }
    id.AssignWide(L"");
    PortIDToResolve.AssignWide(L"");
    if (OwnerModel && GetXmlChildString(section, L"PortID", id) && !id.IsEmpty()) {
        if (KinematicPair && !Port) {
            // A pair's hinge point names its port; the model section resolves
            // it once the ports are read.
            PortIDToResolve.Assign(id);
        } else {
            Port3D* port = OwnerModel->FindPortByID(id);
            if (!port || port != Port) LogIgnoredHolder(L"PortID", id, Name);
        }
    }
    return 1;
}

int HingePoint3D::ResolvePendingPort() {
    if (PortIDToResolve.IsEmpty()) return 0;
    MyString id(PortIDToResolve);
    PortIDToResolve.AssignWide(L"");
    Port3D* port = OwnerModel ? OwnerModel->FindPortByID(id) : nullptr;
    if (!port || port->GetHingePoint() || Port) {
        LogIgnoredHolder(L"PortID", id, Name);
        return 0;
    }
    // The port's reference is taken by SetHingePoint.
    Port = port;
    port->SetHingePoint(this);
    return 1;
}
