// The units table's editing operations: a table of steps on one table, each
// followed by a walk over every reference the table holds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/QuantitiesAndUnits.h"
#include "platform/text.h"
#include "testing/TempDir.h"

namespace units_editing_test {

MyString Text(const wchar_t* text) { return MyString(text); }
std::wstring W(const MyString& text) { return text.Text(); }

// A null reference becomes a text of its own, so a lost quantity shows as a failed comparison and
// not as a crash.
std::wstring NameOf(const Quantity* quantity) { return quantity ? quantity->GetMainName().Text() : L"(none)"; }

// Every reference of the table leads to an entry in it, and each unit is in
// its own quantity's list once and in no other list. Empty when whole.
std::string Walk(const QuantitiesAndUnits& table) {
    // The addresses of the entries the table lists now. A pointer that is not in these sets leads
    // to something the table no longer holds.
    std::set<const void*> domains, quantities, units;
    for (int d = 0; d < table.GetDomainCount(); ++d) domains.insert(table.GetDomain(d));
    for (int q = 0; q < table.GetQuantityCount(); ++q) quantities.insert(table.GetQuantity(q));
    for (int u = 0; u < table.GetUnitCount(); ++u) units.insert(table.GetUnit(u));
    std::string faults;
    for (int d = 0; d < table.GetDomainCount(); ++d) {
        const Domain* domain = table.GetDomain(d);
        // Null is a valid super domain: it marks a domain at the top.
        if (domain->GetSuperDomain() && !domains.count(domain->GetSuperDomain())) faults += "super domain gone; ";
        for (const Quantity* q : {domain->GetEffort(), domain->GetFlow(), domain->GetIntEffort(), domain->GetIntFlow(),
                                  domain->GetDdtEffort(), domain->GetDdtFlow()})
            if (q && !quantities.count(q)) faults += "domain refers to a removed quantity; ";
    }
    for (int q = 0; q < table.GetQuantityCount(); ++q) {
        const Quantity* quantity = table.GetQuantity(q);
        if (quantity->GetDomain() && !domains.count(quantity->GetDomain())) faults += "quantity's domain gone; ";
        // Kept per quantity, so it finds a unit twice in one list. A unit in the lists of two
        // quantities is found by the comparison with GetQuantity, which can match just one of
        // them.
        std::set<const Unit*> seen;
        const MyArray<Unit*>& list = quantity->GetUnits();
        for (int i = 0; i < list.GetCount(); ++i) {
            // Membership is tested before the unit is dereferenced, as a removed unit may already
            // be deleted; hence the else on the next test.
            if (!units.count(list[i])) faults += "unit list holds a removed unit; ";
            else if (list[i]->GetQuantity() != quantity) faults += "unit in another quantity's list; ";
            if (!seen.insert(list[i]).second) faults += "unit listed twice; ";
        }
    }
    // The other direction: the loop above goes from lists to units, this one from units to lists,
    // so a link set at one end alone is found either way. A unit without a quantity is valid.
    for (int u = 0; u < table.GetUnitCount(); ++u) {
        const Unit* unit = table.GetUnit(u);
        const Quantity* quantity = unit->GetQuantity();
        if (quantity && !quantities.count(quantity)) faults += "unit's quantity gone; ";
        // The list's elements are non-const pointers, so the cast is there for Find's parameter
        // type; a negative index means not found.
        if (quantity && quantity->GetUnits().Find(const_cast<Unit*>(unit)) < 0) faults += "unit not in its list; ";
    }
    return faults;
}

// The steps below lean on details of this text: kilonewton stands before newton, Voltage has no
// unit of factor 1, Electric has a name that differs from its key, Translation names Velocity by
// an alias, and Current has an alias that equals its first name but for case.
constexpr const char* kTable =
    "[Domains]\nMechanical\nTranslation\nElectric\n"
    "[Quantities]\nForce\nVelocity\nVoltage\nCurrent\n"
    "[Units]\nkilonewton\nnewton\nmeter per second\nkilovolt\nmillivolt\nampere\n"
    "[Mechanical]\ncolor=0 0 255\n"
    "[Translation]\nsuperdomain=Mechanical\neffort=Force\nflow=speed\n"
    "[Electric]\nname=Electricity\nsuperdomain=Mechanical\neffort=Voltage\ninteffort=Voltage\nflow=current\n"
    "[Force]\ndomain=Mechanical\n"
    "[Velocity]\nalias=speed\ndomain=Translation\n"
    "[Voltage]\ndomain=Electric\n"
    "[Current]\nalias=current\nalias=amps\ndomain=Electric\n"
    "[kilonewton]\nquantity=Force\nmultiplication=1000\n"
    "[newton]\nquantity=Force\n"
    "[meter per second]\nquantity=Velocity\n"
    "[kilovolt]\nquantity=Voltage\nmultiplication=1000\n"
    "[millivolt]\nquantity=Voltage\nmultiplication=0.001\n"
    "[ampere]\nquantity=Current\n";

class UnitsEditing : public ::testing::Test {
protected:
    void SetUp() override {
        table = std::make_unique<QuantitiesAndUnits>(MyString(platform::Utf8ToWide(dir.write("t.ini", kTable)).c_str()));
        std::vector<std::wstring> messages;
        // A table that loads with messages or is not whole from the start would make later results
        // meaningless; a failed ASSERT in SetUp keeps the test body from running.
        ASSERT_EQ(table->Load([&](const std::wstring& m) { messages.push_back(m); }), 1);
        ASSERT_TRUE(messages.empty());
        ASSERT_EQ(Walk(*table), "");
    }
    Domain* D(const wchar_t* name) { return table->FindDomain(Text(name)); }
    Quantity* Q(const wchar_t* name) { return table->FindQuantity(Text(name)); }
    Unit* U(const wchar_t* name) { return table->FindUnitByName(Text(name)); }
    // The old text is passed along with the object because a quantity can have several names, and
    // it tells which of them changes. Answers 1 when renamed, 0 when refused.
    int Rename(DQUParent* object, const wchar_t* from, const wchar_t* to) {
        return table->RenameObject(object, Text(from), Text(to));
    }
    // A domain keeps the text of each reference beside the resolved pointer, and the two can
    // differ: the pointer may be null while the text stays. The getter is passed as a member
    // pointer so that one helper serves the different references.
    static std::wstring Stored(const Domain* domain, void (Domain::*get)(MyString&) const) {
        MyString text;
        (domain->*get)(text);
        return text.Text();
    }
    // The shown name, which is not the key: for [Electric] it is "Electricity" after loading, from
    // the section's name entry.
    static std::wstring NameOfDomain(const Domain* domain) {
        MyString text;
        domain->GetName(text);
        return text.Text();
    }

