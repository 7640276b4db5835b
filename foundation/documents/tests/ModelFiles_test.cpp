// Tests of model and experiment files: a model with an icon and experiments
// written and read back, experiments replaced in place, changed values
// stored, the encoding rule, the section reader at chunk boundaries, and
// older binary model files with good and bad section lengths.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ModelCompatibility.h"
#include "foundation/ModelFiles.h"
#include "foundation/XMLFunctions.h"
#include "platform/text.h"
#include "testing/TempDir.h"

namespace {

// Widens byte by byte, which is right for ASCII only; it is meant for the paths of test files, not
// for text with other letters.
std::wstring Wide(const std::string& s) {
    return std::wstring(s.begin(), s.end());
}

// All character data children of a section, joined.
std::wstring TextOf(const XMLSection* section) {
    // A text containing "]]>" is stored as several CDATA sections and so may come back as several
    // text children; joining them restores it. Children that are not text are skipped, and a null
    // section gives an empty string.
    std::wstring out;
    for (int i = 0; section && i < section->GetEntityCount(); ++i)
        if (const XMLText* t = section->GetTextEntity(i)) out += t->GetText();
    return out;
}

// The marker tells an absent child from one that is present but empty. Paths may go several levels
// down, as in `ExpData.Variables.Parameters.P`.
std::wstring ChildText(const XMLSection* section, const wchar_t* path) {
    MyString value;
    if (!GetXmlChildString(section, path, value)) return L"<missing>";
    return value.GetString();
}

// Lists direct children only, in file order, so it also shows whether a store kept an experiment's
// place or moved it.
std::vector<std::wstring> ExperimentNames(const XMLSection* experiments) {
    std::vector<std::wstring> names;
    int position = 0;
    while (XMLSection* s = experiments->GetNextSectionByName(L"Experiment", position)) {
        names.push_back(ChildText(s, L"Name"));
        ++position;
    }
    return names;
}

// Two digits make one byte, so "89" gives 137; an odd digit at the end is dropped.
std::vector<unsigned char> FromHex(const std::wstring& hex) {
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(
            (unsigned char)std::stoi(std::string(hex.begin() + i, hex.begin() + i + 2), nullptr, 16));
    return bytes;
}

// The creator and information texts carry angle brackets, an ampersand and a CR LF, so each stored
// entry also exercises escaping and line-end handling. The data is passed through as XML.
ExperimentEntry Entry(const wchar_t* name, const wchar_t* data, const std::wstring& file) {
    ExperimentEntry e;
    e.name.AssignWide(name);
    e.creator.AssignWide(L"tester <qa>");
    e.information.AssignWide(L"line one\r\nline two & more");
    e.file.AssignWide(file.c_str());
    e.data.AssignWide(data);
    return e;
}

// Holds a letter above ASCII and a "]]>" that would end a CDATA section early. Its line ends are
// plain LF, so it must read back exactly as given.
const wchar_t* const kModelText = L"model Tank\n  h' = (q - k*sqrt(h))/A; // caf\u00e9 ]]> end\nend\n";

// The two data texts have the same shape and differ only in their values, 1 and 2 against 10 and
// 20, so reading `P` or `I` tells which one was stored.
const wchar_t* const kData1 = L"   <ExpData>\n    <Variables>\n     <Parameters><P>1</P></Parameters>\n"
                              L"     <Initials><I>2</I></Initials>\n    </Variables>\n   </ExpData>\n";
const wchar_t* const kData2 = L"   <ExpData>\n    <Variables>\n     <Parameters><P>10</P></Parameters>\n"
                              L"     <Initials><I>20</I></Initials>\n    </Variables>\n   </ExpData>\n";

// GoogleTest builds a new fixture object for each test, so every test starts with its own
// directory.
class ModelFilesTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
};

