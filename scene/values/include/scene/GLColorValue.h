// The colour of a scene object as four animation values: red, green, blue and
// alpha, each a constant or bound to a simulation variable. The numbers are
// neither scaled nor limited here; their range is the owner's business.
//
// XML forms: "Red", "Green", "Blue", "Alpha", each holding its value's form;
// the older form "X", "Y", "Z" holds red, green and blue only.
#pragma once

#include "scene/GLValue.h"

class GLColorValue {
public:
    GLColorValue();  // constants (0, 0, 0, 1)
    virtual ~GLColorValue();
    GLColorValue(const GLColorValue&) = delete;
    GLColorValue& operator=(const GLColorValue&) = delete;

    // Asks red, green, blue and alpha (all four) to add themselves when bound;
    // nonzero when any was added.
    virtual int CollectVariableValues(GLValueList& list);

    // Sets the numbers; alpha only when it is 0 or more (a NaN is ignored).
    void SetValues(double r, double g, double b, double a);
    void GetValues(double& r, double& g, double& b, double& a) const;
    // The other's numbers; the value objects and their bindings stay.
    void CopyValuesFrom(const GLColorValue& other);
    // Take the object (the present one is deleted); null gives a constant 0.
    void SetRed(GLValue* v);
    void SetGreen(GLValue* v);
    void SetBlue(GLValue* v);
    void SetAlpha(GLValue* v);

    GLValue* GetRed() const { return red; }
    GLValue* GetGreen() const { return green; }
    GLValue* GetBlue() const { return blue; }
    GLValue* GetAlpha() const { return alpha; }

    // All four elements; 1.
    int WriteXML(MyString& out, int& depth);
    // 0 for a missing section; each present element is read through
    // ReadGLValue, a missing one leaves its component. 1.
    int ReadXML(GLReadContext context, const XMLSection* section);
    // The older form; alpha is not written.
    int WriteXMLAsXYZ(MyString& out, int& depth);
    // 0 for a missing section; a missing "X", "Y" or "Z" sets that number to
    // 0; alpha is not touched. 1.
    int ReadXMLFromXYZ(GLReadContext context, const XMLSection* section);

private:
    GLValue* red;
    GLValue* green;
    GLValue* blue;
    GLValue* alpha;
};
