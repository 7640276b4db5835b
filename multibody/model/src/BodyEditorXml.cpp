// The model section of the editor's document: the settings, the element
// lists with the references to the elements the hierarchy building added,
// the generation options, the output file names and the additional code;
// and the animation scenery file written from the bodies.
#include <cmath>
#include <string>
#include <type_traits>

#include "foundation/DLLVersion.h"
#include "foundation/PathHelpers.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "foundation/XMLValueProblems.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/Damper3D.h"
#include "multibody/ExternalPort.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "multibody/KinematicPair3D.h"
#include "multibody/Port3D.h"
#include "multibody/Spring3D.h"
#include "platform/log.h"
#include "scene/GLBasicObject.h"
#include "scene/GLCamera.h"
#include "scene/GLScene.h"

namespace {

// A setting the model settings dialog chooses from a range: a number of the
// file outside it keeps the setting, as a value that does not read does,
// and is named with it. (An angle unit of 9 showed angles in radians beside
// the unit "deg", and a gravity mode of 9 made an input signal.)
template <class T>
void ReadSettingInRange(const XMLSection* section, const wchar_t* key, T& field, bool (*inRange)(T)) {
    // The value is read into a copy, so the field changes only after the range test. With
    // AngleType at 1 and a 9 in the file, the field stays 1 and the text "9" is noted.
    T value = field;
    const int read = [&] {
        // The branch is chosen at compile time, because value has the type T and each reader takes
        // its own number type.
        if constexpr (std::is_same_v<T, double>) return GetXmlChildDouble(section, key, value);
        else return GetXmlChildInt(section, key, value);
    }();
    // A read that gives no number ends here with the field as it was; this function notes only
    // numbers that read but lie outside the range.
    if (!read) return;
    if (inRange(value)) {
        field = value;
        return;
    }
    MyString text;
    GetXmlChildString(section, key, text);
    XmlValueProblems::Note(section, key, text.Text() ? text.Text() : L"");
}

bool IsChoice0To2(int value) { return value >= 0 && value <= 2; }
bool IsChoice0To1(int value) { return value == 0 || value == 1; }
// Infinity passes the first test and is stopped by the second; NaN already fails the first.
bool IsAccuracy(double value) { return value > 0.0 && std::isfinite(value); }

// The element names of the pair kinds 0 to 3.
constexpr const wchar_t* kPairElementNames[] = {L"Joint3D", L"Spring3D", L"Damper3D", L"FlexibleBeam3D"};

// The five texts of the additional code, in the order written and read.
struct AdditionalText {
    const wchar_t* key;
    // A pointer to member lets WriteXML and ReadXML run over one table, so a text added to it is
    // both written and read.
    MyString BodyEditor::*field;
};
constexpr AdditionalText kAdditionalTexts[] = {
    {L"AdditionalVariables", &BodyEditor::AdditionalVariables},
    {L"AdditionalParameters", &BodyEditor::AdditionalParameters},
    {L"AdditionalInitialEquations", &BodyEditor::AdditionalInitialEquations},
    {L"AdditionalNormalEquations", &BodyEditor::AdditionalNormalEquations},
    {L"AdditionalFinalEquations", &BodyEditor::AdditionalFinalEquations},
};

// Gives an empty text in place of a null pointer, so the writers below can take the result without
// a test.
const wchar_t* TextOf(const MyString& text) { return text.GetString() ? text.GetString() : L""; }

// Start tag, the text as CDATA from the start of the next line (a "]]>" in
// it split over two sections), end tag.
void AppendCDataBlock(MyString& out, const wchar_t* name, const MyString& text, int& depth) {
    AppendXmlStartTag(out, name, depth);
    // The normalized string is a temporary that lives until this statement ends, so its pointer
    // must not be kept beyond the call.
    AppendXmlText(out, NormalizeLineBreaks(TextOf(text)).c_str(), -1, 1);
    AppendXmlEndTag(out, name, depth);
}

// Creates the pair that a section name stands for, or null for another name. ReadXML walks all
// sections below KinematicPairs, the AutoAdded list among them, and null is how it passes over
// those that are no pairs. The names must agree with kPairElementNames, or a written pair would
// not be read again.
KinematicPair3D* NewPair(BodyEditor* model, const MyString& name) {
    if (name.CompareWide(L"Joint3D") == 0) return new Joint3D(model);
    if (name.CompareWide(L"Spring3D") == 0) return new Spring3D(model);
    if (name.CompareWide(L"Damper3D") == 0) return new Damper3D(model);
    if (name.CompareWide(L"FlexibleBeam3D") == 0) return new FlexibleBeam3D(model);
    return nullptr;
}

} // namespace

