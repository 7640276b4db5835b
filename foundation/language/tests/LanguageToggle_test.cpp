// Language tables: choosing a language, message look-up with the English
// fallback, window texts by resource symbol, String translations, and
// per-thread result buffers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "foundation/LanguageToggle.h"
#include "foundation/XMLDocument.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

// The literal holds a backslash and the letter n as two characters, not a line break, so a look-up
// can show whether it unescapes. Id 4712 is deliberately absent here and serves as the miss in
// NothingSelected.
const platform::ResourceEntry kTestStrings[] = {
    PLATFORM_STRING(4711, L"Numbered\\ntext"),
};
PLATFORM_MODULE_RESOURCES(kTestStrings);

// Passing __FILE__ ties the look-up of the fixture to this source file. The result is wide because
// the toggle takes wide file names.
std::wstring Fixture(const std::string& name) {
    return platform::Utf8ToWide(testing_support::TestDataFile(__FILE__, name));
}

// Returns by value: c_str() on the result is valid only until the end of the full expression that
// calls it.
std::wstring Builtin() { return platform::Utf8ToWide(BuiltinLanguageText()); }

// Turns a null pointer into a visible marker, so an expected L"" proves an empty text and not a
// null one. The copy also makes EXPECT_EQ compare characters instead of addresses.
std::wstring S(const wchar_t* text) { return text ? text : L"<null>"; }

// A toggle with the built-in English text, as the application starts it.
class Language : public ::testing::Test {
protected:
    // Runs before each test on a new toggle. Supplying the text selects no language yet;
    // NothingSelected relies on that.
    void SetUp() override { toggle.SetBuiltinText(Builtin().c_str()); }
    LanguageToggle toggle;
};

TEST_F(Language, BuiltinEnglishTable) {
    // The built-in text is a valid language document whose messages all
    // have a text.
    XMLDocument document;
    ASSERT_EQ(document.LoadString(Builtin().c_str()), 1) << document.GetErrorText();
    ASSERT_NE(document.FindSection(L"Languages.Language"), nullptr);

    ASSERT_EQ(toggle.SetLanguage(LanguageIdentity(L"EN", L"English")), 1) << toggle.GetErrorText();
    LanguageStrings* english = toggle.GetCurrentLanguage();
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(S(english->GetCode()), L"EN");
    // English is the table that other languages fall back to, so an empty text here would have
    // nothing behind it.
    for (const auto& message : english->messages) {
        EXPECT_FALSE(message->text.empty()) << platform::WideToUtf8(message->key);
    }
    // The look-up returns the raw format text: %s stays in place for the caller to fill.
    EXPECT_EQ(S(toggle.GetMessage(L"DivisionByZeroInInstruction")), L"Division by zero in %s instruction");
    EXPECT_EQ(S(toggle.GetMessage(L"DLLInitError")), L"DLL \"%s\" could not be found, or could not be initialized.");
    EXPECT_EQ(S(toggle.GetMessage(L"ErrorExecutingMatlabCommand")), L"Error excuting Matlab command");
    // An unknown key gives an empty text, never null; S would have shown a null as "<null>".
    EXPECT_EQ(S(toggle.GetMessage(L"NoSuchKey")), L"");
}

