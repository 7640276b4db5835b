// The units file writer: tables written and read back equal, the shipped
// file's rewrite listed alike by an independent reader, the file's own rules
// for names, colours, keys and factors, locales, code pages and failed writes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/QuantitiesAndUnits.h"
#include "platform/format.h"
#include "platform/text.h"
#include "testing/TempDir.h"

namespace units_file_test {

MyString Text(const wchar_t* text) { return MyString(text); }
std::wstring W(const MyString& text) { return text.Text(); }
MyString PathText(const std::string& path) { return MyString(platform::Utf8ToWide(path).c_str()); }
// UTF-8 text can be compared with the bytes of a written file and printed in a failure message.
std::string U8(const MyString& text) { return platform::WideToUtf8(text.Text()); }

// Binary mode keeps CR LF pairs as they are in the file. A file that cannot be opened gives an
// empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Everything the file keeps of a table, one line per entry.
std::string Describe(const QuantitiesAndUnits& table) {
    // References are written as keys and names, not as addresses, so the descriptions of two
    // separately loaded tables can be compared as text. Order counts: the same entries in another
    // sequence give another text.
    std::string out;
    for (int d = 0; d < table.GetDomainCount(); ++d) {
        const Domain* domain = table.GetDomain(d);
        MyString name;
        domain->GetName(name);
        out += "D " + U8(domain->GetKey()) + "|" + U8(name) + "|" +
               (domain->GetSuperDomain() ? U8(domain->GetSuperDomain()->GetKey()) : "-") + "|" +
               std::to_string(domain->GetColor() & 0xFFFFFF) + "|" + std::to_string(domain->GetIsMechanical()) +
               std::to_string(domain->GetIsPseudo()) + "|" + U8(domain->GetDescription());
        // Pairs each resolved quantity with the getter of the text stored for it. Both go into the
        // line, so a reference written FORCE gives "|Force=FORCE" and differs from one written
        // Force. A null reference gives "|-" without its stored text, as such a reference is not
        // written to the file.
        const std::pair<Quantity*, void (Domain::*)(MyString&) const> references[] = {
            {domain->GetEffort(), &Domain::GetEffortName},       {domain->GetFlow(), &Domain::GetFlowName},
            {domain->GetIntEffort(), &Domain::GetIntEffortName}, {domain->GetIntFlow(), &Domain::GetIntFlowName},
            {domain->GetDdtEffort(), &Domain::GetDdtEffortName}, {domain->GetDdtFlow(), &Domain::GetDdtFlowName}};
        for (const auto& [quantity, stored] : references) {
            MyString text;
            (domain->*stored)(text);
            out += quantity ? "|" + U8(quantity->GetMainName()) + "=" + U8(text) : "|-";
        }
        out += "\n";
    }
    for (int q = 0; q < table.GetQuantityCount(); ++q) {
        const Quantity* quantity = table.GetQuantity(q);
        out += "Q";
        for (int n = 0; n < quantity->GetNames().GetCount(); ++n) out += " " + U8(*quantity->GetNames()[n]);
        MyString var, si;
        quantity->GetVarName(var);
        quantity->GetSISymbol(si);
        out += "|" + U8(var) + "|" + U8(si) + "|" + (quantity->GetDomain() ? U8(quantity->GetDomain()->GetKey()) : "-") +
               "|" + U8(quantity->GetDescription()) + "|units";
        // The order inside the quantity's own list is compared too, apart from the table's order
        // of units below.
        for (int u = 0; u < quantity->GetUnits().GetCount(); ++u) out += " " + U8(quantity->GetUnits()[u]->GetName());
        out += "\n";
    }
    for (int u = 0; u < table.GetUnitCount(); ++u) {
        const Unit* unit = table.GetUnit(u);
        // Seventeen significant digits tell any two different doubles apart, so a factor that
        // changes in its last bit on the way through the file changes this text.
        out += "U " + U8(unit->GetName()) + "|" + U8(unit->GetQuantityName()) + "|" + U8(unit->GetSymbol()) + "|" +
               platform::FormatA("%.17g|%.17g", unit->GetFactor(), unit->GetOffset()) + "|" +
               std::to_string(unit->GetPrefixAllowed()) + "|" + U8(unit->GetDescription()) + "\n";
    }
    return out;
}

// What one load gives: the table, the reader's messages in their order and Load's answer. A failed
// load is handed back as well, for the test to judge.
struct Loaded {
    std::unique_ptr<QuantitiesAndUnits> table;
    std::vector<std::wstring> messages;
    int result = 0;
};

Loaded LoadFile(const std::string& path) {
    Loaded loaded;
    loaded.table = std::make_unique<QuantitiesAndUnits>(PathText(path));
    loaded.result = loaded.table->Load([&](const std::wstring& m) { loaded.messages.push_back(m); });
    return loaded;
}

std::string ShippedFile() { return std::string(APP_TEST_DATA_DIR) + "/../../data/QuantitiesAndUnits.ini"; }

// A table with every key the file has, names outside ASCII among them.
constexpr const char* kRichTable =
    "[Domains]\nMechanical\nTranslation\nW\xC3\xA4rme\n"
    "[Quantities]\nForce\nVelocity\nTemperatur\nMenge\n"
    "[Units]\nnewton\nmeter per second\nkelvin\nGrad Celsius\ninch\nSt\xC3\xBC" "ck\n"
    "[Mechanical]\ncolor=16744448\nismechanical=TRUE\ndescription=Mechanik\n"
    "[Translation]\nname=Verschiebung\nsuperdomain=Mechanical\ncolor=0 0 255\nismechanical=true\n"
    "effort=force\nflow=speed\ninteffort=Force\nintflow=Velocity\nddteffort=FORCE\nddtflow=Speed\n"
    "[W\xC3\xA4rme]\nname=W\xC3\xA4rme\xC3\xBC" "bertragung\nsuperdomain=Mechanical\nispseudo=TRUE\neffort=Temperatur\n"
    "[Force]\nvarName=F\nSIsymbol=kg.m/s2\ndomain=Translation\ndescription=Kraft\n"
    "[Velocity]\nalias=speed\nalias=Geschwindigkeit\nvarName=v\ndomain=Translation\n"
    "[Temperatur]\nalias=T\xC3\xA9mp\xC3\xA9rature\nvarName=T\ndomain=W\xC3\xA4rme\n"
    "[newton]\nquantity=Force\nsymbol=N\ndescription=SI unit\n"
    "[meter per second]\nquantity=speed\nsymbol=m/s\n"
    "[kelvin]\nquantity=Temperatur\nsymbol=K\nprefixAllowed=FALSE\n"
    "[Grad Celsius]\nquantity=T\xC3\xA9mp\xC3\xA9rature\nsymbol=\xC2\xB0" "C\nmultiplication=1\noffset=273.15\n"
    "[inch]\nsymbol=in\nmultiplication=25.4e-3\n"
    "[St\xC3\xBC" "ck]\nquantity=Menge\nmultiplication=0.1\n";

class UnitsFileWriter : public ::testing::Test {
protected:
    testing_support::TempDir dir;
};

TEST_F(UnitsFileWriter, ATableWrittenAndReadBackIsEqual) {
    Loaded original = LoadFile(dir.write("rich.ini", kRichTable));
    ASSERT_EQ(original.result, 1);
    ASSERT_TRUE(original.messages.empty()) << U8(MyString(original.messages[0].c_str()));
    // The third domain and one of its quantities have letters outside ASCII, so the pointer check
    // below also shows that such names resolve.
    ASSERT_EQ(original.table->GetDomainCount(), 3);
    EXPECT_EQ(original.table->GetQuantity(2)->GetDomain(), original.table->GetDomain(2));
    // A table built by hand too: its entries after those read, texts longer
    // than a line of 255 characters among them.
    QuantitiesAndUnits& table = *original.table;
    std::wstring paragraph;
    // Ten sentences of 32 characters and twenty of 33 make 980, or 979 without the last blank: far
    // beyond 255, so a reader that cuts lines at that length would lose text.
    for (int i = 0; i < 30; ++i) paragraph += L"The mass of a body, sentence " + std::to_wstring(i) + L". ";
    paragraph.pop_back();  // a line's blanks at its end are not kept
    // A Greek name, which code page 1252 cannot hold, so the file has to be written in an encoding
    // that can.
    auto* fresh = new Quantity(Text(L"\u039C\u03AC\u03B6\u03B1"));
    fresh->AddAlias(Text(L"Masse"));
    // 14 characters and 300 exclamation marks: an alias of 314 characters, so long lines are tried
    // for names as well as for descriptions.
    fresh->AddAlias(Text((L"Mass of a body" + std::wstring(300, L'!')).c_str()));
    fresh->SetDomain(table.GetDomain(0));
    // A semicolon starts a comment at the beginning of a line; inside a value it is plain text and
    // has to survive.
    fresh->SetDescription(Text((L"line one; not a comment. " + paragraph).c_str()));
    table.AddQuantity(fresh);
    auto* gram = new Unit(Text(L"gram"), &table);
    gram->SetQuantity(fresh);
    // 1/1024 is a power of two, 0.0009765625 exactly, so its decimal text ends and must read back
    // as the same double.
    gram->SetFactor(1.0 / 1024);
    // The default is 1, so 0 is the value that needs an entry in the file.
    gram->SetPrefixAllowed(0);
    gram->SetDescription(Text(paragraph.c_str()));
    table.AddUnit(gram);

    const std::string path = dir.file("written.ini");
    ASSERT_EQ(table.Write(PathText(path)), 1);
    Loaded back = LoadFile(path);
    ASSERT_EQ(back.result, 1);
    EXPECT_TRUE(back.messages.empty());
    EXPECT_EQ(Describe(*back.table), Describe(table));

    // Written again from what was read, the file is the same byte for byte.
    const std::string again = dir.file("again.ini");
    // Equal tables could still be written differently; the same bytes from the second writing show
    // that the output depends on nothing that reading loses.
    ASSERT_EQ(back.table->Write(PathText(again)), 1);
    EXPECT_EQ(ReadBytes(again), ReadBytes(path));
    // This table was loaded from path, so its own file is path. The comparison after it shows that
    // the file was replaced by the same content.
    EXPECT_EQ(back.table->WriteToOwnFile(), 1);
    EXPECT_EQ(ReadBytes(path), ReadBytes(again));
}

TEST_F(UnitsFileWriter, TheFileHasItsBlocksSectionsAndLineEnds) {
    Loaded original = LoadFile(dir.write("rich.ini", kRichTable));
    const std::string path = dir.file("written.ini");
    ASSERT_EQ(original.table->Write(PathText(path)), 1);
    const std::string bytes = ReadBytes(path);
    // Every line ends in CR LF.
    for (size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        ASSERT_TRUE(at > 0 && bytes[at - 1] == '\r') << at;
    // rfind with start 0 can match at the very beginning only, so 0 means that the file starts
    // with this text; a match further on would not count.
    EXPECT_EQ(bytes.rfind(
                  ";================================================================================\r\n"
                  "; Veltra list of domains, quantities and units \r\n;\r\n"
                  "; Remember to make a copy of original before changing this file\r\n"
                  "; Please email comments to ",
                  0),
              0u);
    // Each part is one unbroken run of bytes, so it also fixes the order of the keys and the blank
    // lines around a section. In [Mechanical] the input 16744448 is 0xFF8000: red in the low byte
    // is 0, green 128, blue 255, hence "0 128 255". A domain keeps the spelling of its references
    // (flow=speed), while a unit's quantity is written by its main name (speed becomes Velocity).
    // The factor 1 of Grad Celsius is left out.
    const char* expected[] = {
        ";\r\n\r\n\r\n;=============================== DOMAIN Declarations ============================\r\n",
        "; This is a list of all domains that are defined, they are specified later.\r\n;\r\n\r\n"
        "[Domains]\r\nMechanical\r\nTranslation\r\nW\xC3\xA4rme\r\n\r\n;====",
        "[Quantities]\r\nForce\r\nVelocity\r\nTemperatur\r\nMenge\r\n\r\n",
        "; 5. Restart Veltra to re-read this file\r\n;\r\n\r\n[Mechanical]\r\ncolor=0 128 255\r\nismechanical=TRUE\r\n"
        "description=Mechanik\r\n\r\n",
        // The renamed domain keeps its key; the alias stays as it was written.
        "[Translation]\r\nname=Verschiebung\r\nsuperdomain=Mechanical\r\ncolor=0 0 255\r\nismechanical=TRUE\r\n"
        "effort=force\r\nflow=speed\r\ninteffort=Force\r\nintflow=Velocity\r\nddteffort=FORCE\r\nddtflow=Speed\r\n\r\n",
        "[Velocity]\r\nalias=speed\r\nalias=Geschwindigkeit\r\nvarName=v\r\ndomain=Translation\r\n\r\n",
        "[Force]\r\nvarName=F\r\nSIsymbol=kg.m/s2\r\ndomain=Translation\r\ndescription=Kraft\r\n\r\n",
        "[meter per second]\r\nquantity=Velocity\r\nsymbol=m/s\r\n\r\n",
        "[kelvin]\r\nquantity=Temperatur\r\nsymbol=K\r\nprefixAllowed=FALSE\r\n\r\n",
        "[Grad Celsius]\r\nquantity=Temperatur\r\nsymbol=\xC2\xB0" "C\r\noffset=273.15\r\n\r\n",
        "[inch]\r\nsymbol=in\r\nmultiplication=0.0254\r\n\r\n",
        "; 4. Restart Veltra to re-read this file\r\n;\r\n\r\n[newton]\r\n",
    };
    for (const char* part : expected) EXPECT_NE(bytes.find(part), std::string::npos) << part;
    // The single offset in this table that is not 0 is 273.15, so the text can come from nothing
    // but a written zero.
    EXPECT_EQ(bytes.find("offset=0"), std::string::npos) << "no offset where it is 0";
}

// The shipped file reads without a message, and its rewrite reads back
// equal and lists the same objects for a reader of the file's rules alone.
TEST_F(UnitsFileWriter, TheShippedFileRewritesEqualAndAnIndependentReaderAgrees) {
    Loaded shipped = LoadFile(ShippedFile());
    ASSERT_EQ(shipped.result, 1);
    EXPECT_TRUE(shipped.messages.empty());
    // Without a lower bound, a shipped file that yields an empty table would pass the comparisons
    // below.
    ASSERT_GT(shipped.table->GetUnitCount(), 20);
    const std::string path = dir.file("QuantitiesAndUnits.ini");
    ASSERT_EQ(shipped.table->Write(PathText(path)), 1);
    Loaded back = LoadFile(path);
    ASSERT_EQ(back.result, 1);
    EXPECT_TRUE(back.messages.empty());
    EXPECT_EQ(Describe(*back.table), Describe(*shipped.table));
    const Unit* celsius = back.table->FindUnitBySymbol(Text(L"degC"));
    ASSERT_TRUE(celsius);
    // Exact equality is meant: the written decimal must read back as the double nearest to 273.15.
    EXPECT_EQ(celsius->GetOffset(), 273.15);

    // The expected output of the script, built from the table in memory. The script reads the
    // rewritten file, so a mistake shared by this program's reader and writer, which the round
    // trip above cannot show, would make the two texts differ.
    std::string listing;
    const QuantitiesAndUnits& table = *shipped.table;
    for (int d = 0; d < table.GetDomainCount(); ++d) {
        const Domain* domain = table.GetDomain(d);
        MyString name;
        domain->GetName(name);
        listing += "D|" + U8(domain->GetKey()) + "|" + U8(name) + "|" +
                   (domain->GetSuperDomain() ? U8(domain->GetSuperDomain()->GetKey()) : "") + "\n";
    }
    for (int q = 0; q < table.GetQuantityCount(); ++q) {
        listing += "Q";
        // The main name comes first and the aliases follow in the table's order.
        for (int n = 0; n < table.GetQuantity(q)->GetNames().GetCount(); ++n)
            listing += "|" + U8(*table.GetQuantity(q)->GetNames()[n]);
        listing += "\n";
    }
    // Fifteen digits give the short decimal form: a factor of 0.1 prints as 0.1, where seventeen
    // would print 0.10000000000000001 and tie the comparison to binary rounding.
    for (int u = 0; u < table.GetUnitCount(); ++u) {
        const Unit* unit = table.GetUnit(u);
        listing += "U|" + U8(unit->GetName()) + "|" + U8(unit->GetQuantityName()) + "|" + U8(unit->GetSymbol()) + "|" +
                   platform::FormatA("%.15g", unit->GetFactor()) + "\n";
    }
    // popen hands the command to a shell, so the path stands in quotes to stay one argument.
    const std::string command = "/usr/bin/python3 " + std::string(APP_TEST_DATA_DIR) + "/units_file_objects.py '" + path + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    std::array<char, 4096> buffer{};
    size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), got);
    // The output is read to its end before this, so the script is not stopped by a full or closed
    // pipe. pclose answers 0 when the script ended normally with status 0; otherwise what it
    // printed is shown.
    ASSERT_EQ(::pclose(pipe), 0) << output;
    EXPECT_EQ(output, listing);
}

