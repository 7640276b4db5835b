// A model's breakpoints as the experiment readers read them: the text
// blocks of a breakpoints section one after the other, the whole section
// with its count as the model reads it, and the "BreakPoint" elements of an
// XML text; each breakpoint read is written again, and its written text
// must read back to the same text.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "experiments/ExperimentFile.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "model/BreakPoint.h"
#include "model/Model.h"
#include "platform/text.h"

namespace {

std::string WrittenText(CBreakPoint& breakPoint) {
    std::ostringstream out;
    out.precision(17);
    breakPoint.WriteText(out);
    return out.str();
}

bool HasLineBreak(const MyString& name) {
    const std::wstring text = name.Text();
    return text.find_first_of(L"\r\n") != std::wstring::npos;
}

void CheckRoundTrip(CBreakPoint& breakPoint) {
    const std::string text = WrittenText(breakPoint);
    // The text form keeps a name on its key's line: a name with a line
    // break (only an XML text can hold one) does not read back.
    if (HasLineBreak(breakPoint.breakVariableName) || HasLineBreak(breakPoint.compareVariableName)) return;
    CBreakPoint again(nullptr);
    std::istringstream in(text);
    if (again.ReadText(in) != 1 || WrittenText(again) != text) std::abort();
    MyString xml;
    int depth = 0;
    breakPoint.WriteXML(xml, depth);
}

// One model, never started, whose breakpoint list takes the sections read.
Model& SectionModel() {
    static Model* model = static_cast<Model*>(Model::CreateObject());
    return *model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        // A section's count is a bound: no more breakpoints than blocks.
        std::istringstream section(input);
        Model& model = SectionModel();
        ExperimentFile(model).ReadBreakPoints(section);
        if (static_cast<size_t>(model.BreakPoints().GetBreakPointCount()) > size + 1) std::abort();
        model.BreakPoints().GetBreakPointList().DeleteAll();
    }
    std::istringstream in(input);
    // Every call reads at least one line or stops before a title line.
    for (int blocks = 0; blocks < 10000 && in.good(); ++blocks) {
        const std::streampos before = in.tellg();
        CBreakPoint breakPoint(nullptr);
        if (breakPoint.ReadText(in) == 1) CheckRoundTrip(breakPoint);
        if (in.good() && in.tellg() == before) break;
    }
    XMLDocument document;
    if (document.LoadUtf8(input)) {
        XMLSection* root = document.GetRoot();
        int position = 0;
        while (XMLSection* section = root ? root->GetNextSectionByName(L"BreakPoint", position) : nullptr) {
            ++position;
            CBreakPoint breakPoint(nullptr);
            if (breakPoint.ReadXML(section) != 1) std::abort();
            CheckRoundTrip(breakPoint);
        }
    }
    return 0;
}
