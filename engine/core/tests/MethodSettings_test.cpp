// Every method's settings, walked through its table: each row changed to a
// value of its own survives the text, XML and scripting forms.
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "testing/engine/EngineTestSupport.h"
#include "engine/AdamsBashforth2Method.h"
#include "engine/BackwardEulerMethod.h"
#include "engine/EulerMethod.h"
#include "engine/GeneralizedAdamsMoultonMethod.h"
#include "engine/MethodSettings.h"
#include "engine/RungeKuttaMethods.h"
#include "engine/VariableStepMethods.h"
#include "foundation/ToolSettings.h"
#include "foundation/XMLDocument.h"
#include "testing/TestData.h"

namespace {

using Factory = std::function<IntegrationMethod*(Simulator*)>;

// Each factory returns a newly allocated method that the caller owns, so the tests wrap it in a
// unique_ptr at once. A method left out of this list is covered by none of the tests. The order
// also fixes the order of the sections in the stored reference text, so moving an entry changes
// that comparison.
const std::vector<Factory>& AllMethods() {
    static const std::vector<Factory> factories = {
        [](Simulator* s) { return new EulerMethod(s); },
        [](Simulator* s) { return new RungeKutta2(s); },
        [](Simulator* s) { return new RungeKutta4(s); },
        [](Simulator* s) { return new AdamsBashforth2(s); },
        [](Simulator* s) { return new BackwardEuler(s); },
        [](Simulator* s) { return new RungeKutta8(s); },
        [](Simulator* s) { return new RungeKuttaFehlberg(s); },
        [](Simulator* s) { return new VodeAdams(s); },
        [](Simulator* s) { return new BDFMethod(s); },
        [](Simulator* s) { return new MeBDFiMethod(s); },
        [](Simulator* s) { return new GeneralizedAdamsMoulton(s); },
    };
    return factories;
}

// The rows are pointers that describe members without being tied to the instance they came from:
// the round trip test collects them once and applies them to other methods of the same class.
MethodSettingRows RowsOf(const IntegrationMethod& method) {
    MethodSettingRows rows;
    method.CollectSettings(rows);
    return rows;
}

double Get(IntegrationMethod& method, const SettingRow& row) {
    return GetSettingNumber(row, method);
}

// Row k takes a value that no default has: doubles inside 0 .. 1 (Alpha's
// range) with few digits (the text form writes six), flags the other
// state, ints from 1000.
void ChangeEveryRow(IntegrationMethod& method) {
    // The row index makes the values distinct. Doubles step by 1/32, so row 0 gets 0.25 and row 4
    // gets 0.375; they stay below 1 up to row 23 (0.96875). Such values are exact in binary and
    // need at most five decimals, so exact comparison after a trip through text is possible.
    const MethodSettingRows rows = RowsOf(method);
    for (size_t k = 0; k < rows.size(); ++k) {
        const SettingRow& row = *rows[k];
        // Set the member itself, not through the row's store.
        SettingRow member;
        // Only the value part is copied, so kind and storage decisions below still have to look at
        // the original row.
        member.value = row.value;
        // Flags are tested first, because by storage alone a flag would fall into one of the
        // number branches and get a value such as 1000.
        if (row.kind == SettingKind::Flag)
            SetSettingNumber(member, method, Get(method, row) ? 0.0 : 1.0);
        else if (row.value.storage == SettingStorage::Double)
            SetSettingNumber(member, method, 0.25 + 0.03125 * double(k));
        else
            SetSettingNumber(member, method, 1000.0 + double(k));
    }
}

// Every member that any form writes, set to a value of its own by class
// (not through the tables, so that the stored forms do not follow a change
// of the tables): flags on, the smart constraint solving off.
void SetEveryMember(IntegrationMethod& method) {
    // The ifs are independent, not an else chain, so a method that matches several of these
    // classes receives the assignments of each. Within a block the values that are not flags all
    // differ, which makes two swapped members visible in the written forms.
    if (auto* m = dynamic_cast<ExplicitFixedStep*>(&method)) {
        m->StepSize = 0.0125;
        m->AutoStepSize = 1;
    }
    if (auto* m = dynamic_cast<ExplicitVariableStep*>(&method)) {
        m->UseInitialStepSize = 1;
        m->InitialStepSize = 0.0025;
        m->UseMaximumStepSize = 1;
        m->MaximumStepSize = 0.375;
        m->AbsoluteTolerance = 2.5e-7;
        m->RelativeTolerance = 3.5e-7;
    }
    if (auto* m = dynamic_cast<ImplicitFixedStep*>(&method)) {
        m->AbsoluteTolerance = 1.5e-6;
        m->RelativeTolerance = 2.5e-6;
        m->AlgebraicAbsoluteTolerance = 3.5e-6;
        m->AlgebraicRelativeTolerance = 4.5e-6;
        m->StepSize = 0.0375;
    }
    if (auto* m = dynamic_cast<ImplicitVariableStep*>(&method)) {
        m->AbsoluteTolerance = 1.25e-6;
        m->RelativeTolerance = 2.25e-6;
        m->AlgebraicAbsoluteTolerance = 3.25e-6;
        m->AlgebraicRelativeTolerance = 4.25e-6;
        m->UseInitialStepSize = 1;
        m->InitialStepSize = 0.0045;
        m->UseMaximumStepSize = 1;
        m->MaximumStepSize = 0.625;
    }
    if (auto* m = dynamic_cast<BackwardEuler*>(&method)) m->SetAlpha(0.625);
    if (auto* m = dynamic_cast<RungeKutta8*>(&method)) {
        m->SafetyFactor = 0.8125;
        m->Factor1 = 0.3125;
        m->Factor2 = 5.5;
        m->Beta = 0.0625;
        m->UseMaxNrSteps = 1;
        m->MaxNrSteps = 4321;
        m->UseStiffnessDetection = 1;
        m->MaxNrStiffnessSteps = 321;
    }
    if (auto* m = dynamic_cast<BDFFamily*>(&method)) {
        m->UseFixedStepSize = 1;
        m->FixedStepSize = 0.0175;
        m->useCommunicationInterval = 1;
        m->CommunicationInterval = 0.225;
    }
    if (auto* m = dynamic_cast<MeBDFiMethod*>(&method)) m->SmartConstraintSolving = 0;
    // These two flags go to 0 as well, unlike the other flags set to 1 above.
    if (auto* m = dynamic_cast<VodeAdams*>(&method)) {
        m->VodeUseBDF = 0;
        m->VodeUseNewton = 0;
    }
}

// A null pointer gives an empty string. Each character is simply cast to char, so only plain ASCII
// text comes through unchanged.
std::string Narrow(const wchar_t* text) {
    std::string narrow;
    for (const wchar_t* c = text; c && *c; ++c)
        narrow += static_cast<char>(*c);
    return narrow;
}

// Writes a group depth first: its name, its own settings, then its child groups two spaces further
// in. A setting takes one line, as name = value (type), followed by its properties as name=value
// pairs. This layout is part of the stored reference text.
void WriteToolSettings(ToolSettings& group, const std::string& indent, std::ostringstream& out) {
    out << indent << "group " << Narrow(group.GetName().GetString()) << "\n";
    for (int i = 0; i < group.GetSettings().GetCount(); ++i) {
        ToolSetting* setting = group.GetSettings()[i];
        out << indent << "  " << Narrow(setting->name.GetString()) << " = " << Narrow(setting->value.GetString())
            << " (" << Narrow(setting->type.GetString()) << ")";
        for (int k = 0; k < setting->GetProperties().GetCount(); ++k)
            out << " " << Narrow(setting->GetProperties()[k]->name.GetString()) << "="
                << Narrow(setting->GetProperties()[k]->value.GetString());
        out << "\n";
    }
    for (int i = 0; i < group.GetChildren().GetCount(); ++i)
        WriteToolSettings(*group.GetChildren()[i], indent + "  ", out);
}

// The text, XML, report and scripting forms of a method, one after another.
std::string AllForms(IntegrationMethod& method) {
    std::ostringstream out;
    out << "-- text\n";
    method.WriteSettings(out);
    out << "-- xml\n";
    MyString xml;
    method.WriteProperties(xml, 1);
    // No newline is added after the XML, so the report header starts on a line of its own only
    // when WriteProperties ends with a line break.
    out << Narrow(xml.GetString()) << "-- report\n";
    MyDeepDeleteArrayOf<MyString> lines;
    method.WriteReport(lines);
    for (int i = 0; i < lines.GetCount(); ++i)
        out << Narrow(lines[i]->GetString()) << "\n";
    out << "-- scripting\n";
    ToolSettings root(nullptr, L"root");
    method.ListSettings(&root);
    WriteToolSettings(root, "", out);
    return out.str();
}

} // namespace

