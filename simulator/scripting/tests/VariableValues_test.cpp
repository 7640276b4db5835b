// Model variables as XML-RPC values, per arithmetic type: what leaves a
// variable, what may be written into it, and the co-simulation structs.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/QuantitiesAndUnits.h"
#include "cosimulation/VariableValues.h"
#include "model/StringSlots.h"
#include "model/Variable.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlStruct.h"

namespace {

// The array's elements as texts: "d:2.5", "i:3", "s:inf".
std::vector<std::string> Elements(xrlArray& values) {
    // The getter follows the array's own type, so the prefix shows how a value left the variable.
    // A type other than double, int or string gives "?" per element: the comparison then fails,
    // but the count stays visible. An empty array gives an empty vector.
    std::vector<std::string> out;
    for (int i = 0; i < values.GetSize(); ++i) {
        double d = 0;
        int n = 0;
        switch (values.GetType()) {
            case XRL_TYPE_DOUBLE:
                values.GetDouble(i, &d);
                // std::to_string prints six decimals, so 2.5 becomes "d:2.500000", and a
                // difference beyond the sixth decimal does not show in these comparisons.
                out.push_back("d:" + std::to_string(d));
                break;
            case XRL_TYPE_INT:
                values.GetInteger(i, &n);
                out.push_back("i:" + std::to_string(n));
                break;
            case XRL_TYPE_STRING:
                out.push_back("s:" + std::string(wxString(values.GetStringPtr(i)).utf8_str()));
                break;
            default:
                out.push_back("?");
        }
    }
    return out;
}

xrlArray Doubles(std::initializer_list<double> numbers) {
    xrlArray values(XRL_TYPE_SCALAR);
    for (double x : numbers) values.AddDouble(x);
    return values;
}

xrlArray Ints(std::initializer_list<int> numbers) {
    xrlArray values(XRL_TYPE_SCALAR);
    for (int x : numbers) values.AddInteger(x);
    return values;
}

// A variable in millimetres that stores metres: display factor 1000.
void InMillimetres(Variable& variable) {
    // Storage stays in metres and only the values that cross the XML-RPC border are in
    // millimetres: 0.0025 stored leaves as 2.5, and 500 written is stored as 0.5.
    variable.SetUnit(SharedQuantitiesAndUnits().FindUnitBySymbol(MyString(L"m")));
    variable.SetShowUnit(SharedQuantitiesAndUnits().FindUnitBySymbol(MyString(L"mm")));
}

}  // namespace

TEST(VariableValues, LeaveByArithmeticType) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int type;
        std::vector<double> stored;
        // Row and column count from 0, and -1, -1 takes the whole matrix. Storage runs row by row:
        // in {1, 2, 3, 4, 5, 6} as 2 x 3, element 0, 1 sits at 0 * 3 + 1 and gives 2.
        int rows, columns, row, column;
        std::vector<std::string> expected;
    };
    // Integers are cut toward zero, 3.9 to 3 and -3.9 to -3, and 1e300, far beyond an int, stops
    // at the largest one. For a boolean, a value other than zero counts as true, so -2 leaves as
    // 1.
    const Case cases[] = {
        {kArithmeticReal, {2.5}, 1, 1, -1, -1, {"d:2.500000"}},
        {kArithmeticReal, {inf}, 1, 1, -1, -1, {"s:inf"}},
        {kArithmeticReal, {-inf}, 1, 1, -1, -1, {"s:-inf"}},
        {kArithmeticReal, {1, 2, 3, 4, 5, 6}, 2, 3, -1, -1, {"d:1.000000", "d:2.000000", "d:3.000000", "d:4.000000", "d:5.000000", "d:6.000000"}},
        {kArithmeticReal, {1, 2, 3, 4, 5, 6}, 2, 3, 0, 1, {"d:2.000000"}},
        // An infinity or a NaN among finite values: the whole matrix as
        // texts, the finite ones with all their digits; one element alone
        // by its own value.
        {kArithmeticReal, {1, inf, 0.1, -inf}, 2, 2, -1, -1, {"s:1", "s:inf", "s:0.1", "s:-inf"}},
        {kArithmeticReal, {std::nan(""), 2.5}, 1, 2, -1, -1, {"s:nan", "s:2.5"}},
        {kArithmeticReal, {1, inf}, 2, 1, 0, 0, {"d:1.000000"}},
        {kArithmeticInteger, {3.9}, 1, 1, -1, -1, {"i:3"}},
        {kArithmeticInteger, {-3.9}, 1, 1, -1, -1, {"i:-3"}},
        {kArithmeticInteger, {1e300}, 1, 1, -1, -1, {"i:2147483647"}},
        {kArithmeticBoolean, {1, 0, -2}, 3, 1, -1, -1, {"i:1", "i:0", "i:1"}},
    };
    for (const Case& c : cases) {
        // The variable works on memory it is given and needs it writable, while the cases are
        // const. The copy is declared before the variable, so it also outlives it.
        std::vector<double> storage = c.stored;
        Variable variable(MyString(L"v"), 0, storage.data(), c.type, 'V', 0, nullptr);
        variable.rows = c.rows;
        variable.columns = c.columns;
        xrlArray values(XRL_TYPE_SCALAR);
        EXPECT_TRUE(AppendVariableValues(&variable, c.row, c.column, &values));
        EXPECT_EQ(Elements(values), c.expected) << c.type;
    }
    // In the display unit.
    double stored = 0.0025;
    Variable scaled(MyString(L"p"), 0, &stored, kArithmeticReal, 'P', 0, nullptr);
    InMillimetres(scaled);
    xrlArray values(XRL_TYPE_SCALAR);
    ASSERT_TRUE(AppendVariableValues(&scaled, -1, -1, &values));
    EXPECT_EQ(Elements(values), (std::vector<std::string>{"d:2.500000"}));
    // A text, as UTF-8 both ways.
    double slot = 0;
    Variable text(MyString(L"t"), 0, &slot, kArithmeticString, 'P', 0, nullptr);
    text.SetValueStorage(&slot);
    // The literal is split before the last e because a hex escape swallows every hex digit that
    // follows: \x9Fe would be read as one escape, too large for a char.
    ASSERT_EQ(text.SetText(0, 0, "Gr\xC3\xBC\xC3\x9F" "e"), 1);
    xrlArray texts(XRL_TYPE_SCALAR);
    ASSERT_TRUE(AppendVariableValues(&text, -1, -1, &texts));
    EXPECT_EQ(Elements(texts), (std::vector<std::string>{"s:Gr\xC3\xBC\xC3\x9F" "e"}));
    // The text belongs to the slot, a plain local double that has no destructor to release it, so
    // the test does that itself once the last read is done.
    ReleaseCharPointerFromDoubleAndClear(&slot);
}

