// The identifiers of the scene objects that live in the process: every
// GLBasicObject takes a 32-bit identifier from this table when it is made and
// gives it back when it is destroyed. OpenGL's selection buffer names objects
// by these identifiers (a 32-bit name cannot hold an address), and a picked
// name is turned back into its object here: an identifier of an object that
// is gone decodes to null.
//
// Identifiers start at 1 (0 is the "no object" name of the selection buffer)
// and are handed out in increasing order; after the counter wraps, the ones
// still in use are skipped. So an identifier is not given again until some
// four thousand million objects later.
//
// Threads: the table has one lock (below) and may be used from any thread.
// Find hands out a plain pointer: keeping the object alive while it is used
// is the caller's affair (objects are destroyed under the scene's render-
// thread locks, and picking runs on a render thread).
#pragma once

#include <cstdint>

class GLBasicObject;

class GLObjectTable {
public:
    // A new identifier for the object (never 0).
    static uint32_t Add(GLBasicObject* object);
    // The identifier is free again; nothing for 0 or an unknown one.
    static void Remove(uint32_t id);
    // The object of the identifier; null for 0, an unknown identifier and one
    // whose object was destroyed.
    static GLBasicObject* Find(uint32_t id);
    // How many objects hold an identifier.
    static int GetCount();
};