// One file goes through the whole life of a model: written with an icon, given two experiments,
// one of them replaced, then changed values. The later checks depend on the state left by the
// earlier steps.
TEST_F(ModelFilesTest, ModelWithIconAndExperimentsRoundTrip) {
    std::wstring path = Wide(dir.file("tank.vmx"));
    // A 2 x 2 icon, blue green red alpha: one transparent pixel.
    const unsigned char icon[] = {10, 20, 30, 255, 0, 0, 0, 0, 200, 100, 50, 128, 1, 2, 3, 4};
    ASSERT_EQ(WriteModelFile(path.c_str(), kModelText, L"7.1.0.42", icon, 2, 32), 1);

    std::string bytes = testing_support::ReadFileBytes(dir.file("tank.vmx"));
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // file begins. The bytes are compared raw to see the CR LF line ends, which a parsed document
    // would not show.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Document>\r\n  <Icons>\r\n", 0),
              0u);
    EXPECT_NE(bytes.find("    <Icon size=\"2\" bpp=\"32\" format=\"png\">\r\n<![CDATA["), std::string::npos);
    EXPECT_NE(
        bytes.find("]]>\r\n     </Icon>\r\n  </Icons>\r\n  <Model version=\"4.6\" build=\"7.1.0.42\">\r\n"),
        std::string::npos);
    const std::string tail = "]]>\r\n    </Tarsk>\r\n  </Model>\r\n</Document>\r\n";
    // The tail has only the closing tags after the model text: no experiments element exists until
    // the first store adds one.
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);

    // Two experiments, the first one the default.
    ExperimentEntry first = Entry(L"Run A", kData1, path);
    ExperimentEntry second = Entry(L"Run B", kData2, path);
    // Only this call sets the default. The two stores after it pass 0, so the default must still
    // be `Run A` at the end.
    ASSERT_EQ(SaveExperimentsInModelFile(first, 1), 1);
    ASSERT_EQ(SaveExperimentsInModelFile(second, 0), 1);

    // Replace the first in place.
    ExperimentEntry changed = Entry(L"Run A", kData2, path);
    changed.information.AssignWide(L"changed");
    ASSERT_EQ(SaveExperimentsInModelFile(changed, 0), 1);

    XMLDocument document;
    // Reads the file back through the version rule: the writer puts 4.6 in the `Model` element, so
    // the text is taken as UTF-8.
    XMLSection* root = LoadModelDocument(path.c_str(), document);
    ASSERT_NE(root, nullptr) << document.GetErrorText();
    // The "]]>" inside the text was split over two CDATA sections on writing; the joined text must
    // not show the seam.
    EXPECT_EQ(TextOf(root->FindSection(L"Model.Tarsk")), kModelText);
    MyString build;
    ASSERT_EQ(root->FindSection(L"Model")->GetAttribute(L"build", build), 1);
    EXPECT_STREQ(build.GetString(), L"7.1.0.42");

    XMLSection* experiments = root->FindSection(L"Experiments");
    ASSERT_NE(experiments, nullptr);
    // `Run A` is still first and appears once, so its replacement neither moved it to the end nor
    // added a second one.
    EXPECT_EQ(ExperimentNames(experiments), (std::vector<std::wstring>{L"Run A", L"Run B"}));
    EXPECT_EQ(TextOf(experiments->FindSection(L"DefaultExperiment")), L"Run A");
    XMLSection* a = experiments->FindSection(L"Experiment");
    // The replaced entry brought its own information and the values of the second data text, so
    // both must now be read from the first experiment.
    EXPECT_EQ(ChildText(a, L"Info"), L"changed");
    EXPECT_EQ(ChildText(a, L"CreatedBy"), L"tester <qa>");
    EXPECT_EQ(ChildText(a, L"ExpData.Variables.Parameters.P"), L"10");

    // The icon decodes to the pixels given, the transparent one white.
    XMLSection* iconSection = root->FindSection(L"Icons.Icon");
    ASSERT_NE(iconSection, nullptr);
    MyString size, bpp, format;
    iconSection->GetAttribute(L"size", size);
    iconSection->GetAttribute(L"bpp", bpp);
    iconSection->GetAttribute(L"format", format);
    EXPECT_STREQ(size.GetString(), L"2");
    EXPECT_STREQ(bpp.GetString(), L"32");
    EXPECT_STREQ(format.GetString(), L"png");
    std::wstring hex = TextOf(iconSection);
    // FromHex needs pure digit pairs, so the text must hold no blanks or line breaks from around
    // the CDATA section.
    EXPECT_EQ(hex.find_first_not_of(L"0123456789abcdef"), std::wstring::npos);
    std::vector<unsigned char> png = FromHex(hex);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size())) << image.message;
    EXPECT_EQ(image.width, 2u);
    EXPECT_EQ(image.height, 2u);
    // At this point the format describes the file itself, so the flag shows that the PNG was
    // stored with alpha.
    EXPECT_TRUE(image.format & PNG_FORMAT_FLAG_ALPHA);
    // Now the format asks for the output layout, four bytes per pixel. It must be set before
    // PNG_IMAGE_SIZE, which is worked out from it: 2 x 2 x 4 = 16 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) << image.message;
    // The first pixel 10, 20, 30, 255 comes back as 30, 20, 10, 255 because the input starts with
    // blue. The second, with alpha 0, turns white, while the last, with alpha 4, keeps its
    // colours.
    const std::vector<unsigned char> expected = {30, 20,  10,  255, 255, 255, 255, 0,
                                                 50, 100, 200, 128, 3,   2,   1,   4};
    EXPECT_EQ(rgba, expected);

    // Changed values go into the named experiment only.
    ASSERT_EQ(WriteExperimentValuesToModelFile(
                  MyString(path.c_str()), MyString(L"<Parameters><P>99</P></Parameters>"), MyString(L""),
                  MyString(L"<ModelProperties><M>1</M></ModelProperties>"), MyString(L"Run B")),
              1);
    // A second document is used, so the values come from the saved file and not from sections
    // already in memory.
    XMLDocument again;
    XMLSection* exps = LoadExperimentsSection(path.c_str(), again);
    ASSERT_NE(exps, nullptr);
    int position = 0;
    exps->GetNextSectionByName(L"Experiment", position);
    // The first search stops at `Run A`; stepping past it makes the next one find `Run B`.
    ++position;
    XMLSection* b = exps->GetNextSectionByName(L"Experiment", position);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(ChildText(b, L"ExpData.Variables.Parameters.P"), L"99");
    // The empty initials text left the stored 20 in place.
    EXPECT_EQ(ChildText(b, L"ExpData.Variables.Initials.I"), L"20");
    // The data had no ModelProperties section before, so this one was created by the store.
    EXPECT_EQ(ChildText(b, L"ExpData.ModelProperties.M"), L"1");
    // `Run A` still has the values of its replacement, so the 99 went to the named experiment
    // alone.
    EXPECT_EQ(ChildText(exps->FindSection(L"Experiment"), L"ExpData.Variables.Parameters.P"), L"10");
}

