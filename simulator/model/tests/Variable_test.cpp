// Variables on their own: names, element names, units and values.

#include "model/Variable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/QuantitiesAndUnits.h"
#include "foundation/UnitConversion.h"
#include "host/HostStrings.h"
#include "model/VariableLookup.h"
#include "model/VariableStructure.h"
#include "platform/format.h"

namespace {

// Checks names, units, values and text forms of Variables that mostly stand on local doubles, so a
// test can read a stored value directly as well as through the variable. The units table is shared
// by the whole process, and so is its SI-only switch: a test whose numbers depend on the switch
// sets it itself and does not rely on what an earlier test left. MyString results pass through a
// helper that turns a null string pointer into an empty text, since a std::wstring must not be
// built from null.
std::wstring Text(const MyString& s) { return s.GetString() ? s.GetString() : L""; }

// A name uses backslashes between its parts, and the same name with dots is accepted too. The own
// name comes first in the alias list, so one added alias makes two entries.
TEST(Variable, NamesAliasesAndDottedForms) {
    Variable unnamed(0, nullptr, kArithmeticReal, 'V', 0);
    MyString out;
    unnamed.GetName(out);
    EXPECT_EQ(Text(out), L"no name");

    Variable v(MyString(L"a\\b"), 0, nullptr, kArithmeticReal, 'V', 0, L"");
    v.AddAliasName(MyString(L"c\\d"));
    auto names = v.GetAliasNames();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(Text(names[0]), L"a\\b");
    EXPECT_EQ(Text(names[1]), L"c\\d");
    for (const wchar_t* name : {L"a\\b", L"c\\d", L"a.b", L"c.d"}) EXPECT_EQ(v.HasName(MyString(name)), 1) << name;
    // Names are compared with case: "A\b" is not "a\b".
    EXPECT_EQ(v.HasName(MyString(L"A\\b")), 0);
    MyString under;
    EXPECT_EQ(v.FindNameUnder(MyString(L"a"), under), 1);
    EXPECT_EQ(Text(under), L"a\\b");
    // "ab\c" begins with the letter a but does not lie under "a": the prefix has to be followed by
    // a separator.
    Variable other(MyString(L"ab\\c"), 0, nullptr, kArithmeticReal, 'V', 0, L"");
    EXPECT_EQ(other.FindNameUnder(MyString(L"a"), under), 0);

    // The first alias given to an unnamed variable becomes its own name.
    Variable late(0, nullptr, kArithmeticReal, 'V', 0);
    // With no own name to keep, the list holds one entry afterwards, not an empty name and an
    // alias.
    late.AddAliasName(MyString(L"first"));
    EXPECT_EQ(Text(late.GetOwnName()), L"first");
    EXPECT_EQ(late.GetAliasNames().size(), 1u);
}

TEST(Variable, PlotNamesAndRenamedSubmodels) {
    struct Case {
        const wchar_t* own;
        const wchar_t* alias;  // null: none
        const wchar_t* plotName;  // null: no plot name
    };
    // A plot name ends in "plot" in any case, and an alias can supply it when the own name does
    // not. "plo" is one letter too short, and "plotter" contains the word without ending in it.
    // "lot" shows that an own name and an alias are not joined to make a match.
    const Case cases[] = {
        {L"sub\\xyPlot", nullptr, L"sub\\xyPlot"},
        {L"sub\\x", L"sub\\PLOT", L"sub\\PLOT"},
        {L"plo", nullptr, nullptr},
        {L"plotter", L"lot", nullptr},
    };
    for (const Case& c : cases) {
        Variable v(MyString(c.own), 0, nullptr, kArithmeticReal, 'V', 0, L"");
        if (c.alias) v.AddAliasName(MyString(c.alias));
        MyString out;
        EXPECT_EQ(v.GetPlotName(out), c.plotName ? 1 : 0) << c.own;
        if (c.plotName) {
            EXPECT_EQ(Text(out), c.plotName);
        }
    }

    Variable v(MyString(L"a\\b"), 0, nullptr, kArithmeticReal, 'V', 0, L"");
    v.AddAliasName(MyString(L"ab\\c"));
    v.AddAliasName(MyString(L"a\\d"));
    // Asked before the rename too, so that the 0 for the same dotted name below proves that it was
    // dropped and not that it was never known.
    EXPECT_EQ(v.HasName(MyString(L"a.b")), 1);
    // The new prefix may have more parts than the old one: "a\b" becomes "x\y\b". The own name and
    // the aliases are all tried.
    v.ReplaceNamePrefix(MyString(L"a"), MyString(L"x\\y"));
    auto names = v.GetAliasNames();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(Text(v.GetOwnName()), L"x\\y\\b");
    EXPECT_EQ(Text(names[1]), L"ab\\c") << "a prefix ends at a separator";
    EXPECT_EQ(Text(names[2]), L"x\\y\\d");
    EXPECT_EQ(v.HasName(MyString(L"a.b")), 0) << "the dotted forms follow";
    EXPECT_EQ(v.HasName(MyString(L"x.y.b")), 1);
}

TEST(Variable, ElementNamesCarryOneBasedIndexes) {
    Variable column(MyString(L"v"), 0, nullptr, kArithmeticReal, 'V', 0, L"");
    column.rows = 3;
    // SetElement counts from zero, while the name shows indexes from one: row 1 of this column is
    // written "v[2]". A single column gets one index, without a column number.
    column.SetElement(1, 0);
    MyString out;
    // Starting at 7 shows that the call writes both numbers, as 7 is no expected answer.
    int row = 7, col = 7;
    column.GetName(out, 1, &row, &col);
    EXPECT_EQ(Text(out), L"v[2]");
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 0);

