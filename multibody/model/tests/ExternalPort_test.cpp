// Additional ports of the submodel: their declarations, causality lines and
// XML form; the model's list of them.
#include "multibody/ExternalPort.h"

#include <gtest/gtest.h>

#include <string>

#include "ModelTestScene.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "multibody/BodyEditor.h"
#include "platform/text.h"
#include "testing/TestData.h"

using model_test::Text;
using model_test::WrittenElement;

namespace {

ExternalPort MakePort(int kind, int dataType, int input, const wchar_t* name, int rows = 1, int columns = 1,
                      const wchar_t* quantity = L"", const wchar_t* unit = L"", int causality = 0) {
    ExternalPort port;
    port.SetPortType(kind);
    port.SetEnumType(dataType);
    port.SetIsInput(input);
    port.SetName(MyString(name));
    port.SetSize(rows, columns);
    port.SetQuantity(MyString(quantity));
    port.SetUnit(MyString(unit));
    port.SetPortCausality(causality);
    return port;
}

std::wstring Declaration(ExternalPort port) {
    MyString text;
    EXPECT_EQ(port.AppendPortType(text), 1);
    return Text(text);
}

TEST(ExternalPortText, DeclarationsOfEveryKindAndForm) {
    struct Case {
        ExternalPort port;
        const wchar_t* text;
    };
    const Case cases[] = {
        {MakePort(0, 0, 1, L"u"), L"signal real in u;"},
        {MakePort(0, 1, 1, L"k", 2, 3), L"signal integer in k [2,3];"},
        {MakePort(0, 2, 0, L"b"), L"signal boolean out b;"},
        {MakePort(0, 3, 0, L"s"), L"signal string out s;"},
        {MakePort(0, 7, 0, L"x"), L"signal out x;"},
        {MakePort(0, 0, 0, L"y", 3, 1, L"Length", L"m"), L"signal real out y [3]{Length,m};"},
        {MakePort(0, 0, 0, L"r", 1, 3), L"signal real out r [1,3];"},
        {MakePort(1, 0, 1, L"a"), L"power psi in a;"},
        {MakePort(2, 0, 1, L"a"), L"power in a;"},
        {MakePort(3, 0, 1, L"a"), L"power in a;"},
        {MakePort(4, 0, 0, L"p"), L"mechanical psi out p;"},
        {MakePort(5, 0, 0, L"p"), L"translation psi out p;"},
        {MakePort(6, 0, 0, L"p"), L"rotation psi out p;"},
        {MakePort(7, 0, 0, L"p"), L"pneumatic psi out p;"},
        {MakePort(8, 0, 0, L"p"), L"thermal psi out p;"},
        {MakePort(9, 0, 0, L"p"), L"electric psi out p;"},
        {MakePort(10, 0, 0, L"p"), L"hydraulic psi out p;"},
        {MakePort(11, 0, 0, L"p"), L"magnetic psi out p;"},
        {MakePort(12, 0, 0, L"p"), L"pseudothermal psi out p;"},
        {MakePort(13, 0, 0, L"p"), L"pseudothermalH psi out p;"},
        {MakePort(14, 0, 0, L"p"), L"pseudohydraulic psi out p;"},
        {MakePort(15, 0, 0, L"p"), L"pseudopneumatic psi out p;"},
        {MakePort(16, 0, 0, L"p"), L" out p;"},
        {MakePort(4, 0, 0, L"p", 1, 1, L"Force", L""), L"mechanical psi out p{Force,};"},
        {MakePort(4, 0, 0, L"p", 1, 1, L"", L"N"), L"mechanical psi out p{N};"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Declaration(c.port), c.text);
}

TEST(ExternalPortText, QuantityAndUnitAreTrimmedInPlace) {
    ExternalPort port = MakePort(0, 0, 0, L"y", 1, 1, L"  Length \t", L" m ");
    EXPECT_EQ(Declaration(port), L"signal real out y{Length,m};");
    MyString text;
    port.AppendPortType(text);
    EXPECT_EQ(Text(port.GetQuantity()), L"Length");
    EXPECT_EQ(Text(port.GetUnit()), L"m");
}

TEST(ExternalPortText, CausalityRestrictions) {
    const wchar_t* texts[] = {nullptr, L"causality fixed out p;", L"causality fixed in p;",
                              L"causality preferred out p;", L"causality preferred in p;", nullptr};
    for (int causality = 0; causality <= 5; ++causality) {
        ExternalPort port = MakePort(4, 0, 0, L"p", 1, 1, L"", L"", causality);
        MyString text(L"x");
        const int result = port.AppendCausality(text);
        EXPECT_EQ(result, texts[causality] ? 1 : 0) << causality;
        EXPECT_EQ(Text(text), std::wstring(L"x") + (texts[causality] ? texts[causality] : L"")) << causality;
    }
}

ExternalPort ReadBack(const std::wstring& text) {
    XMLDocument document;
    EXPECT_EQ(document.LoadString(text.c_str()), 1);
    ExternalPort port;
    port.ReadXML(document.FindSection(L"Port"));
    return port;
}

void ExpectSame(const ExternalPort& a, const ExternalPort& b) {
    EXPECT_EQ(a.GetPortType(), b.GetPortType());
    EXPECT_EQ(a.GetEnumType(), b.GetEnumType());
    EXPECT_EQ(a.GetPortCausality(), b.GetPortCausality());
    EXPECT_EQ(Text(a.GetName()), Text(b.GetName()));
    EXPECT_EQ(a.GetIsInput(), b.GetIsInput());
    EXPECT_EQ(a.GetNrRows(), b.GetNrRows());
    EXPECT_EQ(a.GetNrColumns(), b.GetNrColumns());
    EXPECT_EQ(Text(a.GetQuantity()), Text(b.GetQuantity()));
    EXPECT_EQ(Text(a.GetUnit()), Text(b.GetUnit()));
}

TEST(ExternalPortXml, EveryKindRoundTrips) {
    for (int kind = 0; kind < 16; ++kind) {
        for (int causality = 0; causality <= 4; ++causality) {
            const ExternalPort port =
                MakePort(kind, kind % 4, kind % 2, L"p", 1 + kind % 3, 1 + causality % 2, L"Q<&>", L"m", causality);
            const std::wstring written = WrittenElement(port, L"Port");
            ExpectSame(ReadBack(written), port);
        }
    }
    // The defaults write no size, data type, causality or texts, and read
    // back as 1 x 1.
    const ExternalPort defaults = MakePort(0, 0, 0, L"");
    const std::wstring plain = WrittenElement(defaults, L"Port");
    for (const wchar_t* key : {L"<NrRows>", L"<NrColumns>", L"<EnumType>", L"<PortCausality>", L"<Name>",
                               L"<Quantity>", L"<Unit>"})
        EXPECT_EQ(plain.find(key), std::wstring::npos) << platform::WideToUtf8(key);
    EXPECT_NE(plain.find(L"<PortType>Signal</PortType>"), std::wstring::npos);
    EXPECT_NE(plain.find(L"<IsInput>false</IsInput>"), std::wstring::npos);
    const ExternalPort back = ReadBack(plain);
    EXPECT_EQ(back.GetNrRows(), 1);
    EXPECT_EQ(back.GetNrColumns(), 1);
}

TEST(ExternalPortXml, StoredPortsReadInAnyLetterCase) {
    XMLDocument document;
    ASSERT_EQ(document.LoadFile(
                  platform::Utf8ToWide(testing_support::TestDataFile(__FILE__, "additional_ports.xml")).c_str()),
              1);
    const XMLSection* list = document.FindSection(L"AdditionalPorts");
    ASSERT_NE(list, nullptr);
    ExternalPort ports[3];
    const XMLSection* child = nullptr;
    int n = 0;
    for (int position = 0; n < 3 && (child = list->GetNextSection(position)) != nullptr; ++position)
        ports[n++].ReadXML(child);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(ports[0].GetPortType(), 7);
    EXPECT_EQ(ports[0].GetPortCausality(), 4);
    EXPECT_EQ(ports[0].GetIsInput(), 1);
    EXPECT_EQ(ports[1].GetPortType(), 0);
    EXPECT_EQ(ports[1].GetEnumType(), 2);
    EXPECT_EQ(ports[1].GetIsInput(), 0);
    EXPECT_EQ(ports[1].GetNrRows(), 2);
    EXPECT_EQ(ports[1].GetNrColumns(), 3);
    EXPECT_EQ(Declaration(ports[1]), L"signal boolean out on [2,3]{Flag,};");
    // Unknown texts fall back; missing ones keep a fresh port's values.
    EXPECT_EQ(ports[2].GetPortType(), 0);
    EXPECT_EQ(ports[2].GetEnumType(), 0);
    EXPECT_EQ(ports[2].GetPortCausality(), 0);
    EXPECT_EQ(ports[2].GetNrRows(), 1);
    EXPECT_EQ(Text(ports[2].GetName()), L"");
}

TEST(ExternalPortModel, TheModelCopiesAndFreesItsPorts) {
    BodyEditor model;
    ExternalPort first = MakePort(4, 0, 1, L"a", 3, 1, L"Force", L"N", 2);
    ExternalPort second = MakePort(0, 1, 0, L"b");
    MyArray<ExternalPort*> given;
    given.Add(&first);
    given.Add(nullptr);
    given.Add(&second);
    model.AddAdditionalPorts(given);
    ASSERT_EQ(model.GetAdditionalPorts().GetCount(), 2);
    EXPECT_NE(model.GetAdditionalPorts()[0], &first);
    ExpectSame(*model.GetAdditionalPorts()[0], first);
    ExpectSame(*model.GetAdditionalPorts()[1], second);
    model.ClearAdditionalPorts();
    EXPECT_EQ(model.GetAdditionalPorts().GetCount(), 0);
    // What is left at the end goes with the model.
    model.AddAdditionalPorts(given);
}

} // namespace
