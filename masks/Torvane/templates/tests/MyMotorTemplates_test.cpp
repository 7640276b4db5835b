// Submodel texts: the built-in templates filled with each fixture motor's
// values against texts made independently by tests/data/make_submodel_texts.py,
// the declarations found in model texts, and the model files a motor is
// written to and read from through the support library.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/Configuration.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/ModelFileExports.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"
#include "torvane/MotorTemplates.h"
#include "torvane/MyMotor.h"
#include "torvane/MyMotorManagement.h"

namespace {

// Source strings here are UTF-8, while the motor and model functions take wide text, so paths and
// keys pass through this on the way in.
std::wstring W(const std::string& s) { return platform::Utf8ToWide(s); }
std::string Fixture(const std::string& name) { return testing_support::TestDataFile(__FILE__, name); }

// Widens each byte to the character of the same number, as LoadTemplateResource does, so the two
// results can be compared. Going through unsigned char matters: byte 0xE9 becomes 233, where a
// signed char would give a negative number. A UTF-8 decoder would merge bytes above 127 instead.
std::wstring Latin(const std::string& bytes) {
    std::wstring out;
    for (unsigned char c : bytes) out += static_cast<wchar_t>(c);
    return out;
}

// An ASSERT macro returns without a value and so cannot stand in a function that returns a string.
// A failed read is recorded by EXPECT and the caller goes on with whatever bytes there are.
std::string FileBytes(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(platform::ReadWholeFile(path, &bytes)) << path;
    return bytes;
}

// Loads the fixture motors afresh for each test, since the framework builds a new object per test.
// Tests may therefore overwrite motor values and add motors without affecting one another. Motors
// are handed out as plain pointers into the database and are not deleted by the tests.
class SubmodelTexts : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test works on an unloaded
    // database.
    void SetUp() override { ASSERT_EQ(database.Load(W(Fixture("motors.csv")).c_str()), 1); }

    // Returns null after recording the failure, so a test has to assert on the pointer before it
    // dereferences it.
    MyMotor* Motor(const wchar_t* key) {
        MyMotor* motor = database.FindMotorByKey(MyString(key));
        EXPECT_NE(motor, nullptr) << platform::WideToUtf8(key);
        return motor;
    }

    // A motor with the database's columns and no values.
    MyMotor* EmptyMotor() {
        // The new motor is fetched by position, not through the returned item: the helper relies
        // on AddNewMotor appending at the end, where index count - 1 finds it.
        const int item = database.AddNewMotor(nullptr);
        (void)item;
        return database.GetMotorAt(database.GetMotorCount() - 1);
    }

    MyMotorManagement database;
};

// What one motor's type must lead to. The equation template is not listed because it is always the
// header's number plus 1, as 2015 and 2016 for LIN5.
struct TypeCase {
    const wchar_t* key;
    int header;       // resource of the header template
    int linear;       // the motor's flag after generating
};

// One motor of each type, and types 7 and 0, which take the type-1 pair.
const TypeCase kTypes[] = {
    {L"AC1", 2007, 0}, {L"DC2", 2009, 0}, {L"DC3", 2011, 0}, {L"DC4", 2013, 0},
    {L"LIN5", 2015, 1}, {L"BL6", 2017, 0}, {L"T7", 2007, 0}, {L"T0", 2007, 0},
};

// Compares whole texts, so a change in number formatting, line ends or template wording shows up
// here, and the expected files must then be made again.
TEST_F(SubmodelTexts, EachTypeFillsItsTemplatesAsTheScriptDoes) {
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(platform::WideToUtf8(c.key));
        MyMotor* motor = Motor(c.key);
        ASSERT_NE(motor, nullptr);
        MyString text;
        // The comment text becomes part of the output, on the line after the header template, so
        // the expected files contain this same path.
        ASSERT_EQ(torvane::GetSubmodelText(*motor, text, MyString(L"/data/motors/Torvane.csv")), 1);
        // GetSubmodelText sets the flag itself from the motor's type before it fills the template,
        // which is why it is checked after the call.
        EXPECT_EQ(motor->IsLinear(), c.linear);
        const std::wstring expected = Latin(FileBytes(Fixture("submodel_" + platform::WideToUtf8(c.key) + ".txt")));
        EXPECT_EQ(std::wstring(text.Text()), expected);

        MyString header;
        ASSERT_EQ(torvane::LoadTemplateResource(c.header, header), 1);
        // With start position 0, rfind can match at index 0 or not at all, so this is a prefix
        // test.
        EXPECT_EQ(std::wstring(text.Text()).rfind(header.Text(), 0), 0u) << "the header goes out unchanged";
    }
}

