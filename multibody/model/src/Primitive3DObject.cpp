/*
 * Ties a model element to its scene objects and gives it name checks, matrix nodes and XML
 * persistence. The identifier is the link: setting it either writes it to the bound objects or, on
 * rebinding, searches the scene for objects that carry it. Reading XML takes the second way, so
 * the scene objects have to exist by then. The main object and the list of further objects are the
 * shared state that most of the methods work on.
 */
#include "multibody/Primitive3DObject.h"

#include <atomic>

#include "foundation/LanguageToggle.h"
#include "foundation/SettingsTable.h"
#include "foundation/XMLFunctions.h"
#include "multibody/BodyEditor.h"
#include "multibody/JointInteraction3D.h"
#include "multibody/VariableNodes.h"
#include "scene/GLCube.h"
#include "scene/GLMesh.h"
#include "scene/GLObjectScene.h"
#include "scene/GLVectorMath.h"

namespace {

// A plain tally that may be raised from several threads. Relaxed order is enough for the count but
// does not publish any other data.
std::atomic<unsigned> bodyIDWrites{0};

// ASCII letters, digits and the underscore only; accented letters are refused.
bool IsNameCharacter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_';
}

} // namespace

Primitive3DObject::Primitive3DObject(int kind, BodyEditor* model, GLBasicObject* mainObject)
    : GLReferenceObject(mainObject), Kind(kind), OwnerModel(model) {}

Primitive3DObject::Primitive3DObject(int kind, BodyEditor* model, const MyString& id, const MyString& name,
                                     GLBasicObject* mainObject)
    : GLReferenceObject(mainObject), ID(id), Name(name), Kind(kind), OwnerModel(model) {
    if (mainObject) mainObject->SetID(ID.GetString());
}

Primitive3DObject::~Primitive3DObject() { DeleteAllGLObjects(); }

Primitive3DObject* Primitive3DObject::Of(const GLBasicObject* object) {
    // Null also when the scene object belongs to a reference object that is no model element.
    return dynamic_cast<Primitive3DObject*>(GLReferenceObject::Of(object));
}

void Primitive3DObject::SetMainGLObject(GLBasicObject* object, int deleteOld) {
    // Null is ignored, so this method cannot be used to unbind the main object.
    if (!object) return;
    GLBasicObject* old = MainGLObject;
    if (old && old != object) {
        // A replacement that cannot take the old object's place (it has
        // children of its own) leaves the old object alive, so that its
        // children are not deleted with it.
        const int replaced = old->ReplaceWith(object);
        if (deleteOld && replaced) delete old;
        // The old object has been dealt with by now: deleted, or deliberately kept. Without this
        // reset the base class would be asked to delete it as well.
        deleteOld = 0;
    }
    GLReferenceObject::SetMainGLObject(object, deleteOld);
    object->SetID(ID.GetString());
}

void Primitive3DObject::ReplaceGLObject(GLBasicObject* oldObject, GLBasicObject* newObject) {
    if (!oldObject || !newObject) return;
    // Decided before the base call, which exchanges the bindings. Only an object bound to this
    // element passes its identifier on.
    const bool ours = oldObject == MainGLObject || GLObjects.Find(oldObject) >= 0;
    GLReferenceObject::ReplaceGLObject(oldObject, newObject);
    if (ours) newObject->SetID(oldObject->GetIDText().GetString());
}

void Primitive3DObject::DeleteAllGLObjects() {
    // Works on a local list and clears the members first, so that calls made during deletion do
    // not find objects that are already gone. The main object is added only if it is not listed
    // yet, which prevents deleting it twice.
    GLObjectList objects;
    objects.AppendArray(GLObjects);
    if (MainGLObject && objects.Find(MainGLObject) < 0) objects.Add(MainGLObject);
    GLObjects.RemoveAll();
    MainGLObject = nullptr;
    for (int i = 0; i < objects.GetCount(); ++i) {
        GLBasicObject* object = objects[i];
        Unbind(object);
        // Objects of other elements below this one's stay, at the root.
        object->DetachToRoot(true, nullptr);
        delete object;
    }
}

