// The editing operations outside a mouse drag: connections between two
// elements, the model check, representations, reference frames, removing
// the selection, the clipboard's selection text, select all and the
// current states taken as initial values.
#include <unordered_set>
#include <vector>

#include "BodyEditorInterfaceParts.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/KinematicPair3D.h"
#include "multibody/Port3D.h"
#include "multibody/Primitive3DObject.h"
#include "scene/GLBasicObject.h"
#include "scene/GLManager.h"
#include "scene/GLScene.h"

namespace {

// The port of a hinge point; null for other elements and free points.
Port3D* PortOfHingePoint(Primitive3DObject* element) {
    // The kind is tested first because the static_cast below is valid only for a hinge point.
    if (!element || element->GetKind() != kHingePointElement) return nullptr;
    return static_cast<HingePoint3D*>(element)->GetPort();
}

// The pair of a hinge point; null for other elements, for a null element and for points that
// belong to no pair.
KinematicPair3D* PairOfHingePoint(Primitive3DObject* element) {
    if (!element || element->GetKind() != kHingePointElement) return nullptr;
    return static_cast<HingePoint3D*>(element)->GetKinematicPair();
}

bool IsBodyOrPort(const Primitive3DObject* element) {
    return element->GetKind() == kBodyElement || element->GetKind() == kPortElement;
}

// The kinds that are KinematicPair3D objects. BuildSelectionText relies on this test for its cast,
// so a kind added here must derive from that class.
bool IsPairKind(int kind) {
    return kind == kJointElement || kind == kSpringElement || kind == kDamperElement || kind == kFlexibleBeamElement;
}

template <class T> void AddOnce(MyArray<T*>& list, T* item) {
    if (item && list.Find(item) < 0) list.Add(item);
}

}  // namespace

// Connects the element of connectionStart with the one picked at the end point by opening the
// editor that fits the two. A missing end returns silently, while a pair of elements that cannot
// be connected leaves a message for the user. It may open a dialog, so callers hold no
// render-thread locks.
void BodyEditorInterface::CreateConnection(const MyPoint& start, const MyPoint& end) {
    (void)start;
    GLBasicObject* endObject = glManager ? glManager->PickObject(windowIndex, end) : nullptr;
    if (!connectionStart || !endObject) return;
    Primitive3DObject* a = ElementOf(connectionStart);
    Primitive3DObject* b = ElementOf(endObject);
    if (!a || !b) return;
    // Elements are compared, not the objects hit, so two different shapes of one body count as the
    // same object.
    if (a == b) return SetLastErrorKey(L"IDS_CANNOT_CREATE_CONNECTION", L"Cannot create a connection to same object");
    if (!a->IsConnected(0))
        return SetLastErrorKey(L"IDS_STARTING_OBJECT_NO_CONNECTION",
                               L"The Starting object does not accept connections");
    if (!b->IsConnected(0))
        return SetLastErrorKey(L"IDS_END_OBJECT_NO_CONNECTION", L"The End object does not accept connections");

    // Ports' points are handled before the general case, because the code below knows a hinge
    // point only through its pair and would open nothing for them.
    if (PortOfHingePoint(a) || PortOfHingePoint(b)) {
        // A port's connection point ends at a body or at a pair.
        Port3D* port = a->GetKind() == kHingePointElement ? PortOfHingePoint(a) : PortOfHingePoint(b);
        if (port) {
            // The order of the clicks does not matter with a body: from a body to a port's point,
            // the port comes from b and the other end is a.
            Primitive3DObject* other = port == PortOfHingePoint(a) ? b : a;
            if (other->GetKind() == kBodyElement)
                EditConnectionToPrimitive(port, other, nullptr);
            else if (KinematicPair3D* pair = PairOfHingePoint(other))
                EditConnection(port, pair, nullptr);
        } else if (a->GetKind() == kHingePointElement && b->GetKind() == kHingePointElement) {
            // Reached when the first click hit a pair's point and the second a port's point: the
            // port is looked up on the first hinge point only, so it is null above. The port's
            // point itself goes along as the third argument.
            if (PairOfHingePoint(a) && PortOfHingePoint(b))
                EditConnection(PortOfHingePoint(b), PairOfHingePoint(a), b);
            else if (!PairOfHingePoint(a) && PortOfHingePoint(a) && PairOfHingePoint(b))
                EditConnection(PortOfHingePoint(a), PairOfHingePoint(b), a);
        }
        // Two ends that fit none of these cases, such as the points of two ports, end here without
        // an editor or a message.
        return;
    }
    // Sorts the two ends so that the body or port comes first. A click on a joint's point and then
    // on a body gives the same call as the other way round.
    Primitive3DObject* first = IsBodyOrPort(a) ? a : b;
    Primitive3DObject* second = first == a ? b : a;
    if (!IsBodyOrPort(first))
        return SetLastErrorKey(L"IDS_CON_MUST_INVOLVE_BODY_OR_PORT", L"Connection must involve a body or port object");
    // A joint hit directly is passed without a point, while a click on one of its hinge points
    // also names that point. Springs, dampers and flexible beams are reached only through their
    // hinge points.
    if (second->GetKind() == kJointElement) {
        EditConnectionFromPrimitive(first, second, nullptr);
    } else if (second->GetKind() == kHingePointElement) {
        if (KinematicPair3D* pair = PairOfHingePoint(second)) EditConnectionFromPrimitive(first, pair, second);
    }
}

