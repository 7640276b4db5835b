// The plain colour of the 3D code: red, green, blue and alpha as doubles
// (0 to 1 by convention; nothing limits them).
//
// XML form: elements "Red", "Green", "Blue" and "Alpha", each one number
// ("%.15lg", C locale).
#pragma once

#include "foundation/MyString.h"

class XMLSection;

struct GLCOLOR {
    double red;
    double green;
    double blue;
    double alpha;
};

class GLColor : public GLCOLOR {
public:
    GLColor() : GLCOLOR{0.0, 0.0, 0.0, 1.0} {}
    GLColor(double r, double g, double b) : GLCOLOR{r, g, b, 1.0} {}
    GLColor(double r, double g, double b, double a) : GLCOLOR{r, g, b, a} {}
    virtual ~GLColor() = default;
    GLColor(const GLColor&) = default;
    GLColor& operator=(const GLColor&) = default;

    // Alpha goes back to 1.
    void Set(double r, double g, double b) { Set(r, g, b, 1.0); }
    void Set(double r, double g, double b, double a) {
        red = r;
        green = g;
        blue = b;
        alpha = a;
    }

    // Appends the four elements at the depth; 1.
    virtual int WriteXML(MyString& out, int depth) const;
    // Reads the four elements; a missing or unreadable one leaves its
    // component. 1.
    virtual int ReadXML(const XMLSection* section);
};
