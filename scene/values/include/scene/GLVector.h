// Triples of animation values: vectors, positions, scales and rotations.
//
// Each coordinate is an owned GLValue (never null), a constant or bound to a
// simulation variable. A position is applied as a translation and a scale as a
// scale (the Apply calls are the only OpenGL calls of these classes and live
// in a file of their own). A rotation holds three angles and a fourth value
// that travels with them; it is neither drawn nor saved.
//
// XML form (inside an element that the caller writes, such as "Position"):
// elements "X", "Y", "Z", each holding its value's own form; a component that
// is a constant exactly 0 is left out.
#pragma once

#include "scene/GLValue.h"

class GLVector {
public:
    GLVector();
    virtual ~GLVector();
    GLVector(const GLVector&) = delete;
    GLVector& operator=(const GLVector&) = delete;

    // Appends the bound components, x, y, z (all are asked): 1 when any was
    // added.
    virtual int CollectVariableValues(GLValueList& list);
    // "[x, y, z]" with each component shown in the unit (0 radians, 1 degrees,
    // 2 grads) and " {Rad}", " {Degrees}" or " {Grads}" (the word translated);
    // any other unit shows the numbers unconverted without suffix.
    virtual void GetDescription(MyString& out, int unit) const;
    virtual void WriteXML(MyString& out, int& depth);
    // Components read from "X", "Y", "Z" (all set to 0 first); a missing
    // element turns a bound component into a constant 0. 1.
    virtual int ReadXML(GLReadContext context, const XMLSection* section);
    // An element of the given name around the XML form.
    void WriteXMLElement(MyString& out, const wchar_t* name, int& depth);
    // Reads the XML form from the child element of the given name: 1 when
    // the element was there and read, 0 with the vector unchanged when not.
    int ReadXMLElement(GLReadContext context, const XMLSection* section, const wchar_t* name);
    // True when a component is bound to a variable or its number is not the
    // given one (NaN counts as not): the rule for writing a vector whose
    // default is that number in every component.
    bool DiffersFrom(double standard) const;

    // Takes the three objects (the present ones are deleted); a null pointer
    // becomes a constant 0.
    void SetValues(GLValue* newX, GLValue* newY, GLValue* newZ);
    void SetX(GLValue* v);
    void SetY(GLValue* v);
    void SetZ(GLValue* v);
    // Sets the numbers; the objects and their bindings stay.
    void Set(double vx, double vy, double vz);
    void CopyValues(const GLVector& other);
    // The target takes this vector's objects (with their bindings); this
    // vector keeps constants holding their present numbers.
    void TransferValuesTo(GLVector& target);
    // Divides by the length unless the squared length is exactly 0 or 1.
    void Normalize();
    // Moves each number onto the nearest multiple of the step; 0 changes
    // nothing. Bindings stay.
    void SnapToStep(double step);
    // Each number printed with six significant digits and read back; then
    // every number whose magnitude times 1e8 is below the sum of the
    // squares becomes +0 (as does -0). Bindings stay. (GLValuePrecision.cpp)
    void LimitPrecision();

    double GetX() const { return x->GetValue(); }
    double GetY() const { return y->GetValue(); }
    double GetZ() const { return z->GetValue(); }
    void Get(double out[3]) const;
    GLValue* GetXValue() const { return x; }
    GLValue* GetYValue() const { return y; }
    GLValue* GetZValue() const { return z; }

protected:
    void FormatComponents(MyString& out, int unit) const;

    GLValue* x;
    GLValue* y;
    GLValue* z;
};

class GLPosition : public GLVector {
public:
    GLPosition() = default;
    // Takes the three objects.
    static GLPosition* GLPositionFromValues(GLValue* vx, GLValue* vy, GLValue* vz);

    // "[x, y, z] {m}", the numbers unconverted; the unit is ignored.
    void GetDescription(MyString& out, int unit) const override;
    // glTranslated with the three numbers.
    virtual void Apply();
};

class GLScale : public GLVector {
public:
    GLScale();  // (1, 1, 1)

    // glScaled with the three numbers.
    virtual void Apply();
};

class GLRotation : public GLVector {
public:
    GLRotation();
    ~GLRotation() override;

    // The three angles, then the fourth value.
    int CollectVariableValues(GLValueList& list) override;
    // The three angles as GLVector::TransferValuesTo; the target takes the
    // fourth value object and this rotation keeps a constant of its number.
    void TransferValuesTo(GLRotation& target);

    GLValue* GetFourthValue() const { return fourthValue; }
    // The holder, for a value reader or a binding that replaces the value.
    GLValue** FourthValueHolder() { return &fourthValue; }
    // Takes the object (the present one is deleted); null gives a constant 0.
    void SetFourthValue(GLValue* v);

private:
    // Owned, never null: a rotation starts with a constant 0 of its own.
    GLValue* fourthValue;
};
