// The units table read from a fixture file: each edge case of the reader as
// a field or a message, the look-ups, a file without units, and the file the
// library ships.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/QuantitiesAndUnits.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

MyString Text(const wchar_t* text) { return MyString(text); }

// The data folder is a narrow compile-time string, so the path is joined in UTF-8 and widened
// once, at the end.
MyString FixtureFile() {
    return MyString(platform::Utf8ToWide(std::string(APP_TEST_DATA_DIR) + "/QuantitiesAndUnits.ini").c_str());
}

// Gives a null quantity the text "(none)", so the case rows below can expect "no quantity" as an
// ordinary name and a failed look-up shows up as a mismatch, not a null dereference.
std::wstring NameOf(const Quantity* quantity) { return quantity ? quantity->GetMainName().Text() : L"(none)"; }

// Each test gets its own freshly loaded table. Messages are collected instead of shown, and the
// result of Load is kept so that a test can check it.
class UnitsFile : public ::testing::Test {
protected:
    void SetUp() override {
        table = std::make_unique<QuantitiesAndUnits>(FixtureFile());
        // The callback takes the place of the message boxes. It appends, so the vector keeps the
        // order in which the reader reported.
        loaded = table->Load([this](const std::wstring& text) { messages.push_back(text); });
    }
    Unit* UnitNamed(const wchar_t* name) { return table->FindUnitByName(Text(name)); }

    std::unique_ptr<QuantitiesAndUnits> table;
    std::vector<std::wstring> messages;
    int loaded = 0;
};

TEST_F(UnitsFile, DomainsTakeTheirKeysAndReferences) {
    ASSERT_EQ(loaded, 1);
    // The counts are asserted, not just expected, because the indexing below relies on them; index
    // 3 is one past the last domain and gives null.
    ASSERT_EQ(table->GetDomainCount(), 3);
    Domain* mechanical = table->GetDomain(0);
    Domain* electric = table->GetDomain(1);
    Domain* loop = table->GetDomain(2);
    EXPECT_EQ(table->GetDomain(3), nullptr);
    MyString text;
    mechanical->GetName(text);
    EXPECT_STREQ(text.Text(), L"Translational");
    EXPECT_TRUE(mechanical->HasName(Text(L"mechanical"))) << "the identifier stays";
    EXPECT_EQ(mechanical->GetColor(), 33023);
    EXPECT_EQ(mechanical->GetIsMechanical(), 1);
    // A lower-case reference finds "Force"; "speed" is an alias of "Velocity".
    EXPECT_EQ(NameOf(mechanical->GetEffort()), L"Force");
    mechanical->GetEffortName(text);
    EXPECT_STREQ(text.Text(), L"force") << "as written";
    EXPECT_EQ(NameOf(mechanical->GetFlow()), L"Velocity");
    EXPECT_EQ(electric->GetColor(), 255);
    // The reference resolves to the very Domain object in the table, so identity is compared, not
    // a name.
    EXPECT_EQ(electric->GetSuperDomain(), mechanical);
    EXPECT_EQ(loop->GetColor(), 0);
    EXPECT_EQ(loop->GetSuperDomain(), nullptr) << "not its own super domain";
}

TEST_F(UnitsFile, QuantitiesAndUnitsTakeTheirKeys) {
    ASSERT_EQ(table->GetQuantityCount(), 4);
    Quantity* force = table->GetQuantity(0);
    EXPECT_EQ(force->GetDomain(), table->GetDomain(0));
    MyString text;
    force->GetSISymbol(text);
    EXPECT_STREQ(text.Text(), L"N");
    EXPECT_EQ(table->GetQuantity(1)->GetNames().GetCount(), 2);
    EXPECT_EQ(table->GetQuantity(1)->GetDomain(), nullptr);
    EXPECT_EQ(table->GetQuantity(3)->GetNames().GetCount(), 1) << "a quantity without a section of its own";

    // "nothing" has no section: no unit.
    ASSERT_EQ(table->GetUnitCount(), 9);
    // A name listed without a section is dropped silently: it gives no unit, and no text in the
    // message list below mentions it.
    EXPECT_EQ(UnitNamed(L"nothing"), nullptr);
    // One row for each of the nine units counted above. "words" shows what unreadable numbers
    // leave behind: the factor stays 1.0 and the offset 0, while the reader reports both.
    const struct {
        const wchar_t* name;
        double factor;
        int prefixAllowed;
        const wchar_t* quantity;
        double offset;
    } cases[] = {
        {L"newton", 1.0, 1, L"Force", 0},     {L"volt", 1.0, 1, L"Voltage", 0},  {L"millivolt", 0.001, 1, L"Voltage", -0.25},
        {L"zero", 1.0, 1, L"(none)", 0},      {L"words", 1.0, 0, L"(none)", 0},  {L"flagNo", 1.0, 0, L"(none)", 0},
        {L"flagEmpty", 1.0, 0, L"(none)", 0}, {L"twice", 1.0, 1, L"Voltage", 0}, {L"spaced", 1.0, 1, L"(none)", 0},
    };
    for (const auto& c : cases) {
        Unit* unit = UnitNamed(c.name);
        // Stops the test here if the unit is absent, since the lines below dereference it.
        ASSERT_TRUE(unit) << c.name;
        EXPECT_DOUBLE_EQ(unit->GetFactor(), c.factor) << c.name;
        // Exact comparison is fine for the offsets, as 0 and -0.25 have exact binary forms; the
        // factor 0.001 has none and is compared with a tolerance.
        EXPECT_EQ(unit->GetOffset(), c.offset) << c.name;
        EXPECT_EQ(unit->GetPrefixAllowed(), c.prefixAllowed) << c.name;
        EXPECT_EQ(NameOf(unit->GetQuantity()), c.quantity) << c.name;
    }
    EXPECT_TRUE(UnitNamed(L"spaced")->GetSymbol().IsEmpty()) << "a blank before \"=\" makes the key unknown";
    // The three are volt, millivolt and twice, the rows above with quantity Voltage. A second
    // entry for "twice" would make the count 4.
    const MyArray<Unit*>& voltageUnits = table->GetQuantity(2)->GetUnits();
    ASSERT_EQ(voltageUnits.GetCount(), 3) << "two lines naming one quantity leave the unit there once";
    EXPECT_EQ(voltageUnits[2], UnitNamed(L"twice"));
}