// Gives null for a kind outside 0 to 3, so the table is not indexed out of its bounds; kind 2, for
// instance, gives "Damper3D".
const wchar_t* KinematicPair3D::ElementNameOf(int pairKind) {
    return pairKind >= 0 && pairKind <= 3 ? kPairElementNames[pairKind] : nullptr;
}

// Appends the section's content to out; the caller writes the tag around it. Depth is shared by
// reference with the element writers, so each start tag needs its end tag on every path through
// the loops. Bodies, pairs and ports stand in the order in which ReadXML takes them.
int BodyEditor::WriteXML(MyString& out, int& depth) {
    GravityVector.WriteXMLElement(out, L"GravityVector", depth);
    AppendXmlIntElement(out, L"InputGravityType", InputGravityType, depth);
    AppendXmlIntElement(out, L"AngleType", AngleType, depth);
    AppendXmlDoubleElement(out, L"ConstraintSolverAccuracy", ConstraintSolverAccuracy, depth);
    AppendXmlIntElement(out, L"PowerPortType", PowerPortType, depth);

    AppendXmlStartTag(out, L"Bodies", depth);
    for (int i = 0; i < Bodies.GetCount(); ++i) {
        if (!Bodies[i]) continue;
        AppendXmlStartTag(out, L"Body", depth);
        Bodies[i]->WriteXML(out, depth);
        AppendXmlEndTag(out, L"Body", depth);
    }
    // The automatic bodies are listed by ID only. ReadXML looks these IDs up among the bodies it
    // has read, so the list adds a mark to bodies and does not describe them a second time.
    if (AutoAddedBodies.GetCount() > 0) {
        AppendXmlStartTag(out, L"AutoAdded", depth);
        for (int i = 0; i < AutoAddedBodies.GetCount(); ++i) {
            if (AutoAddedBodies[i])
                AppendXmlElement(out, L"BodyID", TextOf(AutoAddedBodies[i]->GetIDText()), depth, 0, 1);
        }
        AppendXmlEndTag(out, L"AutoAdded", depth);
    }
    AppendXmlEndTag(out, L"Bodies", depth);

    AppendXmlStartTag(out, L"KinematicPairs", depth);
    for (int i = 0; i < KinematicPairs.GetCount(); ++i) {
        KinematicPair3D* pair = KinematicPairs[i];
        if (!pair) continue;
        const int kind = pair->GetPairKind();
        // A pair of no known kind would need an element without a name,
        // which no reader could take.
        if (kind < 0 || kind > 3) {
            platform::Log(platform::LogLevel::Warning, L"model section: a pair of an unknown kind is not written");
            continue;
        }
        // The kind also serves as the table index, which the test above has limited to 0 to 3.
        AppendXmlStartTag(out, kPairElementNames[kind], depth);
        pair->WriteXML(out, depth);
        AppendXmlEndTag(out, kPairElementNames[kind], depth);
    }
    // As with the bodies, a list of references by ID inside the pairs' own element, left out when
    // there are none.
    if (AutoAddedPairs.GetCount() > 0) {
        AppendXmlStartTag(out, L"AutoAdded", depth);
        for (int i = 0; i < AutoAddedPairs.GetCount(); ++i) {
            if (AutoAddedPairs[i])
                AppendXmlElement(out, L"JointID", TextOf(AutoAddedPairs[i]->GetIDText()), depth, 0, 1);
        }
        AppendXmlEndTag(out, L"AutoAdded", depth);
    }
    AppendXmlEndTag(out, L"KinematicPairs", depth);

    AppendXmlStartTag(out, L"Ports", depth);
    for (int i = 0; i < Ports.GetCount(); ++i) {
        if (!Ports[i]) continue;
        AppendXmlStartTag(out, L"Port3D", depth);
        Ports[i]->WriteXML(out, depth);
        AppendXmlEndTag(out, L"Port3D", depth);
    }
    AppendXmlEndTag(out, L"Ports", depth);

    AppendXmlBoolIntElement(out, L"GenerateVeltraModel", GenerateVeltraModel, depth);
    AppendXmlBoolIntElement(out, L"GenerateVeltraScenery", GenerateVeltraScenery, depth);
    AppendXmlBoolIntElement(out, L"CurrentConfigAsInitial", CurrentConfigAsInitial, depth);
    AppendXmlBoolIntElement(out, L"OutputPVector", OutputPVector, depth);
    AppendXmlBoolIntElement(out, L"OutputPDotVector", OutputPDotVector, depth);
    AppendXmlBoolIntElement(out, L"OutputThetaDotVector", OutputThetaDotVector, depth);
    AppendXmlBoolIntElement(out, L"OutputJMatrix", OutputJMatrix, depth);
    AppendXmlBoolIntElement(out, L"OutputCenterOfMass", OutputCenterOfMass, depth);
    AppendXmlElement(out, L"CodeOutputFileName", TextOf(CodeOutputFileName), depth, 1, 0);
    AppendXmlElement(out, L"SceneryOutputFileName", TextOf(SceneryOutputFileName), depth, 1, 0);
    AppendXmlElement(out, L"CodeSubmodelName", TextOf(CodeSubmodelName), depth, 0, 1);
    AppendXmlBoolIntElement(out, L"NoJointSceneryObjectGeneration", NoJointSceneryObjectGeneration, depth);
    AppendXmlBoolIntElement(out, L"GenerateSpringDampersForConstraintJoints", GenerateSpringDampersForConstraintJoints,
                            depth);
    AppendXmlElement(out, L"IconOutputFileName", TextOf(IconOutputFileName), depth, 1, 0);
    AppendXmlBoolIntElement(out, L"GenerateVeltraIcon", GenerateVeltraIcon, depth);
    AppendXmlBoolIntElement(out, L"GenerateVeltraRaytracedIcon", GenerateVeltraRaytracedIcon, depth);
    // The four values are written only with the option on. A document saved with it off loses
    // them, and reading it as a whole brings back the defaults set in ReadXML.
    if (GenerateSpringDampersForConstraintJoints) {
        AppendXmlDoubleElement(out, L"RotSpringConstraintValue", RotSpringConstraintValue, depth);
        AppendXmlDoubleElement(out, L"RotDamperConstraintValue", RotDamperConstraintValue, depth);
        AppendXmlDoubleElement(out, L"TransSpringConstraintValue", TransSpringConstraintValue, depth);
        AppendXmlDoubleElement(out, L"TransDamperConstraintValue", TransDamperConstraintValue, depth);
    }

    AppendXmlStartTag(out, L"AdditionalCode", depth);
    if (AdditionalPorts.GetCount() > 0) {
        AppendXmlStartTag(out, L"AdditionalPorts", depth);
        for (int i = 0; i < AdditionalPorts.GetCount(); ++i) {
            if (!AdditionalPorts[i]) continue;
            AppendXmlStartTag(out, L"AdditionalPort", depth);
            AdditionalPorts[i]->WriteXML(out, depth);
            AppendXmlEndTag(out, L"AdditionalPort", depth);
        }
        AppendXmlEndTag(out, L"AdditionalPorts", depth);
    }
    for (const AdditionalText& text : kAdditionalTexts) {
        // Empty texts get no element, while the AdditionalCode element around them is written even
        // when nothing is in it.
        if (!(this->*text.field).IsEmpty()) AppendCDataBlock(out, text.key, this->*text.field, depth);
    }
    AppendXmlEndTag(out, L"AdditionalCode", depth);
    return 1;
}

