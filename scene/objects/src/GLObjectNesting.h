// How the object tree's reader, writer and destructor go down the tree.
// For the first kGLDirectNesting levels they go into the children by
// recursion, each object's own keys and its children in the tree's usual
// order. Below that level the objects still to visit are kept in a list of
// the thread, which the object at the last direct level works off, so a
// tree of any depth is read, written and deleted with a bounded stack.
// There an object's own keys are read (and its end deleted) before its
// children are; the text written is the same.
#pragma once

constexpr int kGLDirectNesting = 512;
