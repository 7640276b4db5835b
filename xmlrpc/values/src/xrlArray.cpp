// The array value: elements of one kind, binding and the XML forms.
#include "xmlrpc/xrlArray.h"

#include <vector>

#include "foundation/XMLTree.h"
#include "ValueAccess.h"
#include "ValueText.h"
#include "platform/text.h"
#include "xmlrpc/detail/StreamedArrays.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/xrlStruct.h"

using XRLFunctions::xrlLog;
using xrl_access::CallOnValue;
using xrl_access::OfKind;

xrlArray::xrlArray(XRL_TYPE type) : arrayType(type) {
    if (type != XRL_TYPE_NIL) elements.reserve(64);
}

xrlArray::xrlArray(XMLSection* node) { ok = FromXML(node); }

xrlArray::xrlArray(xrlArray* spec) {
    ok = spec && SetSpecification(spec);
    SetCapacity(64);
}

xrlArray::xrlArray(const xrlArray& other)
    : ok(other.ok),
      arrayType(other.arrayType),
      paramsFormatting(other.paramsFormatting),
      specification(other.specification) {
    packed = other.packed;
    packedDoubles = other.packedDoubles;
    elements.reserve(other.elements.size());
    for (const auto& element : other.elements) elements.push_back(std::make_unique<xrlType>(*element));
}

xrlArray& xrlArray::operator=(const xrlArray& other) {
    if (this == &other) return *this;
    elements.clear();
    ok = other.ok;
    arrayType = other.arrayType;
    paramsFormatting = other.paramsFormatting;
    specification = other.specification;
    packed = other.packed;
    packedDoubles = other.packedDoubles;
    elements.reserve(other.elements.size());
    for (const auto& element : other.elements) elements.push_back(std::make_unique<xrlType>(*element));
    return *this;
}

xrlArray::~xrlArray() = default;

void xrlArray::ClearTypeValues() {
    elements.clear();
    packedDoubles.clear();
    packed = false;
}

bool xrlArray::CanPackDouble() const {
    if (packed) return true;
    return elements.empty() &&
           (arrayType == XRL_TYPE_NIL || arrayType == XRL_TYPE_SCALAR || arrayType == XRL_TYPE_DOUBLE);
}

void xrlArray::Unpack() const {
    if (!packed) return;
    elements.reserve(packedDoubles.size());
    for (double number : packedDoubles) {
        auto value = std::make_unique<xrlType>(XRL_TYPE_DOUBLE);
        value->SetDouble(number);
        elements.push_back(std::move(value));
    }
    packed = false;
    std::vector<double>().swap(packedDoubles);
}

bool xrlArray::AddElement(xrlType* element) {
    if (!element) return false;
    XRL_TYPE kind = element->GetType();
    double number = 0;
    if (kind == XRL_TYPE_DOUBLE && !element->IsOpen() && CanPackDouble() && element->GetDouble(&number)) {
        arrayType = XRL_TYPE_DOUBLE;
        packed = true;
        packedDoubles.push_back(number);
        delete element;
        return true;
    }
    Unpack();
    if (arrayType == XRL_TYPE_NIL) {
        arrayType = kind;
    } else if (arrayType == XRL_TYPE_SCALAR && xrlType::IsScalar(kind)) {
        arrayType = kind;
    } else if (arrayType != kind) {
        xrlLog(XRL_LOG_ERROR, L"xrlArray:AddElement --> element of type %s cannot be added to array of type %s",
               (const wchar_t*)xrlType::TypeToString(kind).wc_str(),
               (const wchar_t*)xrlType::TypeToString(arrayType).wc_str());
        return false;
    }
    elements.emplace_back(element);
    return true;
}

xrlType* xrlArray::GetElement(int index) const {
    if (index < 0 || index >= GetSize()) return nullptr;
    Unpack();
    xrlType* element = elements[(unsigned)index].get();
    return element->GetType() == arrayType ? element : nullptr;
}

