// Reading arrays as a message is parsed.
//
// A message may hold arrays of many small values. StreamedArrays, the end
// handler of a message's UTF-8 load, reads each scalar <value> of a <data>
// element as soon as it is complete and drops its elements, so that the tree
// never holds more than one such value at a time: the values read wait in
// the <data> element's attachment, and xrlArray::FromXML takes them first.
// The leading run of values that read without a fault is taken; the first
// value that is no scalar or does not read (or does not join the others'
// kind) and all after it stay in the tree, to be read, and reported, as
// they would be without the handler. White space between the values taken
// is dropped with them.
#pragma once

#include <memory>

#include "foundation/XMLTree.h"

class xrlArray;

namespace xrl_text {

class StreamedArrays : public XmlElementEndHandler {
public:
    bool Ended(XMLSection& element, XMLSection& parent) override;
};

// The values read early from a <data> element; null when there are none.
const xrlArray* StreamedValuesOf(const XMLSection& data);

}  // namespace xrl_text
