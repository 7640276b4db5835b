// The bodies of the older contact-force library: the abstract
// CollisionObject with its motion, contacts and the parameters of the
// contact law, and its four kinds (sphere, cube, cylinder, plane). The
// Bullet variants of BulletCollisionObject.h keep a Bullet collision object
// in step with these fields.
//
// A body belongs to one scene; the library's exports hold the lock.
#pragma once

#include "bramwick/BodyState.h"
#include "bramwick/ContactSettings.h"
#include "foundation/MyMatrix.h"

namespace kobbel {

class SphereCollisionObject;
class PlaneCollisionObject;

// The motion and contacts (BodyState.h) and the contact settings
// (ContactSettings.h): the six contact parameters and the spring constant
// are the coefficients of the contact law, the Hunt-Crossley values and the
// shear modulus are stored only.
class CollisionObject : public bramwick::BodyState, public bramwick::ContactSettings {
public:
    explicit CollisionObject(int index = -1);
    virtual ~CollisionObject();
    CollisionObject(const CollisionObject&) = delete;
    CollisionObject& operator=(const CollisionObject&) = delete;

    // The analytic pair tests, which no scene of this library runs: no
    // contact.
    virtual bool Collide(CollisionObject& other, double* depth);
    virtual bool CollideWithSphere(SphereCollisionObject& sphere, double* depth);
    virtual bool CollideWithPlane(PlaneCollisionObject& plane, double* depth);
    virtual bool SetHMatrix(const MyMatrix& h);
    virtual void GetHMatrix(MyMatrix& h) const;
    virtual bool SetTwist(const MyMatrix& t);
    virtual void GetTwist(MyMatrix& t) const;
    virtual void SetFlag(bool value) { flag = value; }
    virtual bool GetFlag() const { return flag; }
    virtual void SetSpringConstant(double value) { springConstant = value; }
    virtual double GetSpringConstant() const { return springConstant; }

    void SetIndex(int value) { index = value; }
    int GetIndex() const { return index; }

private:
    int index;
};

class SphereCollisionObject : public CollisionObject {
public:
    explicit SphereCollisionObject(int index = -1) : CollisionObject(index) {}
    virtual double GetRadius() const { return radius; }
    virtual void SetRadius(double r) { radius = r; }

private:
    double radius = 0.1;
};

class CubeCollisionObject : public CollisionObject {
public:
    explicit CubeCollisionObject(int index = -1);
    virtual void GetSize(double* x, double* y, double* z) const;
    virtual void GetSize(MyMatrix& s) const;
    virtual void SetSize(double x, double y, double z);
    virtual void SetSize(const MyMatrix& s);

private:
    MyMatrix size{3, 1}; // edge lengths along body x, y, z
};

class CylinderCollisionObject : public CollisionObject {
public:
    explicit CylinderCollisionObject(int index = -1) : CollisionObject(index) {}
    virtual double GetRadius() const { return radius; }
    virtual void SetRadius(double r) { radius = r; }
    virtual void SetLength(double l) { length = l; }
    virtual double GetLength() const { return length; }

private:
    double radius = 1.0;
    double length = 1.0; // along body z
};

class PlaneCollisionObject : public CollisionObject {
public:
    explicit PlaneCollisionObject(int index = -1);
    // The frame is stored and given back; it shapes nothing.
    virtual void SetFrame(const MyMatrix& f);
    virtual void GetFrame(MyMatrix& f) const;
    virtual void SetSize(double x, double y, double thickness);
    const double* Sizes() const { return sizes; }

private:
    MyMatrix frame{4, 4};
    double sizes[3] = {100, 100, 1000}; // along x, along y, thickness along z
};

} // namespace kobbel