// A model text longer than the pieces it is written in (65536 characters),
// with a CR LF, a lone CR, a "]]>", a "]]]>" or characters of two, three
// and four UTF-8 bytes at each place around the end of the first piece. The
// file holds the bytes that the whole text gives, and reads back as the
// text with LF line ends.
TEST_F(ModelFilesTest, ALongModelTextIsWrittenAsTheWholeTextGivesIt) {
    // Each mark goes wrong if it is cut: a split CR LF would give two line breaks, and a split
    // "]]>" would go unnoticed and end the section. The last mark checks that characters of
    // several bytes survive a piece boundary.
    const std::wstring marks[] = {L"\r\n", L"\r", L"]]>", L"]]]>", L"\u00e9\u20ac\U0001F600"};
    for (const std::wstring& mark : marks) {
        // The shifts slide the mark across the end of the first piece. With "]]]>" at -2, the
        // piece would end after two brackets; it grows past the third, and the ">" stops it at
        // 65538 characters, with the whole mark inside.
        for (int shift = -5; shift <= 1; ++shift) {
            // The 70000 letters after the mark are more than one piece, so a later boundary is
            // crossed as well, and the closing "]]" before a CR LF must not be taken for a section
            // end.
            const std::wstring text = std::wstring(static_cast<size_t>(65536 + shift), L'x') + mark +
                                      std::wstring(70000, L'y') + L"]]\r\nend\n";
            // The expected text is worked out here over the whole string at once, apart from the
            // writer's own helpers, so an error at a piece boundary shows up as a difference.
            std::wstring lf;
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i] != L'\r') {
                    lf += text[i];
                } else {
                    lf += L'\n';
                    // A CR LF counts as one break, so its LF is skipped; a lone CR has already
                    // given its own LF.
                    if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
                }
            }
            std::wstring body;
            for (size_t from = 0;;) {
                const size_t at = lf.find(L"]]>", from);
                if (at == std::wstring::npos) {
                    body += lf.substr(from);
                    break;
                }
                // The section closes after the two brackets and a new one opens, so "a]]>b"
                // becomes "a]]]]><![CDATA[>b".
                body += lf.substr(from, at + 2 - from) + L"]]><![CDATA[";
                // The next search starts at the ">", which belongs to the new section, so the same
                // mark is not found again.
                from = at + 2;
            }
            std::string expected;
            // Adding CRs after the conversion is sound because the LF byte never occurs inside a
            // longer UTF-8 sequence.
            for (char c : platform::WideToUtf8(L"    <Tarsk>\n<![CDATA[" + body + L"]]>\n    </Tarsk>\n")) {
                if (c == '\n') expected += '\r';
                expected += c;
            }
            const std::wstring path = Wide(dir.file("long.vmx"));
            ASSERT_EQ(WriteModelFile(path.c_str(), text.c_str(), nullptr, nullptr, 0, 0), 1);
            const std::string bytes = testing_support::ReadFileBytes(dir.file("long.vmx"));
            // Only the `Tarsk` element is looked for, so the header and the `Model` tag may change
            // without breaking this check.
            EXPECT_NE(bytes.find(expected), std::string::npos) << mark.size() << " at " << shift;
            XMLDocument document;
            XMLSection* root = LoadModelDocument(path.c_str(), document);
            ASSERT_NE(root, nullptr) << document.GetErrorText();
            EXPECT_EQ(TextOf(root->FindSection(L"Model.Tarsk")), lf) << mark.size() << " at " << shift;
        }
    }
}

