// The collision scene's bookkeeping: bodies, materials, interactions, the
// forwarded body settings and the base scene's own contact test.
#include "bramwick/CollisionScene.h"

#include <new>

#include "foundation/FileHelpers.h"
#include "foundation/PathLists.h"

namespace bramwick {

namespace {

// Keeps a scene's bodies and materials in two indexed lists and a square table of interaction
// records, one per pair of materials. The Add methods for bodies create one, scale the dimensions
// they are given and pass it to Append, which makes it the active body that later pose, material
// and parameter calls reach. The constructor registers the default material and its interaction,
// which lookups fall back to. CalculateContactForces clears the old sums, tests the pairs of
// listed bodies and lets CalculatePairForce add each result to both. While an interpolation
// interval is open, new poses and twists are ignored.
const double kDefaultInteraction[6] = {0, 0, 0, 1, 1, 10};
constexpr double kDefaultSpringConstant = 10;

} // namespace

CollisionScene::CollisionScene() {
    objects.SetGrowBy(1);
    // The default material has to come first, since SetMaterialInteraction refuses ids that are
    // not in the list. As the first entry it gets id 0, so its record lands in cell (0, 0), the
    // one GetMaterialInteraction falls back to.
    defaultMaterialId = AddMaterial("default");
    SetMaterialInteraction(defaultMaterialId, defaultMaterialId, kDefaultInteraction, kDefaultSpringConstant);
}

CollisionScene::~CollisionScene() {
    DeleteBodies();
    const size_t n = interactions.shape()[0];
    // Cells (i, j) and (j, i) share a record: each is deleted once.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i; j < n; ++j)
            delete interactions[i][j];
}

// Also drops the bodies that the list had refused, and resets the active index so that it cannot
// name a position in the emptied list.
void CollisionScene::DeleteBodies() {
    objects.DeleteAll();
    unlisted.clear();
    activeObject = -1;
}

// A new body carries index -1 until Append lists it. A failed allocation gives null instead of an
// exception, and the Add methods turn that into -1.
CollisionObject* CollisionScene::CreateSphere() {
    return new (std::nothrow) SphereCollisionObject(-1);
}

CollisionObject* CollisionScene::CreateCube() {
    return new (std::nothrow) CubeCollisionObject(-1);
}

CollisionObject* CollisionScene::CreateCylinder() {
    return new (std::nothrow) CylinderCollisionObject(-1);
}

CollisionObject* CollisionScene::CreateConvexHull() {
    return new (std::nothrow) ConvexHullCollisionObject(-1);
}

CollisionObject* CollisionScene::CreateNonConvexHull() {
    return new (std::nothrow) NonConvexHullCollisionObject(-1);
}

CollisionObject* CollisionScene::CreatePlane() {
    return new (std::nothrow) PlaneCollisionObject(-1);
}

// ---- Materials and interactions

int CollisionScene::AddMaterial(const char* name) {
    Material* material = new (std::nothrow) Material(name);
    if (!material) return -1;
    // The id is the material's position in the list, which is why FindMaterial can return its loop
    // index. A material the list does not take is deleted here, as nothing else holds it.
    material->id = materials.Add(material);
    if (material->id < 0) {
        delete material;
        return -1;
    }
    return material->id;
}

// Returns the first match. AddMaterial does not compare names, so a second material with the same
// name can be reached by its id alone.
int CollisionScene::FindMaterial(const char* name) const {
    if (!name) return -1;
    const MyString wanted(name, 1);
    for (int i = 0; i < materials.GetCount(); ++i)
        if (MyStringEquals(materials[i]->name, wanted)) return i;
    return -1;
}

bool CollisionScene::SetMaterial(const char* name) {
    const int id = FindMaterial(name);
    if (id < 0) return false;
    return SetMaterialId(id);
}

bool CollisionScene::SetMaterialId(int id) {
    CollisionObject* body = Active();
    if (!body) return false;
    return body->SetMaterialId(id);
}

bool CollisionScene::SetMaterialInteraction(const char* name1, const char* name2, const double c[6], double k) {
    const int id1 = FindMaterial(name1), id2 = FindMaterial(name2);
    if (id1 < 0 || id2 < 0) return false;
    return SetMaterialInteraction(id1, id2, c, k);
}

// Sets the record for an unordered pair of materials, creating it on first use. An id of -1 stands
// for the default material; other ids outside the list are refused before the table is touched.
bool CollisionScene::SetMaterialInteraction(int id1, int id2, const double c[6], double k) {
    if (id1 == -1) id1 = defaultMaterialId;
    if (id2 == -1) id2 = defaultMaterialId;
    const int count = materials.GetCount();
    if (id1 < 0 || id1 >= count || id2 < 0 || id2 >= count) return false;
    const size_t old = interactions.shape()[0];
    // The table grows only as far as the larger id asks: with one row so far, ids 0 and 2 make it
    // 3 x 3. The cells outside the old square are then set to null, because null is what marks a
    // pair without a record.
    const size_t needed = (size_t)(id1 > id2 ? id1 : id2) + 1;
    if (needed > old) {
        interactions.resize(boost::extents[needed][needed]);
        for (size_t i = 0; i < needed; ++i)
            for (size_t j = 0; j < needed; ++j)
                if (i >= old || j >= old) interactions[i][j] = nullptr;
    }
    // An existing record is changed in place, so both cells that share it see the new values and
    // its two names keep the order of the first call.
    MaterialInteraction* record = interactions[id1][id2];
    if (!record) {
        record = new (std::nothrow) MaterialInteraction;
        if (!record) return false;
        record->firstName.Assign(materials[id1]->name);
        record->secondName.Assign(materials[id2]->name);
    }
    record->k = k;
    for (int m = 0; m < 6; ++m)
        record->c[m] = c[m];
    // Both orders must point to the same record. Lookups use the ids in the order they come, and
    // the destructor deletes just the cells on and above the diagonal.
    interactions[id1][id2] = record;
    interactions[id2][id1] = record;
    return true;
}

bool CollisionScene::GetMaterialInteraction(const char* name1, const char* name2, double c[6], double* k) {
    const int id1 = FindMaterial(name1), id2 = FindMaterial(name2);
    if (id1 < 0 || id2 < 0) return false;
    return GetMaterialInteraction(id1, id2, c, k);
}

// Here any negative id means the default material. A pair without a record, or an id beyond the
// table, gets the values of cell (0, 0); if that is missing too, the result is false and the
// outputs stay as they were.
bool CollisionScene::GetMaterialInteraction(int id1, int id2, double c[6], double* k) {
    if (id1 < 0) id1 = defaultMaterialId;
    if (id2 < 0) id2 = defaultMaterialId;
    const size_t n = interactions.shape()[0];
    const MaterialInteraction* record = nullptr;
    // The table may be smaller than the material list, since AddMaterial does not enlarge it. A
    // valid id can therefore lie beyond the last row.
    if ((size_t)id1 < n && (size_t)id2 < n) record = interactions[id1][id2];
    if (!record && n > 0) record = interactions[0][0];
    if (!record) return false;
    for (int m = 0; m < 6; ++m)
        c[m] = record->c[m];
    *k = record->k;
    return true;
}

// ---- Contacts

bool CollisionScene::CheckContact(CollisionObject& a, CollisionObject& b, double* depth) {
    return a.Collide(b, depth);
}

void CollisionScene::ZeroContactForces() {
    MyMatrix zero(6, 1);
    for (int i = 0; i < objects.GetCount(); ++i)
        if (objects[i]) objects[i]->SetContactForce(zero);
}

// Forces are summed into the bodies pair by pair, so the sums of the previous call have to be
// cleared first. Three bodies give the pairs (0, 1), (0, 2) and (1, 2). A null entry or a failed
// pair ends the run with false and leaves the forces added so far.
bool CollisionScene::CalculateContactForces() {
    ZeroContactForces();
    const int n = objects.GetCount();
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            CollisionObject* a = objects[i];
            CollisionObject* b = objects[j];
            if (!a || !b) return false;
            double depth = 0;
            // The test comes first because it supplies the depth and the contact frames that the
            // force law reads. With one point per pair, the depth is also the sum and the maximum,
            // so the manifold share comes out as 1.
            if (CheckContact(*a, *b, &depth) && !CalculatePairForce(*a, *b, depth, depth, depth)) return false;
        }
    return true;
}