// The scene's IDs are indexed while the elements are read and bound.
class BodyEditor::SceneIdIndexScope {
public:
    // Switches the index on but marks it as not yet built, so IDs indexed before this reading do
    // not count.
    explicit SceneIdIndexScope(BodyEditor& model) : model(model) {
        model.indexSceneIds = true;
        model.sceneIdsIndexed = false;
    }
    ~SceneIdIndexScope() { End(); }
    // May run twice: ReadXML calls it before the hierarchy is built and the destructor calls it
    // again. The second run only repeats the same assignments.
    void End() {
        model.indexSceneIds = false;
        model.sceneIdsIndexed = false;
        model.sceneIds.clear();
    }

private:
    BodyEditor& model;
};

// The elements' IDs are indexed while the elements are read and bound.
class BodyEditor::ElementIdIndexScope {
public:
    explicit ElementIdIndexScope(BodyEditor& model) : model(model) {
        // Emptied before the flag is set, so entries left from earlier do not answer for the
        // elements about to be read.
        Reset();
        model.indexElementIds = true;
    }
    ~ElementIdIndexScope() { End(); }
    void End() {
        model.indexElementIds = false;
        Reset();
    }

private:
    void Reset() {
        model.bodyIds = {};
        model.pairIds = {};
        model.portIds = {};
    }
    BodyEditor& model;
};

