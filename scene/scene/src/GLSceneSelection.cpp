// The three selection lists, picking through OpenGL's selection mode and the
// click selection that cycles through overlapping objects.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "scene/GLBasicObject.h"
#include "scene/GLDrawingRoutines.h"
#include "scene/GLObjectTable.h"
#include "scene/GLScene.h"

namespace {

// The selection buffer starts with 64 entries and grows to at most 4096 when
// the hit records of a pick do not fit.
constexpr int kFirstPickBuffer = 64;
constexpr int kLargestPickBuffer = 4096;

}  // namespace

// Returns the list itself for changing, after dropping forgotten objects, so callers do not meet
// stale pointers. An index outside 0 to 2 gives null, which callers test.
GLObjectList* GLScene::List(int list) {
    RemoveForgottenFromSelection();
    return list >= 0 && list < 3 ? &selection[list] : nullptr;
}

// The result is a reference to the live list, not a snapshot: it changes with the selection. A bad
// index gives a shared empty list, so the caller needs no test.
const GLObjectList& GLScene::GetSelection(int list) const {
    static const GLObjectList empty;
    RemoveForgottenFromSelection();
    return list >= 0 && list < 3 ? selection[list] : empty;
}

// Guards may nest, since each adds one to a counter. A null scene makes a guard that does nothing.
GLScene::DeferredSelectionForgetting::DeferredSelectionForgetting(GLScene* scene) : scene(scene) {
    if (scene) ++scene->deferredForgetting;
}

// The count drops before the purge. The purge itself does not look at the count, so the end of an
// inner guard also cleans the lists.
GLScene::DeferredSelectionForgetting::~DeferredSelectionForgetting() {
    if (!scene) return;
    --scene->deferredForgetting;
    scene->RemoveForgottenFromSelection();
}

// Compacts each list in place: [A, X, B] with X forgotten becomes [A, B]. The pointers are only
// compared, not followed. The set is cleared after all three lists are done, as each needs it.
void GLScene::RemoveForgottenFromSelection() const {
    if (forgottenSelected.empty()) return;
    // The lists are the scene's own state; a look through a const scene
    // sees them without the dead objects as well.
    for (GLObjectList& list : const_cast<GLScene*>(this)->selection) {
        int kept = 0;
        for (int i = 0; i < list.GetCount(); ++i)
            if (!forgottenSelected.count(list[i])) list[kept++] = list[i];
        list.SetSize(kept);
    }
    forgottenSelected.clear();
}

// A null object asks a different question: whether the list holds anything at all.
int GLScene::IsSelected(const GLBasicObject* object, int list) const {
    if (list < 0 || list > 2) return 0;
    RemoveForgottenFromSelection();
    if (!object) return selection[list].GetCount() > 0 ? 1 : 0;
    return selection[list].Contains(const_cast<GLBasicObject*>(object));
}

// Returns 0 when selection is switched off, 1 for a null object or a bad list, and otherwise what
// SetSelectionState answers.
int GLScene::AddToSelection(GLBasicObject* object, bool keepOthers, int list, int style, bool notify) {
    if (!selectionEnabled) return 0;
    GLObjectList* members = List(list);
    if (!object || !members) return 1;
    if (!keepOthers) {
        // Each member leaves the list before it is told, and the count is read anew on each turn,
        // so the loop copes with a list that changes during the call. If the object was itself a
        // member, it is deselected here and added again below.
        while (members->GetCount() > 0) {
            GLBasicObject* member = (*members)[members->GetCount() - 1];
            members->RemoveAt(members->GetCount() - 1);
            member->SetSelectionState(0, list, style, true);
        }
        if (list == 0) currentObject = nullptr;
    }
    if (!members->Contains(object)) members->Add(object);
    // A frame becomes the current object only when notify is set; other kinds do so either way.
    if (list == 0 && (notify || object->GetKind() != GLBasicObject::kFrame)) currentObject = object;
    return object->SetSelectionState(1, list, style, notify);
}