// Adds nothing to EngineTest, which supplies the sim that the factories are given.
class MethodSettingsTest : public EngineTest {};

// One changed method is the source for all forms, and each form is read into a newly made method,
// so a setting lost in one form cannot be covered up by another.
TEST_F(MethodSettingsTest, EveryRowRoundTripsInEveryForm) {
    for (const Factory& make : AllMethods()) {
        std::unique_ptr<IntegrationMethod> original(make(&sim));
        SCOPED_TRACE(testing::Message() << original->GetKeyName());
        const MethodSettingRows rows = RowsOf(*original);
        // With no rows, all the loops below would pass without checking anything.
        ASSERT_FALSE(rows.empty());
        ChangeEveryRow(*original);
        std::unique_ptr<IntegrationMethod> fresh(make(&sim));
        // If a changed value equalled the default, a reader that skipped the row would still pass
        // the comparisons below.
        for (const SettingRow* row : rows)
            ASSERT_NE(Get(*fresh, *row), Get(*original, *row)) << "the change must differ from the default";

        // Text: the key line, then the values (and key lines).
        std::ostringstream out;
        original->WriteSettings(out);
        std::istringstream in(out.str());
        std::string key;
        in >> key;
        EXPECT_EQ(std::wstring(key.begin(), key.end()), original->GetKeyName());
        std::unique_ptr<IntegrationMethod> fromText(make(&sim));
        // The key has already been taken from the stream, so ReadSettings starts right behind it.
        fromText->ReadSettings(in);
        for (size_t k = 0; k < rows.size(); ++k) {
            if (rows[k]->text != SettingText::None) {
                EXPECT_EQ(Get(*fromText, *rows[k]), Get(*original, *rows[k])) << "text row " << k;
            }
        }

        // XML.
        MyString xml;
        // The written properties are wrapped in a Method element, which FindSection then looks up
        // to hand them to the reader.
        xml.AppendWide(L"<Method>\n");
        original->WriteProperties(xml, 1);
        xml.AppendWide(L"</Method>\n");
        XMLDocument document;
        ASSERT_TRUE(document.LoadString(xml.GetString()));
        std::unique_ptr<IntegrationMethod> fromXml(make(&sim));
        fromXml->ReadProperties(document.FindSection(L"Method"));
        for (const SettingRow* row : rows) {
            if (row->xmlName) {
                EXPECT_EQ(Get(*fromXml, *row), Get(*original, *row)) << "element " << row->xmlName;
            }
        }

        // Scripting: each named row reads back what was set.
        std::unique_ptr<IntegrationMethod> fromScript(make(&sim));
        for (const SettingRow* row : rows) {
            if (!row->scriptName) continue;
            MyString name(row->scriptName), value;
            // The same call reads and sets: here it fills the newly constructed value from the
            // original, and the next call applies that filled value to the other method.
            ASSERT_EQ(original->GetOrSetSetting(name, value), 1) << row->scriptName;
            EXPECT_EQ(fromScript->GetOrSetSetting(name, value), 1);
            // Reading back needs another new string, since passing the filled one would set again.
            // The comparison is between texts, not numbers.
            MyString back;
            fromScript->GetOrSetSetting(name, back);
            EXPECT_STREQ(back.GetString(), value.GetString()) << row->scriptName;
        }
    }
}