// Goes through calls that must not write, first on a good model file, then on a file of another
// kind, and lastly checks the messages kept for the caller.
TEST_F(ModelFilesTest, FailedStoresLeaveTheFileAlone) {
    std::wstring path = Wide(dir.file("m.vmx"));
    ASSERT_EQ(WriteModelFile(path.c_str(), L"model M\nend\n", nullptr, nullptr, 0, 0), 1);
    ASSERT_EQ(SaveExperimentsInModelFile(Entry(L"E", kData1, path), 0), 1);
    // Taken after the first good store, so the comparison further down covers the model and its
    // experiment together.
    std::string before = testing_support::ReadFileBytes(dir.file("m.vmx"));

    // No experiment of that name, or nothing to store.
    EXPECT_EQ(WriteExperimentValuesToModelFile(MyString(path.c_str()), MyString(L"<Parameters/>"),
                                               MyString(L""), MyString(L""), MyString(L"missing")),
              0);
    // Model properties alone do not lead to a write: the call reports success and the file keeps
    // its bytes.
    EXPECT_EQ(WriteExperimentValuesToModelFile(MyString(path.c_str()), MyString(L""), MyString(L""),
                                               MyString(L"<ModelProperties/>"), MyString(L"E")),
              1);
    // Both texts are empty, so the call returns before it looks at the path. The next call passes
    // parameters and therefore does reach the missing file.
    EXPECT_EQ(WriteExperimentValuesToModelFile(MyString(L"/nonexistent/x.vmx"), MyString(L""), MyString(L""),
                                               MyString(L""), MyString(L"E")),
              1);
    EXPECT_EQ(WriteExperimentValuesToModelFile(MyString(L"/nonexistent/x.vmx"), MyString(L"<Parameters/>"),
                                               MyString(L""), MyString(L""), MyString(L"E")),
              0);
    // Comparing the bytes covers a rewrite with equal meaning too, since any change of spacing or
    // line ends would show.
    EXPECT_EQ(testing_support::ReadFileBytes(dir.file("m.vmx")), before);

    // A file without a Document is not rewritten.
    std::string other = dir.write("other.vmx", "<?xml version=\"1.0\"?>\n<Other/>\n");
    // The load finds no `Document`, so the store ends before anything is saved.
    EXPECT_EQ(SaveExperimentsInModelFile(Entry(L"E", kData1, Wide(other)), 0), 0);
    EXPECT_EQ(testing_support::ReadFileBytes(other), "<?xml version=\"1.0\"?>\n<Other/>\n");

    // Cleared first, so that the text checked below can only come from the calls that follow.
    g_last_xml_error.AssignWide(L"");
    EXPECT_EQ(WriteModelFile(L"/nonexistent/folder/m.vmx", L"x", nullptr, nullptr, 0, 0), 0);
    EXPECT_STREQ(g_last_xml_error.GetString(), L"Unable to open file");
    XMLDocument empty;
    // A document that was never loaded has no `Document` section, which is enough to get the
    // general message.
    EXPECT_EQ(StoreExperimentsInDocument(empty, Entry(L"E", kData1, path), 0), 0);
    EXPECT_STREQ(g_last_xml_error.GetString(), L"corrupted model file");
}

// Experiments that share a name: a load reads the last of them, so a store
// of an experiment and of its changed values replaces that one and leaves
// the others as they were.
TEST_F(ModelFilesTest, StoresReplaceTheLastExperimentOfTheName) {
    // The two twins stand around another experiment and hold different values, so the checks can
    // tell which of them changed. `Other` has no initials and therefore reads as missing.
    const std::string path =
        dir.write("twins.vmx", "<?xml version=\"1.0\"?>\n<Document><Model version=\"4.6\"/><Experiments>"
                               "<DefaultExperiment>Twin</DefaultExperiment>"
                               "<Experiment><Name>Twin</Name><ExpData><Variables><Parameters><P>1</P></Parameters>"
                               "<Initials><I>2</I></Initials></Variables></ExpData></Experiment>"
                               "<Experiment><Name>Other</Name><ExpData><Variables><Parameters><P>5</P></Parameters>"
                               "</Variables></ExpData></Experiment>"
                               "<Experiment><Name>Twin</Name><ExpData><Variables><Parameters><P>3</P></Parameters>"
                               "<Initials><I>4</I></Initials></Variables></ExpData></Experiment>"
                               "</Experiments></Document>\n");
    // Loads the file afresh on each call, so it reports what was saved. Each experiment becomes
    // one string, such as "Twin=1,2".
    auto parameters = [&] {
        XMLDocument document;
        XMLSection* experiments = LoadExperimentsSection(Wide(path).c_str(), document);
        std::vector<std::wstring> values;
        int position = 0;
        while (experiments && (experiments->GetNextSectionByName(L"Experiment", position))) {
            // The search in the loop condition left `position` at the found section, so this
            // repeated call returns the same one.
            XMLSection* s = experiments->GetNextSectionByName(L"Experiment", position);
            values.push_back(ChildText(s, L"Name") + L"=" + ChildText(s, L"ExpData.Variables.Parameters.P") + L"," +
                             ChildText(s, L"ExpData.Variables.Initials.I"));
            ++position;
        }
        return values;
    };
    ASSERT_EQ(SaveExperimentsInModelFile(Entry(L"Twin", kData2, Wide(path)), 1), 1) << g_last_xml_error.GetString();
    // The last twin takes 10 and 20 in its own place after `Other`; the first keeps 1 and 2.
    EXPECT_EQ(parameters(), (std::vector<std::wstring>{L"Twin=1,2", L"Other=5,<missing>", L"Twin=10,20"}));
    ASSERT_EQ(WriteExperimentValuesToModelFile(MyString(Wide(path).c_str()), MyString(L"<Parameters><P>99</P></Parameters>"),
                                               MyString(L""), MyString(L""), MyString(L"Twin")),
              1);
    // Only the parameters were given, so the 20 from the earlier store stays beside the new 99.
    EXPECT_EQ(parameters(), (std::vector<std::wstring>{L"Twin=1,2", L"Other=5,<missing>", L"Twin=99,20"}));
}