template <class Setter>
bool xrlArray::AddNew(XRL_TYPE kind, Setter set) {
    auto value = std::make_unique<xrlType>(kind);
    if (!set(*value)) return false;
    if (!AddElement(value.get())) return false;
    value.release();
    return true;
}

bool xrlArray::AddInteger(int v) {
    return AddNew(XRL_TYPE_INT, [v](xrlType& t) { return t.SetInteger(v); });
}
bool xrlArray::AddBoolean(bool v) {
    return AddNew(XRL_TYPE_BOOLEAN, [v](xrlType& t) { return t.SetBoolean(v); });
}
bool xrlArray::AddDouble(double v) {
    if (CanPackDouble()) {
        arrayType = XRL_TYPE_DOUBLE;
        packed = true;
        packedDoubles.push_back(v);
        return true;
    }
    return AddNew(XRL_TYPE_DOUBLE, [v](xrlType& t) { return t.SetDouble(v); });
}
bool xrlArray::AddString(const wchar_t* v) { return AddString(v ? wxString(v) : wxString()); }
bool xrlArray::AddString(const wxString& v) {
    return AddNew(XRL_TYPE_STRING, [&v](xrlType& t) { return t.SetString(v); });
}
bool xrlArray::AddDateTime(wxDateTime v) {
    return AddNew(XRL_TYPE_DATETIME, [v](xrlType& t) { return t.SetDateTime(v); });
}
bool xrlArray::AddBinaryData(const xrlBinaryData& v) {
    return AddNew(XRL_TYPE_BINARY, [&v](xrlType& t) { return t.SetBinaryData(v); });
}
bool xrlArray::AddStruct(const xrlStruct& v) {
    return AddNew(XRL_TYPE_STRUCT, [&v](xrlType& t) { return t.SetStruct(v); });
}
bool xrlArray::AddArray(const xrlArray& v) {
    return AddNew(XRL_TYPE_ARRAY, [&v](xrlType& t) { return t.SetArray(v); });
}

bool xrlArray::AddDoubleArray(const double* values, unsigned int count) {
    if (!values || count == 0) return false;
    if (CanPackDouble()) {
        arrayType = XRL_TYPE_DOUBLE;
        packed = true;
        packedDoubles.insert(packedDoubles.end(), values, values + count);
        return true;
    }
    if (elements.capacity() - elements.size() < count) elements.reserve(elements.size() + count + 64);
    for (unsigned int i = 0; i < count; ++i) {
        if (!AddDouble(values[i])) return false;
    }
    return true;
}

xrlStruct* xrlArray::AddStruct() {
    if (arrayType != XRL_TYPE_STRUCT) return nullptr;
    auto value = std::make_unique<xrlType>(XRL_TYPE_STRUCT);
    if (specification) {
        xrlStruct* structSpec = specification->GetStructPtr(0);
        if (!structSpec) {
            xrlLog(XRL_LOG_ERROR, L"Array -> array has specification and is of type xrlStruct but has no struct specification.");
            return nullptr;
        }
        xrlStruct bound(structSpec);
        value->SetStruct(bound);
    }
    if (!AddElement(value.get())) return nullptr;
    return value.release()->GetStructPtr();
}

