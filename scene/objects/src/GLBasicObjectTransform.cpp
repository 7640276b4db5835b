// The transformation chain of scene objects: local and relative matrices,
// placing an object relative to another, re-parenting without moving and the
// cached world matrices, and the world matrices kept while a scope lives.
#include <algorithm>
#include <atomic>
#include <unordered_set>
#include <vector>

#include "scene/GLBasicObject.h"
#include "scene/GLObjectScene.h"

namespace {

void ClearTranslation(GLMATRIX* m) {
    m->m[12] = m->m[13] = m->m[14] = 0.0;
}

// The local transformation from a rotation matrix, the position and the scale
// (scale folded into the columns unless all three factors are exactly 1).
void ComposeLocal(GLMATRIX* out, const double rotation[16], const GLPosition& position,
                  const GLScale& scale) {
    for (int i = 0; i < 16; ++i)
        out->m[i] = rotation[i];
    out->m[12] = rotation[12] + position.GetX();
    out->m[13] = rotation[13] + position.GetY();
    out->m[14] = rotation[14] + position.GetZ();
    out->m[3] = out->m[7] = out->m[11] = 0.0;
    out->m[15] = 1.0;
    const double factors[3] = {scale.GetX(), scale.GetY(), scale.GetZ()};
    if (factors[0] == 1.0 && factors[1] == 1.0 && factors[2] == 1.0) return;
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r)
            out->m[4 * c + r] *= factors[c];
    }
}

// Product of the local transformations of a chain listed from the object
// upwards (index 0 the lowest), from the top down.
void ChainProduct(const std::vector<GLBasicObject*>& chain, GLMATRIX* out) {
    SetGLIdentity(out);
    for (size_t i = chain.size(); i-- > 0;) {
        GLMATRIX local;
        GLMATRIX product;
        chain[i]->GetLocalMatrix(&local, true);
        MultiplyGLTransformations(&product, out, &local);
        *out = product;
    }
}

// Whether the climb from one side has passed the object: its list looked
// through while short, a hashed set of it beyond.
class ClimbedObjects {
public:
    explicit ClimbedObjects(const std::vector<GLBasicObject*>& list) : list(list) {}
    bool Holds(GLBasicObject* object) {
        if (list.size() <= kListed) return std::find(list.begin(), list.end(), object) != list.end();
        for (; hashed < list.size(); ++hashed) set.insert(list[hashed]);
        return set.count(object) > 0;
    }

private:
    static constexpr size_t kListed = 16;
    const std::vector<GLBasicObject*>& list;
    std::unordered_set<GLBasicObject*> set;
    size_t hashed = 0;
};

// The stamp of the scope living on this thread (0: none); each outermost
// scope takes a new one, so that matrices kept by an earlier scope are
// never taken for this one's.
thread_local uint64_t t_poseScope = 0;
std::atomic<uint64_t> g_lastPoseStamp{0};

}  // namespace

