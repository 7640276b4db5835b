// The token substitution engine.
//
// A Zandor keeps named text values (tokens) and produces texts and files in
// which references "%NAME%" are replaced by those values. Before replacing
// references in a file it resolves the constructs of the file's text:
// conditional blocks "%IF% %cond%" ... "%ELSE%" ... "%ENDIF%", replacement
// calls "%REPLACE(text,"old","new")%" and environment references
// "%ENVIRONMENT(NAME)%". It also runs batches described by a configuration
// file: token files to load, tokens to define, files to generate, replace in
// place or copy from a source folder into a destination folder.
//
// Two tables: the token table (token files, <tokens> sections, SetToken) and
// the system token table (the folders of a configuration run, FILE_NAME, and
// SetSystemToken). A name is looked up in the system table first, so a
// system token hides a token of the same name. Names are case-sensitive.
//
// Every message goes to the log callback as "Token parser: " followed by the
// text, with a level: 1 a required input is missing, 50 error, 200
// information, 300 detail. Without a callback messages are dropped.
//
// An instance is used by one thread at a time; it holds no lock. Nothing
// throws: failures are the result (false, 0 tokens) and a log message.
//
// The support library and the console tool both call the engine through the
// virtual operations below, whose order is kept as it stands.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

struct keywordStruct;
class KeywordReplacement;
class XMLSection;

// Receiver of the engine's messages: level and the NUL-terminated text.
typedef void (*ZandorLogCallback)(int level, const wchar_t* text);

// How token values are written into the output. None writes them as they
// are; Xml escapes them for XML text and attribute values, for outputs that
// are XML documents.
enum class TokenEscaping { None, Xml };

class Zandor {
public:
    // Message levels.
    static constexpr int kLevelMissing = 1;
    static constexpr int kLevelError = 50;
    static constexpr int kLevelInfo = 200;
    static constexpr int kLevelDetail = 300;

    static constexpr unsigned kDefaultRecursion = 10;
    static constexpr unsigned kMaxRecursion = 256;

    Zandor();
    Zandor(const Zandor&) = delete;
    Zandor& operator=(const Zandor&) = delete;

    virtual ~Zandor();
    // Inserts the token, or replaces the value of an existing name.
    virtual void SetToken(const MyString& name, const MyString& value);
    virtual void ClearTokens();
    virtual int GetTokenCount();
    virtual void SetSystemToken(const MyString& name, const MyString& value);
    virtual void ClearSystemTokens();
    virtual int GetSystemTokenCount();
    // Limits the value to 256; a change is reported at level 200.
    virtual void SetRecursion(unsigned recursion);
    virtual unsigned GetRecursion();
    // Reads a configuration file and runs all its sections; the folders may
    // be empty (then the source folder is the configuration's folder and the
    // destination folder the source folder).
    virtual bool ParseTokenConfiguration(const MyString& configurationFile, const MyString& sourceFolder,
                                         const MyString& destinationFolder);
    // Reads a token file into the token table: the number of tokens read, 0
    // on failure.
    virtual int LoadTokensFromFile(const MyString& tokenFile, bool clearFirst);
    // Writes a token file with the chosen tables.
    virtual bool SaveTokens(const MyString& file, bool includeSystemTokens, bool includeTokens);
    // Replaces tokens in a file in place; on success the elapsed seconds go
    // through `elapsed` when it is given.
    virtual bool ReplaceInFile(const MyString& file, double* elapsed);
    virtual bool ReplaceInFileWithTokenFile(const MyString& tokenFile, const MyString& file);
    // Writes the destination as the source with its tokens replaced.
    virtual bool ReplaceFromToFile(const MyString& source, const MyString& destination, double* elapsed);
    virtual bool ReplaceFromToFileWithTokenFile(const MyString& tokenFile, const MyString& source,
                                                const MyString& destination);
    virtual void SetLogCallback(ZandorLogCallback callback);

    // ReplaceFromToFile with the token values escaped as chosen.
    bool ReplaceFromToFileEscaped(const MyString& source, const MyString& destination, TokenEscaping escaping,
                                  double* elapsed);