// Reader fixtures: what each of the file's rules makes of a line, and what
// the writer makes of it again.
TEST_F(UnitsFileWriter, TheFilesOwnRulesHoldBothWays) {
    // Names are chosen to collide or miss: Shared is a domain, a quantity and a unit, and has two
    // sections; ghost is declared without a section; Color has a capital; "color =" has a blank
    // before the sign; zero has a factor that is not allowed.
    const std::string text =
        "[Domains]\nOld\nBlue\nRed\nShared\n"
        "[Quantities]\nLength\nShared\n"
        "[Units]\nmeter\ninch\nzero\nghost\nShared\n"
        "[Old]\nname=Renamed\nColor=0 0 255\neffort=Span\nismechanical=true\n"
        "[Blue]\ncolor=0 0 255\nispseudo=True\n"
        "[Red]\ncolor=255\ncolor =0 0 255\n"
        "[Shared]\nsymbol=sh\ncolor=0 255 0\nvarName=s\n"
        "[Length]\nalias=Span\n"
        "[meter]\nquantity=length\nsymbol=m\n"
        "[inch]\nquantity=Span\nmultiplication=25.4e-3\n"
        "[zero]\nmultiplication=0\n"
        "[Shared]\nsymbol=second section\n";
    Loaded loaded = LoadFile(dir.write("rules.ini", text));
    ASSERT_EQ(loaded.result, 1);
    // The zero factor is the one thing reported. The unknown key, the unit without a section and
    // the second [Shared] pass without a message.
    const std::vector<std::wstring> expected = {
        L"Multiplication factor 0.0 found in Quantities and unit file. This is not allowed"};
    EXPECT_EQ(loaded.messages, expected);
    QuantitiesAndUnits& table = *loaded.table;
    const Domain* old = table.GetDomain(0);
    EXPECT_EQ(old->GetColor(), 0) << "\"Color\" is not a key";
    EXPECT_EQ(old->GetIsMechanical(), 1) << "TRUE in small letters";
    // A colour is kept with red in the low byte and blue in the third, so the text "0 0 255"
    // becomes 0xFF0000.
    EXPECT_EQ(table.GetDomain(1)->GetColor(), 0xFF0000) << "blue 255";
    EXPECT_EQ(table.GetDomain(1)->GetIsPseudo(), 1);
    // A single number is taken as the stored value itself: 255 fills the low byte, which is red.
    // Had the second line counted, the result would be 0xFF0000.
    EXPECT_EQ(table.GetDomain(2)->GetColor(), 255) << "one integer is the colour value; a blank before \"=\" is ignored";
    EXPECT_EQ(table.GetDomain(3)->GetColor(), 0xFF00) << "one name space: the first section named Shared";
    EXPECT_EQ(table.GetQuantity(1)->GetNames().GetCount(), 1);
    MyString var;
    // The quantity Shared has no section of its own, so its varName comes from the section that
    // the domain reads as well.
    table.GetQuantity(1)->GetVarName(var);
    EXPECT_EQ(W(var), L"s");
    // Five units are declared and four are made. A quantity differs here: Menge in the rich table
    // has no section and is still kept.
    ASSERT_EQ(table.GetUnitCount(), 4) << "ghost has no section";
    EXPECT_EQ(table.FindUnitByName(Text(L"ghost")), nullptr);
    EXPECT_EQ(table.FindUnitByName(Text(L"inch"))->GetFactor(), 0.0254);
    // The refused 0 leaves the default factor, so the unit stays usable in a conversion that
    // divides by it.
    EXPECT_EQ(table.FindUnitByName(Text(L"zero"))->GetFactor(), 1.0);
    EXPECT_EQ(W(table.FindUnitByName(Text(L"Shared"))->GetSymbol()), L"sh");

    const std::string path = dir.file("rules-written.ini");
    ASSERT_EQ(table.Write(PathText(path)), 1);
    const std::string bytes = ReadBytes(path);
    // What was read loosely is written in one form: "true" becomes TRUE, the single value 255
    // becomes "255 0 0", 25.4e-3 becomes 0.0254, and the alias in the unit's quantity becomes
    // Length. The refused zero leaves no trace, so [zero] is an empty section.
    for (const char* part : {"[Old]\r\nname=Renamed\r\ncolor=0 0 0\r\nismechanical=TRUE\r\neffort=Span\r\n\r\n",
                             "[Blue]\r\ncolor=0 0 255\r\nispseudo=TRUE\r\n\r\n", "[Red]\r\ncolor=255 0 0\r\n\r\n",
                             "[inch]\r\nquantity=Length\r\nmultiplication=0.0254\r\n\r\n", "[zero]\r\n\r\n",
                             "[Length]\r\nalias=Span\r\n\r\n"})
        EXPECT_NE(bytes.find(part), std::string::npos) << part;
    // The three kinds share one name space on reading again: the quantity
    // and the unit named Shared read the domain's section, written first.
    Loaded back = LoadFile(path);
    EXPECT_EQ(back.table->GetDomain(3)->GetColor(), 0xFF00);
    EXPECT_EQ(back.table->FindUnitByName(Text(L"inch"))->GetFactor(), 0.0254);
    // On the first reading one section held symbol=sh for the three of them. Written, the symbol
    // stands in the unit's own section, which comes after the domain's and is not reached.
    EXPECT_TRUE(back.table->FindUnitByName(Text(L"Shared"))->GetSymbol().IsEmpty());
}

