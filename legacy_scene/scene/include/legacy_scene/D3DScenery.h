// Scenery texts of the older scene kind: one object subtree wrapped in the
// element "Scenery3D". The legacy 3D plot dialog keeps its object clipboard
// in this form and writes scenery files (".scn") with it; a reader also
// takes the older keyword/tab text form of an object block.
//
// Text (each line ends with "\n"):
//   <Scenery3D>
//    <Cube> ... the object's element, its stored children in "Childs" ...
//   </Scenery3D>
// A file puts the XML declaration before it and is stored in UTF-8 with
// CR LF line ends.
//
// Reading from outside: the XML reader is the foundation's (no entities but
// the character ones, nesting bounded), the object readers bound every count
// by what the text holds, and a read that fails adds nothing.
//
// No lock: the callers hold the model's simulation lock.
#pragma once

#include <string>
#include <string_view>

#include "foundation/MyString.h"

class D3DBasicObject;

// Appends the wrapped object to out: 1; 0 when the object has no element of
// its own (out then holds the start tag only), or when its subtree has more
// levels than D3DBasicObject::kMaxReadNesting or it is a geometry file's
// sub-object, which no scenery text brings back alone (out then unchanged).
int WriteSceneryText(D3DBasicObject& object, MyString& out);
// The bytes of a scenery file of a scenery text: the declaration and the
// text, in UTF-8, with CR LF line ends.
std::string SceneryFileBytes(const MyString& text);
// Adds the subtree of a scenery text as the parent's last child and brings
// it up to date (UpdateObject, which also enters new cameras in the
// scene's camera list). The text is read as XML when it parses and holds
// "Scenery3D" (the root element or a child of it): its first element is
// the object. Otherwise it is read as an object block of the keyword/tab
// text form at the version. The new child, or null with nothing added.
D3DBasicObject* ReadSceneryText(D3DBasicObject& parent, const std::wstring& text, double version);
// The same for the bytes of a file: UTF-8 for the XML form; for the text
// form the bytes after a UTF-8 byte order mark, with a carriage return
// alone read as a line end.
D3DBasicObject* ReadSceneryBytes(D3DBasicObject& parent, std::string_view bytes, double version);
