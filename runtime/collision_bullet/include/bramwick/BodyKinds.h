// The body kinds that both collision libraries build on: CollisionBody, what
// every body stores (its motion and contacts, BodyState.h; its contact
// settings, ContactSettings.h; its index in the scene, a flag and a spring
// constant), the stored shape of each kind over a library's own body class,
// and the interface by which a Bullet collision object leads back to its
// body.
//
// A kind template takes the library's body class as its base, so each
// library keeps its own class tree (and its own virtual calls) and shares
// the fields and their setters:
//
//   class SphereCollisionObject : public SphereBody<CollisionObject> { ... };
//
// A body belongs to one scene, which is used by one thread at a time.
#pragma once

#include <memory>
#include <utility>

#include <btBulletCollisionCommon.h>

#include "bramwick/BodyState.h"
#include "bramwick/ContactSettings.h"
#include "foundation/MyMatrix.h"

namespace bramwick {

class CollisionBody : public BodyState, public ContactSettings {
public:
    explicit CollisionBody(int index = -1) : index(index) {}
    virtual ~CollisionBody() = default;
    CollisionBody(const CollisionBody&) = delete;
    CollisionBody& operator=(const CollisionBody&) = delete;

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

template <class Body>
class SphereBody : public Body {
public:
    explicit SphereBody(int index = -1) : Body(index) {}
    virtual double GetRadius() const { return radius; }
    virtual void SetRadius(double r) { radius = r; }

private:
    double radius = 0.1;
};

template <class Body>
class CubeBody : public Body {
public:
    explicit CubeBody(int index = -1) : Body(index) { size.SetOnes(); }
    virtual void GetSize(double* x, double* y, double* z) const {
        *x = size.values[0];
        *y = size.values[1];
        *z = size.values[2];
    }
    virtual void GetSize(MyMatrix& s) const { CopyBodyValues(s, size); }
    virtual void SetSize(double x, double y, double z) {
        size.values[0] = x;
        size.values[1] = y;
        size.values[2] = z;
    }
    virtual void SetSize(const MyMatrix& s) { CopyBodyValues(size, s); }

protected:
    MyMatrix size{3, 1}; // edge lengths along body x, y, z
};

template <class Body>
class CylinderBody : public Body {
public:
    explicit CylinderBody(int index = -1) : Body(index) {}
    virtual double GetRadius() const { return radius; }
    virtual void SetRadius(double r) { radius = r; }
    virtual void SetLength(double l) { length = l; }
    virtual double GetLength() const { return length; }

private:
    double radius = 1.0;
    double length = 1.0; // along body z
};

template <class Body>
class PlaneBody : public Body {
public:
    explicit PlaneBody(int index = -1) : Body(index) { frame.SetIdentity(); }
    // The frame is stored and given back.
    virtual void SetFrame(const MyMatrix& f) { CopyBodyValues(frame, f); }
    virtual void GetFrame(MyMatrix& f) const { CopyBodyValues(f, frame); }
    virtual void SetSize(double x, double y, double thickness) {
        sizes[0] = x;
        sizes[1] = y;
        sizes[2] = thickness;
    }
    const double* Sizes() const { return sizes; }

protected:
    MyMatrix frame{4, 4};
    double sizes[3] = {100, 100, 1000}; // extent along x, along y, thickness along z
};

// What a Bullet variant of a body gives: its shape, its body and its Bullet
// collision object, whose user pointer is the variant as this interface.
template <class Body>
class BulletBody {
public:
    virtual ~BulletBody() = default;
    virtual btCollisionShape* GetCollisionShape() = 0;
    virtual Body* GetCollisionObject() = 0;
    virtual btCollisionObject* GetBulletObject() = 0;

    // The body of a Bullet collision object made by a variant.
    static Body* BodyOf(const btCollisionObject* object) {
        if (!object || !object->getUserPointer()) return nullptr;
        return static_cast<BulletBody*>(object->getUserPointer())->GetCollisionObject();
    }
};

// A Bullet variant of a kind with one shape of its own and one Bullet
// collision object (made by the variant, deleted by the scene's world).
template <class Body, class Kind, class Shape>
class BulletKind : public BulletBody<Body>, public Kind {
public:
    btCollisionShape* GetCollisionShape() override { return shape.get(); }
    Body* GetCollisionObject() override { return this; }
    btCollisionObject* GetBulletObject() override { return object; }

protected:
    explicit BulletKind(std::unique_ptr<Shape> made) : shape(std::move(made)) {}

    std::unique_ptr<Shape> shape;
    btCollisionObject* object = nullptr;
};

} // namespace bramwick