    Variable scalar(MyString(L"s"), 0, nullptr, kArithmeticReal, 'V', 0, L"");
    out.Empty();
    // A scalar has no element to name, so the text stays bare and both indexes come back as -1,
    // even though an element name was asked for.
    scalar.GetName(out, 1, &row, &col);
    EXPECT_EQ(Text(out), L"s");
    EXPECT_EQ(row, -1);
    EXPECT_EQ(col, -1);
}

TEST(Variable, SplittingElementNames) {
    struct Case {
        const wchar_t* name;
        int result;
        const wchar_t* base;
        int row, column;
    };
    // Indexes in the text count from one and come back from zero: "x[2,5]" gives row 1, column 4.
    // A plain name answers 0 but still sets both to 0. Letters in the brackets answer 0 and leave
    // both untouched, though the base is still cut to "x". An index left empty counts as 0 and so
    // comes back as -1, as the row of "x[]" does; the unclosed "x[2" gives column -1.
    const Case cases[] = {
        {L"x", 0, L"x", 0, 0},      {L"x[3]", 1, L"x", 2, 0},  {L"x[2,5]", 1, L"x", 1, 4},
        {L"x[a]", 0, L"x", 9, 9},   {L"x[2", 1, L"x", 1, -1},  {L"x[]", 1, L"x", -1, 0},
        {L"a\\b[1,1]", 1, L"a\\b", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MyString base;
        // 9 marks an output that was not written, which the "x[a]" case expects.
        int row = 9, column = 9;
        EXPECT_EQ(SplitElementName(MyString(c.name), base, &row, &column), c.result);
        EXPECT_EQ(Text(base), c.base);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(column, c.column);
    }
}

TEST(Variable, DisplayUnitsScaleShownValues) {
    QuantitiesAndUnits& units = SharedQuantitiesAndUnits();
    // Values stored in their variable's unit (the default stores SI values).
    units.SetComputeOnlyInSI(0);
    Unit* km = units.FindUnitBySymbol(MyString(L"km"));
    Unit* mm = units.FindUnitByName(MyString(L"Millimeter"));
    ASSERT_NE(km, nullptr);
    ASSERT_NE(mm, nullptr);
    double value = 2500.0;
    Variable v(MyString(L"d"), 0, &value, kArithmeticReal, 'V', 0, L"");
    // Giving the variable its own unit does not count as a change of the display unit.
    v.SetUnit(km);
    EXPECT_EQ(v.GetShowUnit(), nullptr);
    EXPECT_EQ(v.GetUnitChanged(), 0);
    v.SetShowUnit(km);  // the unit itself: no display unit, but a change
    EXPECT_EQ(v.GetShowUnit(), nullptr);
    EXPECT_EQ(v.GetUnitChanged(), 1);
    // The flag stays set until it is cleared by hand, so it is reset before each step that is to
    // be observed.
    v.SetUnitChanged(0);
    v.SetShowUnit(mm);
    EXPECT_EQ(v.GetUnitChanged(), 1);
    v.SetUnitChanged(0);
    // The display unit it already has: the flag stays 0.
    v.SetShowUnit(mm);
    EXPECT_EQ(v.GetUnitChanged(), 0);
    // One km is 1000 m and one mm is 0.001 m, so the factor is 1000 / 0.001 = 1e6.
    EXPECT_DOUBLE_EQ(v.GetDisplayValue(0, 0), 2500.0 * 1e6);  // km values shown in mm
    // SI values (metres) shown in mm.
    units.SetComputeOnlyInSI(1);
    // The units are given again after the switch has changed. The other tests keep this order too,
    // so none of them shows that a conversion follows a later switch by itself.
    v.SetUnit(km);
    v.SetShowUnit(mm);
    // The stored 2500 now counts as metres whatever the variable's unit is, so only the factor of
    // mm matters: 2500 / 0.001.
    EXPECT_DOUBLE_EQ(v.GetDisplayValue(0, 0), 2500.0 * 1e3);
    MyString text;
    v.AppendUnitText(text);
    EXPECT_EQ(Text(text), L"{mm}");

    // Stored values in SI: 2500 m shown in km is 2.5, and 2.5 typed stores 2500.
    units.SetComputeOnlyInSI(1);
    // km is the variable's own unit, so no separate display unit is kept, yet SI storage still
    // needs a conversion to it: 2500 / 1000 = 2.5.
    v.SetShowUnit(km);
    EXPECT_DOUBLE_EQ(v.GetDisplayValue(0, 0), 2.5);
    const double typed = 2.5;
    // Writes through to the local double, as the variable works on the storage it was given.
    v.SetDisplayValue(&typed, 0, 0);
    EXPECT_DOUBLE_EQ(value, 2500.0);
    units.SetComputeOnlyInSI(0);
}

// Units with an offset: degrees Celsius are kelvin less 273.15. Each case
// is a variable's unit and display unit, the table's SI-only setting and a
// stored value, with the value shown (the double nearest the decimal one),
// which typed in stores the value again; without an offset the factor alone
// converts, as before.
TEST(Variable, AffineUnitsShowAndStoreValuesByFactorAndOffset) {
    QuantitiesAndUnits& units = SharedQuantitiesAndUnits();
    Unit* kelvin = units.FindUnitBySymbol(MyString(L"K"));
    Unit* celsius = units.FindUnitBySymbol(MyString(L"degC"));
    Unit* metre = units.FindUnitBySymbol(MyString(L"m"));
    Unit* mm = units.FindUnitBySymbol(MyString(L"mm"));
    ASSERT_TRUE(kelvin && celsius && metre && mm);
    // Display units are chosen among units of one quantity, so the two temperatures have to share
    // theirs.
    EXPECT_EQ(kelvin->GetQuantity(), celsius->GetQuantity());
    EXPECT_EQ(celsius->GetOffset(), 273.15);
    // With the SI-only setting the stored number is in kelvin even if the variable's unit is
    // Celsius: 300 shows 26.85 in the unit itself and 300 in kelvin. Without it, 26.85 stored in
    // Celsius shows unchanged. The 273.25 case is the sharp one: plain subtraction of 273.15 gives
    // about 0.1000000000000227, not the double nearest 0.1.
    const struct {
        Unit* unit;
        Unit* shown;
        int onlySI;
        double stored;
        double display;
    } cases[] = {
        {kelvin, celsius, 1, 300.0, 26.85},   {kelvin, celsius, 0, 300.0, 26.85},  {celsius, nullptr, 1, 300.0, 26.85},
        {celsius, kelvin, 0, 26.85, 300.0},   {celsius, kelvin, 1, 300.0, 300.0},  {celsius, nullptr, 0, 26.85, 26.85},
        {kelvin, celsius, 1, 0.0, -273.15},   {kelvin, celsius, 1, 373.15, 100.0}, {kelvin, nullptr, 1, 300.0, 300.0},
        {kelvin, celsius, 1, 273.15, 0.0},    {kelvin, celsius, 1, 273.25, 0.1},
        {metre, mm, 1, 0.5, 500.0},           {mm, nullptr, 1, 0.5, 500.0},        {mm, metre, 0, 500.0, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << Text(c.unit->GetSymbol()) << " shown in "
                                        << (c.shown ? Text(c.shown->GetSymbol()) : L"itself") << " SI " << c.onlySI
                                        << " value " << c.stored);
        units.SetComputeOnlyInSI(c.onlySI);
        double value = c.stored;
        Variable v(MyString(L"T"), 0, &value, kArithmeticReal, 'V', 0, L"");
        v.SetUnit(c.unit);
        v.SetShowUnit(c.shown);
        // Compared exactly, not within a few last places, because the offset has to be applied
        // without leaving a binary remainder.
        EXPECT_EQ(v.GetDisplayValue(0, 0), c.display);
        // None of the cases stores -1, so a SetDisplayValue that wrote nothing would be noticed.
        value = -1.0;
        v.SetDisplayValue(&c.display, 0, 0);
        EXPECT_EQ(value, c.stored);
    }
    // A factor-only conversion is the factor's product, bit for bit.
    units.SetComputeOnlyInSI(1);
    double value = 0.1;
    Variable v(MyString(L"x"), 0, &value, kArithmeticReal, 'V', 0, L"");
    v.SetUnit(metre);
    v.SetShowUnit(mm);
    EXPECT_EQ(v.GetDisplayOffset(), 0.0);
    // The quotient is formed first, as the variable multiplies by one ready factor. Writing 0.1 /
    // 1e-3 here would be another rounding and need not match to the last bit.
    EXPECT_EQ(v.GetDisplayValue(0, 0), 0.1 * (1.0 / 1e-3));
    units.SetComputeOnlyInSI(0);
}

// A unit of factor 5/9 with its offset as a units file gives the two
// (degrees Fahrenheit): round values show round in the 15 digits that
// dialogs, files and plots show, and the round values typed in store the
// kelvin they came from (elsewhere the file's 16-digit factor and offset
// leave the last bits).
TEST(Variable, AnAffineUnitWithAFactorKeepsRoundValuesRound) {
    QuantitiesAndUnits& units = SharedQuantitiesAndUnits();
    Unit* kelvin = units.FindUnitBySymbol(MyString(L"K"));
    Unit* celsius = units.FindUnitBySymbol(MyString(L"degC"));
    ASSERT_TRUE(kelvin && celsius);
    auto* fahrenheit = new Unit(MyString(L"degree Fahrenheit"), &units);
    fahrenheit->SetSymbol(MyString(L"degF"));
    // Kelvin = shown x 5/9 + 255.372..., so 310.15 K gives 54.7778 / 0.5556 = 98.6.
    fahrenheit->SetFactor(0.5555555555555556);
    fahrenheit->SetOffset(255.3722222222222);
    fahrenheit->SetQuantity(kelvin->GetQuantity());
    // From here on the shared table knows the unit. The checks below are EXPECTs, which do not
    // leave the test, so the removal at the end is reached even if one fails.
    units.AddUnit(fahrenheit);
    const struct {
        Unit* unit;
        Unit* shown;
        int onlySI;
        double stored;
        const char* display;
        // True where the typed text has to restore the stored double exactly, false where a
        // last-bit difference is allowed.
        bool storedBack;
    } cases[] = {
        {kelvin, fahrenheit, 1, 273.15, "32", true},      {kelvin, fahrenheit, 1, 373.15, "212", true},
        {kelvin, fahrenheit, 1, 310.15, "98.6", true},    {fahrenheit, nullptr, 1, 373.15, "212", true},
        {kelvin, fahrenheit, 0, 273.15, "32", true},      {kelvin, fahrenheit, 1, 233.15, "-40", false},
        {celsius, fahrenheit, 0, 100.0, "212", false},    {celsius, fahrenheit, 0, 37.0, "98.6", false},
        {fahrenheit, kelvin, 0, 32.0, "273.15", false},   {fahrenheit, celsius, 0, 212.0, "100", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << Text(c.unit->GetSymbol()) << " shown in "
                                        << (c.shown ? Text(c.shown->GetSymbol()) : L"itself") << " SI " << c.onlySI
                                        << " value " << c.stored);
        units.SetComputeOnlyInSI(c.onlySI);
        double value = c.stored;
        Variable v(MyString(L"T"), 0, &value, kArithmeticReal, 'V', 0, L"");
        v.SetUnit(c.unit);
        v.SetShowUnit(c.shown);
        // Compared as text of 15 significant digits, which hides a difference in the last bits
        // that an exact comparison of doubles would report.
        EXPECT_EQ(platform::FormatA("%.15lg", v.GetDisplayValue(0, 0)), c.display);
        value = -1.0;
        // The value typed is the shown text read back, as a user would enter it, and not the
        // unrounded double.
        const double typed = std::strtod(c.display, nullptr);
        v.SetDisplayValue(&typed, 0, 0);
        // Near 273, neighbouring doubles lie about 5.7e-14 apart, so 1e-13 leaves room for one
        // step there.
        if (c.storedBack)
            EXPECT_EQ(value, c.stored);
        else
            EXPECT_NEAR(value, c.stored, 1e-13) << "within the rounding of a 255 offset";
    }
    units.SetComputeOnlyInSI(0);
    // The next test walks every unit of the shared table, and a unit left behind would join the
    // temperatures it compares.
    units.RemoveUnit(fahrenheit);
}

// The conversions between the shipped units, each shown in itself and in
// every unit of its quantity, in both settings of the SI-only switch, give
// the values they gave as one factor and one offset, bit for bit.
TEST(Variable, TheShippedUnitsConvertAsBefore) {
    QuantitiesAndUnits& units = SharedQuantitiesAndUnits();
    // The conversion as a combined factor and offset (shown = value x factor
    // + offset), as it was made before.
    auto combined = [](const Unit* from, const Unit* to) {
        // A null unit stands for SI, with factor 1 and offset 0.
        const double fromFactor = from ? from->GetFactor() : 1.0, toFactor = to ? to->GetFactor() : 1.0;
        const double fromOffset = from ? from->GetOffset() : 0.0, toOffset = to ? to->GetOffset() : 0.0;
        // Only a target with an offset needs the decimal sum. From SI to Celsius it gives factor 1
        // and offset 0 - 273.15, while a target without an offset just divides both numbers by its
        // factor.
        if (toOffset == 0.0) return UnitConversion(fromFactor / toFactor, fromOffset / toFactor);
        return UnitConversion(fromFactor / toFactor, AddAsDecimals(fromOffset, -toOffset) / toFactor);
    };
    // Zero, both signs, decimals without an exact double and the far ends of the range, where a
    // changed order of operations would show first.
    const double values[] = {0.0, 1.0, -1.0, 0.1, 2.5, 26.85, 36.0, 100.0, 273.15, 300.0, 373.15, -459.67,
                             1e-300, 1e300, 123456.789, -0.001};
    // Compares the bytes, since == would accept 0.0 for -0.0.
    auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // Makes sure that the table holds a unit with an offset and one with a plain factor, so the
    // loops below cannot pass for lack of units.
    ASSERT_TRUE(units.FindUnitBySymbol(MyString(L"degC")) && units.FindUnitBySymbol(MyString(L"km/h")));
    for (int onlySI = 0; onlySI <= 1; ++onlySI) {
        units.SetComputeOnlyInSI(onlySI);
        for (int i = 0; i < units.GetUnitCount(); ++i) {
            const Unit* unit = units.GetUnit(i);
            // The null entry means shown in itself. The unit also appears by pointer, as it
            // matches its own quantity.
            std::vector<const Unit*> shown{nullptr};
            for (int j = 0; j < units.GetUnitCount(); ++j)
                if (units.GetUnit(j)->GetQuantity() == unit->GetQuantity()) shown.push_back(units.GetUnit(j));
            for (const Unit* display : shown) {
                // onlySI is not passed here: the setting made on the shared table above is what
                // has to select the conversion.
                const UnitConversion now = Variable::DisplayConversionFor(unit, display);
                // SI storage converts from SI to the display unit, or to the variable's unit if
                // there is none. Otherwise it goes from the variable's unit to the display unit,
                // and with neither the value stays as it is.
                const UnitConversion before = onlySI ? combined(nullptr, display ? display : unit)
                                              : display ? combined(unit, display)
                                                        : UnitConversion{};
                for (double value : values) {
                    EXPECT_TRUE(same(now.Apply(value), before.Apply(value)))
                        << Text(unit->GetSymbol()) << " in " << (display ? Text(display->GetSymbol()) : L"itself")
                        << " SI " << onlySI << ": " << value << " shows " << now.Apply(value) << " for "
                        << before.Apply(value);
                    EXPECT_TRUE(same(now.Undo(value), before.Undo(value)))
                        << Text(unit->GetSymbol()) << " in " << (display ? Text(display->GetSymbol()) : L"itself")
                        << " SI " << onlySI << ": " << value << " stores " << now.Undo(value) << " for "
                        << before.Undo(value);
                }
            }
        }
    }
    units.SetComputeOnlyInSI(0);
}

TEST(Variable, ValuesOutsideTheMatrixAreNotTouchedAndMinMaxIgnoresNaN) {
    double values[4] = {1.0, 2.0, 3.0, 4.0};
    Variable m(MyString(L"m"), 0, values, kArithmeticReal, 'V', 0, L"");
    // Values lie row by row, so element (1, 0) of this 2 x 2 matrix is number 1 x 2 + 0 = 2, and
    // (1, 1) is number 3.
    m.rows = 2;
    m.columns = 2;
    const double five = 5.0;
    m.SetDisplayValue(&five, 1, 1);
    EXPECT_EQ(values[3], 5.0);
    m.SetDisplayValue(&five, 2, 0);  // element 4: outside
    EXPECT_EQ(m.GetValuePointer(1, 0), values + 2);

    // The first update creates the extremes from the present values, so the minimum of element 0
    // starts at 1.
    m.UpdateMinMax();
    ASSERT_TRUE(m.HasMinMax());
    // A new low in element 0 arrives together with a NaN in element 1. The NaN holds back the
    // whole update, so the low is taken only after it has gone.
    values[0] = -1.0;
    values[1] = NAN;
    m.UpdateMinMax();  // a NaN: nothing changes
    EXPECT_EQ(m.GetMinimum()[0], 1.0);
    values[1] = 9.0;
    m.UpdateMinMax();
    EXPECT_EQ(m.GetMinimum()[0], -1.0);
    EXPECT_EQ(m.GetMaximum()[1], 9.0);
    // The 9 in element 1 is above 8; one such element is enough.
    EXPECT_EQ(m.ExceedsMagnitude(8.0), 1);
    // Undefined values are NaN, the same mark that an update of the extremes skips.
    m.SetValuesUndefined();
    EXPECT_TRUE(std::isnan(values[2]));
}

TEST(Variable, StringElementsHoldTextBlocks) {
    Variable s(MyString(L"label"), 0, nullptr, kArithmeticString, 'P', 0, L"");
    s.rows = 2;
    // The row count is set first, since the storage is made for the size known at this call.
    s.AllocateValues();
    EXPECT_EQ(s.GetText(0, 0), nullptr);
    // Multi-byte UTF-8 has to come back byte for byte. The shorter text that follows replaces this
    // one without leaving a tail.
    ASSERT_EQ(s.SetText(1, 0, "\xce\xb1\xce\xb2\xce\xb3 \xe2\x82\xac"), 1);
    EXPECT_STREQ(s.GetText(1, 0), "\xce\xb1\xce\xb2\xce\xb3 \xe2\x82\xac");
    ASSERT_EQ(s.SetText(1, 0, "again"), 1);
    EXPECT_STREQ(s.GetText(1, 0), "again");
    EXPECT_EQ(s.SetText(2, 0, "outside"), 0);
    // The destructor releases the blocks of the storage it owns.
}

}  // namespace

