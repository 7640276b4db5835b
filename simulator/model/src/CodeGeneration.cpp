// The generation run of a code generator's selected target: the run's
// tokens, the target folder, the commands before and after, and the
// expansion of every template file into the target folder.
//
// The process's working folder never changes: the commands get the target
// folder as their own working folder, and a relative path met once the
// target folder is the run's working folder is taken from that folder.

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "CodeGenerationShared.h"
#include "base/SimulatorLanguage.h"
#include "foundation/Configuration.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "model/CCodeTarget.h"
#include "model/CodeGenerator.h"
#include "model/Model.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "platform/richtext.h"
#include "platform/text.h"

namespace {

// Two backslashes, or '/': a name that is not taken from a folder.
bool StartsLikeAbsolutePath(const MyString& path) {
    // The second character is read only after a first backslash, so an empty text stops at its
    // terminator. A single leading backslash does not count as absolute.
    const wchar_t* text = path.Text();
    return text[0] == L'/' || (text[0] == L'\\' && text[1] == L'\\');
}

// A text escaped for an XML attribute value in double quotes.
std::wstring EscapedAttributeText(const wchar_t* text) {
    std::wstring out;
    // Each source character is looked at once, so the ampersand of an inserted escape is not
    // escaped again.
    for (const wchar_t* c = text; *c; ++c) {
        switch (*c) {
        case L'&': out += L"&amp;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        case L'"': out += L"&quot;"; break;
        default: out += *c;
        }
    }
    return out;
}

// A text as CDATA: a "]]>" inside it closes one section and opens the next
// between its "]]" and its ">", so the value reads back unchanged.
std::wstring XmlCDataText(const wchar_t* text) {
    std::wstring value = text;
    std::wstring out = L"<![CDATA[";
    size_t start = 0;
    // For "a]]>b" the match is at 1: "a]]" is written, the section closed and reopened, and the
    // search goes on at index 3, the ">". Both halves of the terminator thus land in different
    // sections.
    for (size_t at; (at = value.find(L"]]>", start)) != std::wstring::npos; start = at + 2)
        out += value.substr(start, at + 2 - start) + L"]]><![CDATA[";
    out += value.substr(start) + L"]]>";
    return out;
}

// A template's bytes as text: UTF-8 when they are valid UTF-8, else code page
// 1252. Every line (ended by LF, CR, CR LF or a NUL byte) is followed by the
// line end; the text after the last line end is one more line, so a template
// ending with a line break gets one more line end at its close.
std::wstring TemplateLines(const std::string& bytes, const wchar_t* lineEnd) {
    const std::wstring text = platform::PlainTextToWide(bytes);
    std::wstring out;
    out.reserve(text.size() + text.size() / 8 + 2);
    size_t start = 0;
    // The loop ends only after writing a line that had no terminator. So "a", LF, "b" gives two
    // lines, the same text with a closing LF gives three, and an empty template gives one line
    // end.
    for (;;) {
        size_t stop = start;
        while (stop < text.size() && text[stop] != L'\r' && text[stop] != L'\n' && text[stop] != L'\0') ++stop;
        out.append(text, start, stop - start);
        out += lineEnd;
        if (stop >= text.size()) break;
        // CR LF counts as one break; without this step its LF would add an empty line.
        if (text[stop] == L'\r' && stop + 1 < text.size() && text[stop + 1] == L'\n') ++stop;
        start = stop + 1;
    }
    return out;
}

std::string NativeOf(const MyString& path) { return platform::NativePath(std::wstring_view(path.Text())); }

// The canonical form of a folder, for comparing folders; empty when the text
// is empty.
std::filesystem::path CanonicalFolder(const std::string& folder) {
    if (folder.empty()) return {};
    std::error_code error;
    // Resolves links and ".." in the part of the path that exists, so two spellings of one folder
    // compare equal. A path that can't be resolved is compared as it was given.
    std::filesystem::path path = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, error), error);
    return error ? std::filesystem::path(folder) : path;
}

