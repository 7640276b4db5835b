// A collision scene: its bodies (owned, deleted last to first), its
// materials, the square table of material interactions (the contact-law
// coefficients of each pair of materials) and the settings of the force
// computation. The scene forwards body settings to its active object.
//
// Scale: Bullet works in model units multiplied by the scale factor s.
// Sizes given when bodies are added and pose translations are multiplied by
// s on the way in; contact points and penetration depths are divided by s
// on the way out. Twists, times and wrenches are not scaled.
//
// A scene is used by one thread at a time: the library's exports hold the
// lock that serialises the calls.
#pragma once

#include <memory>
#include <vector>

#include <boost/multi_array.hpp>

#include "bramwick/CollisionObject.h"
#include "foundation/MyArray.h"
#include "foundation/MyMatrix.h"
#include "foundation/MyString.h"

namespace bramwick {

class Material {
public:
    explicit Material(const char* name) : name(name, 1) {}
    MyString name;
    int id = -1; // index in the scene's materials, -1 when appending failed
};

// The coefficients of one pair of materials: spring constant k and c0 ... c5
// (rotational damping about the tangents and the normal, friction along the
// tangents, damping along the normal).
class MaterialInteraction {
public:
    MyString firstName;
    MyString secondName;
    double k = 0;
    double c[6] = {0, 0, 0, 0, 0, 0};
};

class CollisionScene {
public:
    // One material "default" (id 0) with the interaction k = 10,
    // c = (0, 0, 0, 1, 1, 10) of the pair (default, default).
    CollisionScene();
    virtual ~CollisionScene();
    CollisionScene(const CollisionScene&) = delete;
    CollisionScene& operator=(const CollisionScene&) = delete;

    // A new body of the kind, not yet listed; null on failure.
    virtual CollisionObject* CreateSphere();
    virtual CollisionObject* CreateCube();
    virtual CollisionObject* CreateCylinder();
    virtual CollisionObject* CreateConvexHull();
    virtual CollisionObject* CreateNonConvexHull();
    virtual CollisionObject* CreatePlane();

    // Appends a material (names may repeat); its id.
    virtual int AddMaterial(const char* name);
    // The active object takes the first material of that name (exact,
    // case-sensitive); false when there is none or no active object.
    virtual bool SetMaterial(const char* name);
    virtual bool SetMaterialId(int id);
    // An id of -1 is the default material; both ids must name materials.
    // The table grows to hold them; cells (id1, id2) and (id2, id1) share one
    // record, replaced in place when present.
    virtual bool SetMaterialInteraction(const char* name1, const char* name2, const double c[6], double k);
    virtual bool SetMaterialInteraction(int id1, int id2, const double c[6], double k);
    // A negative id is the default material; a pair without a record of its
    // own takes the default pair's. The by-name form fails for a missing name.
    virtual bool GetMaterialInteraction(const char* name1, const char* name2, double c[6], double* k);
    virtual bool GetMaterialInteraction(int id1, int id2, double c[6], double* k);
    virtual bool CheckContact(CollisionObject& a, CollisionObject& b, double* depth);
    // The wrenches of one penetrating contact point on a and b: depth is the
    // point's penetration, depthSum and depthMax the sum and the largest of
    // the penetrations of its manifold, all in model units. In the frame C
    // of a's contact (its rotation, at the midpoint of both contact points)
    // with the relative twist u = Ad(C^-1) (Ta - Tb) and H = k depth:
    //   w0..2 = -H c0..2 u0..2              rotational damping
    //   (w3, w4) = -(c3 H u3, c4 H u4)       friction, its length at most H
    //   w5 = -(H + sat(c5 u5))              spring and damping within +-H
    // times depthMax / depthSum when the manifold scale is on (1 for a sum
    // of 0). Ad(C^-1)^T w is added to a's wrench and subtracted from b's.
    virtual bool CalculatePairForce(CollisionObject& a, CollisionObject& b, double depth, double depthSum,
                                    double depthMax);
    // Zeros every contact wrench, then runs the pair force of every
    // touching pair. False when a body is missing or a pair force fails.
    virtual bool CalculateContactForces();
    virtual bool CalculateContactPoints();

    // ---- Force interpolation over the interval [t0, t1) (CollisionSceneInterpolation.cpp)
    //
    // At a major step whose time has reached t1, linear interpolation first
    // takes every body's twist as reference (t0 = t); the next major step
    // predicts every pose and twist at t + tau from the change of twist
    // since t0, computes the wrenches there and opens [t, t + tau), inside
    // which each wrench moves linearly from the one of the opening step to
    // the predicted one. Zero-order hold opens [t, t + tau) at every major step
    // that finds the last interval ended and holds that step's wrench. While
    // an interval is open, poses and twists given to the scene are ignored.
    // With dynamic interpolation tau is the time in which no body moves
    // further than the allowed penetration (a rotation rate counting as a
    // speed of one length unit per radian), at most the dynamic maximum.

