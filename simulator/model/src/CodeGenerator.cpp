// The code generators' targets (read from their description files),
// tokens, selection, icons and variable lists.

#include "model/CodeGenerator.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "CodeGenerationShared.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorProfile.h"
#include "base/SimulatorResources.h"
#include "engine/IntegrationMethod.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "foundation/Configuration.h"
#include "foundation/DirectoryEnumeration.h"
#include "foundation/FileHelpers.h"
#include "foundation/IniFile.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "model/CCodeTarget.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "model/Variable.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"

namespace {

// Where each kind's description files are: the folder below the
// installation folder and the profile value of "tools\code generation".
struct CodeGeneratorKindFiles {
    const wchar_t* folder;
    const wchar_t* setting;
};
const CodeGeneratorKindFiles kCodeGeneratorKindFiles[] = {
    {L"ccode", L"targetDescriptionFile"},
    {L"mcode", L"targetMatlabDescriptionFile"},
    {L"Documentation", L"targetDocumentationDescriptionFile"},
};
const wchar_t* const kCodeGenerationSection = L"tools\\code generation";

keywordStruct* FindToken(const MyArray<keywordStruct*>& tokens, const wchar_t* name) {
    for (int i = 0; i < tokens.GetCount(); ++i)
        if (tokens[i] && MyStringEqualsWide(tokens[i]->name, name)) return tokens[i];
    return nullptr;
}

void SetToken(MyDeepDeleteArray<keywordStruct*>& tokens, const wchar_t* name, const wchar_t* value) {
    if (!name) return;
    if (keywordStruct* token = FindToken(tokens, name)) {
        token->value.AssignWide(value ? value : L"");
        return;
    }
    auto* token = new keywordStruct(name, value ? value : L"");
    if (tokens.Add(token) < 0) delete token;
}

// The n-th entry of a target's list, as the host reads it.
int NthVariable(const MyArray<Variable*>& list, int n, MyString& name, int* row, int* column) {
    if (n < 0 || n >= list.GetCount() || !list[n]) return 0;
    int r = -1, c = -1;
    name.Empty();
    list[n]->GetName(name, 0, &r, &c);
    if (row) *row = r;
    if (column) *column = c;
    return 1;
}

// The entries of the kind's profile value, trimmed, empty ones left out.
void ConfiguredDescriptionEntries(int kind, MyDeepDeleteArray<MyString*>& entries) {
    const CodeGeneratorKindFiles& files = kCodeGeneratorKindFiles[kind >= 0 && kind <= 2 ? kind : 0];
    MyString folder;
    if (GetInstallationDirectory(folder)) {
        folder = CodeJoinPath(folder, MyString(files.folder));
        if (!DirectoryExists(folder.Text())) folder.Empty();
    }
    const std::wstring value = SimulatorProfile().GetProfileString(kCodeGenerationSection, files.setting, folder.Text());
    MyDeepDeleteArray<MyString*> parts;
    SplitAtSeparators(value.c_str(), parts, L";,");
    for (int i = 0; i < parts.GetCount(); ++i) {
        if (!parts[i]) continue;
        parts[i]->Trim();
        if (parts[i]->IsEmpty()) continue;
        auto* entry = new MyString(*parts[i]);
        if (entries.Add(entry) < 0) delete entry;
    }
}

// The folder whose subfolders are read too: the entry's folder when the
// entry names a file (an extension of exactly three characters), else the
// entry itself.
MyString DescriptionScanFolder(const MyString& entry) {
    MyString extension;
    if (GetPathExtension(entry.Text(), extension) && extension.GetLength() == 3) {
        MyString folder;
        if (GetPathDirectory(entry.Text(), folder, 1)) return folder;
        return MyString(L"");
    }
    return entry;
}

// The folders directly inside a folder, in name order.
std::vector<MyString> SubfoldersByName(const MyString& folder) {
    std::vector<MyString> names;
    if (folder.IsEmpty() || !DirectoryExists(folder.Text())) return names;
    MyDeepDeleteArray<MyString*> found;
    ListDirectoryFolders(folder.Text(), found, nullptr);
    for (int i = 0; i < found.GetCount(); ++i)
        if (found[i]) names.push_back(*found[i]);
    std::sort(names.begin(), names.end(),
              [](const MyString& a, const MyString& b) { return std::wcscmp(a.Text(), b.Text()) < 0; });
    return names;
}

bool KeyIs(const MyString& key, const wchar_t* name) { return platform::EqualsNoCase(key.Text(), name); }

MyString Unquoted(const MyString& value) {
    MyString text(value);
    StripQuotes(text);
    return text;
}

// A list value: pieces between ";", each trimmed and then unquoted; empty
// pieces are dropped.
void AppendListValue(const MyString& value, MyDeepDeleteArray<MyString*>& list) {
    MyDeepDeleteArray<MyString*> pieces;
    SplitAtSeparators(value.Text(), pieces, L";");
    for (int i = 0; i < pieces.GetCount(); ++i) {
        if (!pieces[i]) continue;
        pieces[i]->Trim();
        StripQuotes(*pieces[i]);
        if (pieces[i]->IsEmpty()) continue;
        auto* piece = new MyString(*pieces[i]);
        if (list.Add(piece) < 0) delete piece;
    }
}

void AppendCommand(MyDeepDeleteArray<UserCommand*>& commands, const MyString& text, int kind) {
    auto* command = new UserCommand(text, kind);
    if (commands.Add(command) < 0) delete command;
}

// The kind of a command key ("preCommand", "preCommand1" to "preCommand4",
// the same for "postCommand"): 1 to 4, or 0 when the key is none of them.
int CommandKeyKind(const MyString& key, const wchar_t* stem) {
    const std::wstring text = platform::FoldCase(key.Text());
    const std::wstring base = platform::FoldCase(stem);
    if (text == base) return 1;
    if (text.size() == base.size() + 1 && text.compare(0, base.size(), base) == 0) {
        const wchar_t digit = text.back();
        if (digit >= L'1' && digit <= L'4') return digit - L'0';
    }
    return 0;
}

// As few digits as read back as the same double (15 where they do).
std::wstring FormatNumber(double value) { return platform::FormatRoundTripW(value); }

}  // namespace