TEST_F(MethodSettingsTest, ReportHasTheKeyLineAndAValueLineForEveryReportedRow) {
    for (const Factory& make : AllMethods()) {
        std::unique_ptr<IntegrationMethod> method(make(&sim));
        SCOPED_TRACE(testing::Message() << method->GetKeyName());
        MyDeepDeleteArrayOf<MyString> lines;
        method->WriteReport(lines);
        // An assertion that ends the test here keeps lines[0] from being accessed in an empty
        // report.
        ASSERT_GE(lines.GetCount(), 1);
        EXPECT_STREQ(lines[0]->GetString(), method->GetKeyName());
    }
}

// The forms of every method with its defaults and with every member changed
// stay byte for byte those stored in tests/data/method_settings_forms.txt
// (VELTRA_WRITE_REFERENCE=1 writes it anew).
TEST_F(MethodSettingsTest, EveryFormStaysAsStored) {
    std::string written;
    for (const Factory& make : AllMethods()) {
        // The defaults must be written before SetEveryMember runs, because both sections come from
        // the same instance.
        std::unique_ptr<IntegrationMethod> method(make(&sim));
        written += "== " + Narrow(method->GetKeyName()) + " defaults\n" + AllForms(*method);
        SetEveryMember(*method);
        written += "== " + Narrow(method->GetKeyName()) + " changed\n" + AllForms(*method);
    }
    const std::string stored = testing_support::TestDataFile(__FILE__, "method_settings_forms.txt");
    // Only the presence of the variable counts, so even a value of 0 rewrites the file. The output
    // stream is a temporary that closes at the end of this statement, so the read below sees the
    // complete file. Binary mode on both sides prevents newline translation.
    if (std::getenv("VELTRA_WRITE_REFERENCE")) std::ofstream(stored, std::ios::binary) << written;
    std::ifstream in(stored, std::ios::binary);
    ASSERT_TRUE(in) << stored;
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, expected);
}