GLBasicObject::WorldPoseScope::WorldPoseScope() : outermost(t_poseScope == 0) {
    if (outermost) t_poseScope = g_lastPoseStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

GLBasicObject::WorldPoseScope::~WorldPoseScope() {
    if (outermost) t_poseScope = 0;
}

void GLBasicObject::ForgetWorldPoses() {
    const uint64_t stamp = t_poseScope;
    if (stamp == 0) return;
    // An object keeps its matrix only while its parent keeps one, so the
    // walk stops at objects that keep none.
    if (poseStamp.load(std::memory_order_relaxed) != stamp) return;
    std::vector<GLBasicObject*> pending{this};
    while (!pending.empty()) {
        GLBasicObject* object = pending.back();
        pending.pop_back();
        object->poseStamp.store(0, std::memory_order_relaxed);
        for (int i = 0; i < object->children.GetCount(); ++i) {
            GLBasicObject* child = object->children[i];
            if (child->poseStamp.load(std::memory_order_relaxed) == stamp) pending.push_back(child);
        }
    }
}

void GLBasicObject::KeptWorldMatrix(GLMATRIX* out) {
    const uint64_t stamp = t_poseScope;
    std::vector<GLBasicObject*> up;
    GLBasicObject* kept = this;
    for (; kept && kept->poseStamp.load(std::memory_order_relaxed) != stamp; kept = kept->parent)
        up.push_back(kept);
    NoteChainSteps(static_cast<long long>(up.size()) + 1);
    // Each object's matrix is the one above times its local transformation,
    // from the identity at the top, as ChainProduct multiplies.
    GLMATRIX identity;
    SetGLIdentity(&identity);
    const GLMATRIX* above = kept ? &kept->poseWorld : &identity;
    for (size_t i = up.size(); i-- > 0;) {
        GLMATRIX local;
        up[i]->GetLocalMatrix(&local, true);
        MultiplyGLTransformations(&up[i]->poseWorld, above, &local);
        up[i]->poseStamp.store(stamp, std::memory_order_relaxed);
        above = &up[i]->poseWorld;
    }
    // The world as reference is the identity, inverted as a walk does.
    GLMATRIX inverse;
    InvertGLTransformation(&identity, &inverse);
    MultiplyGLTransformations(out, &inverse, &poseWorld);
}

void GLBasicObject::GetLocalMatrix(GLMATRIX* out, bool fresh) {
    if (fresh) orientation.ComputeMatrix();
    double rotation[16];
    orientation.GetMatrix(rotation);
    ComposeLocal(out, rotation, position, scale);
}

void GLBasicObject::GetMatrixRelativeTo(GLBasicObject* reference, GLMATRIX* out, bool useCache) {
    if (reference == this) {
        SetGLIdentity(out);
        return;
    }
    if (useCache) {
        if (reference && (!scene || reference != scene->GetRootFrame())) {
            GLMATRIX inverse;
            InvertGLTransformation(&reference->worldMatrix, &inverse);
            MultiplyGLTransformations(out, &inverse, &worldMatrix);
        } else {
            *out = worldMatrix;
        }
        return;
    }
    if (!reference && t_poseScope != 0) {
        KeptWorldMatrix(out);
        return;
    }
    // The chains above this object and above the reference up to the
    // lowest object they share (none: each chain to its root), climbed in
    // turn, so that an object a few levels from the reference costs those
    // levels, however deep both hang.
    std::vector<GLBasicObject*> up;
    std::vector<GLBasicObject*> down;
    long long steps = 1;
    if (!reference) {
        for (GLBasicObject* p = this; p; p = p->parent) up.push_back(p);
        steps += static_cast<long long>(up.size());
    } else {
        ClimbedObjects upSeen(up);
        ClimbedObjects downSeen(down);
        GLBasicObject* a = this;
        GLBasicObject* b = reference;
        while (a || b) {
            if (a) {
                ++steps;
                if (downSeen.Holds(a)) {
                    down.resize(static_cast<size_t>(std::find(down.begin(), down.end(), a) - down.begin()));
                    break;
                }
                up.push_back(a);
                a = a->parent;
            }
            if (b) {
                ++steps;
                if (upSeen.Holds(b)) {
                    up.resize(static_cast<size_t>(std::find(up.begin(), up.end(), b) - up.begin()));
                    break;
                }
                down.push_back(b);
                b = b->parent;
            }
        }
    }
    NoteChainSteps(steps);
    GLMATRIX n;
    GLMATRIX o;
    GLMATRIX inverse;
    ChainProduct(up, &n);
    ChainProduct(down, &o);
    InvertGLTransformation(&o, &inverse);
    MultiplyGLTransformations(out, &inverse, &n);
}

void GLBasicObject::SetMatrixRelativeTo(GLBasicObject* reference, const GLMATRIX* m) {
    GLMATRIX local;
    if (reference == parent) {
        local = *m;
    } else if (reference == this) {
        GLMATRIX current;
        double rotation[16];
        orientation.GetMatrix(rotation);
        ComposeLocal(&current, rotation, position, scale);
        MultiplyGLTransformations(&local, &current, m);
    } else {
        if (!parent) return;
        GLMATRIX p;
        GLMATRIX inverse;
        parent->GetMatrixRelativeTo(reference, &p, false);
        InvertGLTransformation(&p, &inverse);
        MultiplyGLTransformations(&local, &inverse, m);
    }
    PoseChanging();
    position.Set(local.m[12], local.m[13], local.m[14]);
    ClearTranslation(&local);
    orientation.SetMatrix(local.m);
}

void GLBasicObject::GetTransformRelativeTo(GLBasicObject* reference, GLPosition& outPosition,
                                           GLOrientation& outOrientation) {
    GLMATRIX m;
    GetMatrixRelativeTo(reference, &m, false);
    outPosition.Set(m.m[12], m.m[13], m.m[14]);
    ClearTranslation(&m);
    outOrientation.SetMatrix(m.m);
}

void GLBasicObject::SetTransformRelativeTo(GLBasicObject* reference, GLPosition& inPosition,
                                           GLOrientation& inOrientation) {
    inOrientation.ComputeMatrix();
    GLMATRIX m;
    inOrientation.GetMatrix(m.m);
    m.m[12] = inPosition.GetX();
    m.m[13] = inPosition.GetY();
    m.m[14] = inPosition.GetZ();
    if (reference && reference->parent == this) {
        GLMATRIX inverse;
        InvertGLTransformation(&m, &inverse);
        reference->SetMatrixRelativeTo(this, &inverse);
    } else {
        SetMatrixRelativeTo(reference, &m);
    }
}

int GLBasicObject::MoveToParent(GLBasicObject* newParent) {
    GLBasicObject* root = scene ? scene->GetRootFrame() : nullptr;
    if (!newParent) newParent = root;
    // No parent to go to, the object itself, or the root frame, which stays
    // the top of its tree: nothing moves.
    if (!newParent || newParent == parent || newParent == this || this == root) return 0;

    // The present world transformation without the object's own scale, which
    // stays in its scale values.
    GLMATRIX world;
    GLMATRIX local;
    orientation.ComputeMatrix();
    double rotation[16];
    orientation.GetMatrix(rotation);
    GLScale unit;
    ComposeLocal(&local, rotation, position, unit);
    if (parent) {
        GLMATRIX parentWorld;
        parent->GetMatrixRelativeTo(nullptr, &parentWorld, false);
        MultiplyGLTransformations(&world, &parentWorld, &local);
    } else {
        world = local;
    }

    // A new parent inside this object's subtree first goes under the root
    // frame (keeping its place), so that no cycle forms.
    if (IsDescendant(newParent)) {
        if (!root || !newParent->MoveToParent(root)) return 0;
    }

    PoseChanging();
    if (parent) parent->RemoveChild(this);
    parent = newParent;
    newParent->AppendChild(this);
    SetMatrixRelativeTo(nullptr, &world);
    return 1;
}

void GLBasicObject::UpdateWorldMatrices(bool ownedOnly) {
    if (parent) return;
    GetLocalMatrix(&worldMatrix, false);
    std::vector<GLBasicObject*> pending;
    for (int i = 0; i < children.GetCount(); ++i) {
        if (!ownedOnly || children[i]->owner) pending.push_back(children[i]);
    }
    while (!pending.empty()) {
        GLBasicObject* object = pending.back();
        pending.pop_back();
        GLMATRIX local;
        object->GetLocalMatrix(&local, false);
        MultiplyGLTransformations(&object->worldMatrix, &object->parent->worldMatrix, &local);
        for (int i = 0; i < object->children.GetCount(); ++i)
            pending.push_back(object->children[i]);
    }
}
