// Bounds on the nodes that XML loads on this thread may make, for texts
// from outside (messages of a network peer): while a bounds object lives, a
// load that would make more nodes (elements, texts, CDATA sections,
// comments, instructions) than the limit fails with code 103, and the gate
// is asked after every `step` nodes with the number so far (from the first
// on); false from it fails the load the same way. Bounds do not nest: an
// inner object replaces the outer one until it ends.
#pragma once

#include <cstddef>
#include <functional>

// Every load refuses elements nested deeper than this (code 103, "Elements
// are nested too deeply."). The tree code walks a tree with lists of its
// own rather than by recursion, so depth costs memory like breadth does;
// the bound keeps that within what any document the system writes needs
// (a multibody chain of 30 000 bodies nests about 240 000 levels).
constexpr int kXmlMaxDepth = 1 << 18;

class XmlNodeBounds {
public:
    // A limit of 0 does not limit; a null gate is not asked.
    XmlNodeBounds(size_t limit, std::function<bool(size_t nodes)> gate, size_t step);
    ~XmlNodeBounds();
    XmlNodeBounds(const XmlNodeBounds&) = delete;
    XmlNodeBounds& operator=(const XmlNodeBounds&) = delete;

    // The bounds of this thread; null without any.
    static const XmlNodeBounds* Current();

    size_t limit;
    std::function<bool(size_t)> gate;
    size_t step;

private:
    const XmlNodeBounds* previous_;
};