    // Opens the next interval when the current one has ended (at a major
    // step, after CalculateContactForce).
    virtual bool UpdateForceInterpolation();
    virtual bool GetInterpolateForce() const { return interpolateForce; }
    virtual bool SetInterpolateForce(bool value);
    virtual double GetInterpolateForceTime() const { return interpolateForceTime; }
    virtual bool GetInterpolationMethodZOH() const { return zeroOrderHold; }
    virtual bool SetInterpolationMethodZOH(bool value);
    // x < 0 fails; else tau = x and interpolation is on unless x is 0.
    virtual bool SetInterpolateForceTime(double x);
    // The wrenches at the current time: computed in full outside an open
    // interval, else held or interpolated. False when the stored wrenches do
    // not match the bodies (bodies added while an interval was open).
    bool CalculateContactForce();
    // x < 0 fails; else the dynamic maximum is x and the dynamic rule is on
    // unless x is 0.
    bool SetDynamicInterpolation(double x);
    // p <= 0 fails.
    bool SetDynamicAllowedPenetration(double p);
    int GetInterpolationState() const { return interpolationState; }
    double GetIntervalStart() const { return intervalStart; }
    double GetIntervalEnd() const { return intervalEnd; }

    // Body of the kind, sized with the scale factor, listed and made
    // active; its index, or -1.
    int AddSphere(double r);
    int AddCube(double x, double y, double z);
    int AddCylinder(double r, double length);
    int AddConvexHullShape();
    int AddNonConvexHullShape();
    int AddPlane(double x, double y, double thickness);
    bool SelectActiveCollisionObject(int i);
    bool SetGroupId(short group);
    short GetGroupId() const { return groupId; }
    bool SetMask(short value);
    short GetMask() const { return mask; }
    bool SetHMatrix(const MyMatrix& h);
    bool SetTwist(const MyMatrix& t);

    bool SetContactParameters(const MyMatrix& p);
    bool SetFrictionParameters(const MyMatrix& p);
    bool StoreSpringConstant(double value);
    bool SetHuntCrosselyG(double g);
    bool SetHuntCrosselyN(double n);
    bool SetHuntCrosselyAlpha(double a);
    bool SetMaterialKLambda(double k, double lambda);
    bool SetMaterialLambdaNu(double lambda, double nu);
    bool SetMaterialENu(double e, double nu);
    bool SetMaterialKNu(double k, double nu);
    bool SetMaterialKE(double k, double e);
    bool SetCollisionMargin(double margin);

    // The active object loads the mesh file, found beside the model
    // (ResolveMeshFileName); false without an active object, for a file
    // that does not exist or a body that takes no mesh.
    bool AddTriangleMeshFromSTLFile(const char* fileName);
    // A name that exists and holds a separator stays; otherwise it is
    // resolved with one folder: the model path when it is a folder, else
    // its part before the last separator. '/' and '\\' both separate.
    static MyString ResolveMeshFileName(const MyString& fileName, const MyString& modelPath);

    bool GetContactForce(MyMatrix& w, int index);
    bool GetFilteredContactForce(double out[6], double time, bool update, int index);
    bool SetTime(double t);
    bool SetModelPath(const char* path);
    // s <= 0 fails and keeps the old factor.
    bool SetScaleFactor(double s);
    double GetScaleFactor() const { return scaleFactor; }
    bool SetApplyManifoldScale(bool value);
    bool GetApplyManifoldScale() const { return applyManifoldScale; }
    // count spheres of radius r (not scaled) and a plane with the frame,
    // every body at the identity pose.
    void CreateDefaultSpheres(double r, int count, const MyMatrix& planeFrame);

    int GetObjectCount() const { return objects.GetCount(); }
    CollisionObject* GetObject(int i) const { return i >= 0 && i < objects.GetCount() ? objects[i] : nullptr; }
    int GetActiveObject() const { return activeObject; }
    int GetMaterialCount() const { return materials.GetCount(); }
    const Material* GetMaterialAt(int id) const { return id >= 0 && id < materials.GetCount() ? materials[id] : nullptr; }
    const MyString& GetModelPath() const { return modelPath; }

protected:
    CollisionObject* Active() const { return GetObject(activeObject); }
    // Lists the body and makes it active: its index, or -1 (the body is
    // then kept unlisted until the scene goes).
    int Append(CollisionObject* body);
    // The body's position in the list, or -1.
    int IndexOf(const CollisionObject* body) const;
    // Deletes the bodies, last to first (the Bullet scene calls it once its
    // world is gone).
    void DeleteBodies();
    void ZeroContactForces();

    double scaleFactor = 1.0;

private:
    int FindMaterial(const char* name) const;
    bool IntervalOpen() const;
    double ComputeDynamicInterpolationTime() const;
    void PredictConfiguration(double tau);

    boost::multi_array<MaterialInteraction*, 2> interactions{boost::extents[0][0]};
    MyDeepDeleteArray<Material> materials;
    int defaultMaterialId = 0;
    // Settings and state of the force interpolation.
    bool interpolateForce = true;
    double interpolateForceTime = 0.001;
    bool dynamicInterpolation = false;
    double dynamicInterpolationMaxTime = 0.01;
    double allowedPenetration = 0.005;
    double intervalStart = 0;
    double currentTime = 0;
    double intervalEnd = 0;
    bool zeroOrderHold = false;
    bool applyManifoldScale = true;
    int interpolationState = 0;
    MyDeepDeleteArray<MyMatrix> referenceTwists;
    MyDeepDeleteArray<MyMatrix> startWrenches;
    MyDeepDeleteArray<MyMatrix> endWrenches;
    MyArray<CollisionObject*> objects;
    std::vector<std::unique_ptr<CollisionObject>> unlisted;
    MyString modelPath;
    int activeObject = -1;
    short groupId = 1;
    short mask = -1;
};

} // namespace bramwick