    // Substitution. The output is the text with every reference to a known
    // token replaced by its value, the value itself substituted one level
    // deeper, down to the recursion limit; references to unknown names stay
    // as written. A multi-line value inserted after a line prefix of only
    // blanks and tabs gets that prefix after each of its line feeds. Callers
    // pass depth 0. False (and a level-50 message) only when the output would
    // outgrow its size limit: the references from there on stay as written.
    bool Substitute(const MyString& text, MyString& output, unsigned depth = 0,
                    TokenEscaping escaping = TokenEscaping::None);
    // The value of a name: the system token table first, then the tokens.
    bool LookupToken(const MyString& name, MyString& value) const;
    // Resolves conditional blocks, then replacement calls, then environment
    // references, in place. The constructs see a copy of the token table
    // only (no system tokens). False when a construct is malformed; the text
    // then holds what was resolved before and callers discard it.
    bool PreparseConditionalTokens(MyString& text);
    // A condition of a conditional block against a token list.
    static bool EvaluateCondition(const MyString& condition, const MyArray<keywordStruct*>& tokens);
    // Replaces the references of a token list in the text: only the first
    // referenced name with `firstOnly`, all of them otherwise. True when the
    // first reference named a token of the list.
    static bool SubstituteFromList(const MyString& text, MyString& output, const MyArray<keywordStruct*>& tokens,
                                   bool firstOnly);

    // Configuration runs: one <parse> section, the tokens of a <tokens>
    // element (the number of <token> elements with a name), one <files> group
    // (false only when an entry has no <source>).
    bool ParseSection(const XMLSection* section);
    int ReadTokens(const XMLSection* section);
    bool ParseFiles(const XMLSection* files);

    // File operations. PrepareOutputFile creates the destination's folders
    // and checks that the destination can be written, leaving it untouched.
    bool PrepareOutputFile(const std::wstring& destination);
    bool CopyFileTo(const std::wstring& source, const std::wstring& destination);

    // Paths. '/' separates folders; '\\' in a stored path counts as '/'.
    // SplitPattern gives the folder part (before the last separator; "/" for
    // a path directly below the root) and the name part; true when the name
    // part holds "*".
    static bool SplitPattern(const std::wstring& path, std::wstring& folder, std::wstring& name);
    // The files a path or pattern names, below the base folder when it is
    // relative (below the source folder when the base is relative too);
    // sorted by name. True when at least one was found.
    bool FindFiles(const std::wstring& pattern, std::vector<std::wstring>& files, const std::wstring& baseFolder);
    // The pattern with its name part replaced by the found file's name.
    static std::wstring MatchSourceName(const std::wstring& pattern, const std::wstring& file);
    // Where a file of a group goes: below the destination folder of the run.
    bool ResolveDestinationFileName(const std::wstring& destinationPath, const std::wstring& destination,
                                    const std::wstring& relativeSource, std::wstring& output);

    // The folders of the last configuration run, each ending with '/'.
    const MyString& GetConfigDir() const { return configDir; }
    const MyString& GetSourceDir() const { return sourceDir; }
    const MyString& GetDestinationDir() const { return destinationDir; }

protected:
    // Formats the message printf-style and passes "Token parser: " and the
    // text to the callback.
    void Log(int level, const wchar_t* format, ...);

private:
    using Table = std::unordered_map<std::wstring, std::wstring>;
    struct Expansion;

    bool Expand(const std::wstring& text, unsigned depth, TokenEscaping escaping, Expansion& run,
                std::wstring& out) const;
    const std::wstring* Find(const std::wstring& name) const;
    size_t SizeLimit(size_t inputLength) const;
    // Inserts or replaces a value, keeping the table's count of value
    // characters.
    static void Put(Table& table, size_t& valueLength, std::wstring name, std::wstring value);

    bool ResolveCalls(std::wstring& text, bool environment);
    // The copy of the token table that conditions and replacement calls
    // read, made when first asked for after the table changed.
    KeywordReplacement& ConstructTokens();
    void PutToken(std::wstring name, std::wstring value);
    // A template's bytes; false with a message when it cannot be read.
    bool ReadTemplate(const std::wstring& file, std::string& bytes);
    // Decodes, preprocesses and substitutes a template and encodes the
    // result as the template was encoded; false with a message when a step
    // fails (`unreadable` is the message for text that cannot be decoded).
    bool TransformTemplate(const std::wstring& file, const std::string& bytes, const wchar_t* unreadable,
                           TokenEscaping escaping, std::string& encoded);

    Table tokens;
    Table systemTokens;
    // The characters of each table's values together, kept as the tables
    // change, so that a substitution's size bound does not walk the tables.
    size_t tokenValueLength = 0;
    size_t systemValueLength = 0;
    std::unique_ptr<KeywordReplacement> constructTokens;
    unsigned recursion = kDefaultRecursion;
    MyString configDir;
    MyString sourceDir;
    MyString destinationDir;
    ZandorLogCallback logCallback = nullptr;
};