// Ties each resource number to its source file. For type 3 and part 1 the number is 2007 + 2 * 2 +
// 1 = 2012, and the file is type3_equations.txt.
TEST_F(SubmodelTexts, TheTemplatesAreTheFilesByteForByte) {
    MyMotor* motor = Motor(L"AC1");
    for (int type = 1; type <= 6; ++type) {
        const std::string folder = Fixture("../..");
        for (int part = 0; part < 2; ++part) {
            MyString text;
            const int number = torvane::HeaderTemplateNumber(type) + part;
            ASSERT_EQ(torvane::LoadTemplateResource(number, text), 1) << number;
            const std::string file = folder + "/type" + std::to_string(type) + (part ? "_equations" : "_header") + ".txt";
            EXPECT_EQ(std::wstring(text.Text()), Latin(FileBytes(file))) << file;
        }
    }
    // 2006 and 2019 lie just outside the range 2007 to 2018. The function returns before it
    // assigns its output, so the earlier text has to survive both calls.
    MyString kept(L"kept");
    EXPECT_EQ(torvane::LoadTemplateResource(2019, kept), 0);
    EXPECT_EQ(torvane::LoadTemplateResource(2006, kept), 0);
    EXPECT_STREQ(kept.Text(), L"kept");
    // -3 fails the range check and falls back to type 1, while 6 is the last type with its own
    // pair: 2007 + 2 * 5 = 2017.
    EXPECT_EQ(torvane::HeaderTemplateNumber(-3), 2007);
    EXPECT_EQ(torvane::HeaderTemplateNumber(6), 2017);
}

// Sends each motor through text and back: generate, read into an empty motor, then compare
// parameter by parameter. The unfilled equation template decides which parameters must have
// arrived.
TEST_F(SubmodelTexts, EveryDeclaredValueReadsBackAndUndeclaredOnesStayUnset) {
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(platform::WideToUtf8(c.key));
        MyMotor* motor = Motor(c.key);
        ASSERT_NE(motor, nullptr);
        MyString text;
        ASSERT_EQ(torvane::GetSubmodelText(*motor, text, MyString(L"")), 1);
        // An empty comment still makes its line.
        EXPECT_NE(std::wstring(text.Text()).find(L"// Torvane.dll\r\n// \r\nconstants\r\n"), std::wstring::npos);

        // The original motor is still used after this, so adding a motor must leave pointers to
        // the existing ones valid.
        MyMotor* copy = EmptyMotor();
        ASSERT_NE(copy, nullptr);
        torvane::ReadValuesFromText(*copy, text);
        // The text holds speeds in stored units, so reading it must leave the motor marked as
        // converted.
        EXPECT_EQ(copy->SpeedsConverted(), 1);
        MyString equations;
        ASSERT_EQ(torvane::LoadTemplateResource(c.header + 1, equations), 1);
        int declaredCount = 0;
        for (int i = 0; i < motor->GetParameterCount(); ++i) {
            MyParameter* original = motor->GetParameterAt(i);
            // Pairing by index works because both motors come from one database and have the same
            // columns in the same order.
            MyParameter* read = copy->GetParameterAt(i);
            MyString name, written;
            original->GetName(name);
            SCOPED_TRACE(platform::WideToUtf8(name.Text()));
            int first = 0, last = 0;
            const int declared = torvane::FindValueInText(*motor, original, equations, first, last);
            if (declared) {
                ++declaredCount;
                // FillTemplate formats with an empty unit too, after converting the speeds, so the
                // strings must agree exactly and not just to within rounding.
                original->FormatValue(written, MyString());
                ASSERT_EQ(read->GetType(), MyParameter::kText);
                EXPECT_STREQ(read->GetTextValue(), written.Text());
            } else {
                // The type is tested first, so the text value is looked at just for a parameter
                // that holds text. An unset one may be of another type or an empty text.
                EXPECT_TRUE(read->GetType() != MyParameter::kText || !*read->GetTextValue());
            }
        }
        // Only veltra_model is missing from every template, and T_100 from
        // the type-1 template (a variable there, without a value).
        const bool typeOne = c.header == 2007;
        EXPECT_EQ(declaredCount, motor->GetParameterCount() - (typeOne ? 2 : 1));
        int first = 0, last = 0;
        // In the type-1 text the first T_100 has no "=" after it, which ends the search with 0. In
        // the linear text the value is found through the parameter's linear name.
        EXPECT_EQ(torvane::FindValueInText(*copy, copy->FindParameter(L"T_100"), text, first, last), typeOne ? 0 : 1);
        // The linear template declares the linear names only.
        const std::wstring all = text.Text();
        // Compares two truth values: the rotary name must be missing exactly when the motor is
        // linear, and the next line demands the reverse for F_max.
        EXPECT_EQ(all.find(L"real T_max = ") == std::wstring::npos, c.linear == 1);
        EXPECT_EQ(all.find(L"real F_max = ") == std::wstring::npos, c.linear == 0);
    }
}

