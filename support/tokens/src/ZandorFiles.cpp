// File operations: replacing tokens in a file in place, generating a file
// from a template, copying, and running one <files> group of a
// configuration.
//
// A template keeps its encoding (signature included) and its line ends in
// the output; the lines a token's value brings into a template whose lines
// all end in CR LF end so too. A file replaced in place is written under a temporary name and
// renamed, so a failure at any step leaves it as it was. A generated
// destination is created empty before its template is read, so a template
// that cannot be read leaves an empty destination.
#include "support/Zandor.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "TextCodec.h"
#include "ZandorInternal.h"
#include "foundation/XMLTree.h"
#include "platform/files.h"

using namespace zandor_internal;

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    return (double)ms / 1000.0;
}

bool FolderExists(const std::wstring& folder) {
    std::error_code ec;
    return std::filesystem::is_directory(std::filesystem::path(Native(folder)), ec);
}

bool SameFile(const std::wstring& a, const std::wstring& b) {
    std::error_code ec;
    return std::filesystem::equivalent(std::filesystem::path(Native(a)), std::filesystem::path(Native(b)), ec);
}

// Whether the text has line ends and every one of them is CR LF.
bool AllLineEndsCrLf(const std::wstring& text) {
    bool any = false;
    for (size_t at = text.find(L'\n'); at != std::wstring::npos; at = text.find(L'\n', at + 1)) {
        if (at == 0 || text[at - 1] != L'\r') return false;
        any = true;
    }
    return any;
}

// Every line feed without a carriage return before it given one.
std::wstring WithCrLf(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size() + text.size() / 32);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) out += L'\r';
        out += text[i];
    }
    return out;
}

// Every occurrence of `part` removed.
std::wstring Without(std::wstring text, const std::wstring& part) {
    if (part.empty()) return text;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

} // namespace

bool Zandor::ReadTemplate(const std::wstring& file, std::string& bytes) {
    if (platform::ReadWholeFile(Native(file), &bytes)) return true;
    Log(kLevelError, L"File %s does not exist", file.c_str());
    return false;
}

bool Zandor::TransformTemplate(const std::wstring& file, const std::string& bytes, const wchar_t* unreadable,
                               TokenEscaping escaping, std::string& encoded) {
    std::wstring text;
    TextEncoding encoding;
    // A NUL character would end the text early: such a file is not a
    // template and is left alone.
    if (!DecodeText(bytes, text, encoding) || (!bytes.empty() && text.empty()) ||
        text.find(L'\0') != std::wstring::npos) {
        Log(kLevelError, unreadable, file.c_str());
        return false;
    }
    SetSystemToken(L"FILE_NAME", MyString(NameOf(file).c_str()));
    MyString preprocessed(text.c_str());
    if (!PreparseConditionalTokens(preprocessed)) {
        Log(kLevelError, L"Preparsing conditional tokens of file %s failed", file.c_str());
        return false;
    }
    MyString output;
    if (!Substitute(preprocessed, output, 0, escaping)) return false;
    // A template whose lines all end in CR LF keeps them so where a token's
    // value (read from XML, where lines end in LF alone) brought in lines.
    encoded = EncodeText(AllLineEndsCrLf(text) ? WithCrLf(ToWide(output)) : ToWide(output), encoding);
    return true;
}

bool Zandor::ReplaceInFile(const MyString& fileName, double* elapsed) {
    const Clock::time_point start = Clock::now();
    const std::wstring file = ToWide(fileName);
    std::string bytes, encoded;
    if (!ReadTemplate(file, bytes)) return false;
    if (!TransformTemplate(file, bytes, L"Could not read the text of file %s", TokenEscaping::None, encoded))
        return false;
    if (!platform::WriteFileAtomic(Native(file), encoded)) {
        Log(kLevelError, L"File %s cannot be written", file.c_str());
        return false;
    }
    if (elapsed) *elapsed = SecondsSince(start);
    return true;
}

bool Zandor::ReplaceFromToFileEscaped(const MyString& sourceName, const MyString& destinationName,
                                      TokenEscaping escaping, double* elapsed) {
    static const wchar_t kUnreadable[] =
        L"Could not read the text of file %s. Possible reason could be an invalid character in the file.";
    const Clock::time_point start = Clock::now();
    const std::wstring source = ToWide(sourceName);
    const std::wstring destination = ToWide(destinationName);
    std::string bytes, encoded;
    if (!ReadTemplate(source, bytes)) return false;

    // Generating a file onto itself replaces it in place, so that a failure
    // does not leave it empty.
    if (SameFile(source, destination)) {
        if (!TransformTemplate(source, bytes, kUnreadable, escaping, encoded)) return false;
        if (!platform::WriteFileAtomic(Native(destination), encoded)) {
            Log(kLevelError, L"File %s cannot be written", destination.c_str());
            return false;
        }
        if (elapsed) *elapsed = SecondsSince(start);
        return true;
    }

    if (!PrepareOutputFile(destination)) return false;
    if (!TransformTemplate(source, bytes, kUnreadable, escaping, encoded)) return false;
    // Written under a temporary name and renamed, so a failed generation
    // leaves an existing output whole.
    if (!platform::WriteFileAtomic(Native(destination), encoded)) {
        Log(kLevelError, L"File %s cannot be written", destination.c_str());
        return false;
    }
    if (elapsed) *elapsed = SecondsSince(start);
    return true;
}

