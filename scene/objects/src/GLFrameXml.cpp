// Frames in both XML forms and the keyword/tab text.
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "scene/GLFrame.h"

int GLFrame::WriteXML(MyString& out, int& depth) {
    // The scale member is not written at this level, unlike in the older form.
    GLBasicObject::WriteXML(out, depth);
    return 1;
}

int GLFrame::ReadXML(GLReadContext context, const XMLSection* section) {
    GLBasicObject::ReadXML(context, section);
    return 1;
}

int GLFrame::WriteXMLOld(MyString& out, int& depth) {
    // The scale goes out ahead of the base part, in an element of its own.
    AppendXmlStartTag(out, L"ScaleValue", depth);
    scale.WriteXML(out, depth);
    AppendXmlEndTag(out, L"ScaleValue", depth);
    return GLBasicObject::WriteXMLOld(out, depth);
}

int GLFrame::ReadXMLOld(GLReadContext context, const XMLSection* section) {
    GLBasicObject::ReadXMLOld(context, section);
    if (section) {
        // Without a ScaleValue section this step leaves scale as it is.
        if (const XMLSection* value = section->FindSection(L"ScaleValue")) scale.ReadXML(context, value);
    }
    return 1;
}

int GLFrame::WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                          GLBasicObject* reference) {
    // The block states a scale of 1.0 on each axis whatever the scale member holds.
    out.AppendWide(L"D3DFrame\nScaleValue\nvalue\t1.0\nvalue\t1.0\nvalue\t1.0\nFrameEnd\n");
    return GLBasicObject::WriteD3DText(out, prefix, relative, list, reference);
}