// One search: the text, the parameter's two names and the value expected between the returned
// indices.
struct FindCase {
    const wchar_t* text;
    const wchar_t* name;
    const wchar_t* linearName;
    const wchar_t* value;  // null: not found
};

// In the first row the name is hit at 6 and the value starts at 13. The "{" at 19 comes before the
// ";", the blank at 18 is stepped over, and the result is 13 to 17. For "real a = ;" the value
// would start at 10, but stepping back from the ";" lands on 8, before the start, so nothing is
// found. In the row with 'it''s' four quotes precede R_25, an even number, so it counts as outside
// quotes.
const FindCase kFinds[] = {
    {L"\treal R_25 = 0.405 {ohm};", L"R_25", L"", L"0.405"},
    {L"\tstring Name = 'new_name';", L"Name", L"", L"new_name"},
    {L"\treal omega_max = 471.23{rad/s};", L"omega_max", L"", L"471.23"},
    {L"\treal alpha_c = 0.004; ", L"alpha_c", L"", L"0.004"},
    {L"\tstring Delivery_time = 'stock' {weeks};", L"Delivery_time", L"", L"stock"},
    {L" k=1;", L"k", L"", L"1"},
    {L"\treal T_100 {N.m};\treal T_100 = 3;", L"T_100", L"", nullptr},  // the first hit ends the search
    {L"\treal T_max_power = 1;\treal T_max = 2;", L"T_max", L"", L"2"},  // a longer name is no hit
    {L"\treal xL = 1; L = 2;", L"L", L"", L"2"},                           // a blank must come before
    {L"L = 1; L = 2;", L"L", L"", L"2"},                                   // the search starts at 1
    {L"\treal L abc = 1;", L"L", L"", nullptr},                             // a letter after the blank
    {L"\treal F_max = 6.9 {N};", L"T_max", L"F_max", L"6.9"},
    {L"\treal F_max = 6.9 {N};", L"T_max", L" ", nullptr},
    {L"\treal T_max = 1 {N.m};\treal F_max = 2;", L"T_max", L"F_max", L"1"},
    {L"\treal a = ;", L"a", L"", nullptr},
    {L"\treal a = '';", L"a", L"", nullptr},
    {L"\treal a = 5", L"a", L"", nullptr},                                 // no ";"
    {L"\treal a = 5 {V}", L"a", L"", nullptr},
    {L"\treal a", L"a", L"", nullptr},                                     // the name ends the text
    {L"\treal a ", L"a", L"", nullptr},
    {L"\ta =", L"a", L"", nullptr},
    {L"", L"a", L"", nullptr},
    {L"\treal b = 1;", L"", L"", nullptr},
    // A text runs to its closing quote: ";" and "{" inside it are its own.
    {L"\tstring Info = 'a;b {c}';\t// info", L"Info", L"", L"a;b {c}"},
    {L"\tstring Delivery_time = 'x;y' {weeks};", L"Delivery_time", L"", L"x;y"},
    {L"\tstring Name = 'a ' ;", L"Name", L"", L"a "},
    {L"\tstring Name = 'open;", L"Name", L"", L"open"},  // no closing quote: up to the ";"
    // A declaration inside a quoted text is none.
    {L"\tstring Info = 'at R_25 = 3';\r\n\treal R_25 = 0.5;", L"R_25", L"", L"0.5"},
    {L"\tstring Info = 'x' + ' R_25 = 3';\treal R_25 = 0.5;", L"R_25", L"", L"0.5"},
    {L"\tstring Info = 'it''s';\treal R_25 = 0.5;", L"R_25", L"", L"0.5"},
};