TEST_F(Language, NothingSelected) {
    EXPECT_EQ(toggle.GetCurrentLanguage(), nullptr);
    EXPECT_EQ(S(toggle.GetMessage(L"DivisionByZero")), L"");
    // The text is filled beforehand so that a failed look-up can be seen to leave the caller's
    // string alone.
    MyString text(L"untouched");
    EXPECT_EQ(toggle.GetMessageInto(L"DivisionByZero", text), 0);
    EXPECT_EQ(S(text.GetString()), L"untouched");
    // Without a selected language this answers null, whereas GetMessage answers an empty text.
    // Once a language is selected, a missing window text is empty too (the case 100/4242 below).
    EXPECT_EQ(toggle.GetWindowString(100, 101), nullptr);
    const wchar_t* phrase = L"Degrees";
    // Both sides are plain pointers, so this compares addresses: the caller gets its own pointer
    // back, not a copy of the phrase.
    EXPECT_EQ(toggle.TranslateText(phrase), phrase);
    LanguageIdentity id(L"x", L"y");
    EXPECT_EQ(toggle.GetCurrentLanguageId(id), 0);
    EXPECT_EQ(S(id.code.GetString()), L"x");

    MyString numbered;
    // String ids need no selected language. The last argument, 1, turns the two characters
    // backslash and n into one line break.
    EXPECT_EQ(toggle.GetStringById(4711, numbered, 1), 1);
    EXPECT_EQ(S(numbered.GetString()), L"Numbered\ntext");
    EXPECT_EQ(toggle.GetStringById(4712, numbered, 0), 0);
}

TEST_F(Language, FileOverridesSomeKeysAndEnglishFillsTheRest) {
    // The request has a lower-case code and no name, yet it finds the entry DE / German-Deutsch:
    // case does not count in the code, and an empty name in the request accepts whatever name the
    // language has.
    ASSERT_EQ(toggle.SetLanguage(LanguageIdentity(L"de", L""), Fixture("test.lan").c_str()), 1)
        << toggle.GetErrorText();
    LanguageIdentity id;
    ASSERT_EQ(toggle.GetCurrentLanguageId(id), 1);
    EXPECT_EQ(S(id.code.GetString()), L"DE");
    EXPECT_EQ(S(id.name.GetString()), L"German-Deutsch");
    EXPECT_EQ(S(toggle.GetCurrentLanguage()->GetComment()), L"Deutsche Texte");

    EXPECT_EQ(S(toggle.GetMessage(L"DivisionByZeroInInstruction")), L"Division durch Null in Anweisung %s");
    EXPECT_EQ(S(toggle.GetMessage(L"ArrayOutOfBounds")),
              L"Array index out of bounds. index is %d, and should be between %d and %d")
        << "a key the language lacks comes from the built-in English table";
    EXPECT_EQ(S(toggle.GetMessage(L"Warning")), L"Warning") << "an empty text falls back to English";
    EXPECT_EQ(S(toggle.GetMessage(L"NoName")), L"Ohne Namen");
    // Escapes stay as they are in the file unless the second argument is 1; the next line asks for
    // the same key with real line break and tab characters.
    EXPECT_EQ(S(toggle.GetMessage(L"Lines")), L"Zeile 1\\nZeile 2\\tTab");
    EXPECT_EQ(S(toggle.GetMessage(L"Lines", 1)), L"Zeile 1\nZeile 2\tTab");
    EXPECT_EQ(S(toggle.GetMessage(L"Missing everywhere")), L"");

    // Each numbered function keeps its own buffer.
    const wchar_t* one = toggle.GetMessage(L"DivisionByZeroInInstruction");
    const wchar_t* two = toggle.GetMessage2(L"ArrayOutOfBounds");
    const wchar_t* three = toggle.GetMessage3(L"NoName");
    const wchar_t* four = toggle.GetMessage4(L"Warning");
    // The four pointers are compared only after the last call. If two functions shared a buffer,
    // the earlier pointer would now show the later text.
    EXPECT_EQ(S(one), L"Division durch Null in Anweisung %s");
    EXPECT_EQ(S(two), L"Array index out of bounds. index is %d, and should be between %d and %d");
    EXPECT_EQ(S(three), L"Ohne Namen");
    EXPECT_EQ(S(four), L"Warning");

    MyString text(L"untouched");
    // A text supplied by the English fallback counts as found, so the answer is 1 even though the
    // German entry is empty.
    EXPECT_EQ(toggle.GetMessageInto(L"Warning", text), 1);
    EXPECT_EQ(S(text.GetString()), L"Warning");
    EXPECT_EQ(toggle.GetMessageInto(L"Lines", text, 1), 1);
    EXPECT_EQ(S(text.GetString()), L"Zeile 1\nZeile 2\tTab");
    // Reset, because the calls above have overwritten the text and the failing call must be seen
    // to change nothing.
    text.AssignWide(L"untouched");
    EXPECT_EQ(toggle.GetMessageInto(L"Missing everywhere", text), 0);
    EXPECT_EQ(S(text.GetString()), L"untouched");
}