    // Declared before the table, so it is destroyed after it.
    testing_support::TempDir dir;
    std::unique_ptr<QuantitiesAndUnits> table;
};

TEST_F(UnitsEditing, FindByNameLooksAtDomainsThenQuantitiesThenUnits) {
    EXPECT_EQ(table->FindByName(Text(L"")), nullptr);
    EXPECT_EQ(table->FindByName(Text(L"electricity")), D(L"Electric"));
    EXPECT_EQ(table->FindByName(Text(L"ELECTRIC")), D(L"Electric")) << "its key";
    EXPECT_EQ(table->FindByName(Text(L"SPEED")), Q(L"Velocity")) << "an alias";
    EXPECT_EQ(table->FindByName(Text(L"Newton")), U(L"newton"));
    EXPECT_EQ(table->FindByName(Text(L"joule")), nullptr);
}

// Each step runs on the table the steps before it left, and the walker finds
// it whole after each.
TEST_F(UnitsEditing, EachStepKeepsTheTableWhole) {
    // The steps are lambdas that capture the fixture and the test's locals by reference, so they
    // must run while this test's frame is alive.
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    // Set in the step that adds dyne and read again in the last step, so it lives outside both
    // lambdas and before the list that captures it.
    Unit* extra = nullptr;
    const std::vector<Step> steps = {
        {"a domain renamed to a quantity's name, another domain's key in other case: refused",
         [&] {
             // One name space covers the three kinds: "force" is taken by a quantity, "MECHANICAL"
             // by a domain and "AMPERE" by a unit, each compared without case. A refusal leaves
             // the old name.
             Domain* electric = D(L"Electric");
             EXPECT_EQ(Rename(electric, L"Electricity", L"force"), 0);
             EXPECT_EQ(Rename(electric, L"Electricity", L"MECHANICAL"), 0);
             EXPECT_EQ(Rename(electric, L"Electricity", L"AMPERE"), 0) << "a unit's name";
             EXPECT_EQ(Rename(nullptr, L"x", L"y"), 0);
             EXPECT_EQ(NameOfDomain(electric), L"Electricity");
         }},
        {"a domain renamed to its own name in other case, then anew: its key stays",
         [&] {
             Domain* electric = D(L"Electric");
             // An object does not clash with itself, so a change of case alone must pass the check
             // for taken names.
             EXPECT_EQ(Rename(electric, L"Electricity", L"ELECTRICITY"), 1);
             EXPECT_EQ(NameOfDomain(electric), L"ELECTRICITY");
             EXPECT_EQ(Rename(electric, L"ELECTRICITY", L"Power"), 1);
             EXPECT_EQ(NameOfDomain(electric), L"Power");
             // The key names the domain's section in the file. It survives both renames, which is
             // why later steps still find this domain by "Electric".
             EXPECT_STREQ(electric->GetKey().Text(), L"Electric");
         }},
        {"a quantity renamed to another's alias in other case: refused; to its own name in other case: accepted",
         [&] {
             Quantity* voltage = Q(L"Voltage");
             // "amps" is an alias of Current, so the check has to look at aliases too and not just
             // at first names.
             EXPECT_EQ(Rename(voltage, L"Voltage", L"AMPS"), 0);
             EXPECT_EQ(Rename(voltage, L"Voltage", L"VOLTAGE"), 1);
             EXPECT_EQ(W(voltage->GetMainName()), L"VOLTAGE");
             // The domain's references stored with the old text follow.
             EXPECT_EQ(Stored(D(L"Electric"), &Domain::GetEffortName), L"VOLTAGE");
             EXPECT_EQ(Stored(D(L"Electric"), &Domain::GetIntEffortName), L"VOLTAGE");
         }},
        {"an alias renamed: references stored with it follow, those with the first name stay",
         [&] {
             Quantity* velocity = Q(L"Velocity");
             EXPECT_EQ(Rename(velocity, L"speed", L"pace"), 1);
             // The first entry of the names is the main name and aliases follow it; a renamed
             // alias keeps its place.
             ASSERT_EQ(velocity->GetNames().GetCount(), 2);
             EXPECT_EQ(W(*velocity->GetNames()[0]), L"Velocity");
             EXPECT_EQ(W(*velocity->GetNames()[1]), L"pace");
             EXPECT_EQ(Stored(D(L"Translation"), &Domain::GetFlowName), L"pace");
             EXPECT_EQ(Stored(D(L"Translation"), &Domain::GetEffortName), L"Force");
             EXPECT_EQ(D(L"Translation")->GetFlow(), velocity);
         }},
        {"a unit renamed to another unit's name: refused; to its own in other case: accepted",
         [&] {
             // The refusal leaves the unit under its old name, and lookup ignores case, so the
             // same text finds it before and after the accepted rename.
             EXPECT_EQ(Rename(U(L"kilovolt"), L"kilovolt", L"Newton"), 0);
             EXPECT_EQ(Rename(U(L"kilovolt"), L"kilovolt", L"KiloVolt"), 1);
             EXPECT_EQ(W(U(L"kilovolt")->GetName()), L"KiloVolt");
         }},
        {"the base unit: the first of factor 1.0 and no offset, none without one",
         [&] {
             // kilonewton comes first in the list but has factor 1000, so it is passed over;
             // newton has no multiplication entry and keeps the default 1.0. Voltage has just 1000
             // and 0.001, hence null.
             EXPECT_EQ(Q(L"Force")->FindBaseUnit(), U(L"newton"));
             EXPECT_EQ(Q(L"Voltage")->FindBaseUnit(), nullptr);
             // Degrees Celsius listed before kelvin: factor 1, but their
             // zero is not the SI unit's.
             auto* temperature = new Quantity(Text(L"Temperature"));
             table->AddQuantity(temperature);
             for (const auto& [name, offset] : {std::pair{L"degree Celsius", 273.15}, std::pair{L"kelvin", 0.0}}) {
                 auto* unit = new Unit(Text(name), table.get());
                 unit->SetOffset(offset);
                 unit->SetQuantity(temperature);
                 table->AddUnit(unit);
             }
             EXPECT_EQ(temperature->FindBaseUnit(), U(L"kelvin"));
             // The trial entries go again, units before their quantity, because later steps count
             // on four quantities and on exact unit lists.
             table->RemoveUnit(U(L"degree Celsius"));
             table->RemoveUnit(U(L"kelvin"));
             table->RemoveQuantityOrAlias(temperature, Text(L"Temperature"));
         }},
        {"a super domain removed: its sub-domains go to the top, its quantities lose it",
         [&] {
             // Mechanical is the super domain of both others and the domain of Force, so three
             // pointers must be cleared. Velocity belongs to Translation and keeps its domain. The
             // call with null must change nothing.
             table->RemoveDomain(D(L"Mechanical"));
             table->RemoveDomain(nullptr);
             ASSERT_EQ(table->GetDomainCount(), 2);
             EXPECT_EQ(D(L"Translation")->GetSuperDomain(), nullptr);
             EXPECT_EQ(D(L"Electric")->GetSuperDomain(), nullptr);
             EXPECT_EQ(Q(L"Force")->GetDomain(), nullptr);
             EXPECT_EQ(Q(L"Velocity")->GetDomain(), D(L"Translation"));
         }},
        {"an alias equal to the text goes alone",
         [&] {
             // Current starts with the names "Current", "current" and "amps". Removing the last
             // leaves two names and the quantity itself, so the quantity count stays at four.
             table->RemoveQuantityOrAlias(Q(L"Current"), Text(L"amps"));
             ASSERT_EQ(table->GetQuantityCount(), 4);
             EXPECT_EQ(Q(L"Current")->GetNames().GetCount(), 2);
             EXPECT_EQ(Q(L"amps"), nullptr);
         }},
        {"an alias a domain names: the domain names the quantity by its first name after",
         [&] {
             Quantity* velocity = Q(L"Velocity");
             ASSERT_EQ(Stored(D(L"Translation"), &Domain::GetFlowName), L"pace") << "renamed above";
             // Translation's flow is stored as "pace", the alias that goes. Left alone, that text
             // would match no name, so it is replaced by the main name while the pointer stays as
             // it is.
             table->RemoveQuantityOrAlias(velocity, Text(L"pace"));
             EXPECT_EQ(velocity->GetNames().GetCount(), 1);
             EXPECT_EQ(Stored(D(L"Translation"), &Domain::GetFlowName), L"Velocity");
             EXPECT_EQ(D(L"Translation")->GetFlow(), velocity);
             // Looks the pointers up anew from the stored texts, which shows that text and pointer
             // still agree.
             D(L"Translation")->ResolveReferences(*table);
             EXPECT_EQ(D(L"Translation")->GetFlow(), velocity) << "the stored name still finds it";
         }},
        {"a quantity with units and domain references removed by its first name, an alias equal in other case",
         [&] {
             // The pointer is taken before the removal so that the same unit object can be
             // recognised after it.
             Unit* ampere = U(L"ampere");
             // The text equals the first name exactly and the alias "current" but for case. The
             // exact match decides: the whole quantity goes, not the alias alone.
             table->RemoveQuantityOrAlias(Q(L"Current"), Text(L"Current"));
             table->RemoveQuantityOrAlias(nullptr, Text(L"Current"));
             ASSERT_EQ(table->GetQuantityCount(), 3);
             EXPECT_EQ(Q(L"current"), nullptr);
             EXPECT_EQ(U(L"ampere"), ampere) << "its unit stays";
             EXPECT_EQ(ampere->GetQuantity(), nullptr);
             EXPECT_EQ(D(L"Electric")->GetFlow(), nullptr);
             EXPECT_EQ(Stored(D(L"Electric"), &Domain::GetFlowName), L"current") << "the stored name stays";
         }},
        {"a unit removed leaves its quantity's list",
         [&] {
             table->RemoveUnit(U(L"kilonewton"));
             table->RemoveUnit(nullptr);
             EXPECT_EQ(U(L"kilonewton"), nullptr);
             ASSERT_EQ(Q(L"Force")->GetUnits().GetCount(), 1);
             EXPECT_EQ(Q(L"Force")->FindBaseUnit(), U(L"newton"));
         }},
        {"a unit added twice is listed once; moved, it leaves the list before",
         [&] {
             extra = new Unit(Text(L"dyne"), table.get());
             table->AddUnit(extra);
             // Here the quantity is set after AddUnit, while the temperature units above had
             // theirs set before it; the lists must come out right in both orders. The second
             // identical call must not add a second entry: newton and dyne make two.
             extra->SetQuantity(Q(L"Force"));
             extra->SetQuantity(Q(L"Force"));
             EXPECT_EQ(Q(L"Force")->GetUnits().GetCount(), 2);
             extra->SetQuantity(Q(L"Velocity"));
             EXPECT_EQ(Q(L"Force")->GetUnits().GetCount(), 1);
             EXPECT_EQ(Q(L"Velocity")->GetUnits().GetCount(), 2);
         }},
        {"new entries at the end of their lists",
         [&] {
             table->AddDomain(new Domain(Text(L"Hydraulic")));
             table->AddQuantity(new Quantity(Text(L"Pressure")));
             // Additions go to the end, so the last index finds each new entry. No unit was added
             // since dyne, which is therefore still the last one.
             EXPECT_EQ(table->GetDomain(table->GetDomainCount() - 1), D(L"hydraulic"));
             EXPECT_EQ(table->GetQuantity(table->GetQuantityCount() - 1), Q(L"pressure"));
             EXPECT_EQ(table->GetUnit(table->GetUnitCount() - 1), extra);
         }},
    };
    // An ASSERT that fails inside a step leaves that lambda alone, so the walk still runs after
    // it. A failed walk ends the test, since the later steps build on this table.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        ASSERT_EQ(Walk(*table), "") << step.what;
    }