bool xrlArray::GetInteger(int index, int* v) { return CallOnValue(GetElement(index), &xrlType::GetInteger, v); }
bool xrlArray::GetBoolean(int index, bool* v) { return CallOnValue(GetElement(index), &xrlType::GetBoolean, v); }
bool xrlArray::GetDouble(int index, double* v) {
    if (packed && index >= 0 && index < GetSize()) {
        if (!v) return false;
        *v = packedDoubles[(size_t)index];
        return true;
    }
    return CallOnValue(GetElement(index), &xrlType::GetDouble, v);
}
bool xrlArray::GetDateTime(int index, wxDateTime* v) { return CallOnValue(GetElement(index), &xrlType::GetDateTime, v); }
const wchar_t* xrlArray::GetStringPtr(int index) { return CallOnValue(GetElement(index), &xrlType::GetStringPtr); }
xrlBinaryData* xrlArray::GetBinaryDataPtr(int index) {
    return CallOnValue(OfKind(GetElement(index), XRL_TYPE_BINARY), &xrlType::GetBinaryDataPtr);
}
xrlStruct* xrlArray::GetStructPtr(int index) {
    return CallOnValue(OfKind(GetElement(index), XRL_TYPE_STRUCT), &xrlType::GetStructPtr);
}
xrlArray* xrlArray::GetArrayPtr(int index) {
    return CallOnValue(OfKind(GetElement(index), XRL_TYPE_ARRAY), &xrlType::GetArrayPtr);
}
bool xrlArray::GetBinaryData(int index, xrlBinaryData* v) {
    return CallOnValue(OfKind(GetElement(index), XRL_TYPE_BINARY), &xrlType::GetBinaryData, v);
}
bool xrlArray::GetStruct(int index, xrlStruct* v) {
    return CallOnValue(OfKind(GetElement(index), XRL_TYPE_STRUCT), &xrlType::GetStruct, v);
}
bool xrlArray::GetArray(int index, xrlArray* v) {
    return CallOnValue(OfKind(GetElement(index), XRL_TYPE_ARRAY), &xrlType::GetArray, v);
}

bool xrlArray::SetSpecification(xrlArray* spec) {
    if (!spec) return false;
    if (specification) return specification == spec;
    if (!spec->IsOk()) {
        xrlLog(XRL_LOG_ERROR, L"xrlArray::SetSpecification(xrlArray* arraySpecification) arraySpecification is not valid");
        return false;
    }
    if (arrayType != XRL_TYPE_NIL) return false;
    specification = spec;
    arrayType = spec->GetType();
    return true;
}

void xrlArray::SetCapacity(int capacity) {
    if (arrayType == XRL_TYPE_NIL || capacity <= 0) return;
    if (packed || (arrayType == XRL_TYPE_DOUBLE && elements.empty())) {
        if ((size_t)capacity > packedDoubles.capacity()) packedDoubles.reserve((size_t)capacity);
        return;
    }
    if ((size_t)capacity > elements.capacity()) elements.reserve((size_t)capacity);
}

bool xrlArray::AppendCopiesOf(const xrlArray& other) {
    if (&other == this) return false;
    if (other.packed && CanPackDouble()) {
        arrayType = XRL_TYPE_DOUBLE;
        packed = true;
        packedDoubles.insert(packedDoubles.end(), other.packedDoubles.begin(), other.packedDoubles.end());
        return true;
    }
    return other.ForEachElement([this](xrlType& element) {
        auto copy = std::make_unique<xrlType>(element);
        if (!AddElement(copy.get())) return false;
        copy.release();
        return true;
    });
}

// --- XML forms --------------------------------------------------------------


namespace {

// Whether a <struct> node holds exactly the members of the struct
// specification, each once, in whatever order.
bool HoldsTheMembersOf(XMLEntity* typeNode, xrlStruct* specification) {
    if (!typeNode || !typeNode->IsSection() || !specification) return false;
    auto* section = static_cast<XMLSection*>(typeNode);
    if (!XRLFunctions::EqualsNoCase(section->GetName().GetString(), L"struct")) return false;
    std::vector<XMLSection*> members;
    if (!xrl_text::ElementChildren(section, &members) || (int)members.size() != specification->GetCount()) return false;
    // Each member marks the specification's entry of its name.
    std::vector<char> seen(members.size(), 0);
    for (XMLSection* member : members) {
        XMLEntity* nameNode = member->GetEntity(0);
        if (!nameNode || !nameNode->IsSection()) return false;
        const wxString name = XRLFunctions::SectionText(static_cast<XMLSection*>(nameNode));
        int at = 0;
        while (at < specification->GetCount() && specification->GetEntry((unsigned)at)->GetName() != name) ++at;
        if (at == specification->GetCount() || seen[at]) return false;
        seen[at] = 1;
    }
    return true;
}

}  // namespace

