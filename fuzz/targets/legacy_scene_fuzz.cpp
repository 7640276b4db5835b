// The text and XML pieces of the older scene kind's values, vectors and
// orientations: a text read line by line as values, then as a vector and an
// orientation; or an XML document whose first element holds a value, a vector
// or an orientation. A value that reads is bound to a plot manager, written,
// read back and written again: both writes agree. An orientation's matrix is
// always finite, and what it writes loads again.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "legacy_scene/D3DOrientation.h"
#include "legacy_scene/D3DValue.h"
#include "legacy_scene/D3DVector.h"
#include "legacy_scene/LegacyText.h"
#include "platform/text.h"
#include "plot/PlotKindsGraph.h"
#include "plot/PlotManager.h"

namespace {

// A value that is no D3DVariable, or a null pointer, makes the cast give null and is left as it
// is.
void Bind(D3DValue* value, PlotManager& manager) {
    if (D3DVariable* variable = dynamic_cast<D3DVariable*>(value)) variable->Rebind(&manager);
}

std::string TextOf(D3DValue& value) {
    LegacyTextWriter out;
    value.WriteText(out, 3.2);
    return out.GetText();
}

// The wrapping element becomes the document's first element, which is what CreateD3DValueFromXML
// is handed when ReadXml loads this text again. GetString can give null, which must not reach the
// string concatenation.
std::wstring XmlOf(D3DValue& value) {
    MyString out;
    int depth = 0;
    value.WriteXML(out, depth);
    return std::wstring(L"<X>") + (out.GetString() ? out.GetString() : L"") + L"</X>";
}

void Agree(bool same) {
    if (!same) std::abort();
}

// Fails on infinity as well as NaN in any of the nine elements.
void CheckMatrix(const D3DOrientation& orientation) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) Agree(std::isfinite(orientation.GetMatrixElement(r, c)));
}

void BindAll(D3DOrientation& orientation, PlotManager& manager) {
    D3DValueList list;
    orientation.CollectVariables(list);
    for (int i = 0; i < list.GetCount(); ++i) Bind(list[i], manager);
}

// Reads the same text three times, each pass with its own reader starting at the first line.
void ReadText(const std::string& text, PlotManager& manager) {
    LegacyTextReader in(text);
    std::string line;
    while (in.ReadLine(line)) {
        std::unique_ptr<D3DValue> value(CreateD3DValueFromText(line.c_str()));
        Bind(value.get(), manager);
        std::string first = TextOf(*value);
        // The last two characters TextOf returns are cut off, since the factory takes a bare line.
        std::unique_ptr<D3DValue> again(CreateD3DValueFromText(first.substr(0, first.size() - 2).c_str()));
        Bind(again.get(), manager);
        // Compares the two writes, not the input line, so a line may be normalised by its first
        // write but must be stable afterwards.
        Agree(first == TextOf(*again));
    }
    LegacyTextReader values(text);
    D3DValue value;
    // Stops at the first line refused, or after 64 values; all go into the same object.
    for (int i = 0; i < 64 && value.ReadValueLine(values, 3.2); ++i) {
    }

    LegacyTextReader in2(text);
    D3DVector vector;
    vector.ReadText(in2, 3.2);
    D3DOrientation orientation;
    // Continues where the vector stopped. Neither result is tested, because the matrix must be
    // finite even after a failed read.
    orientation.ReadText(in2, 3.2);
    CheckMatrix(orientation);
    // The last type set is 4, and the orientation is written below in that state.
    for (int type = 0; type <= 4; ++type) {
        orientation.SetOrientationType(type);
        orientation.ComputeMatrix();
        CheckMatrix(orientation);
    }
    BindAll(orientation, manager);
    LegacyTextWriter out;
    vector.WriteText(out, 3.2);
    orientation.WriteText(out, 3.2);
    LegacyTextReader written(out.GetText());
    D3DVector vectorAgain;
    // Vector first, then orientation, as they were written: both share one reader.
    Agree(vectorAgain.ReadText(written, 3.2) == 1);
    D3DOrientation orientationAgain;
    Agree(orientationAgain.ReadText(written, 3.2) == 1);
    CheckMatrix(orientationAgain);
}

// Text that doesn't load, or has no element, is simply skipped; only what the writers produce has
// to load.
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
    // The first search may have moved the position, so it returns to 0 for the new document.
    position = 0;
    std::unique_ptr<D3DValue> again(CreateD3DValueFromXML(written.GetRoot()->GetNextSection(position)));
    Bind(again.get(), manager);
    Agree(first == XmlOf(*again));

    D3DVector vector;
    vector.ReadXML(root);
    D3DOrientation orientation;
    orientation.ReadXML(root);
    CheckMatrix(orientation);
    BindAll(orientation, manager);
    MyString out;
    int depth = 0;
    // One enclosing element holds both outputs, and the same depth runs through all four calls.
    AppendXmlStartTag(out, L"Orientation", depth);
    vector.WriteXML(out, depth);
    orientation.WriteXML(out, depth);
    AppendXmlEndTag(out, L"Orientation", depth);
    XMLDocument reloaded;
    // Only loading is checked here; the values are not compared.
    Agree(reloaded.LoadString(out.GetString()) == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initialiser registers the plot kinds once per process, on the first input, before
    // any manager is made.
    static const bool registered = (RegisterGraphPlotKinds(), true);
    (void)registered;
    std::string text(reinterpret_cast<const char*>(data), size);
    PlotManager manager;
    // Only a leading '<' selects XML; empty input, or a blank before the '<', goes to the text
    // reader.
    if (!text.empty() && text[0] == '<')
        ReadXml(platform::Utf8ToWide(text), manager);
    else
        ReadText(text, manager);
    return 0;
}
