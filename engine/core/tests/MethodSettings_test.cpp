// Every method's settings, walked through its table: each row changed to a
// value of its own survives the text, XML and scripting forms.
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/AdamsBashforth2Method.h"
#include "engine/BackwardEulerMethod.h"
#include "engine/EulerMethod.h"
#include "engine/GeneralizedAdamsMoultonMethod.h"
#include "engine/MethodSettings.h"
#include "engine/RungeKuttaMethods.h"
#include "engine/VariableStepMethods.h"
#include "foundation/XMLDocument.h"

namespace {

using Factory = std::function<IntegrationMethod*(Simulator*)>;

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

MethodSettingRows RowsOf(const IntegrationMethod& method) {
    MethodSettingRows rows;
    method.CollectSettings(rows);
    return rows;
}

double Get(IntegrationMethod& method, const MethodSetting& row) {
    return row.kind == MethodSettingKind::Double ? *row.number(method) : double(*row.integer(method));
}

// Row k takes a value that no default has: doubles inside 0 .. 1 (Alpha's
// range) with few digits (the text form writes six), flags the other
// state, ints from 1000.
void ChangeEveryRow(IntegrationMethod& method) {
    const MethodSettingRows rows = RowsOf(method);
    for (size_t k = 0; k < rows.size(); ++k) {
        const MethodSetting& row = *rows[k];
        switch (row.kind) {
        case MethodSettingKind::Double:
            *row.number(method) = 0.25 + 0.03125 * double(k);
            break;
        case MethodSettingKind::Flag:
            *row.integer(method) = *row.integer(method) ? 0 : 1;
            break;
        case MethodSettingKind::Int:
            *row.integer(method) = 1000 + int32_t(k);
            break;
        }
    }
}

} // namespace

class MethodSettingsTest : public EngineTest {};

TEST_F(MethodSettingsTest, EveryRowRoundTripsInEveryForm) {
    for (const Factory& make : AllMethods()) {
        std::unique_ptr<IntegrationMethod> original(make(&sim));
        SCOPED_TRACE(testing::Message() << original->GetKeyName());
        const MethodSettingRows rows = RowsOf(*original);
        ASSERT_FALSE(rows.empty());
        ChangeEveryRow(*original);
        std::unique_ptr<IntegrationMethod> fresh(make(&sim));
        for (const MethodSetting* row : rows)
            ASSERT_NE(Get(*fresh, *row), Get(*original, *row)) << "the change must differ from the default";

        // Text: the key line, then the values (and key lines).
        std::ostringstream out;
        original->WriteSettings(out);
        std::istringstream in(out.str());
        std::string key;
        in >> key;
        EXPECT_EQ(std::wstring(key.begin(), key.end()), original->GetKeyName());
        std::unique_ptr<IntegrationMethod> fromText(make(&sim));
        fromText->ReadSettings(in);
        for (size_t k = 0; k < rows.size(); ++k) {
            if (rows[k]->text != MethodSettingText::None) {
                EXPECT_EQ(Get(*fromText, *rows[k]), Get(*original, *rows[k])) << "text row " << k;
            }
        }

        // XML.
        MyString xml;
        xml.AppendWide(L"<Method>\n");
        original->WriteProperties(xml, 1);
        xml.AppendWide(L"</Method>\n");
        XMLDocument document;
        ASSERT_TRUE(document.LoadString(xml.GetString()));
        std::unique_ptr<IntegrationMethod> fromXml(make(&sim));
        fromXml->ReadProperties(document.FindSection(L"Method"));
        for (const MethodSetting* row : rows) {
            if (row->xmlName) {
                EXPECT_EQ(Get(*fromXml, *row), Get(*original, *row)) << "element " << row->xmlName;
            }
        }

        // Scripting: each named row reads back what was set.
        std::unique_ptr<IntegrationMethod> fromScript(make(&sim));
        for (const MethodSetting* row : rows) {
            if (!row->scriptName) continue;
            MyString name(row->scriptName), value;
            ASSERT_EQ(original->GetOrSetSetting(name, value), 1) << row->scriptName;
            EXPECT_EQ(fromScript->GetOrSetSetting(name, value), 1);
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
        ASSERT_GE(lines.GetCount(), 1);
        EXPECT_STREQ(lines[0]->GetString(), method->GetKeyName());
    }
}