bool CollisionScene::CalculateContactPoints() {
    return false;
}

// ---- Bodies

int CollisionScene::Append(CollisionObject* body) {
    // A body the list refuses keeps index -1 and is put into unlisted, where it stays until
    // DeleteBodies. The active body does not change in that case.
    const int index = objects.Add(body);
    if (index < 0) {
        body->SetIndex(-1);
        try {
            unlisted.emplace_back(body);
        } catch (...) {
            // Nothing can hold the body any more; it stays in the world.
        }
        return -1;
    }
    // The newest body becomes active, so calls that set its pose or material can follow an Add
    // method without a selection.
    activeObject = index;
    body->SetIndex(index);
    return index;
}

int CollisionScene::IndexOf(const CollisionObject* body) const {
    for (int i = 0; i < objects.GetCount(); ++i)
        if (objects[i] == body) return i;
    return -1;
}

int CollisionScene::AddSphere(double r) {
    CollisionObject* body = CreateSphere();
    if (!body) return -1;
    // The cast relies on CreateSphere returning a SphereCollisionObject. The scale factor is
    // applied once, at this moment: with a factor of 10, a radius of 0.5 is stored as 5, and a
    // later change of the factor does not resize the body.
    static_cast<SphereCollisionObject*>(body)->SetRadius(scaleFactor * r);
    return Append(body);
}