TEST(VariableValues, WrittenByTheValuesType) {
    struct Case {
        const char* what;
        int rows, columns, row, column;
        xrlArray values;
        // Kept apart from the list because no size and an empty size are different inputs: false
        // passes a null pointer, which is accepted, while true with {} passes an empty array,
        // which is refused.
        bool withSize;
        std::vector<int> size;
        bool ok;
        // A refused write must leave no trace, so those cases expect the zeros the storage started
        // with, even where some of the values would have fitted.
        std::vector<double> after;  // the variable's storage, from 0
    };
    std::vector<Case> cases;
    cases.push_back({"one value, no size", 1, 1, -1, -1, Doubles({7}), false, {}, true, {7}});
    cases.push_back({"size [3] for 3 x 1", 3, 1, -1, -1, Doubles({1, 2, 3}), true, {3}, true, {1, 2, 3}});
    // The product 1 * 3 matches the three values, but the shape is one row of three and not three
    // rows, so comparing counts alone would wrongly accept it.
    cases.push_back({"size [1, 3] for 3 x 1", 3, 1, -1, -1, Doubles({1, 2, 3}), true, {1, 3}, false, {0, 0, 0}});
    cases.push_back({"size and values differ", 3, 1, -1, -1, Doubles({1, 2}), true, {3}, false, {0, 0, 0}});
    cases.push_back({"too few values", 3, 1, -1, -1, Doubles({1, 2}), false, {}, false, {0, 0, 0}});
    cases.push_back({"empty size list", 1, 1, -1, -1, Doubles({1}), true, {}, false, {0}});
    // -1 * -1 is 1, just the number of values sent. The signs have to be checked before the
    // product is trusted.
    cases.push_back({"negative sizes for an element", 1, 1, 0, 0, Doubles({1}), true, {-1, -1}, false, {0}});
    // For a single element the size describes the one value sent, not the 2 x 3 variable. Row 1,
    // column 2 is stored at 1 * 3 + 2 = 5, the last place.
    cases.push_back({"an element", 2, 3, 1, 2, Doubles({9}), true, {1}, true, {0, 0, 0, 0, 0, 9}});
    cases.push_back({"an element with two values", 2, 3, 1, 2, Doubles({9, 8}), false, {}, false, {0, 0, 0, 0, 0, 0}});
    // Column 3 does not exist in a row of three, yet 0 * 3 + 3 = 3 is still inside the six doubles
    // and belongs to row 1. Row and column must each be checked against their own limit.
    cases.push_back({"an element outside", 2, 3, 0, 3, Doubles({9}), false, {}, false, {0, 0, 0, 0, 0, 0}});
    cases.push_back({"ints as numbers", 2, 1, -1, -1, Ints({3, -4}), true, {2}, true, {3, -4}});
    xrlArray booleans(XRL_TYPE_SCALAR);
    booleans.AddBoolean(true);
    booleans.AddBoolean(false);
    cases.push_back({"booleans", 2, 1, -1, -1, booleans, false, {}, true, {1, 0}});
    xrlArray strings(XRL_TYPE_SCALAR);
    strings.AddString(L"a");
    cases.push_back({"a text into a real", 1, 1, -1, -1, strings, false, {}, false, {0}});
    xrlArray structs(XRL_TYPE_SCALAR);
    structs.AddStruct();
    cases.push_back({"a struct", 1, 1, -1, -1, structs, false, {}, false, {0}});
    for (Case& c : cases) {
        std::vector<double> storage(c.rows * c.columns, 0.0);
        Variable variable(MyString(L"v"), 0, storage.data(), kArithmeticReal, 'P', 0, nullptr);
        variable.rows = c.rows;
        variable.columns = c.columns;
        xrlArray size(XRL_TYPE_SCALAR);
        for (int n : c.size) size.AddInteger(n);
        EXPECT_EQ(SetVariableFromValues(&c.values, c.withSize ? &size : nullptr, &variable, c.row, c.column), c.ok) << c.what;
        EXPECT_EQ(storage, c.after) << c.what;
    }
    EXPECT_FALSE(SetVariableFromValues(nullptr, nullptr, nullptr, -1, -1));

    // Every number arrives in the display unit, whatever its type: 500 and
    // 500.0 mm are both 0.5 m.
    double stored = 0;
    Variable scaled(MyString(L"p"), 0, &stored, kArithmeticReal, 'P', 0, nullptr);
    InMillimetres(scaled);
    xrlArray yes(XRL_TYPE_SCALAR);
    yes.AddBoolean(true);
    const struct {
        const char* what;
        xrlArray values;
        double stored;
    } scaledCases[] = {
        {"a double", Doubles({2.5}), 0.0025},
        {"500.0", Doubles({500.0}), 0.5},
        {"500", Ints({500}), 0.5},
        {"true", yes, 0.001},
    };
    for (const auto& c : scaledCases) {
        // The function takes the values by non-const pointer and the cases are const, hence a copy
        // for each call.
        xrlArray values = c.values;
        ASSERT_TRUE(SetVariableFromValues(&values, nullptr, &scaled, -1, -1)) << c.what;
        // The comparison is exact, so the unit conversion has to land on the same double as the
        // literal. Dividing by 1000 and multiplying by 0.001 can differ in the last bit.
        EXPECT_EQ(stored, c.stored) << c.what;
    }

    // An integer variable stores the whole number it reads back.
    double whole = 0;
    Variable count(MyString(L"n"), 0, &whole, kArithmeticInteger, 'P', 0, nullptr);
    const struct {
        xrlArray values;
        double stored;
        const char* readBack;
    } integerCases[] = {
        {Doubles({3.7}), 3.0, "i:3"},
        {Doubles({-3.7}), -3.0, "i:-3"},
        {Ints({5}), 5.0, "i:5"},
        {Doubles({2.0}), 2.0, "i:2"},
    };
    for (const auto& c : integerCases) {
        xrlArray values = c.values;
        ASSERT_TRUE(SetVariableFromValues(&values, nullptr, &count, -1, -1)) << c.readBack;
        // The storage is checked as well as the value read back, because reading also cuts toward
        // zero: a stored 3.7 would still come back as "i:3" and hide that the write had not
        // rounded it.
        EXPECT_EQ(whole, c.stored) << c.readBack;
        xrlArray back(XRL_TYPE_SCALAR);
        ASSERT_TRUE(AppendVariableValues(&count, -1, -1, &back));
        EXPECT_EQ(Elements(back), std::vector<std::string>{c.readBack});
    }
}