TEST_F(ModelFilesTest, ExperimentsFileAndOlderLayouts) {
    // Without a model file a file of experiments only is written.
    std::wstring path = Wide(dir.file("new.vmx"));
    // The path names no file yet, so the store writes a new one instead of loading a model.
    ASSERT_EQ(SaveExperimentsInModelFile(Entry(L"Only", kData1, path), 1), 1);
    std::string bytes = testing_support::ReadFileBytes(dir.file("new.vmx"));
    // Name, creator and information are escaped, while the default name is kept as CDATA. The CR
    // LF in the information text comes out as one CR LF, because it is made LF first and turned
    // back on writing.
    EXPECT_NE(
        bytes.find("  <Experiments>\r\n    <DefaultExperiment><![CDATA[Only]]>\r\n</DefaultExperiment>\r\n"
                   "    <Experiment>\r\n      <Name>Only</Name>\r\n      <CreatedBy>tester "
                   "&lt;qa&gt;</CreatedBy>\r\n"
                   "      <Info>line one\r\nline two &amp; more</Info>\r\n   <ExpData>"),
        std::string::npos);
    XMLDocument document;
    XMLSection* experiments = LoadExperimentsSection(path.c_str(), document);
    ASSERT_NE(experiments, nullptr);
    EXPECT_EQ(ExperimentNames(experiments), std::vector<std::wstring>{L"Only"});

    // ExperimentData of older files becomes Experiments; nested experiments
    // of another model are found inside the first Experiment.
    std::string old = dir.write(
        "old.vmx", "<?xml version=\"1.0\"?>\n<Document>\n <Model version=\"4.6\"/>\n <ExperimentData>\n"
                   "  <Experiment><Name>X</Name><Experiment><Variables/></Experiment></Experiment>\n"
                   " </ExperimentData>\n</Document>\n");
    // This file has a `Model` element, which the load requires, and its experiments stand under
    // the older name.
    ASSERT_EQ(SaveExperimentsInModelFile(Entry(L"Y", kData1, Wide(old)), 1), 1);
    XMLDocument reread;
    XMLSection* renamed = LoadExperimentsSection(Wide(old).c_str(), reread);
    ASSERT_NE(renamed, nullptr);
    EXPECT_STREQ(renamed->GetNameText(), L"Experiments");
    // The experiment nested inside `X` is not a direct child and does not appear. `Y` has a new
    // name and so goes to the end.
    EXPECT_EQ(ExperimentNames(renamed), (std::vector<std::wstring>{L"X", L"Y"}));
    EXPECT_EQ(TextOf(renamed->FindSection(L"DefaultExperiment")), L"Y");

    // The cut from the file runs from the outer start tag to the first end tag, which is the inner
    // one. That text is not closed and does not parse, so the loader falls back to the whole file
    // and then looks inside the first experiment.
    std::string nested =
        dir.write("nested.vmx", "<Document><Experiments><Experiment><Name>Copy</Name><Experiments>"
                                "<Experiment><Name>Inner</Name></Experiment></Experiments></Experiment>"
                                "</Experiments></Document>");
    XMLDocument nestedDoc;
    XMLSection* inner = LoadExperimentsSection(Wide(nested).c_str(), nestedDoc);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(ExperimentNames(inner), std::vector<std::wstring>{L"Inner"});
    // The fallback left the whole file in the document, so searching it gives the outer section,
    // not the inner one returned above.
    EXPECT_EQ(FindExperimentsSection(nestedDoc), nestedDoc.FindSection(L"Document.Experiments"));

    MyString text;
    // A null section is reported as 0, so the result of a failed search can be passed straight in.
    EXPECT_EQ(XMLSectionToString(nullptr, text), 0);
    EXPECT_EQ(XMLSectionToString(inner, text), 1);
    EXPECT_NE(std::wstring(text.GetString()).find(L"<Name>Inner</Name>"), std::wstring::npos);
}

