// The object's XML forms. The common keys of the object element are not
// written or read yet; classes add their own keys after them.
#include "scene/GLBasicObject.h"

int GLBasicObject::WriteXML(MyString&, int&) { return 1; }

int GLBasicObject::ReadXML(GLReadContext, const XMLSection* section) { return section ? 1 : 0; }

int GLBasicObject::ReadXMLOld(GLReadContext, const XMLSection* section) { return section ? 1 : 0; }

int GLBasicObject::WriteXMLOld(MyString&, int&) { return 1; }