TEST_F(UnitsFile, LooksUpWithoutCaseAndConverts) {
    EXPECT_EQ(UnitNamed(L"MILLIVOLT"), table->GetUnit(2));
    // Symbols are matched without letter case too, so two symbols that differ only in case cannot
    // be told apart by this search.
    EXPECT_EQ(table->FindUnitBySymbol(Text(L"mv")), table->GetUnit(2));
    EXPECT_EQ(table->FindUnitBySymbol(Text(L"")), UnitNamed(L"zero")) << "the first unit without a symbol";
    // The search does not split off a prefix: "kV" finds nothing although volt allows prefixes.
    EXPECT_EQ(table->FindUnitBySymbol(Text(L"kV")), nullptr);
    const double volts = 2.0;
    // Going through the factors, 2.0 * 1.0 / 0.001 gives 2000. The millivolt offset of -0.25 takes
    // no part in this calculation.
    EXPECT_DOUBLE_EQ(volts * UnitNamed(L"volt")->GetFactor() / UnitNamed(L"millivolt")->GetFactor(), 2000.0);
    EXPECT_EQ(table->GetComputeOnlyInSI(), 1);
    EXPECT_EQ(UnitNamed(L"volt")->GetUseNumericPrefixes(), 1);
}

// Whole vectors are compared, so an extra, missing, reordered or reworded message fails. Load
// still returns 1 for this file: a reported problem does not make the load fail.
TEST_F(UnitsFile, ReportsItsMessagesInOrder) {
    const std::vector<std::wstring> expected = {
        L"Domain \"Nowhere\" not found when reading Quantities",
        L"Error in Read color",
        L"Domain \"Loop\" cannot be it's own SuperDomain",
        L"Multiplication factor 0.0 found in Quantities and unit file. This is not allowed",
        L"Cannot read \"abc\" as the value of multiplication of the unit \"words\"",
        L"Cannot read \"abc\" as the value of offset of the unit \"words\"",
    };
    EXPECT_EQ(messages, expected);
}

TEST(QuantitiesAndUnits, MessagesGoToBoxesCaptionedVeltra) {
    // The driver is declared before the scope that points to it, so it is destroyed after the
    // scope has ended.
    platform::ScriptedUiDriver driver;
    platform::UiDriverScope scope(&driver);
    // One OK answer for each of the six messages listed in the test above, queued before Load
    // because the boxes appear during it. A new message in the fixture needs this count and the
    // size below changed too.
    for (int i = 0; i < 6; ++i) driver.MessageBox(IDOK);
    QuantitiesAndUnits table(FixtureFile());
    // Without a callback the messages go to message boxes.
    EXPECT_EQ(table.Load(), 1);
    EXPECT_TRUE(driver.Finished());
    const std::vector<platform::UiEvent> events = driver.Events();
    ASSERT_EQ(events.size(), 6u);
    for (const platform::UiEvent& event : events) EXPECT_EQ(event.caption, L"Veltra");
    EXPECT_EQ(events[1].text, L"Error in Read color");
}

TEST(QuantitiesAndUnits, AFileWithoutUnitsAndAMissingFile) {
    testing_support::TempDir folder;
    const std::string longDescription(300, 'x');
    const std::string path = folder.write("NoUnits.ini", "[Domains]\nOnly\n[Quantities]\nLength\n[Length]\ndescription=" +
                                                             longDescription + "\n");
    QuantitiesAndUnits table(MyString(platform::Utf8ToWide(path).c_str()));
    // The result is 0 because there are no units, yet the domain and quantity before that point
    // are kept: 0 does not mean an empty table.
    EXPECT_EQ(table.Load([](const std::wstring&) {}), 0);
    EXPECT_EQ(table.GetDomainCount(), 1);
    ASSERT_EQ(table.GetQuantityCount(), 1);
    EXPECT_EQ(table.GetUnitCount(), 0);
    EXPECT_EQ(table.GetQuantity(0)->GetDescription().GetLength(), 300) << "a line is read whole";

    QuantitiesAndUnits missing(MyString(L"/no/such/folder/NoSuchUnits.ini"));
    EXPECT_EQ(missing.Load(), 0);
    EXPECT_EQ(missing.GetQuantityCount(), 0);
}