namespace {

// Label, description and attribute text: empty until given, each kept apart
// from the others once one is, an ANSI flag travelling with an empty text.
TEST(Variable, LabelDescriptionAndAttributeTexts) {
    Variable plain(MyString(L"p"), 0, nullptr, kArithmeticReal, 'V', 0, L"");
    // Starts with old text to show that an unset label empties the output instead of leaving it
    // alone.
    MyString out(L"stale");
    plain.GetLabel(out);
    EXPECT_EQ(Text(out), L"");
    out.AssignWide(L"stale");
    plain.GetDescription(out);
    EXPECT_EQ(Text(out), L"");
    EXPECT_EQ(Text(plain.GetAttributes()), L"");

    VariableStructure record{};
    record.name = L"r";
    record.rows = record.columns = 1;
    record.letter = 'P';
    record.description = L"a gain";
    record.attributes = L"'shared'";
    // The record sets no label, so the label reads empty while the other two texts are already
    // there.
    Variable given(0, record);
    given.GetDescription(out);
    EXPECT_EQ(Text(out), L"a gain");
    EXPECT_EQ(Text(given.GetAttributes()), L"'shared'");
    given.GetLabel(out);
    EXPECT_EQ(Text(out), L"");
    given.SetLabel(MyString(L"K"));
    // An empty text replaces the description, and the attributes have to survive it.
    given.SetDescription(MyString(L""));
    given.GetLabel(out);
    EXPECT_EQ(Text(out), L"K");
    given.GetDescription(out);
    EXPECT_EQ(Text(out), L"");
    EXPECT_EQ(Text(given.GetAttributes()), L"'shared'");

    // The 0 marks the text as not UTF-8. Only the flag tells this empty label from the next one,
    // so it must not be lost for lack of characters.
    MyString ansi("", 0);
    plain.SetLabel(ansi);
    plain.GetLabel(out);
    EXPECT_EQ(out.GetUtf8(), 0);
    plain.SetLabel(MyString(L""));
    plain.GetLabel(out);
    EXPECT_EQ(out.GetUtf8(), 1);
}

TEST(VariableText, TheReportFormLaysMatricesOutUnderTheName) {
    double values[4] = {1.0, 2.0, 3.0, 4.0};
    Variable x(MyString(L"x"), 0, values, kArithmeticReal, 'V', 0, L"");
    x.rows = 2;
    x.columns = 2;
    MyString out;
    x.WriteToString(out);
    // Columns are parted by a comma and a tab, rows by a semicolon, and each row after the first
    // starts on a new line.
    EXPECT_EQ(Text(out), L"x\t[1,\t2;\r\n \t 3,\t4]");

    // 0.5 reads TRUE and -1 reads FALSE, so a nonzero value alone does not make a Boolean true. A
    // single column stays on one line.
    double column[2] = {0.5, -1.0};
    Variable flags(MyString(L"on"), 0, column, kArithmeticBoolean, 'P', 0, L"");
    flags.rows = 2;
    flags.AddAliasName(MyString(L"sub\\on"));
    out.Empty();
    flags.WriteToString(out);
    EXPECT_EQ(Text(out), L"on\tsub\\on\t[TRUE;\tFALSE]");

    double length = 1500.0;
    Variable withUnit(MyString(L"len"), 0, &length, kArithmeticInteger, 'P', 0, L"");
    // Stored in its unit; the default stores SI values, shown in mm.
    SharedQuantitiesAndUnits().SetComputeOnlyInSI(0);
    withUnit.SetUnit(SharedQuantitiesAndUnits().FindUnitBySymbol(MyString(L"mm")));
    out.Empty();
    withUnit.WriteToString(out);
    EXPECT_EQ(Text(out), L"len\t1500 {mm}");
    // The same 1500 now counts as metres and shows as 1500 / 0.001 = 1500000 mm.
    SharedQuantitiesAndUnits().SetComputeOnlyInSI(1);
    withUnit.SetUnit(SharedQuantitiesAndUnits().FindUnitBySymbol(MyString(L"mm")));
    out.Empty();
    withUnit.WriteToString(out);
    EXPECT_EQ(Text(out), L"len\t1500000 {mm}");

    // A string variable without storage still writes a quoted word, so the line keeps its value
    // field.
    Variable none(MyString(L"n"), 0, nullptr, kArithmeticString, 'P', 0, L"");
    out.Empty();
    none.WriteToString(out);
    EXPECT_EQ(Text(out), L"n\t\"NoName\"");
}

TEST(VariableText, ExperimentLinesReadIntoTheNamedElement) {
    double column[2] = {0.0, 0.0};
    Variable v(MyString(L"v"), 0, column, kArithmeticReal, 'P', 0, L"");
    v.rows = 2;
    // The line repeats the quoted name, and the value starts after the tab. "v[2]" counts from one
    // and lands in column[1].
    EXPECT_EQ(1, v.ReadFromString(MyString(L"v[2]"), "\"v[2]\"\t2.5e-3"));
    EXPECT_EQ(column[1], 2.5e-3);
    // A bare name addresses the first element.
    EXPECT_EQ(1, v.ReadFromString(MyString(L"v"), "\"v\"\t7"));
    EXPECT_EQ(column[0], 7.0);
    // Neither answer is checked; what counts is that both elements still hold their values at the
    // end of the block.
    v.ReadFromString(MyString(L"v[3]"), "\"v[3]\"\t9");  // past the last element
    v.ReadFromString(MyString(L"v[2,5]"), "\"v[2,5]\"\t9");
    // A value that does not read is answered 0 and keeps the element.
    EXPECT_EQ(0, v.ReadFromString(MyString(L"v"), "\"v\"\tnot a number"));
    EXPECT_EQ(0, v.ReadFromString(MyString(L"v"), "\"v\"\t"));
    EXPECT_EQ(column[0], 7.0);
    EXPECT_EQ(column[1], 2.5e-3);

    // Starts at 1, so the 0 after the lower-case word shows a write and not an untouched value.
    double flag = 1.0;
    Variable b(MyString(L"b"), 0, &flag, kArithmeticBoolean, 'P', 0, L"");
    b.ReadFromString(MyString(L"b"), "\"b\"\ttrue");
    EXPECT_EQ(flag, 0.0);  // only TRUE counts as true
    // Reading stops after the word, so the text behind it does no harm.
    b.ReadFromString(MyString(L"b"), "\"b\"\tTRUE ignored");
    EXPECT_EQ(flag, 1.0);

    Variable s(MyString(L"s"), 0, nullptr, kArithmeticString, 'P', 0, L"");
    // The text needs storage before a line can be read into it.
    s.AllocateValues();
    s.ReadFromString(MyString(L"s"), "\"s\"\t\"caf\xc3\xa9 au lait\"");
    EXPECT_STREQ(s.GetText(0, 0), "caf\xc3\xa9 au lait");
    // A string value has to be quoted. Without quotes the answer is 0 and the earlier text stays.
    EXPECT_EQ(0, s.ReadFromString(MyString(L"s"), "\tno quotes"));  // as the reader passes the rest
    EXPECT_STREQ(s.GetText(0, 0), "caf\xc3\xa9 au lait");
}

}  // namespace