// ---- Shared helpers of the generator's sources ----

MyString CodeJoinPath(const MyString& folder, const MyString& name) {
    if (folder.IsEmpty()) return name;
    MyString path(folder);
    if (!IsPathSeparator(path.GetAt(path.GetLength() - 1))) path.AppendChar(L'/');
    path.Append(name);
    return path;
}

std::wstring CodeMessageWith(const wchar_t* key, const wchar_t* english, const wchar_t* value) {
    std::wstring text = SimulatorMessage(key, english);
    const size_t at = text.find(L"%s");
    if (at != std::wstring::npos) text.replace(at, 2, value ? value : L"");
    return text;
}

int FindRunToken(const CodeGenerator& generator, const CCodeTarget* target, const wchar_t* name, MyString& value) {
    if (generator.GetKeyword(name, value)) return 1;
    return target && target->GetKeyword(MyString(name), value) ? 1 : 0;
}

bool IsImplicitModel(const CodeGenerator& generator, const CCodeTarget* target) {
    for (const wchar_t* name : {L"NUMBER_DEPSTATES", L"NUMBER_ALGLOOPS", L"NUMBER_CONSTRAINTS"}) {
        MyString value;
        if (FindRunToken(generator, target, name, value) && MyStringDiffersWide(value, L"0")) return true;
    }
    return false;
}

// ---- CodeGenerator ----

CodeGenerator::~CodeGenerator() {
    for (int i = targets.GetCount() - 1; i >= 0; --i) delete targets[i];
    targets.RemoveAll();
}

int CodeGenerator::LoadTargets() {
    for (int i = targets.GetCount() - 1; i >= 0; --i) delete targets[i];
    targets.RemoveAll();
    MyDeepDeleteArray<MyString*> entries;
    ConfiguredDescriptionEntries(kind, entries);
    for (int i = 0; i < entries.GetCount(); ++i) {
        if (!entries[i]) continue;
        LoadTargetFile(*entries[i]);
        for (const MyString& folder : SubfoldersByName(DescriptionScanFolder(*entries[i]))) LoadTargetFile(folder);
    }
    return targets.GetCount() > 0 ? 1 : 0;
}

