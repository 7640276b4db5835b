// The submodel text: header, description, the type section with the ports
// and their restrictions, the optional icon and the implementation with the
// tree's sections and the additional code. Lines end in "\n".
#include <algorithm>
#include <climits>
#include <string>
#include <unordered_set>

#include "GeneratorRun.h"
#include "foundation/LanguageToggle.h"
#include "multibody/BodyEditor.h"
#include "multibody/ExternalPort.h"
#include "multibody/GeneratorBlocks.h"
#include "multibody/PortNode.h"
#include "multibody/VariableNodes.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/text.h"

namespace generator {

namespace {

// The decoder of an image format code; Unknown where none reads it here.
platform::ImageFormat DecoderOfCode(int code) {
    switch (code) {
    case 1: return platform::ImageFormat::Bmp;
    case 2: return platform::ImageFormat::Gif;
    case 3: return platform::ImageFormat::Jpeg;
    case 4: return platform::ImageFormat::Png;
    case 5: return platform::ImageFormat::Ico;
    case 6: return platform::ImageFormat::Tiff;
    case 7: return platform::ImageFormat::Tga;
    case 14: return platform::ImageFormat::Pnm;
    default: return platform::ImageFormat::Unknown;
    }
}

// The icon section for the picture, or nothing when it cannot be read or
// its path cannot stand between the apostrophes of the model text.
void AppendIcon(const MyString& path, MyString& output) {
    if (path.IsEmpty()) return;
    if (std::wstring(path.Text()).find(L'\'') != std::wstring::npos) {
        platform::Log(platform::LogLevel::Warning,
                      L"Icon picture left out of the submodel: its path holds an apostrophe: " +
                          std::wstring(path.Text()));
        return;
    }
    const std::string file = platform::WideToFileName(path.Text());
    const platform::ImageFormat format = DecoderOfCode(GetImageTypeFromExtension(path.Text()));
    platform::Image image;
    // The decoder of the extension first, then by the contents.
    if (!image.Load(file, format) && (format == platform::ImageFormat::Unknown || !image.Load(file))) return;
    MyString size;
    size.Format(L"%d %d", image.Width(), image.Height());
    output.AppendWide(L"icon bg bottom\n figures\n  image '");
    output.Append(path);
    output.AppendWide(L"' 0 0 ");
    output.Append(size);
    output.AppendWide(L";\nend;");
}

// The first name the type section would declare twice, or an empty text:
// two of the ports the generation makes (connection points of one name on
// two bodies, a port element named as the gravity input or the output v) or
// an additional port named as one of them.
std::wstring PortDeclaredTwice(BodyEditor& model) {
    std::unordered_set<std::wstring> seen;
    MyString portName;
    const MyArray<PortNode*>& ports = model.GetPortNodes();
    for (int i = 0; i < ports.GetCount(); ++i) {
        ports[i]->GetName(portName);
        const std::wstring name = portName.Text() ? portName.Text() : L"";
        if (!seen.insert(name).second) return name;
    }
    MyArray<ExternalPort*>& additional = model.GetAdditionalPorts();
    for (int i = 0; i < additional.GetCount(); ++i) {
        if (!additional[i]) continue;
        const std::wstring name = additional[i]->GetName().Text() ? additional[i]->GetName().Text() : L"";
        if (!seen.insert(name).second) return name;
    }
    return std::wstring();
}

} // namespace

int WriteSubmodelText(GeneratorRun& run, const MyString& name, const MyString& description,
                      const MyString& implementationHeader, MyString& output) {
    const int kept = output.GetLength();
    BodyEditor& model = *run.model;
    const std::wstring twice = PortDeclaredTwice(model);
    if (!twice.empty()) {
        MyString message;
        message.Format(g_languageToggle.GetMessageOr(L"IDS_DUPLICATE_NAME_STRING", L"Error: Duplicate Name Found: \"%s\"", 0)
                           .c_str(),
                       twice.c_str());
        model.SetErrorText(message.Text());
        return 0;
    }
    EquationTree& tree = *run.tree;
    MyString text;
    model.GetAdditionalVariables(text);
    tree.SetExtraVariables(text);
    model.GetAdditionalParameters(text);
    tree.SetExtraParameters(text);
    model.GetAdditionalInitialEquations(text);
    tree.SetExtraInitialEquations(text);
    model.GetAdditionalNormalEquations(text);
    tree.SetExtraEquations(text);
    model.GetAdditionalFinalEquations(text);
    tree.SetExtraFinalEquations(text);

    if (name.IsEmpty())
        output.AppendWide(L"model");
    else
        output.Append(name);
    output.AppendWide(L" 0 0\n");
    if (run.version >= 4.0 && !description.IsEmpty()) {
        output.AppendWide(L"    description '");
        output.Append(description);
        output.AppendWide(L"';\n");
    }
    output.AppendWide(L"type MechanicsModel\n");

    const MyArray<PortNode*>& ports = model.GetPortNodes();
    MyArray<ExternalPort*>& additional = model.GetAdditionalPorts();
    if (ports.GetCount() > 0 || additional.GetCount() > 0) {
        output.AppendWide(L"  ports\n");
        MyString portName;
        for (int i = 0; i < ports.GetCount(); ++i) {
            const PortNode* port = ports[i];
            if (port->GetDomain() != 0) {
                output.AppendWide(L"    ");
                output.AppendWide(port->GetDomainName());
                output.AppendWide(model.GetPowerPortType() == 0 ? L" psi " : L" ");
                output.AppendWide(port->GetIsInput() ? L"in " : L"out ");
            } else {
                output.AppendWide(port->GetIsInput() ? L"    signal in " : L"    signal out ");
            }
            port->GetName(portName);
            output.Append(portName);
            if (port->GetVariables().GetCount() > 0) {
                MyString dimensions;
                port->GetVariables()[0]->WriteDimensions(dimensions);
                output.Append(dimensions);
            }
            output.AppendWide(L";\n");
        }
        for (int i = 0; i < additional.GetCount(); ++i) {
            if (!additional[i]) continue;
            additional[i]->AppendPortType(output);
            output.AppendWide(L"\n");
        }
        int restrictions = 0;
        auto header = [&]() {
            if (!restrictions) output.AppendWide(L"  restrictions\n");
            restrictions = 1;
        };
        for (int i = 0; i < ports.GetCount(); ++i) {
            if (ports[i]->GetDomain() == 0) continue;
            header();
            ports[i]->GetName(portName);
            output.AppendWide(L"    causality fixed in ");
            output.Append(portName);
            output.AppendWide(L";\n");
        }
        for (int i = 0; i < additional.GetCount(); ++i) {
            MyString causality;
            if (!additional[i] || !additional[i]->AppendCausality(causality)) continue;
            header();
            output.AppendWide(L"    ");
            output.Append(causality);
            output.AppendWide(L"\n");
        }
    }
    output.AppendWide(L"end;\n");

    if (model.GenerateVeltraIcon)
        AppendIcon(model.GenerateVeltraRaytracedIcon ? model.RaytracedIconFileName : model.IconOutputFileName,
                   output);
    output.AppendWide(L"implementation eq\n");
    if (!implementationHeader.IsEmpty()) {
        output.Append(implementationHeader);
        output.AppendWide(L"\n");
    }
    // The tree's sections are written in place: they are most of the text.
    // The text stops growing soon after it passes the limit.
    const long long limit = kept + run.textLimit;
    const int within = tree.WriteModelTextWithin(output, static_cast<int>(std::min<long long>(limit, INT_MAX - 1)));
    if (within) output.AppendWide(L"implementation_end;\n");
    if (!within || output.GetLength() - kept > run.textLimit) {
        output.Delete(kept, output.GetLength() - kept);
        return ReportRunFault(run, (SubmodelTooLargeText() + L".").c_str());
    }
    return 1;
}

} // namespace generator