bool Zandor::PrepareOutputFile(const std::wstring& destination) {
    std::wstring folder = FolderOf(destination);
    if (!folder.empty() && !FolderExists(folder)) {
        if (!platform::CreateFolders(Native(folder))) {
            Log(kLevelError, L"Could not create directory %s for output file", folder.c_str());
            return false;
        }
        Log(kLevelInfo, L"Created output directory %s", folder.c_str());
    }
    // The output must be writable, but it is not touched yet: an existing
    // file keeps its contents until the generation has succeeded.
    const std::string path = Native(destination);
    const std::string parent = Native(folder.empty() ? std::wstring(L".") : folder);
    const bool writable = platform::FileAccessible(path, platform::kFileExists)
                              ? platform::FileAccessible(path, platform::kFileWritable)
                              : platform::FileAccessible(parent, platform::kFileWritable);
    if (!writable) {
        Log(kLevelError, L"Could not create output file %s for output file", destination.c_str());
        return false;
    }
    return true;
}

bool Zandor::CopyFileTo(const std::wstring& source, const std::wstring& destination) {
    std::wstring folder = FolderOf(destination);
    if (!folder.empty() && !FolderExists(folder)) {
        if (!platform::CreateFolders(Native(folder))) {
            Log(kLevelError, L"Could not create directory %s for output file", folder.c_str());
            return false;
        }
        Log(kLevelInfo, L"Created output directory %s", folder.c_str());
    }
    if (!CopyFileW(WithSlashes(source).c_str(), WithSlashes(destination).c_str(), FALSE)) {
        Log(kLevelError, L"Could not copy file from %s to %s.", source.c_str(), destination.c_str());
        return false;
    }
    return true;
}

bool Zandor::ParseFiles(const XMLSection* files) {
    if (!files) return false;
    MyString attribute, substituted;
    files->GetAttribute(L"sourcePath", attribute);
    Substitute(attribute, substituted);
    const std::wstring sourcePath = ToWide(substituted);
    attribute.Empty();
    files->GetAttribute(L"destinationPath", attribute);
    Substitute(attribute, substituted);
    const std::wstring destinationPath = ToWide(substituted);
    const std::wstring source_dir = ToWide(sourceDir);
    const std::wstring destination_dir = ToWide(destinationDir);

    int position = 0;
    for (const XMLSection* entry = files->GetNextSectionByName(L"file", position); entry;
         ++position, entry = files->GetNextSectionByName(L"file", position)) {
        bool copyOnly = false, replace = false, condition = true;
        MyString text;
        if (entry->GetAttribute(L"copyOnly", text)) ReadBoolean(ToWide(text), copyOnly);
        if (entry->GetAttribute(L"replace", text)) ReadBoolean(ToWide(text), replace);
        int at = 0;
        if (const XMLSection* c = entry->GetNextSectionByName(L"condition", at)) ReadBoolean(ElementText(c), condition);
        at = 0;
        const XMLSection* sourceElement = entry->GetNextSectionByName(L"source", at);
        if (!sourceElement) {
            Log(kLevelError, L"Configuration has no <source> tag in a <files><file> section.");
            return false;
        }
        std::wstring sourceText = ElementText(sourceElement);
        bool parse = false;
        if (sourceElement->GetAttribute(L"parse", text)) ReadBoolean(ToWide(text), parse);
        if (parse) {
            Substitute(MyString(sourceText.c_str()), substituted);
            sourceText = ToWide(substituted);
        }
        if (!condition) {
            Log(kLevelDetail, L"skipped file %s. (condition evaluated to false)", sourceText.c_str());
            continue;
        }
        std::vector<std::wstring> found;
        if (!FindFiles(sourceText, found, sourcePath)) {
            Log(kLevelError, L"Source file(s) could not be found (%s/)%s.", sourcePath.c_str(), sourceText.c_str());
            continue;
        }
        at = 0;
        const XMLSection* destinationElement = entry->GetNextSectionByName(L"destination", at);
        Substitute(MyString(destinationElement ? ElementText(destinationElement).c_str() : L""), substituted);
        const std::wstring destination = ToWide(substituted);

        for (const std::wstring& file : found) {
            const std::wstring shown = Without(file, source_dir);
            double seconds = 0;
            if (replace) {
                if (ReplaceInFile(MyString(file.c_str()), &seconds))
                    Log(kLevelDetail, L"(%.3fs)parsed (replaced) file %s.", seconds, shown.c_str());
                else
                    Log(kLevelError, L"ReplaceInFile with %s failed with errors.", file.c_str());
                continue;
            }
            Substitute(MyString(MatchSourceName(sourceText, file).c_str()), substituted);
            std::wstring output;
            if (!ResolveDestinationFileName(destinationPath, destination, ToWide(substituted), output)) {
                Log(kLevelError, L"Skipped file %s, destinationPath could not be resolved.", file.c_str());
                continue;
            }
            const std::wstring shownOutput = Without(output, destination_dir);
            if (copyOnly) {
                if (CopyFileTo(file, output))
                    Log(kLevelDetail, L"Copied %s --> %s", shown.c_str(), shownOutput.c_str());
                else
                    Log(kLevelError, L"Copy failed, file from %s to %s.", file.c_str(), output.c_str());
            } else if (ReplaceFromToFile(MyString(file.c_str()), MyString(output.c_str()), &seconds)) {
                Log(kLevelDetail, L"(%.3fs) parsed %s --> %s", seconds, shown.c_str(), shownOutput.c_str());
            } else {
                Log(kLevelError, L"ReplaceFromToFile with %s,%s failed with errors.", file.c_str(), output.c_str());
            }
        }
    }
    return true;
}