int CodeGenerator::LoadTargetFile(const MyString& path) {
    MyString file(path);
    MyString extension;
    if (!GetPathExtension(path.Text(), extension) || MyStringDiffersWide(extension, L"ini"))
        file = CodeJoinPath(path, MyString(L"targets.ini"));
    lastDescriptionFile.Empty();
    if (file.IsEmpty() || !FileExists(file.Text()) || DirectoryExists(file.Text())) return 0;
    IniFile ini(file);
    if (!ini.Read()) return 0;
    lastDescriptionFile.Assign(file);
    IniFileSection* list = ini.FindSection(L"targets");
    if (!list) return 0;
    MyString name;
    MyString line;
    for (int i = 0; i < list->GetLineCount(); ++i) {
        if (!list->GetLine(i, name)) continue;
        IniFileSection* section = ini.FindSection(name);
        if (!section) continue;
        auto* target = new CCodeTarget(this, name);
        target->SetDescriptionFile(file);
        target->SetDefaultKeywords();
        for (int j = 0; j < section->GetLineCount(); ++j)
            if (section->GetLine(j, line)) target->ParseLine(line);
        AddTarget(target);
    }
    return 1;
}

void CodeGenerator::AddTargetFolder(const MyString& folder) {
    auto* copy = new MyString(folder);
    if (addedFolders.Add(copy) < 0) delete copy;
}

const MyDeepDeleteArray<MyString*>& CodeGenerator::GetTargetFolders() const {
    targetFolders.DeleteAll();
    auto add = [this](const MyString& folder) {
        if (folder.IsEmpty()) return;
        auto* copy = new MyString(folder);
        if (targetFolders.Add(copy) < 0) delete copy;
    };
    for (int i = 0; i < addedFolders.GetCount(); ++i)
        if (addedFolders[i]) add(*addedFolders[i]);
    MyDeepDeleteArray<MyString*> entries;
    ConfiguredDescriptionEntries(kind, entries);
    for (int i = 0; i < entries.GetCount(); ++i)
        if (entries[i]) add(DescriptionScanFolder(*entries[i]));
    return targetFolders;
}

CCodeTarget* CodeGenerator::FindTarget(const wchar_t* name) const {
    if (!name) return nullptr;
    MyString text;
    for (int i = 0; i < targets.GetCount(); ++i) {
        if (!targets[i]) continue;
        targets[i]->GetTargetName(text);
        if (MyStringEqualsWide(text, name)) return targets[i];
    }
    for (int i = 0; i < targets.GetCount(); ++i) {
        if (!targets[i]) continue;
        targets[i]->GetSectionName(text);
        if (MyStringEqualsWide(text, name)) return targets[i];
    }
    return nullptr;
}

void CodeGenerator::AddTarget(CCodeTarget* target) {
    if (target && targets.Add(target) < 0) delete target;
}

CCodeTarget* CodeGenerator::GetTarget(int index) const {
    return index >= 0 && index < targets.GetCount() ? targets[index] : nullptr;
}

int CodeGenerator::GetTargetIndex(const CCodeTarget* target) const {
    for (int i = 0; i < targets.GetCount(); ++i)
        if (target && targets[i] == target) return i;
    return -1;
}

void CodeGenerator::SelectTarget(int index) {
    if (targets.GetCount() == 0 || index == -1) {
        selectedTarget = -1;
        return;
    }
    if (index < 0 || index >= targets.GetCount()) index = 0;
    selectedTarget = index;
    MyString path;
    targets[index]->GetSubmodelName(path);
    UpdateSubmodelToken(path);
}

int CodeGenerator::SelectTargetObject(CCodeTarget* target) {
    if (!target) {
        selectedTarget = -1;
        return 1;
    }
    const int index = GetTargetIndex(target);
    if (index < 0) return 0;
    SelectTarget(index);
    return 1;
}