TEST(FindValueInText, DeclarationsAreFoundAsWholeWordsWithTheirValue) {
    // The search does not use the motor; an empty one merely satisfies the signature.
    MyMotor motor;
    for (const FindCase& c : kFinds) {
        SCOPED_TRACE(platform::WideToUtf8(c.text));
        MyParameter parameter(MyString(c.name), MyString(L""), MyString(c.linearName), MyString(L""), MyString(L"1"));
        // Starting from -7 makes a search that reports success without setting the indices fail
        // the value comparison.
        int first = -7, last = -7;
        const MyString text(c.text);
        const int found = torvane::FindValueInText(motor, &parameter, text, first, last);
        ASSERT_EQ(found, c.value ? 1 : 0);
        if (!c.value) continue;
        MyString value;
        // Both indices are inclusive, hence the + 1: 13 to 17 is five characters.
        text.Mid(first, last - first + 1, value);
        EXPECT_STREQ(value.Text(), c.value);
    }
    int first = 0, last = 0;
    // A null parameter is turned away before its name is asked for.
    EXPECT_EQ(torvane::FindValueInText(motor, nullptr, MyString(L"\ta = 1;"), first, last), 0);
}

// A motor's texts come back whole from its submodel text, from a model file
// written with it and from a model file filled again from that file.
TEST_F(SubmodelTexts, TextsWithSemicolonsAndBracesReadBackWhole) {
    testing_support::TempDir dir;
    MyMotor* motor = Motor(L"DC3");
    ASSERT_NE(motor, nullptr);
    // The last ones declare parameters of the motor inside the text.
    const wchar_t* const texts[] = {L"A;B", L"{x}", L"k; y {z} ;", L"plain", L"at R_25 = 9", L"T_max = 4; R_25 = 1 {ohm};"};
    for (const wchar_t* t : texts) {
        SCOPED_TRACE(platform::WideToUtf8(t));
        // Each text goes into three parameters at once, so a value that is cut short or runs on
        // would also disturb the declarations around it.
        for (const wchar_t* name : {L"Name", L"Keyname", L"Info"}) ASSERT_EQ(motor->SetText(name, t), 1);
        auto expectTexts = [&](MyMotor& read) {
            MyString value;
            for (const wchar_t* name : {L"Name", L"Keyname", L"Info"}) {
                read.GetValueText(name, value);
                EXPECT_STREQ(value.Text(), t) << platform::WideToUtf8(name);
            }
            // Some of the texts contain "R_25 = " after a blank. If a quoted declaration were
            // taken for a real one, R_25 would come back as 9 or 1 instead of the motor's own
            // value.
            read.GetValueText(L"R_25", value);
            MyString written;
            motor->GetValueText(L"R_25", written);
            EXPECT_STREQ(value.Text(), written.Text());
        };
        MyString text;
        ASSERT_EQ(torvane::GetSubmodelText(*motor, text, MyString(L"")), 1);
        // A new motor for each text, so that values left from the round before cannot satisfy the
        // checks.
        MyMotor* copy = EmptyMotor();
        ASSERT_NE(copy, nullptr);
        torvane::ReadValuesFromText(*copy, text);
        expectTexts(*copy);
        // The element's text names its motor by the key.
        EXPECT_EQ(database.FindMotorInModelText(text), motor);

        // A model file, and one filled from that file as its template.
        const std::string templatePath =
            dir.write("Template.vm", "model\r\n\tstring Name = 'n';\r\n\tstring Info = 'i';\r\n\treal R_25 = 1 {ohm};\r\nend;\r\n");
        // A name longer than one character takes precedence over the name built from the type, so
        // the temporary file serves as the template.
        motor->SetText(L"veltra_model", W(templatePath).c_str());
        const std::wstring once = W(dir.file("Once.vm"));
        const std::wstring twice = W(dir.file("Twice.vm"));
        ASSERT_EQ(torvane::WriteModelFile(*motor, once.c_str()), 1);
        // The second pass replaces values that are already filled in. Were A;B found just up to
        // its ";", the new text would be put in front of the rest and give A;B;B.
        motor->SetText(L"veltra_model", once.c_str());
        ASSERT_EQ(torvane::WriteModelFile(*motor, twice.c_str()), 1);
        for (const std::wstring& file : {once, twice}) {
            MyMotor* read = EmptyMotor();
            ASSERT_EQ(torvane::ReadValuesFromModelFile(*read, file.c_str()), 1);
            MyString value;
            // Keyname is left out here because the small template does not declare it, so it never
            // reaches the file.
            for (const wchar_t* name : {L"Name", L"Info"}) {
                read->GetValueText(name, value);
                EXPECT_STREQ(value.Text(), t) << platform::WideToUtf8(name);
            }
        }
        int length = 0;
        const wchar_t* model = GetModelFromFile(twice.c_str(), &length);
        ASSERT_NE(model, nullptr);
        // Matching the whole line up to its line end shows that no remnant of the replaced value
        // stays behind.
        EXPECT_NE(std::wstring(model).find(L"\tstring Info = '" + std::wstring(t) + L"';\r\n"), std::wstring::npos);
        motor->SetText(L"veltra_model", L"");
    }
}