// Adds a newly allocated copy, so whoever holds the list has to delete its strings.
void Primitive3DObject::CollectNames(MyArray<MyString*>& names) { names.Add(new MyString(Name)); }

void Primitive3DObject::ReportError(const wchar_t* key, const wchar_t* english, const wchar_t* argument,
                                    wchar_t character) {
    if (!OwnerModel) return;
    const std::wstring format = g_languageToggle.GetMessageOr(key, english);
    MyString text;
    // Both values are passed with every format; one that contains just %s leaves the character
    // unused.
    text.Format(format.c_str(), argument, character);
    OwnerModel->SetErrorText(text.GetString());
}

int Primitive3DObject::CheckAndRegisterName(MyArray<MyString*>& names, const MyString& prefix,
                                            const MyString& candidate) {
    // An empty candidate means "check my name and register it". Otherwise nothing is registered
    // and the result is 0 if prefix plus Name equals the candidate, 1 if not.
    const bool registering = candidate.IsEmpty() != 0;
    if (registering) {
        const wchar_t* text = Name.GetString() ? Name.GetString() : L"";
        // Only the element's own name is checked, not the prefix, which may contain a separator.
        // An empty name passes.
        for (const wchar_t* c = text; *c; ++c) {
            if (!IsNameCharacter(*c)) {
                ReportError(L"IDS_NAME_CONTAINS_ILL_CHAR", L"Name \"%s\" contains illegal character '%c'.", text,
                            *c);
                return 0;
            }
        }
    }
    MyString full(prefix);
    full.Append(Name);
    if (!registering) return full.Compare(candidate) == 0 ? 0 : 1;
    for (int i = 0; i < names.GetCount(); ++i) {
        // Full names are compared, so the same Name may occur under different prefixes.
        if (names[i] && names[i]->Compare(full) == 0) {
            ReportError(L"IDS_NAME_USED_MORE_THAN_ONCE", L"Name \"%s\" is used more than once.", full.GetString());
            return 0;
        }
    }
    names.Add(new MyString(full));
    return 1;
}

GLBasicObject* Primitive3DObject::CreateDefaultRepresentation() {
    // Without a main object in a scene there is nothing to hang the cube on, and null is returned.
    // Otherwise its edge scale follows the grid size.
    if (!MainGLObject || !MainGLObject->GetScene()) return nullptr;
    GLObjectScene* scene = MainGLObject->GetScene();
    GLMesh* block = new GLCube(scene, MainGLObject);
    const double size = scene->GetGridSize();
    block->GetMeshScale().Set(size, size, size);
    AddGLObject(block);
    block->LockAll();
    return block;
}

void Primitive3DObject::GetAbsHName(MyString& out) {
    out.Assign(Name);
    out.AppendWide(L"\\AbsH");
}

void Primitive3DObject::GetRelHName(MyString& out) {
    out.Assign(Name);
    out.AppendWide(L"\\RelH");
}

void Primitive3DObject::SetTransparent(int flag) {
    GLObjectList objects;
    CollectAllGLObjects(objects);
    // Each object serves as its own highlight when the flag is set; null removes it.
    for (int i = 0; i < objects.GetCount(); ++i)
        objects[i]->SetHighlight(flag ? objects[i] : nullptr);
}

void Primitive3DObject::SetSceneFlag(int flag) {
    GLObjectList objects;
    CollectAllGLObjects(objects);
    for (int i = 0; i < objects.GetCount(); ++i)
        objects[i]->SetShowChildLinks(flag);
}

unsigned Primitive3DObject::GetBodyIDWriteCount() { return bodyIDWrites.load(std::memory_order_relaxed); }

void Primitive3DObject::AssignID(const MyString& id) {
    ID.Assign(id);
    // Body identifiers written through here are counted, even if the text is unchanged. The one
    // given to the constructor is not.
    if (Kind == kBodyElement) bodyIDWrites.fetch_add(1, std::memory_order_relaxed);
}