CCodeTarget* CodeGenerator::GetSelectedTarget() const { return GetTarget(selectedTarget); }

void CodeGenerator::AddKeyword(const wchar_t* name, const wchar_t* value) { SetToken(keywords, name, value); }

void CodeGenerator::ClearKeywords() { keywords.DeleteAll(); }

int CodeGenerator::GetKeyword(const wchar_t* name, MyString& value) const {
    keywordStruct* token = name ? FindToken(keywords, name) : nullptr;
    if (!token) return 0;
    value.Assign(token->value);
    return 1;
}

void CodeGenerator::RemoveKeyword(const wchar_t* name) {
    for (int i = 0; i < keywords.GetCount(); ++i) {
        if (keywords[i] && MyStringEqualsWide(keywords[i]->name, name)) {
            delete keywords[i];
            keywords.RemoveAt(i);
            return;
        }
    }
}

void CodeGenerator::UpdateSubmodelToken(const MyString& submodelPath) {
    if (submodelPath.GetLength() == 0) {
        RemoveKeyword(L"SUBMODEL_NAME");
        return;
    }
    // Submodel paths are hierarchical names: only the backslash separates.
    MyString last;
    const int at = submodelPath.FindLastChar(L'\\');
    submodelPath.Mid(at + 1, submodelPath.GetLength() - at - 1, last);
    AddKeyword(L"SUBMODEL_NAME", last.Text());
}

int CodeGenerator::ReplaceKeywords(const MyString& text, MyString& result, int once) const {
    return ::ReplaceKeywords(text, result, keywords, once);
}

int CodeGenerator::UpdateFavorites() {
    CCodeTarget* target = GetSelectedTarget();
    return target ? target->UpdateFavorites() : 0;
}

int CodeGenerator::GetNthOutputVariable(int n, MyString& name, int* row, int* column) const {
    CCodeTarget* target = GetSelectedTarget();
    if (!target) {
        name.Empty();
        return 0;
    }
    return NthVariable(target->GetOutputVariables(), n, name, row, column);
}

int CodeGenerator::GetNthInputParameter(int n, MyString& name, int* row, int* column) const {
    CCodeTarget* target = GetSelectedTarget();
    if (!target) {
        name.Empty();
        return 0;
    }
    return NthVariable(target->GetInputParameters(), n, name, row, column);
}

bool CodeGenerator::InScriptMode() const { return model && model->Scripting().IsInScriptMode(); }

void CodeGenerator::LogError(const wchar_t* text) const {
    if (model) model->GetLog().LogError(text);
}

void CodeGenerator::ReportError(const wchar_t* text, const wchar_t* caption) const {
    if (InScriptMode()) {
        LogError(text);
        return;
    }
    ::MessageBox(nullptr, text, caption, MB_OK | MB_ICONERROR);
}

bool CodeGenerator::AskYesNoCancel(const wchar_t* question, const wchar_t* warning, const wchar_t* caption) const {
    if (InScriptMode()) {
        if (model && warning) model->GetLog().LogWarning(warning);
        return true;
    }
    return ::MessageBox(nullptr, question, caption, MB_YESNOCANCEL | MB_ICONQUESTION) == IDYES;
}

// ---- CCodeTarget ----

CCodeTarget::CCodeTarget(CodeGenerator* generator, const MyString& sectionName)
    : targetName(sectionName), generator(generator), name(sectionName) {
    templateFiles.SetGrowBy(1);
    integrationMethods.SetGrowBy(1);
    keywords.SetGrowBy(1);
}

CCodeTarget::~CCodeTarget() = default;

void CCodeTarget::SetSubmodelName(const wchar_t* path) {
    submodelName.AssignWide(path ? path : L"");
    if (generator) generator->UpdateSubmodelToken(submodelName);
}

int CCodeTarget::GetKeyword(const MyString& keyword, MyString& value) const {
    keywordStruct* token = FindToken(keywords, keyword.Text());
    if (!token) return 0;
    value.Assign(token->value);
    return 1;
}