TEST_F(Language, Matching) {
    struct Case {
        LanguageIdentity language;
        LanguageIdentity request;
        int matches;
    };
    // EN, GB and UK count as one code, so GB answers uk and EN answers gb. NL against EN fails
    // although the names are equal, so the code is decisive. A name in the request must match
    // whole: "German" does not match "German-Deutsch", while "ENGLISH" matches "English". An empty
    // code matches only another empty code.
    const Case cases[] = {
        {{L"GB", L"English"}, {L"uk", L""}, 1},
        {{L"EN", L"English"}, {L"gb", L"ENGLISH"}, 1},
        {{L"NL", L"English"}, {L"EN", L"English"}, 0},
        {{L"DE", L"German-Deutsch"}, {L"de", L"German"}, 0},
        {{L"DE", L"German-Deutsch"}, {L"", L"German-Deutsch"}, 0},
        {{L"", L"x"}, {L"", L""}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguagePairMatches(c.language, c.request), c.matches)
            << platform::WideToUtf8(c.language.code.GetString()) << " / " << platform::WideToUtf8(c.request.code.GetString());
        // Differs is the exact opposite of a match: 1 becomes 0 and 0 becomes 1.
        EXPECT_EQ(c.language.Differs(c.request), 1 - c.matches);
    }

    MyString code(L"old");
    EXPECT_EQ(DeriveLanguageCode(L"Dutch-Nederlands", code), 1);
    EXPECT_EQ(S(code.GetString()), L"NL");
    EXPECT_EQ(DeriveLanguageCode(L"English", code), 1);
    EXPECT_EQ(S(code.GetString()), L"GB");
    // Unlike the name comparison in LanguagePairMatches, this look-up is case-sensitive. On
    // failure it clears the output, so the "GB" of the previous call does not survive.
    EXPECT_EQ(DeriveLanguageCode(L"english", code), 0);
    EXPECT_EQ(S(code.GetString()), L"");

    // Loading the list selects nothing; the derived codes are kept.
    ASSERT_EQ(toggle.Load(Fixture("test.lan").c_str(), LanguageIdentity()), 1);
    EXPECT_EQ(toggle.GetCurrentLanguage(), nullptr);
    ASSERT_EQ(toggle.GetLanguages().size(), 4u) << "a Language without a name is skipped";
    EXPECT_EQ(S(toggle.GetLanguages()[2]->GetCode()), L"NL");
    // An entry whose code is empty still has its place in the list, even though a request with an
    // empty code cannot select it.
    EXPECT_EQ(S(toggle.GetLanguages()[3]->GetCode()), L"");

    // An empty code never selects; a missing language leaves the selection.
    EXPECT_EQ(toggle.SetLanguage(LanguageIdentity(L"", L"German-Deutsch")), 0);
    EXPECT_EQ(toggle.GetCurrentLanguage(), nullptr);
    // No file is named, so the request is answered from the languages of the file loaded above.
    ASSERT_EQ(toggle.SetLanguage(LanguageIdentity(L"NL", L"")), 1);
    EXPECT_EQ(toggle.SetLanguage(LanguageIdentity(L"FR", L"")), 0);
    EXPECT_EQ(S(toggle.GetCurrentLanguage()->GetName()), L"Dutch-Nederlands");
}