void GLScene::AddAllToSelection(const GLObjectList& objects, int list, int style, bool notify) {
    if (!selectionEnabled) return;
    GLObjectList* members = List(list);
    if (!members) return;
    // Mirrors the list so that membership is a hash lookup instead of a search per object. It also
    // catches duplicates within objects, since a second insert reports false.
    std::unordered_set<GLBasicObject*> present(members->GetData(), members->GetData() + members->GetCount());
    // One block for all of them: the list grows by a fixed step otherwise.
    members->EnsureCapacity(members->GetCount() + objects.GetCount());
    for (int i = 0; i < objects.GetCount(); ++i) {
        GLBasicObject* object = objects[i];
        if (!object) continue;
        if (present.insert(object).second) members->Add(object);
        // Reached for objects already in the list too: their state is set again, and the last one
        // that qualifies ends up as the current object.
        if (list == 0 && (notify || object->GetKind() != GLBasicObject::kFrame)) currentObject = object;
        object->SetSelectionState(1, list, style, notify);
    }
}

void GLScene::RemoveFromSelection(GLBasicObject* object, int list) {
    if (!object) return;
    if (list == -1) {
        for (int i = 0; i < 3; ++i)
            RemoveFromSelection(object, i);
        return;
    }
    GLObjectList* members = List(list);
    if (!members) return;
    const int index = members->Find(object);
    if (index < 0) return;
    // The object is told while still listed, and index was found before that call, so
    // SetSelectionState must not reorder or shorten this list.
    object->SetSelectionState(0, list, 0, true);
    members->RemoveAt(index);
    if (list == 0 && currentObject == object) currentObject = nullptr;
}

// Here -1 means all three lists. The members are told first and the list is emptied afterwards in
// one go, so during the calls it still holds them.
void GLScene::Deselect(int list) {
    if (list == -1) {
        DeselectAll();
        return;
    }
    GLObjectList* members = List(list);
    if (!members) return;
    for (int i = 0; i < members->GetCount(); ++i)
        (*members)[i]->SetSelectionState(0, list, 0, true);
    members->RemoveAll();
    if (list == 0) currentObject = nullptr;
}

void GLScene::DeselectAll() {
    for (int list = 0; list < 3; ++list)
        Deselect(list);
}

void GLScene::DeleteSelection(int list) {
    if (list == -1) {
        DeleteSelectedObjects();
        return;
    }
    GLObjectList* members = List(list);
    if (!members) return;
    // Deleting an object takes it (and its subtree) out of the lists: what
    // left the list meanwhile is gone already.
    std::vector<GLBasicObject*> copy(members->GetData(), members->GetData() + members->GetCount());
    for (GLBasicObject* object : copy) {
        // With a frame and its child both selected, deleting the frame removes the child from the
        // list as well, and this test keeps it from being deleted twice.
        if (members->Contains(object)) delete object;
    }
    members->RemoveAll();
    if (list == 0) currentObject = nullptr;
}

void GLScene::DeleteSelectedObjects() {
    for (int list = 0; list < 3; ++list)
        DeleteSelection(list);
}