// Returns 1 if the model's hierarchy can be built; otherwise 0, with the model's own error text as
// the last error. The document counts as modified in both cases.
int BodyEditorInterface::CheckModel() {
    if (!model) return 0;
    modified = 1;
    if (model->CreateHierarchy(0)) {
        Redraw();
        return 1;
    }
    SetLastErrorText(model->GetErrorText());
    return 0;
}

// Lists each selected element once, in selection order, and for each the first of its selected
// objects at the same index. With shapes a1 and a2 of A and b1 of B selected, the lists are A, B
// and a1, b1. It appends, so callers pass empty lists.
void BodyEditorInterface::GetSelectedElements(MyArray<Primitive3DObject*>& elements, MyArray<GLBasicObject*>* objects) {
    if (!model) return;
    GLObjectList selected;
    if (!model->GetSceneSelection(selected, 0)) return;
    for (int i = 0; i < selected.GetCount(); ++i) {
        Primitive3DObject* element = ElementOf(selected[i]);
        // Plain scene objects without an element are passed over.
        if (!element || elements.Find(element) >= 0) continue;
        elements.Add(element);
        if (objects) objects->Add(selected[i]);
    }
}

int BodyEditorInterface::CanAddRepresentation() {
    MyArray<Primitive3DObject*> elements;
    GetSelectedElements(elements, nullptr);
    return elements.GetCount() > 0 ? 1 : 0;
}

int BodyEditorInterface::CanResizeRepresentation() { return CanAddRepresentation(); }

// Allows a deletion only with exactly one element selected and only if it has more than one shape,
// so that it keeps at least one. Frames do not count: a frame and two shapes give 2 and pass, a
// frame and one shape do not.
int BodyEditorInterface::CanDeleteRepresentation() {
    if (!model) return 0;
    MyArray<Primitive3DObject*> elements;
    MyArray<GLBasicObject*> objects;
    GetSelectedElements(elements, &objects);
    if (elements.GetCount() != 1) return 0;
    GLObjectList own;
    GLObjectList related;
    elements[0]->CollectGLObjects(own, related);
    own.AppendArray(related);
    int shapes = 0;
    for (int i = 0; i < own.GetCount(); ++i) {
        if (own[i] && own[i]->GetKind() != GLBasicObject::kFrame) ++shapes;
    }
    // The first selected object is the one DeleteRepresentation deletes, so it must not be a frame
    // itself.
    return shapes > 1 && objects[0]->GetKind() != GLBasicObject::kFrame ? 1 : 0;
}

// Adds to the first selected element only; the check above the lookup makes sure that there is
// one.
int BodyEditorInterface::AddRepresentation() {
    if (!CanAddRepresentation()) return 0;
    MyArray<Primitive3DObject*> elements;
    GetSelectedElements(elements, nullptr);
    GLScene* scene = GetScene();
    GLBasicObject* object = nullptr;
    {
        SceneTreeLock lock(scene);
        object = elements[0]->CreateDefaultRepresentation();
        // The new representation replaces the selection, so the next operation applies to it.
        if (object && scene) scene->AddToSelection(object, false, 0, 0, false);
    }
    if (!object) return 0;
    // The undo entry is recorded after the change and outside the locks, as in the other
    // operations here.
    RecordUndo(L"IDS_ADDED_REPRESENTATION_STRING");
    Redraw();
    return 1;
}

int BodyEditorInterface::DeleteRepresentation() {
    if (!CanDeleteRepresentation()) return 0;
    MyArray<Primitive3DObject*> elements;
    MyArray<GLBasicObject*> objects;
    GetSelectedElements(elements, &objects);
    if (elements.GetCount() != 1) return 0;
    {
        SceneTreeLock lock(GetScene());
        GLBasicObject* object = objects[0];
        // The detaching and the deletion share one lock, so the render thread cannot draw the
        // object between them or while it is freed.
        object->DetachToRoot(false, nullptr);
        delete object;
    }
    RecordUndo(L"IDS_DELETED_REPRESENTATION_STRING");
    Redraw();
    return 1;
}