void CCodeTarget::SetKeyword(const wchar_t* keyword, const wchar_t* value) { SetToken(keywords, keyword, value); }

void CCodeTarget::SetDefaultKeywords() {
    static const wchar_t* const kNames[][2] = {
        {L"VARPREFIX", L"xx_"},
        {L"FUNCTIONPREFIX", L"XX"},
        {L"XX_TIME", L"time"},
        {L"XX_INITIALIZE", L"initialize"},
        {L"XX_VARIABLE_ARRAY_NAME", L"V"},
        {L"XX_PARAMETER_ARRAY_NAME", L"P"},
        {L"XX_CONSTANT_ARRAY_NAME", L"C"},
        {L"XX_STATE_ARRAY_NAME", L"s"},
        {L"XX_RATE_ARRAY_NAME", L"R"},
        {L"XX_MATRIX_ARRAY_NAME", L"M"},
        {L"XX_UNNAMED_ARRAY_NAME", L"U"},
    };
    for (const auto& token : kNames) SetKeyword(token[0], token[1]);
    Model* model = generator ? generator->GetModel() : nullptr;
    if (model && model->GetSimulatorIndex() >= 0) {
        WithSimulator(model->GetSimulatorIndex(), [this](Simulator& simulator) {
            IntegrationMethod* method = simulator.GetIntegrationMethod();
            if (method && !method->IsFixedStep()) {
                SetKeyword(L"ABSOLUTE_TOLERANCE", FormatNumber(method->GetAbsoluteTolerance()).c_str());
                SetKeyword(L"RELATIVE_TOLERANCE", FormatNumber(method->GetRelativeTolerance()).c_str());
                SetKeyword(L"INITIAL_STEPSIZE", FormatNumber(method->GetStartStepSize()).c_str());
                SetKeyword(L"MAXIMUM_STEPSIZE", FormatNumber(method->GetMaximumStepSize()).c_str());
            }
            if (simulator.events.GetCount() > 0) SetKeyword(L"EVENT_DELTA", FormatNumber(simulator.eventEpsilon).c_str());
        });
    }
    for (const wchar_t* token : {L"FORMAJORVERSION", L"FORMINORVERSION", L"FORMAJORBUILD", L"FORMINORBUILD"})
        SetKeyword(token, L"0");
    int version[4] = {0, 0, 0, 0};
    SimulatorModuleVersion(version);
    const wchar_t* const kVersionTokens[] = {L"MAJORVERSION", L"MINORVERSION", L"MAJORBUILD", L"MINORBUILD"};
    for (int i = 0; i < 4; ++i) SetKeyword(kVersionTokens[i], platform::FormatW(L"%d", version[i]).c_str());
}