TEST(VariableValues, TextsKeepTheirCharacters) {
    double slots[2] = {0, 0};
    Variable text(MyString(L"t"), 0, slots, kArithmeticString, 'P', 0, nullptr);
    // Two rows and one column need two values in the write below; the first goes to row 0, the
    // second to row 1.
    text.rows = 2;
    xrlArray values(XRL_TYPE_SCALAR);
    values.AddString(L"Grüße");
    values.AddString(L"b");
    ASSERT_TRUE(SetVariableFromValues(&values, nullptr, &text, -1, -1));
    EXPECT_STREQ(text.GetText(0, 0), "Gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_STREQ(text.GetText(1, 0), "b");
    // A second write replaces the text block.
    xrlArray again(XRL_TYPE_SCALAR);
    again.AddString(L"c");
    // The last argument is one index over the storage instead of a row and a column. With a single
    // column, index 0 is row 0 and index 1 is row 1.
    ASSERT_TRUE(SetVariableElementFromValues(&text, &again, 0));
    EXPECT_STREQ(text.GetText(0, 0), "c");
    // A number never takes a text's place.
    xrlArray number = Doubles({1});
    EXPECT_FALSE(SetVariableElementFromValues(&text, &number, 1));
    EXPECT_STREQ(text.GetText(1, 0), "b");
    // The loop goes by reference so that the slots themselves are cleared, not copies of them.
    for (double& slot : slots) ReleaseCharPointerFromDoubleAndClear(&slot);
}

TEST(VariableValues, CoSimulationStructs) {
    double scalar = 0.0025;
    // K and D both read this one array, which works because nothing in the test writes to it.
    double matrix[6] = {1, 2, 3, 4, 5, 6};
    Variable x(MyString(L"sub\\x"), 0, &scalar, kArithmeticReal, 'V', 0, nullptr);
    InMillimetres(x);
    Variable k(MyString(L"K"), 1, matrix, kArithmeticReal, 'V', 0, nullptr);
    k.rows = 2;
    k.columns = 3;
    Variable deep(MyString(L"D"), 2, matrix, kArithmeticReal, 'V', 0, nullptr);
    deep.rows = 1;
    deep.columns = 2;
    deep.depth = 3;

    // The writers fill members that are already there, so a struct needs its name, size and value
    // beforehand. The bare struct further down has none of them and is refused.
    auto entry = [] {
        xrlStruct s;
        xrlArray size(XRL_TYPE_INT), value(XRL_TYPE_DOUBLE);
        s.SetString(L"name", wxString(L""));
        s.SetArray(L"size", size);
        s.SetArray(L"value", value);
        return s;
    };
    xrlStruct one = entry();
    ASSERT_TRUE(WriteVariableValueStruct(&k, &one));
    EXPECT_EQ(Elements(*one.GetArrayPtr(wxString(L"size"))), (std::vector<std::string>{"i:2", "i:3"}));
    EXPECT_EQ(Elements(*one.GetArrayPtr(wxString(L"value"))).size(), 6u);
    xrlStruct bare;
    EXPECT_FALSE(WriteVariableValueStruct(&k, &bare));
    EXPECT_FALSE(WriteVariableValueStruct(nullptr, &one));

    // The list's elements are made from a struct specification.
    xrlArray specification(XRL_TYPE_STRUCT);
    xrlStruct element = entry();
    specification.AddStruct(element);
    xrlArray list(XRL_TYPE_NIL);
    ASSERT_TRUE(list.SetSpecification(&specification));
    // The null pointer is skipped without leaving a gap: four pointers give three elements, with x
    // at 0, K at 1 and D at 2.
    ASSERT_TRUE(WriteVariablesWithValues({&x, nullptr, &k, &deep}, &list));
    ASSERT_EQ(list.GetSize(), 3);
    // The backslash between the parts of the model's name leaves as a dot.
    EXPECT_STREQ(list.GetStructPtr(0)->GetStringPtr(wxString(L"name")), L"sub.x");
    EXPECT_EQ(Elements(*list.GetStructPtr(0)->GetArrayPtr(wxString(L"size"))), (std::vector<std::string>{"i:1"}));
    EXPECT_EQ(Elements(*list.GetStructPtr(0)->GetArrayPtr(wxString(L"value"))), (std::vector<std::string>{"d:2.500000"}));
    // A variable of depth 3: the size says so, the values stay within the
    // storage of rows x columns.
    EXPECT_EQ(Elements(*list.GetStructPtr(2)->GetArrayPtr(wxString(L"size"))),
              (std::vector<std::string>{"i:1", "i:2", "i:3"}));
    // 1 * 2 = 2 values, not 1 * 2 * 3 = 6.
    EXPECT_EQ(Elements(*list.GetStructPtr(2)->GetArrayPtr(wxString(L"value"))).size(), 2u);
    xrlArray names(XRL_TYPE_NIL);
    ASSERT_TRUE(names.SetSpecification(&specification));
    // Only name and size are filled here; the value array is present in the element but stays
    // empty.
    ASSERT_TRUE(WriteVariableNamesAndSizes({&k}, &names));
    EXPECT_EQ(Elements(*names.GetStructPtr(0)->GetArrayPtr(wxString(L"value"))).size(), 0u);
    // Nothing to write is a success, whereas a missing list to write into is a failure.
    EXPECT_TRUE(WriteVariableNamesAndSizes({}, &names));
    EXPECT_FALSE(WriteVariableNamesAndSizes({&k}, nullptr));
}