// The same word is stored as UTF-8 or as code page 1252, and each case must read back alike.
// Version 4.2 is the lowest read as UTF-8; a lower, absent or non-numeric version is read as the
// older encoding.
TEST_F(ModelFilesTest, VersionTellsTheEncoding) {
    struct Case {
        const char* version;
        const char* bytes; // the model text as stored
    } cases[] = {
        {" version=\"4.6\"", "caf\xc3\xa9"}, {" version=\"4.2\"", "caf\xc3\xa9"},
        {" version=\"4.0\"", "caf\xe9"},     {"", "caf\xe9"},
        {" version=\"new\"", "caf\xe9"},
    };
    for (const Case& c : cases) {
        // The declaration names no encoding, so nothing but the version decides how the bytes are
        // read.
        std::string file = dir.write("v.vmx", std::string("<?xml version=\"1.0\"?>\n<Document>\n <Model") +
                                                  c.version + ">\n  <Tarsk><![CDATA[" + c.bytes +
                                                  "]]></Tarsk>\n </Model>\n</Document>\n");
        XMLDocument document;
        XMLSection* root = LoadModelDocument(Wide(file).c_str(), document);
        ASSERT_NE(root, nullptr) << c.version;
        EXPECT_EQ(TextOf(root->FindSection(L"Model.Tarsk")), L"caf\u00e9") << c.version;
    }
    // Without a `Model` element there is no version to go by, and the load gives null instead of
    // trying the other encoding.
    std::string noModel = dir.write("n.vmx", "<Document><Other/></Document>");
    XMLDocument document;
    EXPECT_EQ(LoadModelDocument(Wide(noModel).c_str(), document), nullptr);
}

TEST_F(ModelFilesTest, SectionReaderFindsElementsAcrossChunks) {
    // Has to equal the reader's own chunk size. With another value the cases would still pass but
    // no longer cut anything at the boundary.
    const size_t chunk = 131072;
    struct Case {
        std::string bytes;
        const wchar_t* name;
        const wchar_t* expectedAttribute; // value of attribute "k", or null when none is expected
    };
    std::string euro = "\xe2\x82\xac"; // three UTF-8 bytes
    // The first case puts "<Exp" at the end of the first chunk. In the second, the 19 characters
    // of the start tag and chunk - 25 blanks leave six places, so the chunk ends on "</Expe".
    std::vector<Case> cases;
    // Start tag cut by the chunk boundary.
    cases.push_back(
        {std::string(chunk - 4, ' ') + "<Experiments k=\"a\"></Experiments>", L"Experiments", L"a"});
    // End tag cut by the chunk boundary.
    cases.push_back(
        {"<Experiments k=\"b\">" + std::string(chunk - 25, ' ') + "</Experiments>", L"Experiments", L"b"});
    // Non-ASCII text longer than a chunk before the element, a character cut by the boundary.
    std::string lead;
    // Ends at 43694 characters, or 131082 bytes. After the six bytes of the `Info` start tag the
    // first chunk has room for 43688 of them and two bytes of the next, which the reader must hold
    // back.
    while (lead.size() < chunk + 10)
        lead += euro;
    // An empty-element tag is the first element of that name.
    cases.push_back({"<Info>" + lead + "</Info>\n<Experiments k=\"c\"/>\n<Experiments k=\"d\"></Experiments>",
                     L"Experiments", L"c"});
    // At the very start, without a declaration; a longer name is not taken.
    cases.push_back(
        {"<ExperimentData/><Experiment\tk=\"e\"><Experiments/></Experiment>", L"Experiment", L"e"});
    // The name searched for is only the beginning of this tag's name; the letter after it rules
    // the tag out.
    cases.push_back({"<ExperimentData></ExperimentData>", L"Experiment", nullptr});
    // The start tag is found here, but without an end tag there is no element to return.
    cases.push_back({"<Experiments k=\"f\">never closed", L"Experiments", nullptr});
    for (const Case& c : cases) {
        std::string file = dir.write("s.xml", c.bytes);
        XMLDocument document;
        XMLSection* s = LoadSectionFromFile(Wide(file).c_str(), document, c.name, 1);
        if (!c.expectedAttribute) {
            EXPECT_EQ(s, nullptr);
            continue;
        }
        ASSERT_NE(s, nullptr) << c.expectedAttribute;
        MyString k;
        // The value tells which element was taken. In the "c" case the cut runs on to the end tag
        // of the "d" element, and the first of the two must still be returned.
        EXPECT_EQ(s->GetAttribute(L"k", k), 1);
        EXPECT_STREQ(k.GetString(), c.expectedAttribute);
        EXPECT_STREQ(s->GetNameText(), c.name);
    }
    // The Info text of the third case survives its cut character.
    std::string file = dir.write("info.xml", "<Info>" + lead + "</Info>");
    XMLDocument document;
    XMLSection* info = LoadSectionFromFile(Wide(file).c_str(), document, L"Info", 1);
    ASSERT_NE(info, nullptr);
    // Three bytes make one character, so a lost or doubled character at the cut would change the
    // length.
    EXPECT_EQ(TextOf(info), std::wstring(lead.size() / 3, L'\u20ac'));
    EXPECT_EQ(LoadSectionFromFile(L"/nonexistent.xml", document, L"Info", 1), nullptr);
}