int BodyEditorInterface::ResizeRepresentation(double factor) {
    // Written as a negated test so that NaN is refused too; a test for factor <= 0 would let it
    // through.
    if (!(factor > 0)) return 0;
    MyArray<Primitive3DObject*> elements;
    GetSelectedElements(elements, nullptr);
    {
        SceneTreeLock lock(GetScene());
        for (int i = 0; i < elements.GetCount(); ++i)
            elements[i]->ApplyToGLObjects(factor);
    }
    RecordUndo(L"IDS_RESIZED_REPRESENTATION_STRING");
    return 1;
}

int BodyEditorInterface::ShowReferenceFrames(int show) {
    modified = 1;
    if (GLScene* scene = GetScene()) {
        SceneTreeLock lock(scene);
        scene->SetShowAllFrames(show);
    }
    RecordUndo(L"IDS_SHOW_REF_FRAMES_STRING");
    Redraw();
    return 1;
}

// Removes the selected elements, or the selected plain scene objects if there was no element to
// remove. With a body and a plain object selected, DeleteSelection is not called.
int BodyEditorInterface::RemoveSelection() {
    if (model) {
        modified = 1;
        GLScene* scene = GetScene();
        int removed = 0;
        {
            SceneTreeLock lock(scene);
            // Each call stands on the right of |=, so all three run; joined with || the first
            // success would skip the others.
            removed |= model->RemoveSelectedBodies() ? 1 : 0;
            removed |= model->RemoveSelectedKinematicPairs() ? 1 : 0;
            removed |= model->RemoveSelectedPorts() ? 1 : 0;
            if (!removed && scene) scene->DeleteSelection(-1);
        }
        if (removed) RecordUndo(L"IDS_REMOVED_SELECTION_STRING");
    }
    Redraw();
    return 1;
}

// Removes the selection only once its text has been built, so a failed copy loses nothing.
int BodyEditorInterface::Cut() {
    if (!Copy()) return 0;
    RemoveSelection();
    return 1;
}

int BodyEditorInterface::Copy() { return BuildSelectionText(); }