// A factor or an offset that does not read (a number that stops early among
// them) keeps what it had and is named with its key, its unit and its text;
// the lines after it are read.
TEST_F(UnitsFileWriter, ValuesThatDoNotReadAreNamedAndKept) {
    // One or two lines put into the section of a unit, the message they should cause, and the
    // unit's values afterwards.
    struct Case {
        const char* lines;
        const wchar_t* text;  // the value named, null: none
        const wchar_t* key;
        double factor;
        double offset;
        int prefixAllowed;
    };
    // "25,4e-3" and "273.15 K" begin with a valid number, so a reader that accepts the part before
    // the stop would take 25 or 273.15. "1e999" is too large for a double, and "nan" is refused
    // although C's number parsing knows it. The last case shows that blanks and a tab after a
    // number do no harm.
    const Case cases[] = {
        {"multiplication=abc\n", L"abc", L"multiplication", 1.0, 0.0, 1},
        {"multiplication=25,4e-3\n", L"25,4e-3", L"multiplication", 1.0, 0.0, 1},
        {"multiplication=1e999\n", L"1e999", L"multiplication", 1.0, 0.0, 1},
        {"multiplication=\n", L"", L"multiplication", 1.0, 0.0, 1},
        {"offset=273.15 K\n", L"273.15 K", L"offset", 1.0, 0.0, 1},
        {"offset=nan\n", L"nan", L"offset", 1.0, 0.0, 1},
        {"offset=\n", L"", L"offset", 1.0, 0.0, 1},
        {"multiplication=0.0254 \noffset=-1.5\t\n", nullptr, nullptr, 0.0254, -1.5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // The tested lines stand between quantity and symbol, so a symbol that arrives shows that
        // reading went on after the refused value.
        Loaded loaded = LoadFile(dir.write("values.ini", std::string("[Domains]\nD\n[D]\nismechanical=TRUE\n[Quantities]\n"
                                                                     "Length\n[Units]\ninch\n[inch]\nquantity=Length\n") +
                                                             c.lines + "symbol=in\n"));
        ASSERT_EQ(loaded.result, 1);
        // Exactly one message, or none. An empty value is quoted as it is, so the text then
        // begins: Cannot read "" as the value of.
        const std::vector<std::wstring> expected =
            c.text ? std::vector<std::wstring>{L"Cannot read \"" + std::wstring(c.text) + L"\" as the value of " + c.key +
                                               L" of the unit \"inch\""}
                   : std::vector<std::wstring>{};
        EXPECT_EQ(loaded.messages, expected);
        const Unit* unit = loaded.table->GetUnit(0);
        EXPECT_EQ(unit->GetFactor(), c.factor);
        EXPECT_EQ(unit->GetOffset(), c.offset);
        EXPECT_EQ(unit->GetPrefixAllowed(), c.prefixAllowed);
        EXPECT_EQ(W(unit->GetSymbol()), L"in") << "the line after it";
        EXPECT_EQ(loaded.table->GetDomain(0)->GetIsMechanical(), 1);
    }
}

TEST_F(UnitsFileWriter, FactorsReadAndWriteInTheCLocaleUnderADecimalComma) {
    const std::string source = dir.write("c.ini", "[Quantities]\nLength\n[Units]\ninch\n[inch]\nquantity=Length\n"
                                                  "multiplication=0.0254\noffset=-1.5\n");
    // Copied into a string because the pointer from setlocale may be overwritten by the next call.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // Answers null when the system does not have this locale; the test then fails here, before
    // anything runs under the wrong one.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    Loaded loaded = LoadFile(source);
    const int written = loaded.table->Write(PathText(dir.file("c-written.ini")));
    // Restored before the first check on the results, because an ASSERT that fails returns at once
    // and would leave the decimal comma to the tests that follow.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_EQ(loaded.result, 1);
    EXPECT_EQ(loaded.table->GetUnit(0)->GetFactor(), 0.0254);
    EXPECT_EQ(loaded.table->GetUnit(0)->GetOffset(), -1.5);
    ASSERT_EQ(written, 1);
    const std::string bytes = ReadBytes(dir.file("c-written.ini"));
    // Under the German locale a plain printf would write 0,0254, which the reader refuses as a
    // factor.
    EXPECT_NE(bytes.find("multiplication=0.0254\r\noffset=-1.5\r\n"), std::string::npos);
}

TEST_F(UnitsFileWriter, ACodePage1252FileReadsItsLetters) {
    // "Temp\xE9rature" and "\xB0C" as code page 1252 bytes: not UTF-8.
    Loaded loaded = LoadFile(dir.write("cp1252.ini", "[Quantities]\nTemp\xE9rature\n[Units]\nGrad\n"
                                                     "[Grad]\nquantity=temp\xC9rature\nsymbol=\xB0" "C\ndescription=\x80 5\n"));
    ASSERT_EQ(loaded.result, 1);
    EXPECT_TRUE(loaded.messages.empty());
    ASSERT_EQ(loaded.table->GetQuantityCount(), 1);
    EXPECT_EQ(W(loaded.table->GetQuantity(0)->GetMainName()), L"Temp\u00E9rature");
    const Unit* unit = loaded.table->GetUnit(0);
    // The unit names the quantity with the capital \xC9 and the list has the small \xE9, so case
    // is ignored for letters outside ASCII too.
    EXPECT_EQ(unit->GetQuantity(), loaded.table->GetQuantity(0)) << "found without case";
    EXPECT_EQ(W(unit->GetSymbol()), L"\u00B0C");
    // The byte 80 is the euro sign in code page 1252 but a control character in Latin-1, so this
    // tells the two encodings apart.
    EXPECT_EQ(W(unit->GetDescription()), L"\u20AC 5");
    // Written again it is UTF-8 and keeps the letters.
    const std::string path = dir.file("utf8.ini");
    ASSERT_EQ(loaded.table->Write(PathText(path)), 1);
    // The degree sign was one byte, B0, and is now the pair C2 B0.
    EXPECT_NE(ReadBytes(path).find("symbol=\xC2\xB0" "C\r\n"), std::string::npos);
    EXPECT_EQ(Describe(*LoadFile(path).table), Describe(*loaded.table));
}

// What Write answers in a process without the rights of the super user
// (a child process that gives them up when this one has them, as a folder's
// permissions bind no one else).
int WriteWithoutSuperUser(const QuantitiesAndUnits& table, const std::string& path) {
    // Without those rights to give up, the write can run in this process.
    if (::geteuid() != 0) return table.Write(PathText(path));
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: after setuid the process no longer has the right to change it.
        // Status 2 is neither of Write's answers, so a failure to give up the rights cannot pass
        // for a refused write. _exit ends the child without the parent's exit handlers and
        // buffered output, which fork has copied.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        ::_exit(table.Write(PathText(path)));
    }
    int status = 0;
    // -1 stands for a child that could not be started, could not be waited for or did not end
    // normally; the caller expects 0, so its test fails in each of these cases.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST_F(UnitsFileWriter, AFailedWriteAnswersZeroAndLeavesTheOldFile) {
    Loaded loaded = LoadFile(dir.write("rich.ini", kRichTable));
    // The child may run as another user and has to pass through this folder to reach the one
    // inside it.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string folder = dir.path() + "/locked";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string path = folder + "/QuantitiesAndUnits.ini";
    const std::string old = "[Units]\r\nold\r\n[old]\r\n";
    { std::ofstream(path, std::ios::binary) << old; }
    // The file itself may be written, its folder not: a write in place
    // would succeed, a write that replaces the file whole cannot.
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    // Without write permission on the folder no file can be created, renamed or removed in it,
    // while the files in it can still be opened for writing.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    // The answer and the file's bytes are taken first, then the folder gets its permissions back,
    // and the checks come last, so the folder can be removed whatever they find.
    const int result = WriteWithoutSuperUser(*loaded.table, path);
    const std::string after = ReadBytes(path);
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(after, old);
    // Two more failures that need no special rights: a folder that does not exist and an empty
    // path. Both are answered with 0.
    EXPECT_EQ(loaded.table->Write(PathText(dir.path() + "/no/such/folder/u.ini")), 0);
    EXPECT_EQ(loaded.table->Write(Text(L"")), 0);
}

}  // namespace units_file_test