// The start tag alone is read: its attributes, whatever the element holds
// after it, a ">" inside a quoted value, and a tag cut by a read chunk.
TEST(ModelFilesSections, TheStartTagReaderReadsTheTagAlone) {
    testing_support::TempDir dir;
    const size_t chunk = 131072;
    const std::string body(300000, 'x');  // spans several read chunks
    // In the `a>b` case the ">" lies inside quotes, and the apostrophe in "it's" must not open a
    // quote of its own. The case with chunk - 10 blanks ends the first chunk on "<Model bui", in
    // the middle of the attribute name.
    const struct {
        std::string bytes;
        const wchar_t* build;  // the attribute read, or null when no tag is found
    } cases[] = {
        {"<Document><Model build=\"1.2\" version=\"4.6\"><CompiledModel/></Model></Document>", L"1.2"},
        // What follows the tag is neither read to its end nor parsed.
        {"<Document><Model build=\"1.3\">" + body + "<unclosed", L"1.3"},
        {"<Document><Model\tbuild='a>b' note=\"it's\">" + body, L"a>b"},
        {std::string(chunk - 10, ' ') + "<Model build=\"" + std::string(20, '7') + "\"/>", L"77777777777777777777"},
        {"<ModelProperties build=\"no\"/><Model build=\"yes\"/>", L"yes"},
        {"<Document><Model>" + body + "</Model></Document>", L""},
        {"<Document><ModelProperties build=\"no\"/></Document>", nullptr},
        {"<Document><Model build=\"never closed" + body, nullptr},
        {"<Document><Model build=1.4>", nullptr},  // does not parse
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 60));
        const std::string file = dir.write("tag.vmx", c.bytes);
        XMLDocument document;
        XMLSection* model = LoadStartTagFromFile(Wide(file).c_str(), document, L"Model", 1);
        // A null `build` in the table means no section at all; an empty one means that the tag is
        // found but has no such attribute.
        ASSERT_EQ(model != nullptr, c.build != nullptr);
        if (!model) continue;
        EXPECT_STREQ(model->GetNameText(), L"Model");
        int position = 0;
        // The tag is parsed as an element without content, so even the `CompiledModel` child of
        // the first case must not be seen.
        EXPECT_EQ(model->GetNextSection(position), nullptr);
        MyString build;
        // For the tag without the attribute, `build` stays empty, which is what that case expects.
        model->GetAttribute(L"build", build);
        EXPECT_STREQ(build.Text(), c.build);
    }
}

// A caller's limit bounds the element, from its "<" to its end tag, however
// much text lies before it; a longer or unclosed element gives null.
TEST(ModelFilesSections, ALimitBoundsTheElementNotTheTextBeforeIt) {
    testing_support::TempDir dir;
    const std::string before(300000, 'x');  // spans several read chunks
    // Its length is 13 + 1000 + 8 = 1021 characters, end tag included, so a limit of 1021 takes it
    // and 1020 does not.
    const std::string element = "<Icons k=\"v\">" + std::string(1000, 'a') + "</Icons>";
    const struct {
        std::string bytes;
        size_t limit;
        bool found;
    } cases[] = {
        {before + element, element.size(), true},
        {before + element, element.size() - 1, false},
        {element + before, element.size(), true},
        {before + "<Icons k=\"v\">" + std::string(400000, 'a'), 1000, false},
        {before + "<Icons k=\"v\">" + std::string(400000, 'a') + "</Icons>", 1000, false},
    };
    // In the last two cases the kept text passes 1000 characters long before an end could be
    // found, so closing the element makes no difference.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        std::string file = dir.write("limit.xml", c.bytes);
        XMLDocument document;
        XMLSection* s = LoadSectionFromFile(Wide(file).c_str(), document, L"Icons", 1, c.limit);
        EXPECT_EQ(s != nullptr, c.found);
        MyString k;
        if (s) EXPECT_EQ(s->GetAttribute(L"k", k), 1);
    }
}

// Only regular files are read: a pipe without a writer and an endless
// device give null at once instead of waiting or reading for ever.
TEST(ModelFilesSections, OnlyRegularFilesAreRead) {
    testing_support::TempDir dir;
    const std::string fifo = dir.file("pipe.vmx"), zero = dir.file("zero.vmx");
    // Opening a pipe for reading normally waits until something opens it for writing, and nothing
    // does here, so a reader that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The link itself is harmless to open; what counts is the kind of file it leads to.
    ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
    const std::string regular = dir.write("model.vmx", "<Document><Icons k=\"v\"></Icons></Document>");
    // A directory is tried as well, and the regular file at the end shows that the search would
    // succeed if the others were read.
    for (const std::string& path : {fifo, zero, dir.path(), regular}) {
        SCOPED_TRACE(path);
        XMLDocument document;
        EXPECT_EQ(LoadSectionFromFile(Wide(path).c_str(), document, L"Icons", 1) != nullptr, path == regular);
    }
}

// The value is shifted as unsigned, so negative lengths keep their bit pattern: 5 gives the bytes
// 05 00 00 00, and -1 gives four bytes of FF.
std::string LittleEndian(int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = (char)(((uint32_t)v >> (8 * i)) & 0xFF);
    return s;
}

// Builds the older layout: a header of four 32-bit numbers, 16 bytes in all, with the version
// first and then the three section lengths, followed by the sections themselves.
std::string Container(int32_t version, int32_t a, int32_t b, int32_t c, const std::string& body) {
    return LittleEndian(version) + LittleEndian(a) + LittleEndian(b) + LittleEndian(c) + body;
}