// Names are collected through a render in selection mode, then sorted by depth into out. out is
// emptied only once a name resolves to an object; when nothing is hit it keeps its old contents
// and the result is 0.
int GLScene::PickObjects(GLSceneViewport* viewport, const MyPoint& point, GLObjectList* out, int converted) {
    int area[4];
    double height = 0.0;
    MyPoint p;
    if (!viewport || !viewport->GetPickArea(point, converted, area, height, p)) return 0;

    std::vector<GLuint> buffer;
    GLint hits = 0;
    // The sizes tried are 64, 256, 1024 and 4096, each with a full render. If the last one
    // overflows too, hits stays -1 and the pick counts as a miss.
    for (int size = kFirstPickBuffer;; size *= 4) {
        buffer.assign(static_cast<size_t>(size), 0);
        selecting = 1;
        // The buffer must be given to OpenGL before selection mode is entered. The 0 pushed below
        // gives the name stack an entry, without which glLoadName is an error.
        glSelectBuffer(size, buffer.data());
        glRenderMode(GL_SELECT);
        glInitNames();
        glPushName(0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        // The pick matrix has to be on the projection stack before the viewport adds its own
        // projection, so Setup must multiply and not reload. OpenGL counts y from the bottom: with
        // a height of 600, a point at y = 100 becomes 500.
        SetPickMatrix(p.x, height - p.y, 2.0, 2.0, area);
        viewport->Setup();
        Render();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glFlush();
        hits = glRenderMode(GL_RENDER);
        glMatrixMode(GL_MODELVIEW);
        selecting = 0;
        // An overflowing buffer answers -1: pick again with a larger one.
        if (hits >= 0 || size >= kLargestPickBuffer) break;
    }
    if (hits <= 0 || !out) return 0;

    // Every name with the nearest depth of its record, in buffer order.
    struct Noted {
        GLuint depth;
        GLBasicObject* object;
    };
    std::vector<Noted> noted;
    const size_t end = buffer.size();
    size_t at = 0;
    // A record is a name count, the nearest depth, the farthest depth and then the names. With 2
    // names it takes 5 entries, so the next one starts at 5. The bounds tests stop at the buffer's
    // end.
    for (GLint record = 0; record < hits && at + 3 <= end; ++record) {
        const GLuint names = buffer[at];
        const GLuint nearest = buffer[at + 1];
        at += 3;
        for (GLuint n = 0; n < names && at < end; ++n, ++at) {
            GLBasicObject* object = GLObjectTable::Find(buffer[at]);
            if (!object) continue;
            if (noted.empty()) {
                out->RemoveAll();
                out->SetGrowBy(static_cast<int>(hits));
            }
            noted.push_back(Noted{nearest, object});
        }
    }
    // The sort is stable, so names of one record, which share a depth, keep their order from the
    // outer name to the inner.
    std::stable_sort(noted.begin(), noted.end(), [](const Noted& a, const Noted& b) { return a.depth < b.depth; });
    for (const Noted& entry : noted)
        out->Add(entry.object);
    return out->GetCount() > 0 ? 1 : 0;
}

GLBasicObject* GLScene::PickObject(GLSceneViewport* viewport, const MyPoint& point, GLObjectList* hits, int converted) {
    GLObjectList temporary;
    GLObjectList* list = hits ? hits : &temporary;
    if (!PickObjects(viewport, point, list, converted)) return nullptr;
    return list->GetCount() > 0 ? (*list)[0] : nullptr;
}

GLBasicObject* GLScene::SelectAt(GLSceneViewport* viewport, const MyPoint& point, int add, int list, int style,
                                 GLObjectList* hits) {
    // Clicks change no list while the selection is switched off.
    if (!selectionEnabled) return nullptr;
    GLObjectList temporary;
    // A caller that passes hits must have filled it already, for instance through PickObject; no
    // pick is made then.
    if (!hits) {
        hits = &temporary;
        PickObjects(viewport, point, hits);
    }
    // Nothing hit: a plain click empties the list.
    if (hits->GetCount() == 0) {
        if (!add) Deselect(list);
        return nullptr;
    }
    GLObjectList* members = List(list);
    if (!members) return nullptr;
    // Shared by the plain clicks: empties the list, then selects one object. members stays valid
    // across Deselect because it points to the scene's own list object, which is only emptied.
    auto replaceBy = [&](GLBasicObject* object) {
        Deselect(list);
        object->SetSelectionState(1, list, style, true);
        members->Add(object);
        if (list == 0) currentObject = object;
        return object;
    };
    GLBasicObject* nearest = nullptr;
    GLBasicObject* farthestUnselected = nullptr;
    for (int i = 0; i < hits->GetCount(); ++i) {
        GLBasicObject* hit = (*hits)[i];
        if (!hit) continue;
        if (!nearest) nearest = hit;
        // Overwritten on each match, so it ends as the last unselected hit, the farthest one as
        // PickObjects sorts them.
        if (!members->Contains(hit)) farthestUnselected = hit;
    }
    if (!nearest) return nullptr;
    // Adding works from back to front: with hits [A, B] the first click adds B, the second adds A,
    // and the third finds both selected, deselects A and returns null.
    if (add) {
        if (farthestUnselected) {
            farthestUnselected->SetSelectionState(1, list, style, true);
            members->Add(farthestUnselected);
            if (list == 0) currentObject = farthestUnselected;
            return farthestUnselected;
        }
        nearest->SetSelectionState(0, list, style, true);
        // Find is expected to succeed: with no unselected hit left, nearest is a member.
        members->RemoveAt(members->Find(nearest));
        if (list == 0 && currentObject == nearest) currentObject = nullptr;
        return nullptr;
    }
    // Clicking the selected nearest object again moves on to the objects
    // behind it.
    if (members->GetCount() > 0 && (*members)[0] == nearest)
        return replaceBy(farthestUnselected ? farthestUnselected : nearest);
    return replaceBy(nearest);
}
