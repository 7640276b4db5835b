// The text and XML pieces of the older scene kind's values: a text read line
// by line (value lines, and the same lines as components), or an XML
// document whose first element holds a value. Whatever reads is bound to a
// plot manager, written, read back and written again: both writes agree.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/XMLDocument.h"
#include "legacy_scene/D3DValue.h"
#include "legacy_scene/LegacyText.h"
#include "platform/text.h"
#include "plot/PlotManager.h"

namespace {

void Bind(D3DValue* value, PlotManager& manager) {
    if (D3DVariable* variable = dynamic_cast<D3DVariable*>(value)) variable->Rebind(&manager);
}

std::string TextOf(D3DValue& value) {
    LegacyTextWriter out;
    value.WriteText(out, 3.2);
    return out.GetText();
}

std::wstring XmlOf(D3DValue& value) {
    MyString out;
    int depth = 0;
    value.WriteXML(out, depth);
    return std::wstring(L"<X>") + (out.GetString() ? out.GetString() : L"") + L"</X>";
}

void Agree(bool same) {
    if (!same) std::abort();
}

void ReadText(const std::string& text, PlotManager& manager) {
    LegacyTextReader in(text);
    std::string line;
    while (in.ReadLine(line)) {
        std::unique_ptr<D3DValue> value(CreateD3DValueFromText(line.c_str()));
        Bind(value.get(), manager);
        std::string first = TextOf(*value);
        std::unique_ptr<D3DValue> again(CreateD3DValueFromText(first.substr(0, first.size() - 2).c_str()));
        Bind(again.get(), manager);
        Agree(first == TextOf(*again));
    }
    LegacyTextReader values(text);
    D3DValue value;
    for (int i = 0; i < 64 && value.ReadValueLine(values, 3.2); ++i) {
    }
}

void ReadXml(const std::wstring& text, PlotManager& manager) {
    XMLDocument document;
    if (!document.LoadString(text.c_str()) || !document.GetRoot()) return;
    int position = 0;
    XMLSection* root = document.GetRoot()->GetNextSection(position);
    if (!root) return;
    std::unique_ptr<D3DValue> value(CreateD3DValueFromXML(root));
    Bind(value.get(), manager);
    std::wstring first = XmlOf(*value);
    XMLDocument written;
    Agree(written.LoadString(first.c_str()) == 1);
    position = 0;
    std::unique_ptr<D3DValue> again(CreateD3DValueFromXML(written.GetRoot()->GetNextSection(position)));
    Bind(again.get(), manager);
    Agree(first == XmlOf(*again));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    PlotManager manager;
    if (!text.empty() && text[0] == '<')
        ReadXml(platform::Utf8ToWide(text), manager);
    else
        ReadText(text, manager);
    return 0;
}