bool xrlArray::FromXML(XMLSection* node) {
    if (!node) return false;
    ClearTypeValues();
    // A struct element that holds exactly the specification's members is
    // read into a struct of the specification, so that its entries follow
    // the specification's order, which copies and the binary form read by
    // position, whatever order the message gave them; other elements are read
    // as they come.
    xrlStruct* elementSpecification =
        specification && arrayType == XRL_TYPE_STRUCT ? specification->GetStructPtr(0) : nullptr;
    auto add = [this, elementSpecification](XMLEntity* typeNode) {
        auto value = std::make_unique<xrlType>(XRL_TYPE_NIL);
        if (HoldsTheMembersOf(typeNode, elementSpecification)) {
            xrlStruct bound(elementSpecification);
            value = std::make_unique<xrlType>(XRL_TYPE_STRUCT);
            value->SetStruct(bound);
        }
        if (!value->FromXML(typeNode) || !AddElement(value.get())) return false;
        value.release();
        return true;
    };
    std::vector<XMLSection*> children;
    if (!xrl_text::ElementChildren(node, &children)) return false;
    if (XRLFunctions::EqualsNoCase(node->GetName().GetString(), L"array")) {
        if (children.empty()) return node->GetEntityCount() == 0;
        std::vector<XMLSection*> values;
        if (!xrl_text::ElementChildren(children[0], &values)) return false;
        // Values read while the message was parsed come first.
        if (const xrlArray* streamed = xrl_text::StreamedValuesOf(*children[0])) {
            if (!AppendCopiesOf(*streamed)) return false;
        }
        for (XMLSection* valueNode : values) {
            if (!add(valueNode->GetEntity(0))) return false;
        }
        paramsFormatting = false;
        return true;
    }
    if (children.empty()) return false;
    for (XMLSection* param : children) {
        XMLEntity* valueNode = param->GetEntity(0);
        if (!valueNode || !valueNode->IsSection()) return false;
        if (!add(static_cast<XMLSection*>(valueNode)->GetEntity(0))) return false;
    }
    paramsFormatting = true;
    return true;
}

XMLSection* xrlArray::ToXML(XMLSection* parent) {
    if (paramsFormatting) {
        XMLSection* params = new XMLSection(L"params");
        if (parent) parent->AddEntity(params);
        ForEachElement([params](xrlType& element) {
            XMLSection* param = new XMLSection(L"param");
            params->AddEntity(param);
            element.ToXML(param, false);
            return true;
        });
        return params;
    }
    XMLSection* array = new XMLSection(L"array");
    if (parent) parent->AddEntity(array);
    XMLSection* data = new XMLSection(L"data");
    array->AddEntity(data);
    ForEachElement([data](xrlType& element) {
        element.ToXML(data, false);
        return true;
    });
    return array;
}

bool xrlArray::ToXMLString(wxString& out) {
    std::string bytes;
    const bool written = AppendXml(bytes);
    out += XRLFunctions::FromUtf8(bytes);
    return written;
}

bool xrlArray::AppendXml(std::string& out) {
    out.reserve(out.size() + 48 * (size_t)GetSize());
    if (paramsFormatting) {
        out += "<params>";
        ForEachElement([&out](xrlType& element) {
            out += "<param>";
            element.AppendXml(out, false);
            out += "</param>";
            return true;
        });
        out += "</params>";
        return true;
    }
    out += "<array><data>";
    if (packed) {
        for (double number : packedDoubles) {
            out += "<value><double>";
            xrl_text::AppendDouble(out, number);
            out += "</double></value>";
        }
    } else {
        for (auto& element : elements) element->AppendXml(out, false);
    }
    out += "</data></array>";
    return true;
}

// --- Arrays read as a message is parsed ----------------------------------------

