// The domain, quantity, unit and constant exports: entries placed in the
// shared tables read back through the records' documented offsets, the
// record kept per thread, and the ends of the tables.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>

#include "app/ConstantsTable.h"
#include "base/QuantitiesAndUnits.h"
#include "host/ModelTable.h"
#include "host/UnitAndConstantExports.h"
#include "model/Model.h"

namespace {

// A field of a record read at its byte offset, as a host in C reads it.
template <class T> T At(const void* record, size_t offset) {
    T value;
    std::memcpy(&value, static_cast<const char*>(record) + offset, sizeof value);
    return value;
}
std::wstring TextAt(const void* record, size_t offset) {
    const wchar_t* text = At<const wchar_t*>(record, offset);
    return text ? std::wstring(text) : std::wstring(L"(null)");
}

class UnitAndConstantExports : public ::testing::Test {
protected:
    void SetUp() override { index = AppendModel(model); }
    void TearDown() override { RemoveModel(index, model.get()); }

    std::shared_ptr<Model> model = std::make_shared<Model>();
    int index = -1;
};

TEST_F(UnitAndConstantExports, AUnitAndAConstantReadBackThroughTheirOffsets) {
    QuantitiesAndUnits& table = SharedQuantitiesAndUnits();
    auto* speed = new Quantity(MyString(L"speed"));
    table.AddQuantity(speed);
    auto* unit = new Unit(MyString(L"knot"), &table);
    unit->SetSymbol(MyString(L"kn"));
    unit->SetFactor(0.514444);
    unit->SetQuantity(speed);
    unit->SetPrefixAllowed(1);
    table.AddUnit(unit);
    const int unitAt = table.GetUnitCount() - 1;
    const void* record = GetNthUnit(index, unitAt);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(TextAt(record, 0), L"knot");
    EXPECT_EQ(TextAt(record, 8), L"kn");
    EXPECT_EQ(TextAt(record, 16), L"speed");
    EXPECT_EQ(At<double>(record, 24), 0.514444);
    EXPECT_EQ(At<int>(record, 32), 1);
    EXPECT_EQ(GetNthUnit(index, unitAt), record) << "the same record again";

    ConstantsTable* constants = GetConstantsTable();
    ASSERT_NE(constants, nullptr);
    constants->constants.Add(ConstantsTable::ParseLine(MyString(L"g = 9.81 {m/s2} gravity")));
    constants->constants.Add(ConstantsTable::ParseLine(MyString(L"c = 299792458")));
    const int constAt = constants->GetCount() - 2;
    const void* constant = GetNthConst(index, constAt);
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(TextAt(constant, 0), L"g");
    EXPECT_EQ(At<double>(constant, 8), 9.81);
    EXPECT_EQ(TextAt(constant, 16), L"m/s2");
    EXPECT_EQ(TextAt(constant, 24), L"gravity");
    constant = GetNthConst(index, constAt + 1);
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(TextAt(constant, 16), L"") << "no unit: an empty text, never null";
    EXPECT_EQ(TextAt(constant, 24), L"");
}

TEST_F(UnitAndConstantExports, ADomainAndAQuantityWithoutAliasesFillTheirRecords) {
    QuantitiesAndUnits& table = SharedQuantitiesAndUnits();
    auto* domain = new Domain(MyString(L"electric"));
    domain->SetColor(255);  // written as 255 0 0
    domain->SetIsPseudo(1);
    domain->SetEffortName(MyString(L"voltage"));
    domain->SetFlowName(MyString(L"current"));
    table.AddDomain(domain);
    auto* quantity = new Quantity(MyString(L"voltage"));
    quantity->SetVarName(MyString(L"u"));
    quantity->SetDomain(domain);
    quantity->SetSISymbol(MyString(L"V"));
    table.AddQuantity(quantity);

    const int domainAt = table.GetDomainCount() - 1;
    const void* record = GetNthDomain(index, domainAt);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(TextAt(record, 0), L"electric");
    EXPECT_EQ(TextAt(record, 8), L"") << "no super domain";
    EXPECT_EQ(At<int>(record, 16), 255);
    EXPECT_EQ(At<int>(record, 20), 0);
    EXPECT_EQ(At<int>(record, 24), 1);
    EXPECT_EQ(TextAt(record, 32), L"voltage");
    EXPECT_EQ(TextAt(record, 40), L"current");
    for (size_t offset : {48, 56, 64, 72}) EXPECT_EQ(TextAt(record, offset), L"") << offset;

    const void* named = GetNthQuantity(index, table.GetQuantityCount() - 1);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(At<int>(named, 0), 1);
    wchar_t** names = At<wchar_t**>(named, 8);
    ASSERT_NE(names, nullptr);
    EXPECT_STREQ(names[0], L"voltage");
    EXPECT_EQ(names[1], nullptr);
    EXPECT_EQ(TextAt(named, 16), L"u");
    EXPECT_EQ(TextAt(named, 24), L"electric");
    EXPECT_EQ(TextAt(named, 32), L"V");

    // Past the end: null, and the next valid call makes a fresh record.
    EXPECT_EQ(GetNthDomain(index, table.GetDomainCount()), nullptr);
    EXPECT_EQ(GetNthDomain(index, -1), nullptr);
    EXPECT_NE(GetNthDomain(index, domainAt), nullptr);
}

TEST_F(UnitAndConstantExports, EachThreadKeepsItsOwnRecordAndABadIndexLeavesItAlone) {
    const int count = SharedQuantitiesAndUnits().GetUnitCount();
    ASSERT_GE(count, 2);
    UnitRecord* mine = GetNthUnit(index, 0);
    ASSERT_NE(mine, nullptr);
    const std::wstring name = mine->name;
    UnitRecord* theirs = nullptr;
    std::wstring theirName;
    std::thread other([&] {
        theirs = GetNthUnit(index, 1);
        if (theirs) theirName = theirs->name;
        EXPECT_EQ(GetNthUnit(index, count), nullptr) << "frees only this thread's record";
    });
    other.join();
    EXPECT_NE(theirs, mine);
    EXPECT_NE(theirName, name);
    EXPECT_EQ(std::wstring(mine->name), name) << "the other thread freed nothing of this one's";
    EXPECT_EQ(GetNthUnit(-1, 1), nullptr);
    EXPECT_EQ(std::wstring(mine->name), name) << "a bad index leaves the record";
    ReleaseUnitAndConstantRecords();
    EXPECT_NE(GetNthUnit(index, 0), nullptr);
}

}  // namespace
