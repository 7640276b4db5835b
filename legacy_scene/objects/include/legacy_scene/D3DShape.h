// What the primitive shapes of the older scene kind share: a mesh with a few
// plain parameters of its own, declared once in a table that the text and
// XML readers and writers walk.
//
// Text block: the keyword, the parameters written at the version ("<key>\t<n>",
// or a vector's key line and three value lines), the end keyword, then the
// mesh section and the object part. Readers take every key at every version.
// XML: the parameters' elements (no version conditions), then the mesh's.
#pragma once

#include "legacy_scene/D3DMesh.h"

// One plain parameter of a shape.
struct D3DShapeParameter {
    enum Kind {
        kInt,     // "%d" in text and XML
        kBool,    // "%d" in text, "true"/"false" in XML
        kFloat,   // single precision
        kDouble,  // double precision ("%.15lg" in XML)
        kCorner,  // the cube's origin: 1 corner, 2 centre, 0 bottom for any other number
        kVector,  // a vector: its value lines, its element
    };
    const char* key;         // text key
    const wchar_t* element;  // XML element
    Kind kind;
    double fromVersion;  // written in text from this version on
    void* field;         // int, float, double or D3DVector by the kind
};

class D3DShape : public D3DMesh {
public:
    static constexpr int kMaxParameters = 8;

    struct Layout {
        const wchar_t* heading;
        const char* keyword;
        const char* endKeyword;
        // Written below 3.1 instead, and accepted on read, when not null.
        const char* oldKeyword;
        const char* oldEndKeyword;
    };

    // Replaces the text by the heading ("Cylinder:\r\n"), then the mesh's
    // description.
    void GetDescription(MyString& text) override;
    int WriteText(LegacyTextWriter& out, double version) override;
    // The parameters up to the end keyword (either spelling), then the mesh.
    int ReadText(LegacyTextReader& in, double version) override;
    int WriteXML(MyString& out, int& depth) override;
    // The parameters' elements (a missing one leaves its field), then the
    // mesh's.
    int ReadXML(const XMLSection* section) override;

protected:

    D3DShape(int kind, D3DScene* scene, D3DBasicObject* parent, const Layout& layout);

    // The table of the shape's parameters in writing order; their count.
    virtual int GetParameters(D3DShapeParameter* out) = 0;

private:
    Layout layout;
};