int CollisionScene::AddCube(double x, double y, double z) {
    CollisionObject* body = CreateCube();
    if (!body) return -1;
    const double s = scaleFactor;
    static_cast<CubeCollisionObject*>(body)->SetSize(s * x, s * y, s * z);
    return Append(body);
}

int CollisionScene::AddCylinder(double r, double length) {
    CollisionObject* body = CreateCylinder();
    if (!body) return -1;
    auto* cylinder = static_cast<CylinderCollisionObject*>(body);
    cylinder->SetRadius(scaleFactor * r);
    cylinder->SetLength(scaleFactor * length);
    return Append(body);
}

int CollisionScene::AddConvexHullShape() {
    CollisionObject* body = CreateConvexHull();
    if (!body) return -1;
    return Append(body);
}

int CollisionScene::AddNonConvexHullShape() {
    CollisionObject* body = CreateNonConvexHull();
    if (!body) return -1;
    return Append(body);
}

int CollisionScene::AddPlane(double x, double y, double thickness) {
    CollisionObject* body = CreatePlane();
    if (!body) return -1;
    const double s = scaleFactor;
    static_cast<PlaneCollisionObject*>(body)->SetSize(s * x, s * y, s * thickness);
    return Append(body);
}

// An index outside the list leaves the previous selection in force.
bool CollisionScene::SelectActiveCollisionObject(int i) {
    if (i < 0 || i >= objects.GetCount()) return false;
    activeObject = i;
    return true;
}

bool CollisionScene::SetGroupId(short group) {
    groupId = group;
    return true;
}

bool CollisionScene::SetMask(short value) {
    mask = value;
    return true;
}

// The end is not part of the interval: at a time equal to intervalEnd, new poses and twists are
// accepted again.
bool CollisionScene::IntervalOpen() const {
    return interpolateForce && currentTime < intervalEnd;
}

// During an open interval the pose is dropped but the answer is still true, because the forces
// then come from stored wrenches and not from the poses.
bool CollisionScene::SetHMatrix(const MyMatrix& h) {
    if (IntervalOpen()) return true;
    CollisionObject* body = Active();
    if (!body) return false;
    if (scaleFactor == 1) return body->SetHMatrix(h);
    MyMatrix scaled(4, 4);
    // The caller's matrix is const, so the scaling works on a copy. Only the translation column
    // changes: with a factor of 10, (1, 2, 3) becomes (10, 20, 30) while the rotation stays as it
    // is.
    scaled.CopyValues(h);
    for (int i = 0; i < 3; ++i)
        scaled.SetAt(scaled.GetAt(i, 3) * scaleFactor, i, 3);
    return body->SetHMatrix(scaled);
}

bool CollisionScene::SetTwist(const MyMatrix& t) {
    if (IntervalOpen()) return true;
    CollisionObject* body = Active();
    if (!body) return false;
    // The twist is passed on unscaled. The interpolation counts on this when it divides poses by
    // the scale factor before combining them with twists.
    return body->SetTwist(t);
}

// ---- Body settings forwarded to the active object

#define BRAMWICK_FORWARD(call)                   \
    CollisionObject* body = Active();            \
    if (!body) return false;                     \
    return body->call