namespace {

TEST(VariableText, UnitInfoIsWrittenOnlyForAnOtherDisplayUnit) {
    QuantitiesAndUnits& units = SharedQuantitiesAndUnits();
    double value = 1.0;
    Variable v(MyString(L"a&b"), 0, &value, kArithmeticReal, 'V', 0, L"");
    MyString out;
    // The depth is expected to be 2 again after writing, so elements that follow keep their
    // indentation.
    int depth = 2;
    v.WriteUnitInfoXML(out, depth);
    EXPECT_TRUE(out.IsEmpty());
    v.SetUnit(units.FindUnitBySymbol(MyString(L"m")));
    // A display unit equal to the variable's own is not kept, so there is still nothing to write.
    v.SetShowUnit(units.FindUnitBySymbol(MyString(L"m")));
    v.WriteUnitInfoXML(out, depth);
    EXPECT_TRUE(out.IsEmpty());
    v.SetShowUnit(units.FindUnitBySymbol(MyString(L"mm")));
    v.WriteUnitInfoXML(out, depth);
    EXPECT_EQ(depth, 2);
    std::wstring text = Text(out);
    // The ampersand of the name has to be escaped, or the attribute would not be well-formed XML.
    EXPECT_NE(text.find(L"<UnitInfo varname=\"a&amp;b\" unit=\"mm\"/>"), std::wstring::npos) << text;
    EXPECT_EQ(text.back(), L'\n');
}

}  // namespace