    // The edited table written and read back: the renamed domain under its
    // key with a "name" entry, the unit without quantity without a
    // "quantity" entry, the cleared reference not written.
    const std::string path = dir.file("edited.ini");
    ASSERT_EQ(table->Write(MyString(platform::Utf8ToWide(path).c_str())), 1);
    // A second table on the same path sees nothing but what the file holds, so these checks cover
    // the writer and the reader together.
    QuantitiesAndUnits back(MyString(platform::Utf8ToWide(path).c_str()));
    std::vector<std::wstring> messages;
    ASSERT_EQ(back.Load([&](const std::wstring& m) { messages.push_back(m); }), 1);
    EXPECT_TRUE(messages.empty()) << platform::WideToUtf8(messages.empty() ? L"" : messages[0]);
    EXPECT_EQ(Walk(back), "");
    // Found by its shown name, while the key read from the file is still "Electric".
    Domain* electric = back.FindDomain(Text(L"Power"));
    ASSERT_TRUE(electric);
    EXPECT_STREQ(electric->GetKey().Text(), L"Electric");
    EXPECT_EQ(electric->GetFlow(), nullptr);
    EXPECT_EQ(NameOf(electric->GetEffort()), L"VOLTAGE");
    EXPECT_EQ(back.FindUnitByName(Text(L"ampere"))->GetQuantity(), nullptr);
    EXPECT_EQ(NameOf(back.FindUnitByName(Text(L"dyne"))->GetQuantity()), L"Velocity");
}