void CCodeTarget::ParseLine(const MyString& line) {
    MyString key;
    MyString value;
    if (!SplitAtEquals(line, key, value) || key.IsEmpty()) return;
    if (key.GetAt(0) == L'%') {
        const int last = key.FindLastChar(L'%');
        if (last <= 1) {
            const int matlab = generator && generator->GetKind() == kMatlabCodeGenerator;
            std::wstring caption = matlab ? SimulatorMessage(L"IDS_MATLAB_CODE_GENERATION", L"Matlab Code Generation")
                                          : SimulatorMessage(L"IDS_CCODE_GENERATION", L"C-Code Generation");
            caption += L" " + SimulatorMessage(L"IDS_ERROR_STRING", L"error");
            const std::wstring text = CodeMessageWith(L"IDS_ERROR_IN_KEYWORD", L"Error in keyword \"%s\"", key.Text());
            if (generator)
                generator->ReportError(text.c_str(), caption.c_str());
            return;
        }
        MyString token;
        key.Mid(1, last - 1, token);
        SetKeyword(token.Text(), Unquoted(value).Text());
        return;
    }
    if (KeyIs(key, L"targetName")) {
        targetName = Unquoted(value);
    } else if (KeyIs(key, L"iconFile")) {
        iconFile = Unquoted(value);
    } else if (KeyIs(key, L"description")) {
        description = Unquoted(value);
    } else if (KeyIs(key, L"SubmodelSelection")) {
        submodelSelection = KeyIs(value, L"false") ? 0 : 1;
    } else if (KeyIs(key, L"ShowResultsWhenFinished")) {
        showResults = KeyIs(value, L"false") ? 0 : 1;
    } else if (KeyIs(key, L"cleartargetdirectory")) {
        const MyString flag = Unquoted(value);
        if (KeyIs(flag, L"false") || KeyIs(flag, L"0")) clearTargetDirectory = 0;
        if (KeyIs(flag, L"true") || KeyIs(flag, L"1")) clearTargetDirectory = 1;
    } else if (KeyIs(key, L"templateDirectory")) {
        templateDirectory = Unquoted(value);
    } else if (KeyIs(key, L"targetDirectory")) {
        targetDirectory = Unquoted(value);
    } else if (KeyIs(key, L"templateFiles")) {
        AppendListValue(value, templateFiles);
    } else if (KeyIs(key, L"integrationMethods")) {
        AppendListValue(value, integrationMethods);
    } else if (KeyIs(key, L"newLineCharacter")) {
        const long code = std::wcstol(Unquoted(value).Text(), nullptr, 10);
        newLineCharacter = code == 1 ? 1 : code == 2 ? 2 : 0;
    } else if (const int pre = CommandKeyKind(key, L"preCommand")) {
        AppendCommand(preCommands, Unquoted(value), pre);
    } else if (const int post = CommandKeyKind(key, L"postCommand")) {
        AppendCommand(postCommands, Unquoted(value), post);
    }
}

int CCodeTarget::GetIconFilePath(MyString& path) const {
    if (iconFile.IsEmpty()) return 0;
    std::vector<MyString> candidates;
    candidates.push_back(iconFile);
    MyString folder;
    if (!descriptionFile.IsEmpty() && GetPathDirectory(descriptionFile.Text(), folder, 1)) {
        candidates.push_back(CodeJoinPath(folder, iconFile));
        candidates.push_back(CodeJoinPath(CodeJoinPath(folder, templateDirectory), iconFile));
    }
    MyString search;
    const MyString& last = generator ? generator->GetLastDescriptionFile() : MyString(L"");
    if (last.IsEmpty() || !GetPathDirectory(last.Text(), search, 1)) {
        search.Empty();
        MyString installation;
        if (GetInstallationDirectory(installation)) {
            MyString ccode = CodeJoinPath(installation, MyString(L"ccode"));
            if (FileExists(CodeJoinPath(ccode, MyString(L"targets.ini")).Text())) search = ccode;
        }
    }
    candidates.push_back(CodeJoinPath(CodeJoinPath(search, templateDirectory), iconFile));
    candidates.push_back(CodeJoinPath(templateDirectory, iconFile));
    candidates.push_back(CodeJoinPath(search, iconFile));
    for (const MyString& candidate : candidates) {
        if (FileExists(candidate.Text()) && !DirectoryExists(candidate.Text())) {
            path.Assign(candidate);
            return 1;
        }
    }
    return 0;
}

int CCodeTarget::UpdateFavorites() {
    Model* model = generator ? generator->GetModel() : nullptr;
    if (!model) return 0;
    outputVariables.RemoveAll();
    inputParameters.RemoveAll();
    SimulationLock lock;
    lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutIdleEdit);
    const int prefixLength = submodelName.GetLength();
    auto copy = [&](const MyArray<Variable*>& favourites, MyArray<Variable*>& into) {
        for (int i = 0; i < favourites.GetCount(); ++i) {
            Variable* variable = favourites[i];
            if (!variable) continue;
            if (prefixLength > 0) {
                MyString full;
                variable->GetName(full, 1);
                if (std::wcsncmp(full.Text(), submodelName.Text(), prefixLength) != 0) continue;
            }
            into.Add(variable);
        }
    };
    copy(model->Variables().GetEntryList(kFavoriteVariables), outputVariables);
    copy(model->Variables().GetEntryList(kFavoriteParameters), inputParameters);
    return 1;
}