TEST(QuantitiesAndUnits, TheSharedTableIsTheShippedFileAndComesBackAfterItsRelease) {
    platform::ScriptedUiDriver driver;
    platform::UiDriverScope scope(&driver);
    // The scope is already in place here, so a box raised while the table loads would be recorded
    // by the driver.
    QuantitiesAndUnits& shared = SharedQuantitiesAndUnits();
    EXPECT_TRUE(driver.Events().empty()) << "the shipped file loads without a message";
    for (const wchar_t* symbol : {L"s", L"ms", L"min", L"m", L"mm", L"km", L"V", L"mV", L"A", L"N", L"kg", L"g", L"rad",
                                  L"deg", L"K", L"degC"})
        EXPECT_TRUE(shared.FindUnitBySymbol(MyString(symbol))) << symbol;
    EXPECT_NEAR(shared.FindUnitByName(MyString(L"Millimeter"))->GetFactor(), 1e-3, 1e-15);
    // The reference taken above must not be used after this call; the next line asks for the table
    // again.
    ReleaseSharedQuantitiesAndUnits();
    EXPECT_TRUE(SharedQuantitiesAndUnits().FindUnitByName(MyString(L"second"))) << "made again at the next use";
}

}  // namespace

// A file of many quantities and units: every name found as the table's own
// searches find it (without letter case, the first of a name winning), each
// unit in its quantity's list once.
TEST(QuantitiesAndUnits, ManyQuantitiesAndUnitsReadAsTheSearchesFindThem) {
    constexpr int kQuantities = 2000, kUnits = 16000;
    // The domain refers to the last of the 2000 quantities, which are listed further down, so the
    // reference has to be resolved whatever the order in the file.
    std::string text = "[Domains]\nD\n[D]\neffort=Q1999\n[Quantities]\n";
    for (int q = 0; q < kQuantities; ++q) text += "Q" + std::to_string(q) + "\n";
    // A later quantity whose alias repeats an earlier name loses it.
    text += "[Q1]\nalias=shared\n[Q2]\nalias=SHARED\n[Units]\n";
    for (int u = 0; u < kUnits; ++u) text += "u" + std::to_string(u) + "\n";
    // The quantity index named by a unit's first "quantity" line. Multiples of 7 name the alias
    // "Shared", which belongs to Q1; the others wrap round, so unit 2003 names q3.
    auto first = [&](int u) { return u % 7 == 0 ? 1 : u % kQuantities; };
    // Unit 14 gets "Shared" and then "q5", unit 7 only "Shared". The lower-case "q" makes each
    // reference depend on a search without letter case.
    for (int u = 0; u < kUnits; ++u)
        text += "[u" + std::to_string(u) + "]\nquantity=" +
                (u % 7 == 0 ? std::string("Shared") : "q" + std::to_string(u % kQuantities)) + "\n" +
                (u % 2 == 0 ? "quantity=q5\n" : "");
    testing_support::TempDir dir;
    QuantitiesAndUnits table(MyString(platform::Utf8ToWide(dir.write("many.ini", text)).c_str()));
    std::vector<std::wstring> messages;
    ASSERT_EQ(table.Load([&](const std::wstring& message) { messages.push_back(message); }), 1);
    // The alias that Q2 loses to Q1 is dropped without a message.
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(table.GetUnitCount(), kUnits);
    EXPECT_EQ(NameOf(table.GetDomain(0)->GetEffort()), L"Q1999");
    // A second "quantity" line moves the even units to Q5.
    std::vector<int> listed(kQuantities, 0);
    // Counts the units each quantity should list. Q5 gets the 8000 even units and the odd ones
    // that name it directly, such as 2005, but not 12005, a multiple of 7: 8007 in all.
    for (int u = 0; u < kUnits; ++u) {
        const int expected = u % 2 == 0 ? 5 : first(u);
        ++listed[static_cast<size_t>(expected)];
        ASSERT_EQ(table.GetUnit(u)->GetQuantity(), table.GetQuantity(expected)) << u;
    }
    // The lengths also show that a moved unit leaves its first list: unit 14 must no longer be
    // counted in Q1.
    for (int q = 0; q < kQuantities; ++q)
        ASSERT_EQ(table.GetQuantity(q)->GetUnits().GetCount(), listed[static_cast<size_t>(q)]) << q;
    EXPECT_EQ(table.FindQuantity(Text(L"shared")), table.GetQuantity(1));
}