// Follows one model file through a rewrite: the template's name is chosen, the target is given
// blocks worth keeping, and its bytes are compared before and after. Failing calls at the end must
// leave things as they were.
TEST_F(SubmodelTexts, AModelFileGetsTheFilledTemplateInItsModelBlockOnly) {
    testing_support::TempDir dir;
    MyMotor* motor = Motor(L"DC3");
    ASSERT_NE(motor, nullptr);
    MyString name;
    ASSERT_EQ(torvane::GetModelTemplateName(*motor, name), 1);
    EXPECT_STREQ(name.Text(), L"MotorType3.vm");
    motor->SetText(L"veltra_model", L"x");  // one character is no name
    ASSERT_EQ(torvane::GetModelTemplateName(*motor, name), 1);
    EXPECT_STREQ(name.Text(), L"MotorType3.vm");

    // The template model file: a plain text declaring a few values.
    const std::string templateText = "model\r\n\treal R_25 = 1 {ohm};\r\n\tstring Keyname = 'x';\r\n\treal omega_max = 2;\r\nend;\r\n";
    const std::string templatePath = dir.write("MotorTemplate.vm", templateText);
    motor->SetText(L"veltra_model", W(templatePath).c_str());
    ASSERT_EQ(torvane::GetModelTemplateName(*motor, name), 1);
    EXPECT_EQ(std::wstring(name.Text()), W(templatePath));

    // The target has a header with information and an icon block.
    const std::wstring target = W(dir.file("Motor.vm"));
    // 9 is the number of bytes in "old model" without the closing NUL.
    ASSERT_EQ(SaveModelToFile(target.c_str(), "old model", 9), 1);
    ASSERT_EQ(SaveModelInfoToFile(target.c_str(), L"kept information"), 1);
    const std::string before = FileBytes(dir.file("Motor.vm"));
    // The header is four words of 4 bytes. The test reads all of them below, so the file must hold
    // at least 16 bytes.
    ASSERT_GE(before.size(), 16u);

    ASSERT_EQ(torvane::WriteModelFile(*motor, target.c_str()), 1);
    MyString filled;
    // Filling again converts the speeds a second time on the same motor. The texts can be equal
    // only if a repeated conversion leaves the values alone.
    torvane::FillTemplate(*motor, MyString(Latin(templateText).c_str()), filled);
    int length = 0;
    const wchar_t* model = GetModelFromFile(target.c_str(), &length);
    ASSERT_NE(model, nullptr);
    EXPECT_STREQ(model, filled.Text());
    MyString value;
    motor->FindParameter(L"omega_max")->FormatValue(value, MyString());
    EXPECT_NE(std::wstring(model).find(L"\treal omega_max = " + std::wstring(value.Text()) + L";"), std::wstring::npos);
    EXPECT_NE(std::wstring(model).find(L"\tstring Keyname = 'DC3';"), std::wstring::npos);

    // Header words: version, icon, information and model lengths.
    const std::string after = FileBytes(dir.file("Motor.vm"));
    // Copies the 4 bytes at offset 4 * i, so word 3 comes from bytes 12 to 15. memcpy avoids
    // reading an integer through a pointer that may not be aligned for it.
    auto word = [](const std::string& bytes, int i) {
        int32_t v = 0;
        std::memcpy(&v, bytes.data() + 4 * i, 4);
        return v;
    };
    EXPECT_EQ(word(after, 0), word(before, 0));
    EXPECT_EQ(word(after, 1), word(before, 1));
    EXPECT_EQ(word(after, 2), word(before, 2));
    // Where the model text begins: after the header, the icon and the information. An icon of 10
    // bytes and information of 32 would put it at 58.
    const size_t kept = 16 + word(before, 1) + word(before, 2);
    // Stops at 12 because the fourth word, the model's length, has to change with the new text.
    EXPECT_EQ(after.substr(0, 12), before.substr(0, 12));
    EXPECT_EQ(after.substr(16, kept - 16), before.substr(16, kept - 16));
    // The model is the last block, so its length must account for everything up to the end of the
    // file.
    EXPECT_EQ(static_cast<size_t>(word(after, 3)), after.size() - kept);

    // The written file reads back into a motor.
    MyMotor* copy = EmptyMotor();
    ASSERT_EQ(torvane::ReadValuesFromModelFile(*copy, target.c_str()), 1);
    copy->GetValueText(L"Keyname", value);
    EXPECT_STREQ(value.Text(), L"DC3");

    // A template or model file that cannot be read writes nothing.
    motor->SetText(L"veltra_model", W(dir.file("missing.vm")).c_str());
    // The template is loaded before anything is saved, so a missing one ends the call with the
    // target untouched.
    EXPECT_EQ(torvane::WriteModelFile(*motor, target.c_str()), 0);
    EXPECT_EQ(FileBytes(dir.file("Motor.vm")), after);
    EXPECT_EQ(torvane::ReadValuesFromModelFile(*copy, W(dir.file("missing.vm")).c_str()), 0);
    MyString untouched(L"untouched");
    // The output is assigned after a text has been found, so failing in both places keeps the
    // caller's string.
    EXPECT_EQ(torvane::LoadModelText(L"no such model file.vm", untouched), 0);
    EXPECT_STREQ(untouched.Text(), L"untouched");

    // Without "Type" and a usable "veltra_model" there is no template.
    MyMotor bare;
    // With neither value present there is nothing to build a name from. An existing but empty
    // "Type" would instead count as type 1.
    EXPECT_EQ(torvane::GetModelTemplateName(bare, name), 0);
    EXPECT_EQ(torvane::WriteModelFile(bare, target.c_str()), 0);
}

