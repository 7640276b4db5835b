// Extra transformations that a scene object carries besides its position,
// orientation and scale. The object owns them and deletes them with itself;
// it collects their bound values with its own. A scale transformation is the
// one kind there is: three scale factors, each a constant or bound to a
// simulation variable.
#pragma once

#include "scene/GLValue.h"
#include "scene/GLVector.h"

class GLBasicObject;

class GLTransformation {
public:
    enum { kScale = 2 };

    explicit GLTransformation(int kind) : kind(kind) {}
    GLTransformation(const GLTransformation&) = delete;
    GLTransformation& operator=(const GLTransformation&) = delete;

    // Appends the bound values: nonzero when any was added.
    virtual int CollectVariableValues(GLValueList& values) = 0;
    // Acts on the object that carries the transformation. Nothing calls it
    // yet; the scale transformation does nothing.
    virtual void TransformObject(GLBasicObject* object) = 0;
    virtual ~GLTransformation() = default;

    int GetKind() const { return kind; }

protected:
    int kind;
};

class GLScaleTransformation : public GLTransformation {
public:
    // Kind 2, the three factors constants 0.
    GLScaleTransformation() : GLTransformation(kScale) {}

    int CollectVariableValues(GLValueList& values) override { return scale.CollectVariableValues(values); }
    void TransformObject(GLBasicObject*) override {}

    GLVector& GetScale() { return scale; }

private:
    GLVector scale;
};