void Primitive3DObject::SetID(const MyString& id, int rebind) {
    AssignID(id);
    if (!OwnerModel) return;
    if (rebind) {
        // An empty identifier names no object: many scene objects have none.
        if (ID.IsEmpty()) return;
        if (GLBasicObject* found = OwnerModel->FindSceneObject(ID)) SetMainGLObject(found, 0);
        // The search ends at the first missing number: with _Sub0, _Sub1 and _Sub3 in the scene,
        // only the first two are bound.
        for (int n = 0;; ++n) {
            MyString sub;
            sub.Format(L"%s_Sub%d", ID.GetString(), n);
            GLBasicObject* object = OwnerModel->FindSceneObject(sub);
            if (!object) break;
            AddGLObject(object);
        }
        return;
    }
    if (MainGLObject) MainGLObject->SetID(ID.GetString());
    // Numbers follow the list position, without gaps, as the search above needs: for ID "B1" the
    // third object becomes "B1_Sub2". An empty ID clears the objects' identifiers.
    for (int i = 0; i < GLObjects.GetCount(); ++i) {
        MyString sub;
        if (!ID.IsEmpty()) sub.Format(L"%s_Sub%d", ID.GetString(), i);
        GLObjects[i]->SetID(sub.GetString() ? sub.GetString() : L"");
    }
}

// The node's name is formed from Name at this moment, for example "B1\AbsH", so a later change of
// Name does not reach it.
ExpressionNode* Primitive3DObject::CreateAbsHNode(EquationTree* tree) {
    MyString name;
    GetAbsHName(name);
    VariableNode* node = new VariableNode(name.GetString(), tree);
    node->SetDimensions(4, 4);
    node->SetHidden(1);
    AbsHNode = node;
    return node;
}

ExpressionNode* Primitive3DObject::CreateRelHNode(EquationTree* tree) {
    MyString name;
    GetRelHName(name);
    VariableNode* node = new VariableNode(name.GetString(), tree);
    node->SetDimensions(4, 4);
    node->SetHidden(1);
    RelHNode = node;
    return node;
}

int Primitive3DObject::GetHMatrix(const Primitive3DObject* other, double values[16], int cached) {
    if (!MainGLObject) return 0;
    GLMATRIX m;
    // The result is transposed while copying: the x translation, m.m[12] in the scene matrix,
    // lands in values[3]. Without a main object the method returns 0 and leaves values untouched.
    MainGLObject->GetMatrixRelativeTo(other ? other->GetMainGLObject() : nullptr, &m, cached != 0);
    // Column by column in the scene, row by row in the generated model.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            values[r * 4 + c] = m.m[c * 4 + r];
    return 1;
}

// Persistence: "ID" (empty when missing), "Name" and "Description" (kept
// when missing), escaped text.
const SettingsTable<Primitive3DObject>& Primitive3DObject::ElementKeys() {
    static const SettingRow rows[] = {
        {.value = SettingField<&Primitive3DObject::ID>, .xmlName = L"ID", .resetWhenAbsent = true},
        {.value = SettingField<&Primitive3DObject::Name>, .xmlName = L"Name"},
        {.value = SettingField<&Primitive3DObject::Description>, .xmlName = L"Description"},
    };
    static const SettingsTable<Primitive3DObject> table(rows);
    return table;
}

int Primitive3DObject::WriteXML(MyString& out, int& depth) {
    ElementKeys().WriteXml(*this, out, depth);
    return 1;
}

int Primitive3DObject::ReadXML(GLReadContext context, const XMLSection* section) {
    // The keys are read first because SetID looks up the scene objects by the ID just read. It
    // gets a copy, since it assigns its argument to ID itself.
    ElementKeys().ReadXml(*this, section, kEverySettingsVersion, nullptr, context);
    // The scene objects of the identifier read are bound.
    if (OwnerModel) SetID(MyString(ID), 1);
    return 1;
}

// Starts with empty ID and Name and no scene object.
JointInteraction3D::JointInteraction3D(BodyEditor* model)
    : Primitive3DObject(kJointInteractionElement, model, MyString(), MyString(), nullptr) {}

JointInteraction3D::~JointInteraction3D() = default;
