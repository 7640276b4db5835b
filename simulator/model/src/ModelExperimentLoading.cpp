// Loading an experiment into the model, as far as it is built: the choice
// of the file, its two forms (XML in ".vmx" and ".xml" files, the titled
// text sections otherwise) and, of the parts, the breakpoints (part 8, and
// the breakpoints of a full load). The experiment's file name and its name
// for the description.

#include <cstdio>
#include <fstream>
#include <istream>
#include <string>

#include "foundation/ModelFiles.h"
#include "foundation/PathHelpers.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "model/BreakPoint.h"
#include "model/Model.h"
#include "platform/commdlg.h"
#include "platform/text.h"

namespace {

constexpr int kPartAll = 0;
constexpr int kPartBreakPoints = 8;

const wchar_t* const kExperimentFileFilter =
    L"Version 4.x Files (*.vmx)|*.vmx|Version 3.6 Experiment Files (*.exp)|*.exp|Version 3.5 Experiment Files "
    L"(*.exp)|*.exp|Version 3.4 Experiment Files (*.exp)|*.exp|Version 3.3 Experiment Files (*.exp)|*.exp|Version "
    L"3.2 Experiment Files (*.exp)|*.exp|Version 3.1 Experiment Files (*.exp)|*.exp|Version 3.0 Experiment Files "
    L"(*.exp)|*.exp|All Files (*.*)|*.*||";

// Moves the stream past the title line "[title]" (a CR before the line's
// end is ignored); false when the file has no such section.
bool FindTextSection(std::istream& in, const std::string& title) {
    const std::string wanted = "[" + title + "]";
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == wanted) return true;
    }
    return false;
}

}  // namespace

void Model::SetExperimentFileName(const MyString& name) {
    std::lock_guard<std::mutex> lock(experimentNameMutex);
    experimentFileName.Assign(name);
}

MyString Model::GetExperimentFileName() const {
    std::lock_guard<std::mutex> lock(experimentNameMutex);
    return MyString(experimentFileName);
}

int Model::GetExperimentName(MyString& name) const {
    const MyString file = GetExperimentFileName();
    if (file.IsEmpty()) return 0;
    std::wstring text(file.GetString());
    const size_t slash = text.find_last_of(L"\\/");
    if (slash != std::wstring::npos) text.erase(0, slash + 1);
    const size_t dot = text.rfind(L'.');
    if (dot != std::wstring::npos) text.erase(dot);
    name.AssignWide(text.c_str());
    return 1;
}

int Model::LoadExperiment(const MyString& fileName, int withParameters, int withSettings, int part) {
    MyString name(fileName);
    if (name.IsEmpty()) {
        CFileDialog dialog(TRUE, L"*.vmx", nullptr, OFN_HIDEREADONLY, kExperimentFileFilter);
        if (dialog.DoModal() != IDOK) return 0;
        name.AssignWide(dialog.GetPathName().GetString());
    }
    MyString extension;
    GetPathExtension(name.GetString(), extension);
    if (MyStringEqualsWide(extension, L"vmx") || MyStringEqualsWide(extension, L"xml"))
        return LoadExperimentXML(name, withParameters, withSettings, part);

    runState.store(kRunIdle);
    SetExperimentFileName(name);
    std::ifstream in(platform::WideToUtf8(name.GetString()), std::ios::binary);
    if (part == kPartAll || part == kPartBreakPoints) {
        breakPoints.DeleteAll();
        if (withSettings && in && FindTextSection(in, "BreakPoints")) ReadBreakPoints(in);
    }
    return 1;
}

int Model::ReadBreakPoints(std::istream& in) {
    int count = 0;
    if (!(in >> count)) return 1;
    // A count is a bound only: the blocks present end the reading, and so
    // does a block that reads nothing (the next section's title).
    for (int i = 0; i < count && in.good(); ++i) {
        const std::streampos before = in.tellg();
        auto* breakPoint = new CBreakPoint(this);
        breakPoint->ReadText(in);
        if (in.good() && in.tellg() == before) {
            delete breakPoint;
            break;
        }
        AddBreakPoint(breakPoint);
    }
    std::string line;
    if (!std::getline(in, line)) return 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() && !std::getline(in, line)) return 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    char word[2048] = {};
    int value = 0;
    if (std::sscanf(line.c_str(), "%2047s", word) == 1 && std::string(word) == "CheckForNan")
        return std::sscanf(line.c_str(), "%2047s %d", word, &value) == 2 ? 1 : 0;
    return 1;
}
