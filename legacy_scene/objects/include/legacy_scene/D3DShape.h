// What the primitive shapes of the older scene kind share: a mesh with a few
// plain parameters of its own, declared once in a settings table that the
// text and XML readers and writers walk.
//
// Text block: the keyword, the parameters' key lines written at the version
// (each row's `since`), a vector parameter's key line and three value lines,
// the end keyword, then the mesh section and the object part. Readers take
// every key at every version.
// XML: the parameters' elements (no version conditions), the vector's, then
// the mesh's.
#pragma once

#include "foundation/SettingsTable.h"
#include "legacy_scene/D3DMesh.h"

class D3DShape : public D3DMesh {
public:
    struct Layout {
        const wchar_t* heading;
        const char* keyword;
        const char* endKeyword;
        // Written below 3.1 instead, and accepted on read, when not null.
        const char* oldKeyword;
        const char* oldEndKeyword;
        // The plain parameters in writing order.
        const SettingsTable<D3DShape>* parameters;
        // A vector parameter after them (the line's end point), when not null.
        const char* vectorKey = nullptr;
        const wchar_t* vectorElement = nullptr;
        D3DVector& (*vector)(D3DShape&) = nullptr;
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
    D3DShape(int kind, D3DObjectScene* scene, D3DBasicObject* parent, const Layout& layout);

private:
    Layout layout;
};
