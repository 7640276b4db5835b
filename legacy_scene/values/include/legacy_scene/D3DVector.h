// Compound values of the older scene kind: a vector of three animated
// numbers, a position (a vector used as an object's place) and a rotation (a
// vector with a fourth number).
//
// Every component is a D3DValue owned by the vector, never null; each may be
// a constant or a variable bound to logged data (D3DValue.h).
//
// Text piece: three value lines x, y, z. XML piece (content of the owner's
// element): "X", "Y", "Z", each holding that component's value piece, each
// written only for a variable or a number other than 0.
//
// A rotation's fourth number w is collected for binding and renamed with the
// others, but it is not written, read, copied or tested by IsVariable; a
// rotation has no text piece (its owner writes the keyword line alone).
//
// No lock: the callers hold the model's simulation lock.
#pragma once

#include "foundation/MyString.h"
#include "legacy_scene/D3DValue.h"

class LegacyTextReader;
class LegacyTextWriter;
class XMLSection;

class D3DVector {
public:
    // Three constants 0.
    D3DVector();
    D3DVector(const D3DVector&) = delete;
    D3DVector& operator=(const D3DVector&) = delete;
    virtual ~D3DVector();

    // 1 when any component was collected (all are tried).
    virtual int CollectVariables(D3DValueList& list);
    // 1 when x, y or z is a variable.
    virtual int IsVariable() const;
    virtual void WriteXML(MyString& out, int& depth);
    // The vector's elements inside an element of the given name.
    void WriteXMLElement(MyString& out, const wchar_t* name, int& depth);
    // For each of "X", "Y", "Z": a child replaces the component
    // (CreateD3DValueFromXML); without it a variable becomes a constant 0 and a
    // constant is set to 0. 1, or 0 for a null section.
    virtual int ReadXML(const XMLSection* section);
    // Clones the other's x, y and z in place of this vector's own.
    virtual void CopyFrom(const D3DVector& other);
    // Three value lines.
    virtual void WriteText(LegacyTextWriter& out, double version);
    // Replaces the three components by the next three lines
    // (ReadD3DValueLine): 1, or 0 when the text ended or failed first (the
    // missing components are constants 0). A line that is no value line is
    // named and left to what follows; the components from it on keep their
    // values.
    virtual int ReadText(LegacyTextReader& in, double version);
    // RenameVariable on every component.
    virtual void RenameVariables(const MyString& from, const MyString& to);

    // Delete the old component, own the new one (null keeps the old) and
    // return it.
    D3DValue* SetX(D3DValue* value) { return Replace(x, value); }
    D3DValue* SetY(D3DValue* value) { return Replace(y, value); }
    D3DValue* SetZ(D3DValue* value) { return Replace(z, value); }
    D3DValue* GetX() const { return x; }
    D3DValue* GetY() const { return y; }
    D3DValue* GetZ() const { return z; }
    // SetValue on the components (a bound variable keeps the number until
    // its next update).
    void SetValues(float vx, float vy, float vz);
    void GetValues(float out[3]) const;
    // Scales to unit length: s = x^2 + y^2 + z^2 (double precision); nothing
    // when s is 1 or 0, else each number / sqrt(s) (root in single precision,
    // division in double precision).
    void Normalize();

protected:
    static D3DValue* Replace(D3DValue*& slot, D3DValue* value);

    D3DValue* x;
    D3DValue* y;
    D3DValue* z;
};

class D3DPosition : public D3DVector {};

class D3DRotation : public D3DVector {
public:
    D3DRotation();
    ~D3DRotation() override;

    // x, y, z and w.
    int CollectVariables(D3DValueList& list) override;
    // Nothing: the owner writes its keyword line alone.
    void WriteText(LegacyTextWriter& out, double version) override;
    // Reads nothing; 1.
    int ReadText(LegacyTextReader& in, double version) override;
    void RenameVariables(const MyString& from, const MyString& to) override;

    D3DValue* SetW(D3DValue* value) { return Replace(w, value); }
    D3DValue* GetW() const { return w; }

private:
    D3DValue* w;
};