// The name space is indexed while the elements are read and named.
class BodyEditor::NameSpaceIndexScope {
public:
    explicit NameSpaceIndexScope(BodyEditor& model) : model(model) {
        // A fresh index replaces the old one as a whole before it is made active; End puts a
        // default one in its place again.
        model.readNames = NameSpaceIndex();
        model.readNames.active = true;
    }
    ~NameSpaceIndexScope() { End(); }
    void End() { model.readNames = NameSpaceIndex(); }

private:
    BodyEditor& model;
};

// Reads the section into the model and returns 1, also for a null section, which changes nothing.
// With whole set, the constraint springs and dampers start from defaults and the hierarchy is
// built at the end; without it, both are left out. The elements read are appended, and nothing
// here empties the lists first.
int BodyEditor::ReadXML(XMLDocument* document, const XMLSection* section, bool whole) {
    if (!section) return 1;
    // The three indexes cover the reading of the elements. They are ended by hand further down,
    // and their destructors end them if the function is left earlier.
    SceneIdIndexScope indexed(*this);
    NameSpaceIndexScope names(*this);
    ElementIdIndexScope ids(*this);
    GLReadContext context = document;
    GravityVector.ReadXMLElement(context, section, L"GravityVector");
    ReadSettingInRange(section, L"InputGravityType", InputGravityType, IsChoice0To2);
    ReadSettingInRange(section, L"AngleType", AngleType, IsChoice0To2);
    ReadSettingInRange(section, L"ConstraintSolverAccuracy", ConstraintSolverAccuracy, IsAccuracy);
    ReadSettingInRange(section, L"PowerPortType", PowerPortType, IsChoice0To1);
    if (whole) {
        // The defaults come before the reading, so keys the file lacks do not keep the values of
        // the model before.
        SetConstraintSpringDamperValues(10000.0, 100.0, 100000.0, 100.0);
        GenerateSpringDampersForConstraintJoints = 0;
        GetXmlChildBoolInt(section, L"GenerateSpringDampersForConstraintJoints",
                           GenerateSpringDampersForConstraintJoints);
    }
    // Read only with the option on, matching WriteXML. When whole is false, the option is the
    // model's own, not the one in the file.
    if (GenerateSpringDampersForConstraintJoints) {
        GetXmlChildDouble(section, L"RotSpringConstraintValue", RotSpringConstraintValue);
        GetXmlChildDouble(section, L"RotDamperConstraintValue", RotDamperConstraintValue);
        GetXmlChildDouble(section, L"TransSpringConstraintValue", TransSpringConstraintValue);
        GetXmlChildDouble(section, L"TransDamperConstraintValue", TransDamperConstraintValue);
    }

    const XMLSection* child = nullptr;
    if (const XMLSection* bodies = section->FindSection(L"Bodies")) {
        for (int position = 0; (child = bodies->GetNextSectionByName(L"Body", position)) != nullptr; ++position) {
            Body3D* body = new Body3D(this);
            // The body joins the list before its content is read, so the model already holds it
            // while its ReadXML runs. Pairs and ports follow the same order.
            AppendBody(body);
            BeginReadingElement(body);
            body->ReadXML(context, child);
        }
        // Comes after the loop over the bodies, because the IDs can be resolved only once the
        // bodies they name are there.
        if (const XMLSection* added = bodies->FindSection(L"AutoAdded")) {
            for (int position = 0; (child = added->GetNextSectionByName(L"BodyID", position)) != nullptr;
                 ++position) {
                MyString id;
                GetXmlChildString(child, nullptr, id);
                // An ID listed twice names one automatic body, deleted once.
                Body3D* body = FindBodyByID(id);
                // An ID that names no body is passed over. For an ID listed twice, the second turn
                // finds the body in AutoAddedBodies and adds nothing.
                if (body && AutoAddedBodies.Find(body) < 0) {
                    AutoAddedBodies.Add(body);
                    body->SetActive(0);
                }
            }
        }
    }

    if (const XMLSection* pairs = section->FindSection(L"KinematicPairs")) {
        // Walks the sections of any name, as the name decides which type of pair is created.
        for (int position = 0; (child = pairs->GetNextSection(position)) != nullptr; ++position) {
            KinematicPair3D* pair = NewPair(this, child->GetName());
            if (!pair) continue;
            AppendKinematicPair(pair);
            BeginReadingElement(pair);
            pair->ReadXML(context, child);
        }
        if (const XMLSection* added = pairs->FindSection(L"AutoAdded")) {
            for (int position = 0; (child = added->GetNextSectionByName(L"JointID", position)) != nullptr;
                 ++position) {
                MyString id;
                if (!GetXmlChildString(child, nullptr, id) || id.IsEmpty()) continue;
                KinematicPair3D* pair = FindPairByID(id);
                // Only a joint, kind 0, can be an automatic pair; if the ID leads to a spring,
                // kind 1, that spring stays as it was read.
                if (pair && pair->GetPairKind() == 0 && AutoAddedPairs.Find(pair) < 0) {
                    AutoAddedPairs.Add(pair);
                    pair->SetActive(0);
                }
            }
        }
    }

    if (const XMLSection* ports = section->FindSection(L"Ports")) {
        // Each section below Ports becomes a port; its name is not looked at.
        for (int position = 0; (child = ports->GetNextSection(position)) != nullptr; ++position) {
            Port3D* port = new Port3D(this);
            AppendPort(port);
            BeginReadingElement(port);
            port->ReadXML(context, child);
        }
    }
    // A hinge point that a pair shares with a port is written once, by the
    // pair, naming the port; the port is read later and takes it now.
    for (int i = 0; i < KinematicPairs.GetCount(); ++i) {
        if (!KinematicPairs[i]) continue;
        const MyArray<HingePoint3D*>& hingePoints = KinematicPairs[i]->GetHingePointList();
        for (int j = 0; j < hingePoints.GetCount(); ++j) {
            if (hingePoints[j]) hingePoints[j]->ResolvePendingPort();
        }
    }
    // JointInteractions: accepted; the model keeps nothing of it.

    GetXmlChildBoolInt(section, L"GenerateVeltraModel", GenerateVeltraModel);
    // An older spelling of the key; the present one wins when both are there.
    GetXmlChildBoolInt(section, L"GenereateVeltraScenery", GenerateVeltraScenery);
    GetXmlChildBoolInt(section, L"GenerateVeltraScenery", GenerateVeltraScenery);
    GetXmlChildBoolInt(section, L"CurrentConfigAsInitial", CurrentConfigAsInitial);
    GetXmlChildBoolInt(section, L"OutputPVector", OutputPVector);
    GetXmlChildBoolInt(section, L"OutputPDotVector", OutputPDotVector);
    GetXmlChildBoolInt(section, L"OutputThetaDotVector", OutputThetaDotVector);
    GetXmlChildBoolInt(section, L"OutputJMatrix", OutputJMatrix);
    GetXmlChildBoolInt(section, L"OutputCenterOfMass", OutputCenterOfMass);
    GetXmlChildString(section, L"CodeOutputFileName", CodeOutputFileName);
    GetXmlChildString(section, L"SceneryOutputFileName", SceneryOutputFileName);
    GetXmlChildString(section, L"CodeSubmodelName", CodeSubmodelName);
    GetXmlChildBoolInt(section, L"NoJointSceneryObjectGeneration", NoJointSceneryObjectGeneration);
    GetXmlChildString(section, L"IconOutputFileName", IconOutputFileName);
    GetXmlChildBoolInt(section, L"GenerateVeltraIcon", GenerateVeltraIcon);
    GetXmlChildBoolInt(section, L"GenerateVeltraRaytracedIcon", GenerateVeltraRaytracedIcon);

    if (const XMLSection* code = section->FindSection(L"AdditionalCode")) {
        // A section without AdditionalCode leaves the model's texts and additional ports as they
        // are.
        for (const AdditionalText& text : kAdditionalTexts)
            GetXmlChildString(code, text.key, this->*text.field);
        if (const XMLSection* ports = code->FindSection(L"AdditionalPorts")) {
            for (int position = 0; (child = ports->GetNextSectionByName(L"AdditionalPort", position)) != nullptr;
                 ++position) {
                ExternalPort* port = new ExternalPort();
                port->ReadXML(child);
                // The model's list takes the port over, and ClearAdditionalPorts deletes it later.
                AdditionalPorts.Add(port);
            }
        }
    }
    // The scene takes the unit the model ended up with, which is the former one if the file's
    // number was outside 0 to 2.
    if (Scene) Scene->SetAngleUnit(AngleType);

    // The indexes end before CreateHierarchy, which adds elements of its own that an index of the
    // elements read would not be meant for.
    indexed.End();
    names.End();
    ids.End();
    if (whole) CreateHierarchy(0);
    // Saved last, so that with whole set the configuration is the one after the hierarchy was
    // built.
    SaveConfiguration();
    return 1;
}