// A domain that names a quantity in another letter case than the quantity's
// own (the reader finds it without case) still names it after the quantity is
// renamed: written and read back, the domain's effort and flow are the
// renamed quantity and its renamed alias, and the reader has nothing to say.
// The reference named as the quantity is named keeps following it as before.
TEST(UnitsRenaming, ADomainNamingAQuantityInOtherCaseFollowsItsRename) {
    testing_support::TempDir dir;
    // Three spellings are under test: FORCE differs from the quantity's name in case, SPEED
    // differs from an alias in case, and Force matches exactly.
    const std::string path = dir.write("case.ini",
                                       "[Domains]\nMechanical\n[Quantities]\nForce\nVelocity\n[Units]\nnewton\n"
                                       "[Mechanical]\neffort=FORCE\nflow=SPEED\ninteffort=Force\n"
                                       "[Velocity]\nalias=speed\n[newton]\nquantity=Force\n");
    QuantitiesAndUnits table(MyString(platform::Utf8ToWide(path).c_str()));
    ASSERT_EQ(table.Load([](const std::wstring&) {}), 1);
    Quantity* force = table.FindQuantity(Text(L"Force"));
    Quantity* velocity = table.FindQuantity(Text(L"Velocity"));
    ASSERT_TRUE(force && velocity);
    // Makes sure that FORCE was resolved on loading; otherwise the renames would have no reference
    // to carry along.
    ASSERT_EQ(table.GetDomain(0)->GetEffort(), force);
    // The old text given is "Force" while the effort is stored as "FORCE", so the stored reference
    // has to be matched without case to follow.
    ASSERT_EQ(table.RenameObject(force, Text(L"Force"), Text(L"Thrust")), 1);
    ASSERT_EQ(table.RenameObject(velocity, Text(L"speed"), Text(L"pace")), 1);
    ASSERT_EQ(table.Write(MyString(platform::Utf8ToWide(path).c_str())), 1);

    QuantitiesAndUnits back(MyString(platform::Utf8ToWide(path).c_str()));
    std::vector<std::wstring> messages;
    ASSERT_EQ(back.Load([&](const std::wstring& m) { messages.push_back(m); }), 1);
    EXPECT_TRUE(messages.empty()) << platform::WideToUtf8(messages.empty() ? L"" : messages[0]);
    const Domain* mechanical = back.FindDomain(Text(L"Mechanical"));
    ASSERT_TRUE(mechanical);
    EXPECT_EQ(NameOf(mechanical->GetEffort()), L"Thrust");
    // The flow is stored as the alias "pace" but resolves to the quantity, whose main name is
    // still Velocity; the stored text is checked on its own below.
    EXPECT_EQ(NameOf(mechanical->GetFlow()), L"Velocity");
    EXPECT_EQ(NameOf(mechanical->GetIntEffort()), L"Thrust");
    MyString stored;
    mechanical->GetFlowName(stored);
    EXPECT_EQ(W(stored), L"pace");
    EXPECT_EQ(Walk(back), "");
}

}  // namespace units_editing_test