TEST_F(Language, TheLastMatchingLanguageStaysSelected) {
    testing_support::TempDir dir;
    // GB and UK both answer a request for EN, which makes two matches in one file. The root is
    // Body here, and it is accepted just as Languages is.
    std::string path = dir.write("two.lan",
                                 "<Body><Language name=\"English\" code=\"GB\"><Message A=\"first\"/></Language>"
                                 "<Language name=\"English\" code=\"UK\"><Message A=\"second\" B=\"b\"/></Language>"
                                 "</Body>");
    ASSERT_EQ(toggle.SetLanguage(LanguageIdentity(L"EN", L"English"), platform::Utf8ToWide(path).c_str()), 1);
    // The second language wins because it comes later in the file; its table replaces the first
    // selection and is not merged with it.
    EXPECT_EQ(S(toggle.GetMessage(L"A")), L"second");
    EXPECT_EQ(toggle.GetLanguages()[0]->messages.size(), 1u) << "every matching language is read";
}

TEST_F(Language, WindowTextsBySymbol) {
    ASSERT_EQ(toggle.SetLanguage(LanguageIdentity(L"DE", L""), Fixture("test.lan").c_str()), 1);
    // The symbols stand for three consecutive ids: 100, 0x65 = 101 and octal 0146 = 64 + 32 + 6 =
    // 102.
    EXPECT_EQ(toggle.GetDefineValue(L"IDD_TEST_DIALOG"), 100);
    EXPECT_EQ(toggle.GetDefineValue(L"IDC_FIRST"), 0x65);
    EXPECT_EQ(toggle.GetDefineValue(L"IDC_SECOND"), 0146);
    // The answer -1 covers both a symbol without a usable number and one that is not known, so -1
    // must not be taken for a real id. The case with window -1 below checks this.
    EXPECT_EQ(toggle.GetDefineValue(L"IDC_BAD"), -1);
    EXPECT_EQ(toggle.GetDefineValue(L"IDD_UNDEFINED"), -1);

    struct Case {
        int window;
        int id;
        int unescape;
        std::wstring text;
    };
    // The search goes from the contexts of the given window to the language-wide context and ends
    // with an empty text. Id 0x65 shows both stages: "Erste" in window 100, "Allgemein erste" for
    // window 999.
    const Case cases[] = {
        {100, 100, 0, L"Testdialog"},
        {100, 0x65, 0, L"Erste"},              // the first of two contexts of the window
        {100, 0146, 0, L"Zweite\\nZeile"},
        {100, 0146, 1, L"Zweite\nZeile"},
        {100, 200, 0, L"&\u00d6ffnen"},        // falls back to the language-wide context
        {999, 0x65, 0, L"Allgemein erste"},    // an unknown window: language-wide
        {-1, 0x65, 0, L"Allgemein erste"},     // never the context of an undefined symbol
        {100, 4242, 0, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(S(toggle.GetWindowString(c.window, c.id, c.unescape)), c.text) << c.window << "/" << c.id;
    }

    const LanguageStrings* german = toggle.GetCurrentLanguage();
    ASSERT_EQ(german->windowContexts.size(), 3u) << "both contexts of one window are kept";
    const auto& entries = german->windowContexts[0]->strings;
    // An ASSERT, because the lines below index elements 1 and 2.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1]->context, L"") << "a Context after the entry is ignored";
    EXPECT_EQ(entries[2]->context, L"ctx");
}

TEST_F(Language, ResourceElementReplacesTheApplicationsSymbols) {
    // Fills two parallel arrays: names[i] belongs to ids[i], so each name needs its id added in
    // the same order.
    auto builder = [](MyArray<MyString*>& names, MyArray<int>& ids) {
        names.Add(new MyString(L"IDC_FIRST"));
        ids.Add(555);
        names.Add(new MyString(L"IDC_ONLY_IN_APPLICATION"));
        ids.Add(556);
    };
    // The setter returns the builder it replaces. The setting is not part of a toggle, so the end
    // of the test puts the old one back for the tests that follow.
    ResourceSymbolTableBuilder previous = SetResourceSymbolTableBuilder(builder);

    ASSERT_EQ(toggle.SetLanguage(LanguageIdentity(L"DE", L""), Fixture("test.lan").c_str()), 1);
    // The file's own number 101 wins over the builder's 555. The -1 on the next line shows that
    // the two symbol sets are not merged.
    EXPECT_EQ(toggle.GetDefineValue(L"IDC_FIRST"), 0x65);
    EXPECT_EQ(toggle.GetDefineValue(L"IDC_ONLY_IN_APPLICATION"), -1);

    LanguageToggle builtinOnly;
    builtinOnly.SetBuiltinText(Builtin().c_str());
    ASSERT_EQ(builtinOnly.SetLanguage(LanguageIdentity(L"EN", L"")), 1);
    EXPECT_EQ(builtinOnly.GetDefineValue(L"IDC_FIRST"), 555);
    EXPECT_EQ(builtinOnly.GetDefineValue(L"IDC_ONLY_IN_APPLICATION"), 556);
    // Only the application's symbols have numbers (the built-in text's own
    // window contexts name symbols that this builder does not know).
    size_t numbered = 0;
    // Symbols that are named but have no number are listed with a negative value, so they must be
    // left out of the count.
    for (const auto& define : builtinOnly.GetDefines())
        if (define->value >= 0) ++numbered;
    EXPECT_EQ(numbered, 2u);

    SetResourceSymbolTableBuilder(previous);
}

TEST_F(Language, StringTranslationsFollowALanguageChange) {
    ASSERT_EQ(toggle.SetLanguage(LanguageIdentity(L"DE", L""), Fixture("test.lan").c_str()), 1);
    EXPECT_EQ(S(toggle.TranslateText(L"&File")), L"&Datei");
    EXPECT_EQ(S(toggle.Translate(L"Degrees")), L"Grad");
    EXPECT_EQ(S(toggle.TranslateText(L"Unknown")), L"Unknown");

    // A menu translated into German is translated again into Dutch: the
    // German text leads back to its key.
    ASSERT_EQ(toggle.SetLanguage(LanguageIdentity(L"NL", L"")), 1) << "the same file is read again";
    EXPECT_EQ(S(toggle.TranslateText(L"&Datei")), L"&Bestand");
    EXPECT_EQ(S(toggle.TranslateText(L"&File")), L"&Bestand");
    EXPECT_EQ(S(toggle.GetMessage(L"DivisionByZeroInInstruction")), L"Deling door nul in %s instructie");
}

TEST_F(Language, LoadFailures) {
    // Unlike the fixture's toggle, this one gets no built-in text, so without a file name there is
    // nothing to read.
    LanguageToggle bare;
    EXPECT_EQ(bare.SetLanguage(LanguageIdentity(L"EN", L"")), 0);
    EXPECT_EQ(S(bare.GetErrorText()), L"No Language File Found");
    MyString error;
    bare.GetLastError(error);
    EXPECT_EQ(S(error.GetString()), L"No Language File Found");

    // Selects German first, so that the failed loads below have a table they could damage.
    ASSERT_EQ(toggle.SetLanguage(LanguageIdentity(L"DE", L""), Fixture("test.lan").c_str()), 1);
    testing_support::TempDir dir;
    std::string broken = dir.write("broken.lan", "<Languages><Language name=\"x\" code=\"DE\"></Languages>");
    EXPECT_EQ(toggle.Load(platform::Utf8ToWide(broken).c_str(), LanguageIdentity(L"DE", L"")), 0);
    // Compares just the first 20 characters, up to and including the code 107; whatever follows in
    // the message is left open.
    EXPECT_EQ(std::wstring(toggle.GetErrorText()).substr(0, 20), L"XML Parse Error (107");
    EXPECT_EQ(S(toggle.GetMessage(L"NoName")), L"Ohne Namen") << "the tables stay as they were";

    // This document is well-formed, so it gets past the parser and is refused for its root
    // element.
    std::string wrongRoot = dir.write("root.lan", "<Other><Language name=\"x\" code=\"DE\"/></Other>");
    EXPECT_EQ(toggle.Load(platform::Utf8ToWide(wrongRoot).c_str(), LanguageIdentity(L"DE", L"")), 0);
    EXPECT_EQ(S(toggle.GetMessage(L"NoName")), L"Ohne Namen");
}

// A file named by the caller answers the request with its own languages,
// not with those of the file (or built-in text) read before; one without
// the language refuses it and leaves the selection.
TEST_F(Language, ANamedFileIsAskedForItsOwnLanguages) {
    testing_support::TempDir dir;
    const std::wstring englishOnly = platform::Utf8ToWide(
        dir.write("english.lan", "<Languages><Language name=\"English\" code=\"EN\"><Message A=\"english\"/>"
                                 "</Language></Languages>"));
    const std::wstring germanOnly = platform::Utf8ToWide(
        dir.write("german.lan", "<Languages><Language name=\"Deutsch\" code=\"DE\"><Message A=\"deutsch\"/>"
                                "</Language></Languages>"));
    ASSERT_EQ(toggle.SetLanguage(LanguageIdentity(L"EN", L""), englishOnly.c_str()), 1);
    // The file pointers refer to the wide strings above, which must outlive the steps.
    struct Step {
        const wchar_t* code;
        const wchar_t* file;
        int result;
        const wchar_t* message;  // "A" afterwards
    };
    // The steps share one toggle, so their order matters. FR is refused by the German file and "A"
    // stays "english" from the step before. The built-in text has no key "A", hence the empty
    // message, and the following step shows that a named file is read again afterwards.
    const Step steps[] = {
        {L"DE", germanOnly.c_str(), 1, L"deutsch"},
        {L"EN", englishOnly.c_str(), 1, L"english"},
        {L"FR", germanOnly.c_str(), 0, L"english"},
        {L"EN", LanguageToggle::kBuiltinOnlyFileName, 1, L""},
        {L"DE", germanOnly.c_str(), 1, L"deutsch"},
        {L"EN", LanguageToggle::kBuiltinOnlyFileName, 1, L""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(platform::WideToUtf8(s.code) + " from " + platform::WideToUtf8(s.file));
        EXPECT_EQ(toggle.SetLanguage(LanguageIdentity(s.code, L""), s.file), s.result);
        EXPECT_EQ(S(toggle.GetMessage(L"A")), s.message);
    }
}

TEST_F(Language, ResultBuffersBelongToTheirThread) {
    ASSERT_EQ(toggle.SetLanguage(LanguageIdentity(L"DE", L""), Fixture("test.lan").c_str()), 1);
    // Buffer 1 serves both GetMessage and GetWindowString; the others are
    // apart.
    const wchar_t* mine = toggle.GetMessage2(L"NoName");
    // Held together with the pointer above: one points into buffer 2 and the other into buffer 1
    // of this thread, and both must survive the calls of the other thread.
    const wchar_t* window = toggle.GetWindowString(100, 100);
    std::wstring seenByOther;
    // Overwrites the same numbered buffers many times with different texts; if the threads shared
    // them, the two pointers held above would show it.
    std::thread other([&] {
        for (int i = 0; i < 1000; ++i) {
            toggle.GetMessage2(i % 2 ? L"DivisionByZeroInInstruction" : L"ArrayOutOfBounds");
            toggle.GetWindowString(100, 0x65);
            toggle.TranslateText(L"&File");
        }
        // Copies the characters into a string, because the buffer belongs to this thread and must
        // not be read after it ends.
        seenByOther = toggle.GetMessage(L"Warning");
    });
    // Joining first makes it certain that the other thread has finished writing before seenByOther
    // and the held pointers are read.
    other.join();
    EXPECT_EQ(S(mine), L"Ohne Namen");
    EXPECT_EQ(S(window), L"Testdialog");
    EXPECT_EQ(seenByOther, L"Warning");
}

TEST(LanguageGlobal, ServiceOfTheLibraryStartsEmpty) {
    // Holds only as long as no test in the same process selects a language on the global object;
    // the tests above work on toggles of their own.
    EXPECT_EQ(g_languageToggle.GetCurrentLanguage(), nullptr);
    EXPECT_EQ(S(g_languageToggle.GetMessage(L"SelectFolder")), L"");
}

}  // namespace
