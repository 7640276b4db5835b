// The text template preprocessor of code generation.
//
// A template is plain text in which "%NAME%" stands for the value of the
// keyword NAME, and in which blocks
//     %IF%%condition% ...      (the rest of the line is ignored)
//     ...kept when the condition holds...
//     %ELSE%                   (optional; the rest of the line is ignored)
//     ...kept otherwise...
//     %ENDIF%                  (the rest of the line is ignored)
// are resolved against the keywords. Markers are case-sensitive, found
// anywhere in the text, and blocks nest.
//
// Conditions: a bare keyword name (true when the keyword exists and its value
// is neither "false" nor "0", in any case); not(c), and(c1, c2), or(c1, c2);
// eq(name, text) and neq(name, text) compare the keyword's value in double
// quotes, or the value with its quotes and apostrophes removed, with the text;
// less, leq, greater and geq (name, number) compare the value read as a
// signed 64-bit decimal integer. Operator names are case-insensitive and are followed
// directly by "("; a comparison of an undefined keyword is false.
//
// Usual order: ReplaceKeywords on the template's file name, ReadTextFile with
// LF line ends, PreprocessText, ReplaceKeywords with once = 0, write the text.
#pragma once

#include <memory>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

// One keyword: its name (without percent signs) and its value. Keyword lists
// are MyDeepDeleteArray<keywordStruct*>; of two equal names the first counts.
struct keywordStruct {
    keywordStruct() = default;
    keywordStruct(const wchar_t* keywordName, const wchar_t* keywordValue)
        : name(keywordName), value(keywordValue) {}
    MyString name;
    MyString value;
};

// One marker of a preprocessing pass: position of its first character, its
// nesting level and its kind (0 %IF%, 1 %ELSE%, 2 %ENDIF%).
struct preProcessStruct {
    int position = 0;
    int level = 0;
    int kind = 0;
};

// Resolves every conditional block of the text in place, one block per pass.
// 1 when the text had no block or all were resolved; 0 on a malformed block
// (a first marker that is not %IF%, a second %ELSE% of one level, a missing
// %ENDIF%, a condition without its two percent signs): the blocks resolved
// before it stay resolved and the rest of the text stays as it was.
int PreprocessText(MyString& text, const MyArray<keywordStruct*>& keywords);

// Sets result to the text with keyword references replaced. With once = 0
// every reference is replaced and the values are scanned again, pass after
// pass; with once set only the keyword named by the first pair of percent
// signs is replaced (all its references). A reference to an undefined keyword
// stays as it is. A value that refers to itself, directly or through other
// keywords, is expanded once per pass and the passes stop at a bound (16 of
// such a keyword, 16 per keyword in all, or when the text has grown past
// 64 times the text and all values together, plus a million characters); the
// references left then stay in the text. Returns 1 when the first pair of
// percent signs in the text encloses a keyword name, else 0.
int ReplaceKeywords(const MyString& text, MyString& result, const MyArray<keywordStruct*>& keywords,
                    int once);

// A keyword list looked up once for many texts: Replace gives what
// ReplaceKeywords gives with the list, without building the lookup of the
// list again for each text. It copies the names and values, so the list may
// change or go afterwards.
class KeywordReplacement {
public:
    explicit KeywordReplacement(const MyArray<keywordStruct*>& keywords);
    ~KeywordReplacement();
    KeywordReplacement(const KeywordReplacement&) = delete;
    KeywordReplacement& operator=(const KeywordReplacement&) = delete;
    int Replace(const MyString& text, MyString& result, int once);
    // What PreprocessText gives with the list.
    int Preprocess(MyString& text);

private:
    struct Table;
    std::unique_ptr<Table> table;
};

// 1 when the condition holds, else 0 (also for a malformed condition).
int EvaluatePreprocessCondition(const MyString& condition, const MyArray<keywordStruct*>& keywords);

// Sets the text to the file's lines, each decoded from UTF-8 and followed by
// the chosen line end: 0 CR LF, 1 CR, any other value LF. A line ends at CR,
// LF, a CR LF pair or a NUL byte; a last line without a line end gets one.
// 0 (and an empty text) when the file cannot be opened.
int ReadTextFile(const wchar_t* path, MyString& text, int lineEnd = 2);
