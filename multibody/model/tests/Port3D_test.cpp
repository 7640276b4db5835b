// Port elements: type texts, persistence, the editable copy and the
// equations each type adds; the port nodes of the model.
#include "multibody/Port3D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestScene.h"
#include "foundation/XMLDocument.h"
#include "multibody/EquationTree.h"
#include "multibody/PortNode.h"
#include "multibody/VariableNodes.h"
#include "testing/ScriptedUiDriver.h"

using model_test::ExpectGolden;
using model_test::FirstElement;
using model_test::Mechanism;
using model_test::Text;
using model_test::WrittenElement;

namespace {

// Checks run from a port's type number to all that depends on it: description, size, domain,
// equations, stored text and edit copy. Tests of equations start from PortedBody, a body with one
// hinge point and one port, and pass it to Generate, which prepares the model's lists, runs the
// port's generator and turns the result into text. Tests of persistence go through PortReader,
// which parses a text and reads it into a new port of its model. The last test leaves ports aside
// and checks who frees port nodes and their variables. This helper needs no model, since the
// description depends on type and selector alone.
std::wstring Description(int type, int selector) {
    Port3D port(nullptr);
    port.SetPortType(type);
    port.SetPortComponentSelector(selector);
    MyString text;
    port.GetTypeDescription(text);
    return Text(text);
}

// These values are also what the reader falls back on: FallbacksOfTheReader expects type 3,
// coordinate type 0 and a limit of 1000 for keys that are absent or not understood.
TEST(Port3DTypes, AFreshPortIsAOneComponentWrench) {
    Port3D port(nullptr);
    EXPECT_EQ(port.GetPortType(), kInputWrenchOneComponent);
    EXPECT_EQ(port.GetPortComponentSelector(), 0);
    EXPECT_EQ(port.GetCoordinateType(), 0);
    EXPECT_EQ(port.GetPowerPort(), 0);
    EXPECT_DOUBLE_EQ(port.GetFreqDiffLimit(), 1000.0);
    EXPECT_EQ(port.IsActuator(), 1);
    EXPECT_EQ(port.GenerateEquations(nullptr), 0);
}

TEST(Port3DTypes, ActuatorsSizesAndDomains) {
    // The place in each array is the type number. Types 0-3 are wrenches, 4-7 twists and 8-11
    // accelerations, each group in the order full, rotation, translation, one component; 12-16 are
    // the H-matrix, rotation matrix, position, one position component and Jacobian. The domain
    // numbers are those of PortNode: 0 signal, 2 mechanical, 3 translation, 4 rotation. A new type
    // needs an entry in all three arrays.
    const int domains[] = {2, 4, 3, 4, 2, 4, 3, 4, 2, 4, 3, 4, 0, 0, 0, 0, 0};
    const int rows[] = {6, 3, 3, 1, 6, 3, 3, 1, 6, 3, 3, 1, 4, 3, 3, 1, 6};
    const int columns[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4, 3, 1, 1, 5};
    for (int type = 0; type < kPort3DTypeCount; ++type) {
        Port3D port(nullptr);
        port.SetPortType(type);
        EXPECT_EQ(port.IsActuator(), type <= 3 ? 1 : 0) << type;
        EXPECT_EQ(Port3D::GetTypeDomain(type, 0), domains[type]) << type;
        int r = 0, c = 0;
        // The 5 is the number of coordinates and shows only in the Jacobian type, which becomes 6
        // x 5.
        Port3D::GetTypeSize(type, 5, r, c);
        EXPECT_EQ(r, rows[type]) << type;
        EXPECT_EQ(c, columns[type]) << type;
    }
    // The one-component types take the translation domain from selector 3.
    for (int type : {3, 7, 11}) {
        EXPECT_EQ(Port3D::GetTypeDomain(type, 2), 4);
        EXPECT_EQ(Port3D::GetTypeDomain(type, 3), 3);
    }
    EXPECT_EQ(Port3D::GetTypeName(17), nullptr);
    EXPECT_EQ(Port3D::GetTypeName(-1), nullptr);
}

// For the one-component types the selector counts from 0 through the rotations X, Y, Z and then
// the translations X, Y, Z, so 4 is Y of the translations and gives Force-Y. Position has three
// components only, which makes selector 3 unknown there while it is still valid for types 3, 7 and
// 11.
TEST(Port3DTypes, DescriptionsOfEveryType) {
    struct Case {
        int type;
        int selector;
        const wchar_t* text;
    };
    const Case cases[] = {
        {0, 0, L"Actuator Type: Force Actuator (6x1)"},
        {1, 0, L"Actuator Type: Torque Actuator (3x1)"},
        {2, 0, L"Actuator Type: Force Actuator (3x1)"},
        {3, 0, L"Actuator Type: Torque-X Actuator"},
        {3, 2, L"Actuator Type: Torque-Z Actuator"},
        {3, 4, L"Actuator Type: Force-Y Actuator"},
        {3, 6, L"Unknown Port"},
        {3, -1, L"Unknown Port"},
        {4, 0, L"Sensor Type: Velocity Sensor (6x1)"},
        {5, 0, L"Sensor Type: Omega Sensor (3x1)"},
        {6, 0, L"Sensor Type: Velocity Sensor (3x1)"},
        {7, 1, L"Sensor Type: Omega-Y Sensor"},
        {7, 5, L"Sensor Type: Velocity-Z Sensor"},
        {8, 0, L"Sensor Type: Acceleration Sensor (6x1)"},
        {9, 0, L"Sensor Type: Angular Acceleration Sensor (3x1)"},
        {10, 0, L"Sensor Type: Acceleration Sensor (3x1)"},
        {11, 0, L"Sensor Type: Angular Acceleration-X Sensor"},
        {11, 3, L"Sensor Type: Acceleration-X Sensor"},
        {12, 0, L"Sensor Type: H-Matrix (4x4)"},
        {13, 0, L"Sensor Type: Rotation Matrix (3x3)"},
        {14, 0, L"Sensor Type: Position Sensor (3x1)"},
        {15, 2, L"Sensor Type: Position-Z Sensor"},
        {15, 3, L"Unknown Port"},
        {16, 0, L"Sensor Type: J-Matrix Sensor (6xn)"},
        {17, 0, L"Unknown Port"},
        {-1, 0, L"Unknown Port"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Description(c.type, c.selector), c.text) << c.type << " " << c.selector;
}

// A port on a hinge point of a moving body of the mechanism.
struct PortedBody : Mechanism {
    PortedBody() {
        body = AddBody(L"B1", L"Arm");
        hinge = AddHinge(body, L"Tip");
        port = new Port3D(&model);
        // The hinge point has to be set before equations are asked for; a port without one is
        // refused with result 0, as RefusedCasesAddNothing shows.
        port->SetHingePoint(hinge);
        port->SetName(MyString(L"P"));
        port->SetID(MyString(L"Port1"), 0);
        model.AppendPort(port);
    }
    Body3D* body = nullptr;
    HingePoint3D* hinge = nullptr;
    Port3D* port = nullptr;
};

// The text of the port's equations, with the generator's nodes of a model
// of one moving body (Jacobian "J1", twist "T1", velocities "qd"), and the
// port nodes that were declared.
struct GeneratedPort {
    // What GeneratePortEquations returned: 1 when the equations were made, 0 when the port was
    // refused.
    int result = 0;
    std::wstring text;
    // One entry for each port node, closed by a semicolon: name, domain, direction, then the
    // variables with their sizes, as in "P rotation in P.e[3,1] P.f[3,1];".
    std::wstring ports;
};

// Sets up by hand what the port's generator looks for in the model, runs it and collects the
// output as text. The bodyNumber is the place of the body in the Jacobian and twist lists, counted
// from 0; -1 stands for a body that has no entry there, the reference body. The coordinates give
// the columns of the Jacobian and the rows of the velocities.
GeneratedPort Generate(PortedBody& s, int bodyNumber = 0, int coordinates = 2) {
    EquationTree tree;
    // Emptying the lists first means that the terms and port nodes read below come from this run
    // alone, so one PortedBody can be generated more than once.
    s.model.ClearPortNodes();
    s.model.ClearGenerationData();
    VariableNode* jacobian = new VariableNode(L"J1", &tree);
    jacobian->SetDimensions(6, coordinates);
    VariableNode* twist = new VariableNode(L"T1", &tree);
    twist->SetDimensions(6, 1);
    VariableNode* velocities = new VariableNode(L"qd", &tree);
    velocities->SetDimensions(coordinates, 1);
    // As the first entries of their lists these two answer to body number 0, the default of this
    // function.
    s.model.GetJacobianList().Add(jacobian);
    s.model.GetTwistList().Add(twist);
    s.model.SetVelocityNode(velocities);
    s.body->SetBodyIndex(1);
    // The absolute H nodes are made in this tree before the port is generated, because its
    // equations refer to matrices of the hinge point, such as Arm\Tip\invAdjointH in the wrench
    // term.
    s.body->CreateAbsHNode(&tree);
    s.hinge->CreateAbsHNode(&tree);
    GeneratedPort g;
    g.result = s.port->GeneratePortEquations(bodyNumber, 1, coordinates, &tree);
    MyString text;
    tree.WriteModelText(text);
    g.text = Text(text);
    // The generalised force terms are kept in a list of the model, so they are written separately
    // and put after the tree's text, one line each with the mark "wrench term: " that the tests
    // search for.
    const MyArray<ExpressionNode*>& terms = s.model.GetGeneralisedForceTerms();
    for (int i = 0; i < terms.GetCount(); ++i) {
        MyString term;
        terms[i]->WriteText(term);
        g.text += L"wrench term: " + Text(term) + L"\n";
    }
    const MyArray<PortNode*>& nodes = s.model.GetPortNodes();
    for (int i = 0; i < nodes.GetCount(); ++i) {
        MyString name;
        nodes[i]->GetName(name);
        g.ports += Text(name) + L" " + nodes[i]->GetDomainName() + (nodes[i]->GetIsInput() ? L" in" : L" out");
        for (int v = 0; v < nodes[i]->GetVariables().GetCount(); ++v) {
            const BaseVariableNode* variable = nodes[i]->GetVariables()[v];
            g.ports += std::wstring(L" ") + variable->GetName() + L"[" + std::to_wstring(variable->GetRows()) +
                       L"," + std::to_wstring(variable->GetColumns()) + L"]";
        }
        g.ports += L";";
    }
    // The model outlives the tree, which is local to this function. Its lists still point to nodes
    // and variables of that tree, so they are emptied before the return; the result holds only
    // strings by then.
    s.model.ClearGenerationData();
    s.model.ClearPortNodes();
    return g;
}

TEST(Port3DEquations, EveryTypeAndPlacementPrintsAsGolden) {
    struct Case {
        int type;
        int power;
        int selector;
        int coordinateType;
    };
    std::vector<Case> cases;
    for (int type = 0; type <= 11; ++type) {
        for (int power = 0; power <= 1; ++power) {
            cases.push_back({type, power, 0, 0});
            // Types 3, 7 and 11 leave a remainder of 3 and take a component. Selector 0 covers the
            // X rotation and selector 4 the Y translation, so both halves of the six are printed.
            if (type % 4 == 3) cases.push_back({type, power, 4, 0});
        }
    }
    for (int type = 12; type <= 16; ++type)
        cases.push_back({type, 0, type == 15 ? 1 : 0, 0});
    // One type of each group stands for the rest here: 0 for wrenches, 5 for twists, 9 for
    // accelerations. With the 30 cases of the first loop and the 5 of the second, these 18 make 53
    // blocks in the golden text.
    for (int coordinateType = 1; coordinateType <= 3; ++coordinateType) {
        for (int type : {0, 5, 9}) {
            cases.push_back({type, 0, 0, coordinateType});
            cases.push_back({type, 1, 0, coordinateType});
        }
    }
    std::wstring all;
    for (const Case& c : cases) {
        // Each case gets a mechanism of its own, so no setting of one case carries over into the
        // next.
        PortedBody s;
        s.port->SetPortType(c.type);
        s.port->SetPowerPort(c.power);
        s.port->SetPortComponentSelector(c.selector);
        s.port->SetCoordinateType(c.coordinateType);
        s.port->SetFreqDiffLimit(250.0);
        const GeneratedPort g = Generate(s);
        EXPECT_EQ(g.result, 1) << c.type;
        // The heading names type, port style, selector and coordinate type, so a difference in the
        // golden text can be led back to its case. The order of the cases is part of that text:
        // adding one in the middle shifts the blocks after it.
        all += L"=== " + std::wstring(Port3D::GetTypeName(c.type)) + (c.power ? L" power" : L" signal") +
               L" selector " + std::to_wstring(c.selector) + L" coordinates " + std::to_wstring(c.coordinateType) +
               L"\nports: " + g.ports + L"\n" + g.text;
    }
    ExpectGolden("port_equations.txt", all);
}

// Cuts off what stands before the first heading that ends in "equations", so that a search does
// not hit the declarations. A text without such a heading gives an empty string, in which nothing
// is found.
std::wstring Ordinary(const std::wstring& text) {
    const size_t start = text.find(L"equations\n");
    return start == std::wstring::npos ? L"" : text.substr(start);
}

TEST(Port3DEquations, TheWorkedExamples) {
    {
        PortedBody s;
        s.port->SetName(MyString(L"A"));
        s.port->SetPortComponentSelector(4);
        const GeneratedPort g = Generate(s);
        EXPECT_EQ(g.ports, L"A signal in A[1,1];");
        const std::wstring text = Ordinary(g.text);
        // The selector counts from 0 and the equations from 1, so selector 4 sets element 5.
        // Elements 1-3 are the rotations and 4-6 the translations; the five that are not selected
        // must be set to 0 explicitly, since the wrench term uses the whole vector.
        EXPECT_NE(text.find(L"\tA_Effort[1] = 0;\n\tA_Effort[2] = 0;\n\tA_Effort[3] = 0;\n\tA_Effort[4] = 0;\n"
                            L"\tA_Effort[5] = A;\n\tA_Effort[6] = 0;\n"),
                  std::wstring::npos)
            << text;
        // The sizes are 1 x 6 times 6 x 6 times 6 x 2, which leaves one generalised force for each
        // of the two coordinates.
        EXPECT_NE(g.text.find(L"wrench term: transpose (A_Effort) * Arm\\Tip\\invAdjointH * J1\n"), std::wstring::npos) << g.text;
    }
    {
        PortedBody s;
        s.port->SetPortType(kInputWrenchRotation);
        s.port->SetPowerPort(1);
        const GeneratedPort g = Generate(s);
        // As a power port it declares an effort and a flow variable in place of the single signal
        // P. The effort fills rows 1-3 of the wrench, and the flow is read from the same rows of
        // the twist, so the two belong to the same directions.
        EXPECT_EQ(g.ports, L"P rotation in P.e[3,1] P.f[3,1];");
        const std::wstring text = Ordinary(g.text);
        EXPECT_NE(text.find(L"\tP_Effort[1:3] = P.e;\n\tP_Effort[4:6] = 0;\n"), std::wstring::npos) << text;
        EXPECT_NE(text.find(L"\tP.f = P_Flow[1:3];\n"), std::wstring::npos) << text;
        EXPECT_NE(text.find(L"\tP_Flow = "), std::wstring::npos) << text;
    }
}

TEST(Port3DEquations, TheJacobianPortIsSixByTheCoordinates) {
    PortedBody s;
    s.port->SetPortType(kOutputJMatrix);
    // With 6 coordinates the port is 6 x 6. The call passes the number on both to the Jacobian
    // node and to the generator, which have to agree.
    const GeneratedPort g = Generate(s, 0, 6);
    EXPECT_EQ(g.result, 1);
    EXPECT_EQ(g.ports, L"P signal out P[6,6];");
    // Without a Jacobian for the body only the declaration is made.
    const GeneratedPort none = Generate(s, -1, 6);
    EXPECT_EQ(none.result, 0);
    EXPECT_EQ(none.ports, L"P signal out P[6,6];");
}

TEST(Port3DEquations, RefusedCasesAddNothing) {
    // A coordinate type outside 0-3, and the body frame without the body.
    for (int coordinateType : {7, -1, 3}) {
        PortedBody s;
        s.port->SetPortType(kOutputTwistFull);
        s.port->SetCoordinateType(coordinateType);
        // Coordinate type 3 is in range, so it needs a further reason to be refused: the body's
        // index is moved to 5, which the generator is not given a body for. The values 7 and -1
        // are refused for themselves.
        if (coordinateType == 3) s.body->SetBodyIndex(5);
        EquationTree tree;
        EXPECT_EQ(s.port->GeneratePortEquations(0, 4, 2, &tree), 0);
        EXPECT_EQ(s.model.GetPortNodes().GetCount(), 0);
        MyString text;
        // The text may still hold headings, so the check is that no assignment, found by its "= ",
        // follows the equations heading.
        tree.WriteModelText(text);
        EXPECT_EQ(Ordinary(Text(text)).find(L"= "), std::wstring::npos) << coordinateType;
    }
    // No hinge point, or a type outside the table.
    Port3D loose(nullptr);
    EquationTree tree;
    EXPECT_EQ(loose.GeneratePortEquations(0, 1, 2, &tree), 0);
    PortedBody s;
    // Types run from 0 to 16, which makes 17 the first one outside the table. The setter keeps it,
    // and the refusal comes only when the equations are generated.
    s.port->SetPortType(17);
    EXPECT_EQ(s.port->GeneratePortEquations(0, 1, 2, &tree), 0);
    EXPECT_EQ(s.model.GetPortNodes().GetCount(), 0);
}

TEST(Port3DEquations, ASensorOnTheReferenceBodyIsRefusedWithABox) {
    for (int type : {kOutputTwistFull, kOutputTwistOneComponent, kOutputAccelerationFull,
                     kOutputAccelerationOneComponent}) {
        PortedBody s;
        s.port->SetPortType(type);
        platform::ScriptedUiDriver driver;
        // The answer is scripted before the call, because the generator opens a message box and
        // takes its reply from the driver that the scope below puts in place.
        driver.MessageBox(IDOK);
        {
            platform::UiDriverScope scope(&driver);
            EquationTree tree;
            // Body number -1 selects the reference body, which has no twist to measure, so the
            // sensor types warn and return 0 without declaring a port.
            EXPECT_EQ(s.port->GeneratePortEquations(-1, 0, 2, &tree), 0);
        }
        EXPECT_EQ(s.model.GetPortNodes().GetCount(), 0);
        const std::vector<platform::UiEvent> events = driver.Events();
        ASSERT_EQ(events.size(), 1u) << type;
        EXPECT_EQ(events[0].caption, L"Veltra Warning");
        // The twist types lie below kOutputAccelerationFull, so this one comparison picks the
        // velocity text for them and the acceleration text for the rest.
        EXPECT_EQ(events[0].text, type < kOutputAccelerationFull
                                      ? L"Velocity Sensor on first body is not yet possible"
                                      : L"Acceleration Sensor on first body is not yet possible");
        EXPECT_TRUE(driver.Problems().empty());
    }
    // An actuator there adds its flow as zero and no wrench term.
    PortedBody s;
    s.port->SetPortType(kInputWrenchFull);
    s.port->SetPowerPort(1);
    const GeneratedPort g = Generate(s, -1);
    EXPECT_EQ(g.result, 1);
    // The reference body does not move, so the flow of the power port is set to 0. The effort acts
    // on no coordinate and adds no term, but the port is still accepted with result 1.
    EXPECT_NE(Ordinary(g.text).find(L"\tP.f = 0;\n"), std::wstring::npos) << g.text;
    EXPECT_EQ(g.text.find(L"wrench term"), std::wstring::npos);
}

} // namespace

namespace {

// Reads one port element from a text, into a port of the model.
struct PortReader : Mechanism {
    // Renaming is switched off so that names come back as they were stored; ReadNamesAreMadeUnique
    // switches it on again for its own check.
    PortReader() { model.SetRenameOnRead(0); }
    // Returns null when the text does not parse. Otherwise the port is appended to the model
    // before it is read, and a failed read is reported as a test failure while the port is still
    // returned.
    Port3D* Read(const std::wstring& text) {
        if (document.LoadString(text.c_str()) != 1) return nullptr;
        Port3D* port = new Port3D(&model);
        model.AppendPort(port);
        EXPECT_EQ(port->ReadXML(nullptr, FirstElementOf()), 1);
        return port;
    }
    const XMLSection* FirstElementOf() { return document.FindSection(L"Port3D"); }
    XMLDocument document;
};

TEST(Port3DXml, AStoredPortReadsWithTheOlderKeyAndTheLastHingePoint) {
    PortReader r;
    XMLDocument document;
    ASSERT_EQ(document.LoadFile(platform::Utf8ToWide(testing_support::TestDataFile(__FILE__, "port_element.xml")).c_str()), 1);
    Port3D* port = new Port3D(&r.model);
    r.model.AppendPort(port);
    ASSERT_EQ(port->ReadXML(nullptr, document.FindSection(L"Port3D")), 1);
    EXPECT_EQ(Text(port->GetName()), L"Force");
    EXPECT_EQ(Text(port->GetDescription()), L"drives the tip");
    EXPECT_EQ(port->GetPowerPort(), 1);
    EXPECT_EQ(port->GetPortType(), kOutputAccelerationOneComponent);
    EXPECT_EQ(port->GetPortComponentSelector(), 4);
    // The value 1 cannot come from a fallback, since a port without any coordinate key reads as 0.
    EXPECT_EQ(port->GetCoordinateType(), 1);
    EXPECT_DOUBLE_EQ(port->GetFreqDiffLimit(), 125.5);
    ASSERT_NE(port->GetHingePoint(), nullptr);
    // A port holds a single hinge point, so of several in the element the last one read stays.
    EXPECT_EQ(Text(port->GetHingePoint()->GetName()), L"Second");
    EXPECT_EQ(port->ReadXML(nullptr, nullptr), 0);
}

TEST(Port3DXml, FallbacksOfTheReader) {
    struct Case {
        const wchar_t* text;
        int type;
        int coordinateType;
        double limit;
    };
    // The three numbers are the expected type, coordinate type and limit; 3 is the one-component
    // wrench, the default. In the fifth case the stored limit 5 is passed over because a twist
    // type does not use it, and the limit stays at 1000.
    const Case cases[] = {
        // A type name in another letter case is unknown: the default type.
        {L"<Port3D><PortType>outputtwistfull</PortType><CoordinateType>2</CoordinateType></Port3D>", 3, 2, 1000.0},
        {L"<Port3D><PortType>NoSuchType</PortType></Port3D>", 3, 0, 1000.0},
        // The newer key wins over the older one.
        {L"<Port3D><InBodyCoordinates>false</InBodyCoordinates><CoordinateType>3</CoordinateType></Port3D>", 3, 3,
         1000.0},
        {L"<Port3D><InBodyCoordinates>true</InBodyCoordinates></Port3D>", 3, 0, 1000.0},
        // The limit is read for the acceleration types only.
        {L"<Port3D><PortType>OutputTwistFull</PortType><FreqDiffLimit>5</FreqDiffLimit></Port3D>", 4, 0, 1000.0},
        {L"<Port3D><PortType>OutputAccelerationFull</PortType><FreqDiffLimit>5</FreqDiffLimit></Port3D>", 8, 0, 5.0},
    };
    for (const Case& c : cases) {
        PortReader r;
        Port3D* port = r.Read(c.text);
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(port->GetPortType(), c.type) << c.text;
        EXPECT_EQ(port->GetCoordinateType(), c.coordinateType) << c.text;
        EXPECT_DOUBLE_EQ(port->GetFreqDiffLimit(), c.limit) << c.text;
        EXPECT_EQ(port->GetHingePoint(), nullptr);
    }
}

TEST(Port3DXml, EveryTypeRoundTrips) {
    for (int type = 0; type < kPort3DTypeCount; ++type) {
        PortedBody s;
        s.port->SetPortType(type);
        s.port->SetPowerPort(type % 2);
        s.port->SetPortComponentSelector(2);
        s.port->SetCoordinateType(type % 4);
        // A value such as 8.1 has no exact binary form, so the text must carry enough digits for
        // the double to come back equal.
        s.port->SetFreqDiffLimit(0.1 + type);
        const std::wstring written = WrittenElement(*s.port, L"Port3D");
        // The selector and the limit are written for the types that use them.
        const bool selector = type == 3 || type == 7 || type == 11 || type == 15 || type == 16;
        EXPECT_EQ(written.find(L"<PortComponentSelector>") != std::wstring::npos, selector) << type;
        EXPECT_EQ(written.find(L"<FreqDiffLimit>") != std::wstring::npos, type >= 8 && type <= 11) << type;
        PortReader r;
        Port3D* back = r.Read(written);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetPortType(), type);
        EXPECT_EQ(back->GetPowerPort(), type % 2);
        // A selector that was not written cannot come back: the 2 set above returns as the default
        // 0. The limit below behaves in the same way and returns as 1000.
        EXPECT_EQ(back->GetPortComponentSelector(), selector ? 2 : 0);
        EXPECT_EQ(back->GetCoordinateType(), type % 4);
        EXPECT_DOUBLE_EQ(back->GetFreqDiffLimit(), type >= 8 && type <= 11 ? 0.1 + type : 1000.0);
        EXPECT_EQ(Text(back->GetName()), L"P");
        // The hinge point on the body, with no pair, is written by the port.
        ASSERT_NE(back->GetHingePoint(), nullptr);
        EXPECT_EQ(Text(back->GetHingePoint()->GetName()), L"Tip");
    }
    // A type outside the table writes no type and reads as the default.
    PortedBody s;
    s.port->SetPortType(40);
    const std::wstring written = WrittenElement(*s.port, L"Port3D");
    EXPECT_EQ(written.find(L"<PortType>"), std::wstring::npos);
    PortReader r;
    EXPECT_EQ(r.Read(written)->GetPortType(), kInputWrenchOneComponent);
}

TEST(Port3DXml, ReadNamesAreMadeUnique) {
    PortReader r;
    r.model.SetRenameOnRead(1);
    // The body takes the name "Port" first, so neither the port without a name nor the one that
    // asks for "Port" can have it.
    r.AddBody(L"B1", L"Port");
    Port3D* unnamed = r.Read(L"<Port3D></Port3D>");
    Port3D* taken = r.Read(L"<Port3D><Name>Port</Name></Port3D>");
    const std::wstring first = Text(unnamed->GetName());
    const std::wstring second = Text(taken->GetName());
    // A search backwards that may start only at place 0 tests whether the name begins with "Port";
    // what is added after that is left open, as long as the two names differ.
    EXPECT_EQ(first.rfind(L"Port", 0), 0u) << first;
    EXPECT_EQ(second.rfind(L"Port", 0), 0u) << second;
    EXPECT_NE(first, L"Port");
    EXPECT_NE(second, L"Port");
    EXPECT_NE(first, second);
}

TEST(Port3DEditCopy, TheCopyBorrowsAndAppliesBack) {
    PortedBody s;
    s.port->SetPortType(kOutputTwistRotation);
    s.port->SetFreqDiffLimit(33.0);
    {
        Port3DData copy(s.port);
        EXPECT_EQ(copy.GetEditedPort(), s.port);
        EXPECT_EQ(copy.GetHingePoint(), s.hinge);
        EXPECT_EQ(copy.GetPortType(), kOutputTwistRotation);
        EXPECT_DOUBLE_EQ(copy.GetFreqDiffLimit(), 33.0);
        EXPECT_EQ(Text(copy.GetIDText()), L"Port1");
        // These setters work on the copy; Apply carries the values over to the port it was made
        // from. The block ends the copy before the checks that follow, so they also cover what its
        // destructor does.
        copy.SetPortType(kOutputHMatrix);
        copy.SetPowerPort(1);
        copy.SetCoordinateType(2);
        copy.SetName(MyString(L"Sensor"));
        copy.Apply();
    }
    // The copy held no reference: the hinge point lives on with the port.
    EXPECT_EQ(s.port->GetHingePoint(), s.hinge);
    EXPECT_EQ(s.hinge->GetBody(), s.body);
    EXPECT_EQ(s.port->GetPortType(), kOutputHMatrix);
    EXPECT_EQ(s.port->GetPowerPort(), 1);
    EXPECT_EQ(s.port->GetCoordinateType(), 2);
    EXPECT_EQ(Text(s.port->GetName()), L"Sensor");
    // A copy made for no port must accept Apply and have no hinge point to show.
    Port3DData empty(nullptr);
    empty.Apply();
    EXPECT_EQ(empty.GetHingePoint(), nullptr);
}

TEST(Port3DElement, HingePointServices) {
    PortedBody s;
    EXPECT_EQ(s.port->HasAttachedHingePoint(), 1);
    EXPECT_EQ(s.port->GetBody(), s.body);
    EXPECT_EQ(s.port->FindElement(s.port), s.port);
    EXPECT_EQ(s.port->FindElement(s.hinge), s.hinge);
    EXPECT_EQ(s.port->FindElement(s.body), nullptr);
    MyArray<HingePoint3D*> list;
    // AddHingePointTo and ReleaseHingePointList belong together: the second empties the list but
    // leaves the hinge point alive, as its use further down shows.
    s.port->AddHingePointTo(list);
    ASSERT_EQ(list.GetCount(), 1);
    Port3D::ReleaseHingePointList(list);
    EXPECT_EQ(list.GetCount(), 0);
    s.port->SetHingePointIDs(MyString(L"Port7"));
    // The hinge point's identifier is built from the port's, followed by a backslash and Hinge0.
    EXPECT_EQ(Text(s.hinge->GetIDText()), L"Port7\\Hinge0");
    MyArray<Primitive3DObject*> parts;
    s.port->CollectParts(parts);
    ASSERT_EQ(parts.GetCount(), 2);
    EXPECT_EQ(parts[1], s.hinge);
    // Another hinge point is not the port's; its own leaves the body.
    EXPECT_EQ(s.port->DisconnectHingePoint(reinterpret_cast<HingePoint3D*>(s.body)), 0);
    // Null stands for the port's own hinge point. Disconnecting takes it off the body but not off
    // the port, which then reports no attached hinge point although GetHingePoint still returns
    // it.
    EXPECT_EQ(s.port->DisconnectHingePoint(nullptr), 1);
    EXPECT_EQ(s.hinge->GetBody(), nullptr);
    EXPECT_EQ(s.port->GetHingePoint(), s.hinge);
    EXPECT_EQ(s.port->HasAttachedHingePoint(), 0);
}

TEST(PortNodes, DomainsVariablesAndOwnership) {
    // The order is the domain number that PortNode takes and that Port3D::GetTypeDomain returns,
    // so 3 must stay translation and 4 rotation. Outside 0-13 the name is empty, not null.
    const wchar_t* names[] = {L"signal",   L"power",         L"mechanical",     L"translation",
                              L"rotation", L"pneumatic",     L"thermal",        L"electric",
                              L"hydraulic", L"magnetic",     L"pseudoThermal",  L"pseudoThermalH",
                              L"pseudoHydraulic", L"pseudoPneumatic"};
    for (int domain = 0; domain < 14; ++domain)
        EXPECT_STREQ(PortNode(L"p", domain).GetDomainName(), names[domain]);
    EXPECT_STREQ(PortNode(L"p", 14).GetDomainName(), L"");
    EXPECT_STREQ(PortNode(L"p", -1).GetDomainName(), L"");

    // The model frees its nodes; the variables stay with the tree.
    EquationTree tree;
    PortVariableNode* effort = new PortVariableNode(L"N.e", &tree);
    PortVariableNode* flow = new PortVariableNode(L"N.f", &tree);
    {
        BodyEditor model;
        PortNode* node = new PortNode(L"N", 4);
        EXPECT_EQ(node->GetIsInput(), 1);
        // The effort goes in before the flow, and readers of the list rely on that order.
        node->AddVariablePair(effort, flow);
        ASSERT_EQ(node->GetVariables().GetCount(), 2);
        EXPECT_EQ(node->GetVariables()[0], effort);
        EXPECT_EQ(node->GetVariables()[1], flow);
        MyString name;
        node->GetName(name);
        EXPECT_EQ(Text(name), L"N");
        model.AddPortNode(node);
        PortNode* second = new PortNode(L"M", 0);
        // The same variable now stands in two nodes. If a node freed its variables, this one would
        // be freed twice when the nodes are cleared.
        second->AddVariable(effort);
        model.AddPortNode(second);
        model.AddPortNode(nullptr);
        EXPECT_EQ(model.GetPortNodes().GetCount(), 2);
        model.ClearPortNodes();
        EXPECT_EQ(model.GetPortNodes().GetCount(), 0);
        // This node is left for the model's destructor, so both ways of freeing nodes are run, by
        // ClearPortNodes and by the end of the model.
        model.AddPortNode(new PortNode(L"K", 2));
    }
    EXPECT_STREQ(effort->GetName(), L"N.e");
    EXPECT_STREQ(flow->GetName(), L"N.f");
}

} // namespace