// Writes the selection as a document of its own: the scene objects first, then the bodies, pairs
// and ports behind them. The text is emptied at the start, so after a failed copy there is nothing
// to paste.
int BodyEditorInterface::BuildSelectionText() {
    selectionText.Empty();
    if (!model) return 0;
    GLObjectList selected;
    if (!model->GetSceneSelection(selected, 1) || selected.GetCount() == 0) return 0;
    GLScene* scene = GetScene();
    GLBasicObject* root = scene ? scene->GetRootFrame() : nullptr;
    if (!root) return 0;

    // The selected elements with their dependent parts, and the scene
    // objects of all of them, then the plain objects selected. The model's
    // elements, the parts and the objects taken are each looked at through
    // one hashed set (a search of the lists per object made a copy cost the
    // square of the selection).
    const std::unordered_set<const Primitive3DObject*> elements = model->ElementSet();
    MyArray<Primitive3DObject*> parts;
    std::unordered_set<Primitive3DObject*> partsTaken;
    GLObjectList objects;
    std::unordered_set<GLBasicObject*> objectsTaken;
    auto addObject = [&](GLBasicObject* object) {
        // The insertion tells whether the object is new, so the list keeps the order of first
        // sight without duplicates.
        if (object && objectsTaken.insert(object).second) objects.Add(object);
    };
    for (int i = 0; i < selected.GetCount(); ++i) {
        Primitive3DObject* element = selected[i] ? Primitive3DObject::Of(selected[i]) : nullptr;
        // An object whose owner is not in the model adds no element, but the loop over the
        // selection below still copies it as a plain object.
        if (!element || !elements.count(element)) continue;
        MyArray<Primitive3DObject*> elementParts;
        element->CollectParts(elementParts);
        for (int j = 0; j < elementParts.GetCount(); ++j) {
            Primitive3DObject* part = elementParts[j];
            // A part reached from two selected elements is taken once and so written once.
            if (!part || !partsTaken.insert(part).second) continue;
            parts.Add(part);
            GLObjectList own;
            GLObjectList related;
            part->CollectGLObjects(own, related);
            for (int k = 0; k < own.GetCount(); ++k)
                addObject(own[k]);
            for (int k = 0; k < related.GetCount(); ++k)
                addObject(related[k]);
        }
    }
    for (int i = 0; i < selected.GetCount(); ++i)
        addObject(selected[i]);

    // Only the copied objects are written; each copied subtree once, from
    // its topmost copied object.
    root->SetSaved(0, true);
    for (int i = 0; i < objects.GetCount(); ++i)
        objects[i]->SetSaved(1, false);
    // The numbering is renewed before anything is written, so all sections of the text use the
    // same ids.
    model->RenumberElementIDs();

    int depth = 0;
    AppendXmlStartTag(selectionText, L"Scene", depth);
    AppendXmlStartTag(selectionText, L"Scene", depth);
    AppendXmlStartTag(selectionText, L"MainFrame", depth);
    AppendXmlStartTag(selectionText, L"ChildObjects3D", depth);
    for (int i = 0; i < objects.GetCount(); ++i) {
        GLBasicObject* object = objects[i];
        GLBasicObject* parent = object->GetParent();
        // If a frame and its child are both copied, the frame's WriteXML brings the child along,
        // so the child is skipped. If the parent is not copied, the object is written on its own.
        if (parent && parent->GetSaved()) continue;
        const wchar_t* tag = GLBasicObject::KindElementName(object->GetKind());
        if (!tag || !*tag) continue;
        AppendXmlStartTag(selectionText, tag, depth);
        object->WriteXML(selectionText, depth);
        AppendXmlEndTag(selectionText, tag, depth);
    }
    AppendXmlEndTag(selectionText, L"ChildObjects3D", depth);
    AppendXmlEndTag(selectionText, L"MainFrame", depth);
    AppendXmlEndTag(selectionText, L"Scene", depth);

    AppendXmlStartTag(selectionText, L"BodyEditor", depth);
    AppendXmlStartTag(selectionText, L"Bodies", depth);
    // The three loops sort the one list of parts into its sections by kind. Parts of other kinds,
    // such as hinge points, get no entry.
    for (int i = 0; i < parts.GetCount(); ++i) {
        if (parts[i]->GetKind() != kBodyElement) continue;
        AppendXmlStartTag(selectionText, L"Body", depth);
        parts[i]->WriteXML(selectionText, depth);
        AppendXmlEndTag(selectionText, L"Body", depth);
    }
    AppendXmlEndTag(selectionText, L"Bodies", depth);
    AppendXmlStartTag(selectionText, L"KinematicPairs", depth);
    for (int i = 0; i < parts.GetCount(); ++i) {
        if (!IsPairKind(parts[i]->GetKind())) continue;
        // Each type of pair has its own element name; a pair without one is left out.
        const wchar_t* tag = KinematicPair3D::ElementNameOf(static_cast<KinematicPair3D*>(parts[i])->GetPairKind());
        if (!tag) continue;
        AppendXmlStartTag(selectionText, tag, depth);
        parts[i]->WriteXML(selectionText, depth);
        AppendXmlEndTag(selectionText, tag, depth);
    }
    AppendXmlEndTag(selectionText, L"KinematicPairs", depth);
    AppendXmlStartTag(selectionText, L"Ports", depth);
    for (int i = 0; i < parts.GetCount(); ++i) {
        if (parts[i]->GetKind() != kPortElement) continue;
        AppendXmlStartTag(selectionText, L"Port", depth);
        parts[i]->WriteXML(selectionText, depth);
        AppendXmlEndTag(selectionText, L"Port", depth);
    }
    AppendXmlEndTag(selectionText, L"Ports", depth);
    AppendXmlEndTag(selectionText, L"BodyEditor", depth);
    AppendXmlEndTag(selectionText, L"Scene", depth);

    root->SetSaved(1, true);
    pasteOffset = 0.0;
    return 1;
}

// Reads the copied text into the open document. Empty or unreadable text returns 0 before the
// model is touched.
int BodyEditorInterface::Paste() {
    XMLDocument document;
    if (selectionText.IsEmpty() || !document.LoadString(selectionText.Text())) return 0;
    // The originals may still hold the ids that the text uses. They are cleared before the
    // reading, and afterwards old and new elements get one common numbering.
    if (model) model->ClearElementIDs();
    ReadDocument(&document, 0, nullptr);
    if (model) model->RenumberElementIDs();
    // The pasted objects are unsaved work: closing the document asks for them.
    // A paste is still no undo entry of its own.
    modified = 1;
    Redraw();
    return 1;
}

void BodyEditorInterface::SelectAll() {
    if (!model) return;
    // The render thread draws the selection marks meanwhile.
    SceneTreeLock lock(GetScene());
    model->SelectAllElements();
}

// Asks with the same filter, 1, that BuildSelectionText uses for its selection.
int BodyEditorInterface::CanCopy() { return model && HasSelectionFiltered(1) ? 1 : 0; }

int BodyEditorInterface::CanPaste() { return selectionText.GetLength() > 1 ? 1 : 0; }

int BodyEditorInterface::HasSelectionFiltered(int filter) { return GetFirstSelectedObject(filter) ? 1 : 0; }

int BodyEditorInterface::CurrentStatesToInitialValues() {
    if (!model) return 0;
    modified = 1;
    model->ResetAllInitialValues();
    RecordUndo(L"IDS_CUR_STATES_TO_INITIALS");
    return 1;
}