// The macro expands to several statements ending in a return, so it has to be the whole body of a
// function returning bool. Without an active body, the setters built on it return false.
bool CollisionScene::SetContactParameters(const MyMatrix& p) { BRAMWICK_FORWARD(SetContactParameters(p)); }
bool CollisionScene::SetFrictionParameters(const MyMatrix& p) { BRAMWICK_FORWARD(SetFrictionParameters(p)); }
bool CollisionScene::StoreSpringConstant(double value) { BRAMWICK_FORWARD(StoreSpringConstant(value)); }
bool CollisionScene::SetHuntCrosselyG(double g) { BRAMWICK_FORWARD(SetHuntCrosselyG(g)); }
bool CollisionScene::SetHuntCrosselyN(double n) { BRAMWICK_FORWARD(SetHuntCrosselyN(n)); }
bool CollisionScene::SetHuntCrosselyAlpha(double a) { BRAMWICK_FORWARD(SetHuntCrosselyAlpha(a)); }
bool CollisionScene::SetMaterialKLambda(double k, double l) { BRAMWICK_FORWARD(SetMaterialKLambda(k, l)); }
bool CollisionScene::SetMaterialLambdaNu(double l, double nu) { BRAMWICK_FORWARD(SetMaterialLambdaNu(l, nu)); }
bool CollisionScene::SetMaterialENu(double e, double nu) { BRAMWICK_FORWARD(SetMaterialENu(e, nu)); }
bool CollisionScene::SetMaterialKNu(double k, double nu) { BRAMWICK_FORWARD(SetMaterialKNu(k, nu)); }
bool CollisionScene::SetMaterialKE(double k, double e) { BRAMWICK_FORWARD(SetMaterialKE(k, e)); }
bool CollisionScene::SetCollisionMargin(double margin) { BRAMWICK_FORWARD(SetCollisionMargin(margin)); }

#undef BRAMWICK_FORWARD

// ---- Meshes

MyString CollisionScene::ResolveMeshFileName(const MyString& fileName, const MyString& modelPath) {
    MyString resolved(fileName);
    ResolveFilePathInDirectoryOf(resolved, modelPath);
    return resolved;
}

bool CollisionScene::AddTriangleMeshFromSTLFile(const char* fileName) {
    CollisionObject* body = Active();
    if (!body || !fileName) return false;
    // The name is resolved against this scene's own model path, so the path must be set before
    // meshes are loaded by relative name.
    const MyString resolved = ResolveMeshFileName(MyString(fileName, 1), modelPath);
    if (!FileExists(resolved.GetString())) return false;
    // The scale factor goes along so that the mesh gets the same units as the scaled poses.
    return body->LoadFromSTLFile(resolved, scaleFactor);
}

// ---- Forces, time and settings

bool CollisionScene::GetContactForce(MyMatrix& w, int index) {
    CollisionObject* body = GetObject(index);
    if (!body) return false;
    body->GetContactForce(w);
    return true;
}

bool CollisionScene::GetFilteredContactForce(double out[6], double time, bool update, int index) {
    CollisionObject* body = GetObject(index);
    if (!body) return false;
    return body->GetFilteredContactForce(out, time, update);
}

bool CollisionScene::SetTime(double t) {
    currentTime = t;
    return true;
}

bool CollisionScene::SetModelPath(const char* path) {
    modelPath.AssignNarrow(path ? path : "");
    return true;
}

bool CollisionScene::SetScaleFactor(double s) {
    // Written as a negation so that NaN is refused together with zero and negative values. The
    // interpolation divides by this factor.
    if (!(s > 0)) return false;
    scaleFactor = s;
    return true;
}

bool CollisionScene::SetApplyManifoldScale(bool value) {
    applyManifoldScale = value;
    return true;
}

// Adds the spheres first and the plane last, so with every body created and listed the plane has
// index count and ends up active. The radius is used as given, without the scale factor. A body
// that cannot be created is skipped.
void CollisionScene::CreateDefaultSpheres(double r, int count, const MyMatrix& planeFrame) {
    for (int i = 0; i < count; ++i) {
        CollisionObject* body = CreateSphere();
        if (!body) continue;
        if (IndexOf(body) < 0) Append(body);
        static_cast<SphereCollisionObject*>(body)->SetRadius(r);
    }
    CollisionObject* body = CreatePlane();
    if (!body) return;
    if (IndexOf(body) < 0) Append(body);
    static_cast<PlaneCollisionObject*>(body)->SetFrame(planeFrame);
}

} // namespace bramwick