namespace {

// The values read early from a <data> element (see StreamedArrays).
struct StreamedValues : XmlSectionAttachment {
    xrlArray values{XRL_TYPE_NIL};
    bool closed = false;  // a value was left in the tree: no later one is taken
};

bool NameIs(const XMLSection& section, const wchar_t* name) {
    const wchar_t* text = section.GetNameText();
    if (!text) return false;
    const std::wstring_view written(text, (size_t)section.GetName().GetLength());
    return written == name || platform::EqualsNoCase(written, name);
}

bool IsSpaceText(const XMLEntity* entity) {
    if (!entity->IsText()) return false;
    const auto* text = static_cast<const XMLText*>(entity);
    if (text->IsCData()) return false;
    if (const std::string* bytes = text->GetUtf8()) {
        for (char c : *bytes) {
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
        }
        return true;
    }
    for (const wchar_t* c = text->GetText(); *c; ++c) {
        if (*c != L' ' && *c != L'\t' && *c != L'\n' && *c != L'\r') return false;
    }
    return true;
}

// Deletes the white-space texts that stand at the end of the children, before
// the last `keep` children.
void DropTrailingSpace(XMLSection& section, int keep) {
    auto& children = section.children;
    int count = children.GetCount();
    int end = count - keep;
    int begin = end;
    while (begin > 0 && IsSpaceText(children[begin - 1])) --begin;
    if (begin == end) return;
    for (int i = begin; i < end; ++i) delete children[i];
    for (int i = end; i < count; ++i) children[begin + (i - end)] = children[i];
    children.SetSize(count - (end - begin));
}

// A <double> of one text held as UTF-8 goes straight to the packed numbers,
// as xrlType::FromXML would read it; false leaves it to that reader.
bool TakeDouble(const XMLSection& typeNode, xrlArray& values) {
    if (typeNode.GetEntityCount() != 1 || !values.IsPacked()) return false;
    const XMLText* text = typeNode.GetTextEntity(0);
    const std::string* bytes = text ? text->GetUtf8() : nullptr;
    double number = 0;
    if (!bytes || !xrl_text::ParseDouble(std::string_view(*bytes), &number)) return false;
    return values.AddDouble(number);
}

}  // namespace

namespace xrl_text {

bool StreamedArrays::Ended(XMLSection& element, XMLSection& parent) {
    if (!NameIs(parent, L"data")) {
        // A <data> ends: the white space after the values it took goes too.
        if (NameIs(element, L"data") && element.attachment) DropTrailingSpace(element, 0);
        return false;
    }
    if (!NameIs(element, L"value")) return false;
    auto* streamed = dynamic_cast<StreamedValues*>(parent.attachment.get());
    if (!streamed) {
        if (parent.attachment) return false;
        // Only values that come first in the <data> are taken.
        if (parent.GetEntityCount() != 1 && !(parent.GetEntityCount() == 2 && IsSpaceText(parent.GetEntity(0)))) {
            return false;
        }
        parent.attachment = std::make_unique<StreamedValues>();
        streamed = static_cast<StreamedValues*>(parent.attachment.get());
    }
    if (streamed->closed) return false;
    XMLEntity* typeNode = element.GetEntity(0);
    bool taken = false;
    if (typeNode && element.GetEntityCount() == 1) {
        const XRL_TYPE kind = XRLFunctions::GetTypeAndValueFromXmlNode(typeNode, nullptr);
        if (kind == XRL_TYPE_DOUBLE && TakeDouble(*static_cast<XMLSection*>(typeNode), streamed->values)) {
            taken = true;
        } else if (xrlType::IsScalar(kind)) {
            XRLFunctions::QuietLog quiet;
            auto value = std::make_unique<xrlType>(XRL_TYPE_NIL);
            if (value->FromXML(typeNode) && streamed->values.AddElement(value.get())) {
                value.release();
                taken = true;
            }
        }
    }
    if (!taken) {
        streamed->closed = true;
        return false;
    }
    DropTrailingSpace(parent, 1);
    return true;
}

const xrlArray* StreamedValuesOf(const XMLSection& data) {
    const auto* streamed = dynamic_cast<const StreamedValues*>(data.attachment.get());
    return streamed ? &streamed->values : nullptr;
}

}  // namespace xrl_text