TEST(LoadModelText, AFileNotFoundUnderItsNameIsLookedForInTheProgramFolder) {
    MyString folder;
    ASSERT_EQ(GetExecutableDirectory(folder), 1);
    const std::string programFolder = platform::WideToUtf8(folder.Text());
    // When the working directory is the program folder, the bare name already finds the file and
    // the second lookup would not be exercised.
    if (std::filesystem::current_path() == std::filesystem::path(programFolder)) GTEST_SKIP() << "run from the program folder";
    // The process id keeps test runs going on at the same time from using, or removing, each
    // other's file.
    const std::string name = "torvane-template-" + std::to_string(getpid()) + ".vm";
    const std::string path = programFolder + "/" + name;
    ASSERT_TRUE(platform::WriteFileAtomic(path, "\treal R_25 = 7 {ohm};\r\n"));
    MyMotor motor;
    MyString text;
    // The result is kept and checked after the file is removed, because a failing ASSERT leaves
    // the test at once and would leave the file in the program folder.
    const int loaded = torvane::LoadModelText(W(name).c_str(), text);
    std::filesystem::remove(path);
    ASSERT_EQ(loaded, 1);
    EXPECT_STREQ(text.Text(), L"\treal R_25 = 7 {ohm};\r\n");
}

}  // namespace
