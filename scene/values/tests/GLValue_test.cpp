// Animation values: kinds, display texts, XML forms and the value readers.
#include "scene/GLValue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "testing/scene/SceneXml.h"
#include "testing/LogCapture.h"

using scene_test::ParsedXml;
using scene_test::Squeeze;

namespace {

// The table below fixes the unit numbers: 1 turns radians into degrees, 2 into grads, and 0 and 7
// leave the number as it is.
std::wstring Formatted(double value, int unit) {
    GLValue v(value);
    MyString out;
    v.FormatValue(out, unit);
    return out.GetString();
}

// The callers compare this text without squeezing it, so at depth -1 the writer must add no
// indentation or line breaks.
std::wstring Written(GLValue& v) {
    MyString out;
    int depth = -1;
    v.WriteXML(out, depth);
    return out.GetString();
}

// Holder of one value, as a vector component is.
struct Holder {
    // Tests pass the address of this pointer to the readers, which may put another object in its
    // place. The destructor deletes whatever is there at the end, so a Holder must not be copied:
    // both copies would delete the same value.
    GLValue* value = nullptr;
    ~Holder() { delete value; }
};

}  // namespace

TEST(GLValueTest, FormatValueConvertsAnglesAndShowsSixDigits) {
    struct Case {
        double value;
        int unit;
        const wchar_t* expected;
    } cases[] = {
        {-0.0, 0, L"0"},           {M_PI, 1, L"180"},         {M_PI, 2, L"200"},
        {1.23456789, 0, L"1.23457"}, {1.23456789, 7, L"1.23457"}, {M_PI, 7, L"3.14159"},
        {-1e-300, 1, L"-5.72958e-299"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, Formatted(c.value, c.unit)) << c.value << " unit " << c.unit;
}

TEST(GLValueTest, ConstantAndVariableAnswerTheirKind) {
    GLValue constant(2.5);
    GLVariableValue bound(L"Sub\\x", 1.5);
    GLValueList list;
    EXPECT_EQ(0, constant.CollectIfVariable(list));
    // A variable value adds its own address to the list and answers 1, and a constant adds
    // nothing. The list refers to the live object, not to a copy.
    EXPECT_EQ(1, bound.CollectIfVariable(list));
    ASSERT_EQ(1, list.GetCount());
    EXPECT_EQ(&bound, list[0]);

    // The stale text shows that the call overwrites its argument, here with an empty text even for
    // a bound value. The name itself comes from GetVariableNameText, which is null for a constant.
    MyString name(L"stale");
    bound.GetVariableName(name);
    EXPECT_STREQ(L"", name.GetString());
    EXPECT_STREQ(L"Sub\\x", bound.GetVariableNameText());
    EXPECT_EQ(nullptr, constant.GetVariableNameText());
    EXPECT_EQ(&bound, bound.AsVariableValue());
    EXPECT_EQ(nullptr, constant.AsVariableValue());
    // The sample is accepted with 1, yet the number stays 1.5.
    EXPECT_EQ(1, bound.SetFromSample(0, 3, 0.5));
    EXPECT_EQ(1.5, bound.GetValue());

    // A zero divisor is passed on to the floating-point division, so 2.5 / 0 gives infinity rather
    // than keeping the old number.
    constant.DivideValue(0.0);
    EXPECT_TRUE(std::isinf(constant.GetValue()));
}

// Fifteen digits show 0.1 without a tail but cut 1/3, so a number read back may differ slightly
// from the one written. The name is escaped and stands before the number.
TEST(GLValueTest, WritesFifteenDigitsAndTheNameOfABoundValue) {
    GLValue tenth(0.1), third(1.0 / 3.0);
    EXPECT_EQ(L"<Value>0.1</Value>", Written(tenth));
    EXPECT_EQ(L"<Value>0.333333333333333</Value>", Written(third));
    GLVariableValue bound(L"a<b", -2.0);
    EXPECT_EQ(L"<VariableName>a&lt;b</VariableName><Value>-2</Value>", Written(bound));
}

// (XML of one holder element, reader) -> kind, number, name of the value.
TEST(GLValueTest, ReadersDecideTheKindOfAValue) {
    enum ReaderKind { None, Plain, Variable };
    // Without a reader the existing object keeps its kind and takes the new number. The plain
    // reader gives a constant even when a name is present, and the variable reader lets the name
    // decide: bound with one, constant without.
    struct Case {
        const wchar_t* xml;
        ReaderKind reader;
        bool startBound;  // the holder starts with a variable value, else a constant 7
        // Without a reader, 0 means that the element has no Value child; a Value that is no number
        // still gives 1. With a reader the rows expect 1 even for an element without a value, and
        // the old object then stays.
        int result;
        int isVariable;
        double number;
        const wchar_t* name;
    } cases[] = {
        {L"<X><Value>2.5</Value></X>", None, false, 1, 0, 2.5, nullptr},
        {L"<X><Value>2.5</Value></X>", None, true, 1, 1, 2.5, L"old"},  // keeps its name
        {L"<X/>", None, false, 0, 0, 7, nullptr},
        {L"<X><Value>abc</Value></X>", None, false, 1, 0, 7, nullptr},  // number stays
        {L"<X><VariableName>v\\y</VariableName><Value>3</Value></X>", Plain, false, 1, 0, 3, nullptr},
        {L"<X><VariableName>v\\y</VariableName><Value>3</Value></X>", Variable, false, 1, 1, 3, L"v\\y"},
        {L"<X><Value>4</Value></X>", Variable, true, 1, 0, 4, nullptr},  // bound becomes constant
        {L"<X><Other>4</Other></X>", Variable, true, 1, 1, 7, L"old"},    // no value: kept
        {L"<X><Other>4</Other></X>", Plain, false, 1, 0, 7, nullptr},
    };
    testing_support::LogCapture log;
    for (const Case& c : cases) {
        ParsedXml xml(c.xml);
        ASSERT_TRUE(xml.Loaded());
        Holder holder;
        holder.value = c.startBound ? new GLVariableValue(L"old", 7.0) : new GLValue(7.0);
        GLValueReader plain;
        GLVariableValueReader variable;
        // The scope is declared after both readers and so is destroyed before them, which puts the
        // previous reader back while these still exist.
        GLValueReader* reader = c.reader == Plain ? &plain : c.reader == Variable ? &variable : nullptr;
        GLValueReaderScope scope(reader);
        EXPECT_EQ(c.result, ReadGLValue(nullptr, xml.Root(), &holder.value)) << c.xml;
        // The read may have replaced the object, so the checks go through holder.value and not
        // through a pointer kept from before.
        ASSERT_NE(nullptr, holder.value);
        EXPECT_EQ(c.isVariable, holder.value->IsVariable()) << c.xml;
        EXPECT_EQ(c.number, holder.value->GetValue()) << c.xml;
        if (c.name) {
            EXPECT_STREQ(c.name, holder.value->GetVariableNameText()) << c.xml;
        }
    }
    EXPECT_EQ(2u, log.texts().size());  // once for each reader that met an element without a value
}

TEST(GLValueTest, ReadIntoAnEmptyHolder) {
    ParsedXml without(L"<X><Y>1</Y></X>");
    // A bare pointer is enough here, since a failed read must create nothing that would need
    // deleting.
    GLValue* empty = nullptr;
    EXPECT_EQ(0, ReadGLValue(nullptr, without.Root(), &empty));
    EXPECT_EQ(nullptr, empty);
    EXPECT_EQ(0, ReadGLValue(nullptr, nullptr, &empty));

    ParsedXml with(L"<X><Value>-1.5e-6</Value></X>");
    Holder holder;
    // An empty holder gets a new value, which the Holder then owns and deletes.
    EXPECT_EQ(1, ReadGLValue(nullptr, with.Root(), &holder.value));
    ASSERT_NE(nullptr, holder.value);
    EXPECT_EQ(-1.5e-6, holder.value->GetValue());
}

TEST(GLValueTest, WrittenValuesReadBackAsTheSameKind) {
    GLVariableValue bound(L"Model\\body\\phi", 1.0 / 7.0);
    MyString text(L"<X>");
    int depth = 1;
    // WriteXML gives only the inner elements, so the test adds the enclosing element itself to get
    // a text with one root.
    bound.WriteXML(text, depth);
    text.AppendWide(L"</X>");
    ParsedXml xml(text.GetString());
    ASSERT_TRUE(xml.Loaded());
    GLVariableValueReader reader;
    GLValueReaderScope scope(&reader);
    Holder holder;
    // Starting from a constant proves that the reader changed the kind, as a bound start value
    // could simply have been kept.
    holder.value = new GLValue(0.0);
    ReadGLValue(nullptr, xml.Root(), &holder.value);
    ASSERT_EQ(1, holder.value->IsVariable());
    EXPECT_STREQ(L"Model\\body\\phi", holder.value->GetVariableNameText());
    // 1/7 is written as 0.142857142857143, which is off by about 1.4e-16, so an exact comparison
    // would fail.
    EXPECT_NEAR(1.0 / 7.0, holder.value->GetValue(), 1e-15);
}

TEST(GLValueTest, ReaderScopesRestoreThePreviousReader) {
    GLValueReader outer;
    GLVariableValueReader inner;
    SetGLValueReader(&outer);
    {
        GLValueReaderScope scope(&inner);
        EXPECT_EQ(&inner, GetGLValueReader());
    }
    EXPECT_EQ(&outer, GetGLValueReader());
    // Both readers are locals of this test, so the installed pointer must be cleared before they
    // go; a later read on this thread would otherwise use a dead object.
    SetGLValueReader(nullptr);
    EXPECT_EQ(nullptr, GetGLValueReader());
}

// A reader installed on one thread binds only that thread's reads: another
// thread reading the same element at the same time keeps plain values.
TEST(GLValueTest, InstalledReaderBelongsToItsThread) {
    ParsedXml xml(L"<X><VariableName>time</VariableName><Value>0.5</Value></X>");
    std::atomic<int> ready{0};
    auto readMany = [&](bool bind, int& variables) {
        GLVariableValueReader reader;
        GLValueReaderScope scope(bind ? &reader : nullptr);
        ready.fetch_add(1);
        // Each thread installs its reader before it counts itself ready, and neither reads until
        // both are. The loops thus start with both settings in place, and a reader shared between
        // threads would show up in the counts.
        while (ready.load() < 2) {
        }
        for (int i = 0; i < 2000; ++i) {
            // A new empty holder for each pass makes the kind depend on the reader alone, not on
            // what an earlier pass left.
            Holder holder;
            ReadGLValue(nullptr, xml.Root(), &holder.value);
            variables += holder.value->IsVariable();
        }
    };
    int boundCount = 0, plainCount = 0;
    std::thread binding([&] { readMany(true, boundCount); });
    std::thread plain([&] { readMany(false, plainCount); });
    // The counts are plain integers, each written by one thread; joining first makes them valid to
    // read here.
    binding.join();
    plain.join();
    EXPECT_EQ(2000, boundCount);
    EXPECT_EQ(0, plainCount);
    EXPECT_EQ(nullptr, GetGLValueReader());
}

TEST(GLValueTest, BindValueOfThePlainReadersChangesNothing) {
    Holder holder;
    holder.value = new GLValue(3.0);
    GLValue* before = holder.value;
    GLValueReader plain;
    GLVariableValueReader variable;
    EXPECT_EQ(0, plain.BindValue(&holder.value, MyString(L"time")));
    // Even the variable reader answers 0 and leaves the pointer alone: it binds by names found in
    // the XML, not through this call.
    EXPECT_EQ(0, variable.BindValue(&holder.value, MyString(L"time")));
    EXPECT_EQ(before, holder.value);
}