// Each case is read twice, once for the model text and once for the second section. A bad first or
// second length rejects the file, while a wrong third length only makes the text run to the end.
// Two lengths of 0x7fffffff would wrap if added in 32 bits and must still be refused.
TEST_F(ModelFilesTest, OlderBinaryFiles) {
    const std::string body = "ICOinfo!model text\xc3\xa9"; // 3 + 5 + 12 bytes
    struct Case {
        std::string bytes;
        const wchar_t* text; // null: rejected
        int length;
        const wchar_t* second; // section 2, null: none
    } cases[] = {
        {Container(2, 3, 5, 12, body), L"model text\u00e9", 12, L"info!"},
        {Container(0, 3, 5, 999, body), L"model text\u00e9", 12, L"info!"}, // wrong C: up to the end
        {Container(3, 3, 5, -7, body), L"model text\u00e9", 12, L"info!"},
        {Container(1, -1, 5, 12, body), nullptr, 0, nullptr},         // negative A
        {Container(1, 3, -5, 12, body), nullptr, 0, nullptr},         // negative B
        {Container(1, 3, 50, 12, body), nullptr, 0, nullptr},         // B past the end
        {Container(1, 0x7fffffff, 5, 12, body), nullptr, 0, nullptr}, // A past the end
        {Container(1, 0x7fffffff, 0x7fffffff, 0, body), nullptr, 0, nullptr},
        {Container(2, 3, 5, 12, ""), nullptr, 0, nullptr}, // header only
        {LittleEndian(2) + "ab", nullptr, 0, nullptr},     // cut header
        {"Model text", L"Model text", 10, nullptr},        // a plain text: version above 3
        {"ab", L"ab", 2, nullptr},                         // fewer than 4 bytes
        {"ab\n\xc3\xa9", L"ab\n\u00e9", 5, nullptr},       // reads as a negative version
    };
    for (const Case& c : cases) {
        std::string file = dir.write("old.vm", c.bytes);
        // The length counts bytes in the file, not characters: the accented letter takes two, so
        // 11 characters are reported as 12.
        int length = -1;
        const wchar_t* text = ReadOldModelText(Wide(file).c_str(), &length);
        if (!c.text) {
            EXPECT_EQ(text, nullptr) << c.bytes.size();
        } else {
            ASSERT_NE(text, nullptr);
            EXPECT_STREQ(text, c.text);
            EXPECT_EQ(length, c.length);
        }
        // Text files without the header have no second section, although their text is read.
        const wchar_t* second = ReadOldModelSecondSection(Wide(file).c_str());
        if (!c.second) {
            EXPECT_EQ(second, nullptr);
        } else {
            ASSERT_NE(second, nullptr);
            EXPECT_STREQ(second, c.second);
        }
    }
    int length = 0;
    // A missing file gives null, just as a rejected one does.
    EXPECT_EQ(ReadOldModelText(L"/nonexistent.vm", &length), nullptr);
}

TEST_F(ModelFilesTest, IconRules) {
    const unsigned char rgb[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // The starting text shows that refused input leaves the caller's string alone.
    MyString text(L"untouched");
    EXPECT_EQ(EncodeIconAsPngHex(nullptr, 2, 24, text), 0);
    EXPECT_EQ(EncodeIconAsPngHex(rgb, 2, 16, text), 0);
    EXPECT_STREQ(text.GetString(), L"untouched");
    IconImage image;
    ASSERT_EQ(CreateImageFromPixels(rgb, 2, 24, image), 1);
    EXPECT_EQ(image.hasAlpha, 0);
    // Three bytes per pixel are kept in the order given, with no swap of red and blue as there is
    // for 32 bits.
    EXPECT_EQ(image.rgb, std::vector<unsigned char>(rgb, rgb + 12));
    EXPECT_EQ(EncodeIconAsPngHex(rgb, 2, 24, text), 1);
    // Sixteen digits are the first eight bytes. The rest is not compared, as the compressed data
    // may differ between builds of the library.
    EXPECT_EQ(std::wstring(text.GetString()).substr(0, 16), L"89504e470d0a1a0a"); // the PNG signature

    // A bpp of 16 keeps the Icon element with its attributes and no content.
    std::wstring path = Wide(dir.file("icon16.vmx"));
    // Neither a model text nor a build text is given, so the `Model` element is written without
    // the attribute and without content.
    ASSERT_EQ(WriteModelFile(path.c_str(), nullptr, nullptr, rgb, 2, 16), 1);
    std::string bytes = testing_support::ReadFileBytes(dir.file("icon16.vmx"));
    EXPECT_NE(bytes.find("    <Icon size=\"2\" bpp=\"16\" format=\"png\">\r\n     </Icon>\r\n"),
              std::string::npos);
    EXPECT_EQ(bytes.find("Tarsk"), std::string::npos);
    EXPECT_NE(bytes.find("  <Model version=\"4.6\">\r\n  </Model>\r\n"), std::string::npos);
}

} // namespace
