// A model's power spectral densities as an experiment's reader hands them
// over: the "PowerSpectralDensities" section of an XML text read into an
// analysis without a model (no name binds, no host is asked). The transfers
// are exactly the pairs of what was read, and what is written reads again
// into an analysis that writes the same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dialogs/PSDAnalysis.h"
#include "foundation/MyString.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "platform/text.h"

namespace {

MyString Written(PSDAnalysis& analysis) {
    MyString out;
    int depth = 0;
    AppendXmlStartTag(out, L"PowerSpectralDensities", depth);
    analysis.WriteXML(out, depth);
    AppendXmlEndTag(out, L"PowerSpectralDensities", depth);
    return out;
}

const XMLSection* Section(XMLDocument& document) { return document.FindSection(L"PowerSpectralDensities"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring text = platform::Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size));
    XMLDocument document;
    if (!document.LoadString(text.c_str())) return 0;
    const XMLSection* section = Section(document);
    if (!section) return 0;
    PSDAnalysis analysis(nullptr);
    analysis.ReadXML(section);
    if (analysis.GetTransferCount() != analysis.GetInputCount() * analysis.GetOutputCount()) std::abort();
    if (static_cast<size_t>(analysis.GetInputCount() + analysis.GetOutputCount()) > size) std::abort();
    const MyString written = Written(analysis);
    XMLDocument again;
    if (!again.LoadString(written.Text()) || !Section(again)) std::abort();
    PSDAnalysis back(nullptr);
    back.ReadXML(Section(again));
    if (Written(back).Compare(written) != 0) std::abort();
    return 0;
}