// The words of a command, each expanded with the generator's tokens, as
// UTF-8 arguments (the bytes of a file name that is no UTF-8 kept).
std::vector<std::string> CommandArguments(const CodeGenerator& generator, const MyString& command) {
    std::vector<std::string> arguments;
    // The command is split before its tokens are expanded, so a token whose value holds blanks,
    // such as a folder name, stays within one argument.
    for (const std::wstring& word : platform::SplitCommandWords(command.Text())) {
        MyString expanded;
        generator.ReplaceKeywords(MyString(word.c_str()), expanded, 0);
        arguments.push_back(platform::WideToFileName(expanded.Text()));
    }
    return arguments;
}

// Bounds the single-step expansions of a template name that is not found, so
// a name whose token refers to itself ends.
constexpr int kTemplateNameExpansions = 64;

}  // namespace

// ---- The run ----

int CodeGenerator::Generate() {
    // Returns 1 only when every step succeeded. The tokens come first because the folder names,
    // commands and templates are expanded with them; then the folder is made ready, the files are
    // written and the post commands run.
    CCodeTarget* target = GetSelectedTarget();
    if (!target) return 0;
    // A run that stopped early can leave its working folder set, and relative paths of this run
    // would then be taken from it.
    target->workingFolder.Empty();
    MyString experiment;
    if (model) model->GetExperimentName(experiment);
    // Added before the target directory is expanded, so that the directory's name can contain the
    // experiment's name.
    AddKeyword(L"EXPERIMENT_NAME", experiment.Text());
    if (!SetIntegrationMethodKeywords()) return 0;
    MyString directory;
    target->GetTargetDirectory(directory);
    MyString generationDirectory;
    ReplaceKeywords(directory, generationDirectory, 0);
    AddKeyword(L"GENERATION_DIR", generationDirectory.Text());
    MyString installation;
    GetInstallationDirectory(installation);
    AddKeyword(L"VELTRA_DIR", installation.Text());
    AddTargetKeywords();

    if (!DirectoryExists(generationDirectory.Text())) {
        // In script mode the folder is created without a question.
        if (!InScriptMode()) {
            std::wstring question = CodeMessageWith(
                L"IDS_TARGET_DIR_NOT_EXISTS2",
                L"Target Directory : \n\"%s\"\ndoes not exist, do you want to create it?", generationDirectory.Text());
            // The message text can hold a backslash followed by n where a line break is meant; the
            // box needs real line breaks.
            for (size_t at; (at = question.find(L"\\n")) != std::wstring::npos;) question.replace(at, 2, L"\n");
            const std::wstring caption = SimulatorMessage(L"IDS_VELTRA_QUESTION", L"Veltra Question");
            // Any answer but Yes ends the run before anything is created or deleted.
            if (::MessageBox(nullptr, question.c_str(), caption.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
                return 0;
        }
        MyString folder(generationDirectory);
        // A failed creation still counts as success when the folder exists afterwards, for
        // instance because another process made it in the meantime.
        if (!CreateDirectoryRecursive(folder) && !DirectoryExists(generationDirectory.Text())) {
            LogError(L"could not create target directory");
            return 0;
        }
    }
    // Must come before GenerateFiles: it sets the working folder that relative paths are resolved
    // against, and it may clear the target folder, which would delete files generated earlier.
    if (!target->PrepareTargetDirectory()) return 0;
    if (!target->GenerateFiles()) return 0;

    // Expanded and resolved the way GenerateFile treats its output paths, so the post commands run
    // in the folder under which the generated files were placed.
    target->GetTargetDirectory(directory);
    MyString expanded;
    ReplaceKeywords(directory, expanded, 0);
    const MyString postFolder = target->ResolveAgainstWorkingFolder(expanded);
    if (!DirectoryExists(postFolder.Text())) {
        LogError(CodeMessageWith(L"IDS_TARGET_DIR_NOT_EXISTS", L"Target Directory \"%s\" does not exist", postFolder.Text())
                     .c_str());
        return 0;
    }
    target->workingFolder.Assign(postFolder);
    // The result is kept in a variable so that the working folder is emptied on failure as well as
    // on success.
    const int commandsRan = target->RunCommands(target->GetPostCommands());
    target->workingFolder.Empty();
    if (!commandsRan) return 0;

    if (target->showResults && model) {
        std::wstring text = SimulatorMessage(L"IDS_FOLLOWING_FILES_GENERATED", L"The following files were generated");
        text += L":\n\n";
        const MyDeepDeleteArray<MyString*>& files = target->GetTemplateFiles();
        for (int i = 0; i < files.GetCount(); ++i) {
            if (!files[i]) continue;
            MyString name;
            // The list shows the names as expanded now, without checking the files on disk.
            ReplaceKeywords(*files[i], name, 0);
            text += L"\t" + std::wstring(name.Text()) + L"\n";
        }
        text += L"\n" + SimulatorMessage(L"IDS_IN_DIR_STRING", L"In Directory") + L" : " + generationDirectory.Text();
        model->GetLog().LogInformation(text.c_str());
    }
    return 1;
}

// The order matters: the target's own tokens go in first, since the template folder may use them,
// and the two summary tokens come last, since they are built from the table as it stands by then.
void CodeGenerator::AddTargetKeywords() {
    CCodeTarget* target = GetSelectedTarget();
    if (!target) return;
    // These values end up inside generated files, so they use the target's line end. GenerateFile
    // converts the line ends of a template before tokens are replaced, not those that token values
    // bring in.
    const std::wstring lineEnd = target->NewLineSequence();
    const MyArray<keywordStruct*>& own = target->GetKeywords();
    for (int i = 0; i < own.GetCount(); ++i)
        if (own[i]) AddKeyword(own[i]->name.Text(), own[i]->value.Text());
    MyString text;
    target->GetName(text);
    AddKeyword(L"TEMPLATENAME", text.Text());
    // Asks for the resolved folder; both spellings of the token receive the same value.
    target->GetTemplateDirectory(text, 1);
    AddKeyword(L"TEMPLATEDIR", text.Text());
    AddKeyword(L"TEMPLATE_DIR", text.Text());

    std::wstring names;
    for (int i = 0; i < keywords.GetCount(); ++i)
        if (keywords[i]) names += std::wstring(keywords[i]->name.Text()) + lineEnd;
    AddKeyword(L"TOKENNAMES", names.c_str());

    // TOKENNAMES is already in the table here and so appears in this list. Names are escaped as
    // attributes, values are wrapped as CDATA.
    std::wstring tokens = L"<tokens>" + lineEnd;
    for (int i = 0; i < keywords.GetCount(); ++i) {
        if (!keywords[i]) continue;
        tokens += L"\t<token name=\"" + EscapedAttributeText(keywords[i]->name.Text()) + L"\">" +
                  XmlCDataText(keywords[i]->value.Text()) + L"</token>" + lineEnd;
    }
    tokens += L"</tokens>" + lineEnd;
    AddKeyword(L"TOKENS", tokens.c_str());
}

// ---- The target's steps ----

const wchar_t* CCodeTarget::NewLineSequence() const {
    // Any setting other than 1 and 2 gives CR LF.
    return newLineCharacter == 1 ? L"\r" : newLineCharacter == 2 ? L"\n" : L"\r\n";
}

MyString CCodeTarget::ResolveAgainstWorkingFolder(const MyString& path) const {
    // An empty path stays empty rather than turning into the working folder itself, and before a
    // working folder is set every path comes back unchanged.
    if (workingFolder.IsEmpty() || path.IsEmpty() || IsAbsolutePath(path.Text())) return path;
    return CodeJoinPath(workingFolder, path);
}

// Besides answering, this changes the target: the expanded and trimmed text is stored back in
// templateDirectory, so tokens replaced once are not looked up again in later calls.
void CCodeTarget::GetTemplateDirectory(MyString& out, int resolve) {
    MyString expanded;
    if (generator && generator->ReplaceKeywords(templateDirectory, expanded, 0)) templateDirectory.Assign(expanded);
    // A text with a colon, such as one with a drive letter, is handed out as it stands, as is any
    // text when no resolving is asked for.
    if (!resolve || templateDirectory.FindChar(L':') >= 0) {
        out.Assign(templateDirectory);
        return;
    }
    templateDirectory.TrimLeft();
    MyString folder;
    if (StartsLikeAbsolutePath(templateDirectory) || descriptionFile.IsEmpty() ||
        !GetPathDirectory(descriptionFile.Text(), folder, 1)) {
        out.Assign(templateDirectory);
        return;
    }
    // Three candidates in turn. With a description file in /p/t and the template directory "tpl",
    // the result is /p/t/tpl when that folder exists, else /p/t when that exists, else "tpl"
    // unchanged.
    const MyString beside = CodeJoinPath(folder, templateDirectory);
    // An empty template directory skips the first candidate and so means the folder of the
    // description file.
    if (!templateDirectory.IsEmpty() && DirectoryExists(beside.Text()))
        out.Assign(beside);
    else if (DirectoryExists(folder.Text()))
        out.Assign(folder);
    else
        out.Assign(templateDirectory);
}

// Sets the working folder that GenerateFiles, GenerateFile and RunCommands rely on afterwards. It
// creates nothing itself: Generate has made the folder before calling it.
int CCodeTarget::PrepareTargetDirectory() {
    MyString expanded;
    if (generator) generator->ReplaceKeywords(targetDirectory, expanded, 0);
    const MyString folder = ResolveAgainstWorkingFolder(expanded);
    if (!DirectoryExists(folder.Text())) {
        if (generator)
            generator->LogError(
                CodeMessageWith(L"IDS_TARGET_DIR_NOT_EXISTS", L"Target Directory \"%s\" does not exist", folder.Text())
                    .c_str());
        return 0;
    }
    std::error_code error;
    // Made absolute once, so that later joins and the commands' working folder do not depend on
    // the process's current folder. If that fails, the folder is used as written.
    const std::filesystem::path absolute = std::filesystem::absolute(NativeOf(folder), error);
    workingFolder.Assign(error ? folder : MyString(platform::FileNameToWide(absolute.string()).c_str()));
    // Clearing comes before the pre commands, so that files those commands put into the folder
    // survive.
    if (clearTargetDirectory && !EmptyTargetDirectory(workingFolder)) return 0;
    return RunCommands(preCommands);
}

// Returns 0 only when the folder is one of the kept ones, which ends the run before any command
// starts. Otherwise it returns 1, even when some files could not be deleted.
int CCodeTarget::EmptyTargetDirectory(const MyString& folder) {
    // Both sides of the comparison below are canonical, so a target written with ".." or through a
    // link is still recognised as a kept folder.
    const std::filesystem::path target = CanonicalFolder(NativeOf(folder));
    // Folders that are never emptied: the root, the home folder, the
    // installation folder and the target's template folder.
    std::vector<std::filesystem::path> kept = {std::filesystem::path("/")};
    if (const char* home = std::getenv("HOME")) kept.push_back(CanonicalFolder(home));
    MyString installation;
    if (GetInstallationDirectory(installation)) kept.push_back(CanonicalFolder(NativeOf(installation)));
    MyString templates;
    GetTemplateDirectory(templates, 1);
    // Resolved against the working folder as in GenerateFiles, so the folder protected here is the
    // one the templates are read from.
    if (!templates.IsEmpty()) kept.push_back(CanonicalFolder(NativeOf(ResolveAgainstWorkingFolder(templates))));
    for (const std::filesystem::path& folderKept : kept) {
        // Empty paths are passed over, for instance from a HOME that is set but empty. Only an
        // exact match counts: a folder inside the home folder can be cleared.
        if (!folderKept.empty() && target == folderKept) {
            if (generator)
                generator->LogError(platform::FormatW(L"The target directory \"%s\" is not cleared: it is the root, "
                                                      L"home, installation or template folder",
                                                      folder.Text())
                                        .c_str());
            return 0;
        }
    }
    // Only files and links directly in the folder; a link is removed, never
    // followed. Failed deletions are ignored.
    std::error_code error;
    for (std::filesystem::directory_iterator entry(target, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code status;
        // The entry's own kind is asked for, so a link to a folder counts as a link. Subfolders
        // match neither test below and stay with all their contents.
        const std::filesystem::file_status kind = entry->symlink_status(status);
        if (status) continue;
        if (std::filesystem::is_regular_file(kind) || std::filesystem::is_symlink(kind)) {
            std::error_code removed;
            std::filesystem::remove(entry->path(), removed);
        }
    }
    return 1;
}

// The kind decides how a failure counts. Kinds 2 and 3 are started and not waited for; kind 4 is
// waited for and its failure ends the run; every other kind is waited for, and its failure is only
// logged before the next command starts. Without a model the result is 0, even for an empty list.
int CCodeTarget::RunCommands(const MyDeepDeleteArray<UserCommand*>& commands) {
    Model* model = generator ? generator->GetModel() : nullptr;
    if (!model) return 0;
    const std::string folder = workingFolder.IsEmpty() ? std::string() : NativeOf(workingFolder);
    for (int i = 0; i < commands.GetCount(); ++i) {
        const UserCommand* command = commands[i];
        if (!command) continue;
        // The command expanded as a whole, for the messages and for kind 3; the other kinds get
        // their words expanded one by one.
        MyString text;
        generator->ReplaceKeywords(command->command, text, 0);
        platform::ProcessOptions options;
        options.folder = folder;
        options.input = platform::ChildStream::Null;
        options.output = platform::ChildStream::Inherit;
        options.error = platform::ChildStream::Inherit;
        if (command->kind == 3) {
            const std::string whole = platform::WideToUtf8(text.Text());
            options.arguments = {whole, whole};
        } else {
            options.arguments = CommandArguments(*generator, command->command);
        }
        if (command->kind == 2 || command->kind == 3) {
            // The outcome of the start is not looked at, so a program that could not be started
            // does not stop the commands after it.
            platform::StartDetached(options);
            continue;
        }
        const platform::ProcessResult result = platform::RunProcess(options, -1);
        if (command->kind == 4) {
            // Only a command that could not be started is reported here; one that ran and failed
            // ends the run without a message of its own.
            if (result.outcome == platform::ProcessResult::Outcome::NotStarted) {
                const std::wstring message = SimulatorMessage(L"IDS_COULD_NOT_EXECUTE_COMMAND", L"Could not execute command") +
                                             L":\n\n\"" + text.Text() + L"\"\n\"" +
                                             platform::Utf8ToWide(result.startError) + L"\"";
                generator->ReportError(message.c_str(),
                                       SimulatorMessage(L"IDS_VELTRA_CODE_GEN", L"Veltra Code Generation").c_str());
                return 0;
            }
            if (!result.Succeeded()) return 0;
            continue;
        }
        if (result.outcome == platform::ProcessResult::Outcome::NotStarted)
            model->GetLog().LogError((L"Could not execute command '" + std::wstring(text.Text()) + L"'.").c_str());
        else if (!result.Succeeded())
            model->GetLog().LogError(
                (L"Command-line error while executing system command '" + std::wstring(text.Text()) + L"'.").c_str());
    }
    return 1;
}

int CCodeTarget::GenerateFiles() {
    // A target without templates succeeds before its template folder is looked at, so a target
    // that only runs commands needs no such folder.
    if (templateFiles.GetCount() == 0) return 1;
    MyString folder;
    GetTemplateDirectory(folder, 1);
    if (!DirectoryExists(ResolveAgainstWorkingFolder(folder).Text())) {
        if (generator)
            generator->LogError(
                SimulatorMessage(L"IDS_ERROR_DETERMINE_WORK_DIR", L"Error determining the working directory").c_str());
        return 0;
    }
    // GenerateFile joins template names to this member, so it has to hold the resolved folder and
    // not the text from the settings.
    templateDirectory.Assign(folder);
    for (int i = 0; i < templateFiles.GetCount(); ++i) {
        if (!templateFiles[i]) continue;
        MyString fileName;
        if (generator) generator->ReplaceKeywords(*templateFiles[i], fileName, 0);
        // Set anew for each template, so that its text can name the file being generated, and
        // removed afterwards so that the post commands do not see the last one.
        if (generator) generator->AddKeyword(L"FILE_NAME", fileName.Text());
        if (!GenerateFile(*templateFiles[i])) return 0;
        if (generator) generator->RemoveKeyword(L"FILE_NAME");
    }
    return 1;
}

// Finds the template, works out the output path from its name, then expands the text and writes
// it. Any failure returns 0, and GenerateFiles then leaves the remaining templates out.
int CCodeTarget::GenerateFile(const MyString& templateName) {
    if (!generator) return 0;
    MyString name(templateName);
    MyString path;
    bool relative = false;
    // The name is tried as written before any token is replaced, so a file whose real name looks
    // like a token is found. At most 64 expansions follow, which makes 65 look-ups before the name
    // is reported as missing.
    for (int expansions = 0;; ++expansions) {
        relative = false;
        path.Assign(name);
        if (name.FindChar(L':') < 0) {
            MyString trimmed(name);
            trimmed.TrimLeft();
            path.Assign(trimmed);
            if (!StartsLikeAbsolutePath(trimmed)) {
                // The trimmed name is kept because the output path is built from it too.
                name.Assign(trimmed);
                path = CodeJoinPath(templateDirectory, trimmed);
                relative = true;
            }
        }
        const MyString found = ResolveAgainstWorkingFolder(path);
        // A folder with the template's name is not accepted, and the search goes on as if nothing
        // had been found.
        if (FileExists(found.Text()) && !DirectoryExists(found.Text())) {
            path.Assign(found);
            break;
        }
        // A name that is not a file may name one once its tokens are
        // expanded, one token at a time.
        MyString expanded;
        if (expansions < kTemplateNameExpansions && generator->ReplaceKeywords(name, expanded, 1)) {
            name.Assign(expanded);
            continue;
        }
        generator->LogError(
            CodeMessageWith(L"IDS_TEMPLATE_FILE_NOT_EXISTS", L"Template file \"%s\" does not exist", found.Text()).c_str());
        return 0;
    }

    // A relative template keeps its subfolder in the target: "src/a.c" is written to src/a.c below
    // the target directory. A template given by a full path, such as /t/src/a.c, contributes only
    // "a.c".
    MyString fileName;
    if (!relative) GetPathFileName(name.Text(), fileName);
    const MyString unexpanded = CodeJoinPath(targetDirectory, relative ? name : fileName);
    MyString expandedOutput;
    generator->ReplaceKeywords(unexpanded, expandedOutput, 0);
    const MyString output = ResolveAgainstWorkingFolder(expandedOutput);
    // Creates the subfolders that a relative template name brings with it.
    if (!CreateDirectoriesOfPath(output.Text())) {
        generator->LogError(
            CodeMessageWith(L"IDS_ERROR_CREATING_TARGET_FILE", L"Error creating target file \"%s\"", output.Text()).c_str());
        return 0;
    }

    std::string bytes;
    if (!platform::ReadWholeFile(NativeOf(path), &bytes)) return 0;
    // The steps build on each other: line ends are unified, then the text is preprocessed with the
    // token table, and tokens are replaced last. PreprocessText therefore sees the tokens of the
    // template still unexpanded.
    MyString text(TemplateLines(bytes, NewLineSequence()).c_str());
    PreprocessText(text, generator->GetKeywords());
    MyString result;
    generator->ReplaceKeywords(text, result, 0);
    // The output is UTF-8 whatever the template's encoding was, so a template read as code page
    // 1252 changes its bytes for characters beyond ASCII.
    if (!platform::WriteFileAtomic(NativeOf(output), platform::WideToUtf8(result.Text()))) {
        generator->LogError(
            CodeMessageWith(L"IDS_ERROR_CREATING_TARGET_FILE", L"Error creating target file \"%s\"", output.Text()).c_str());
        return 0;
    }
    return 1;
}