// Writes a complete document with header, version, the bodies and the active camera, if there is
// one. The prefix is handed to each body; a null prefix counts as an empty one.
int BodyEditor::WriteScenery(MyString& out, const wchar_t* prefix) {
    MyString header;
    GetXmlHeader(header);
    out.Append(header);
    wchar_t version[64];
    // The size is given in characters, not bytes, hence the division by the size of one wchar_t.
    GetProgramVersionText(version, sizeof version / sizeof version[0]);
    AppendXmlElement(out, L"Version", version, 0, 0, 1);
    int depth = 0;
    AppendXmlStartTag(out, L"Scenery3D", depth);
    const MyString variablePrefix(prefix ? prefix : L"");
    // Every object is written at its world pose: the world matrices are kept
    // meanwhile, so that each is its parent's times its own transformation,
    // not a walk of the chain above it (n walks for a chain of n bodies).
    GLBasicObject::WorldPoseScope keptPoses;
    // Must run while keptPoses is alive. The scope lasts to the end of the function, so it covers
    // the camera as well.
    for (int i = 0; i < Bodies.GetCount(); ++i) {
        if (Bodies[i]) Bodies[i]->WriteSceneryXML(out, variablePrefix);
    }
    if (Scene && Scene->GetActiveCamera()) {
        // At the depth of the bodies' elements.
        int cameraDepth = 1;
        Scene->GetActiveCamera()->WriteOldXMLElement(out, cameraDepth);
    }
    AppendXmlEndTag(out, L"Scenery3D", depth);
    return 1;
}

// Turns a stored file name into the path to write to. It returns 0 only for an empty name, with
// out untouched. A document in C:\work and the stored name "model.txt" give model.txt in C:\work,
// while an absolute name comes back unchanged.
int BodyEditor::GetOutputFilePath(const MyString& stored, MyString& out) const {
    if (stored.IsEmpty()) return 0;
    const wchar_t* name = stored.GetString();
    MyString folder;
    // The tests run from left to right, so the folder is asked for only when the name is relative
    // and the document has a path. If no folder can be had, the stored name is used as it is.
    if (IsAbsolutePath(name) || DocumentPathName.IsEmpty() || !GetPathDirectory(DocumentPathName.GetString(), folder, 0)) {
        out.Assign(stored);
        return 1;
    }
    out.AssignWide(PathInFolder(folder.GetString() ? folder.GetString() : L"", name).c_str());
    return 1;
}
