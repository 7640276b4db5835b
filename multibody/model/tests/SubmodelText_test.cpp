// The submodel text around the equations: header, description, ports,
// restrictions and icon, written for port lists made by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../src/generator/GeneratorRun.h"
#include "ModelTestScene.h"
#include "multibody/ExternalPort.h"
#include "multibody/OperatorNodes.h"
#include "multibody/PortNode.h"
#include "multibody/VariableNodes.h"
#include "platform/image.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

// Named: the test sources are built as one unit.
namespace submodel_text_test {

using model_test::Mechanism;
using model_test::Text;

// The one name serves both the port and its variable, so a case cannot tell the two apart. The
// fields are filled by position: {L"Tip", 2, 1, 6, 1} is domain 2, input 1 and a 6 by 1 variable.
struct Port {
    const wchar_t* name;
    int domain;
    int input;
    int rows, columns;  // rows 0: no variable
};

struct Extra {
    const wchar_t* name;
    int causality;
};

// Filled by position as well, with the defaults standing in for whatever a case leaves out at the
// end. A case that sets only the name must still give the power port type, as in {L"empty name",
// {}, {}, 0, L""}. A field put in the middle would shift the values of the cases below.
struct WriterCase {
    const wchar_t* label;
    std::vector<Port> ports;
    std::vector<Extra> additional;
    int powerPortType = 0;
    const wchar_t* name = L"Arm";
    double version = 3.6;
    const wchar_t* description = L"";
    const wchar_t* header = L"";
};

// The text of a run whose tree holds the equation x = 1.
// With rendered set, the picture is the rendered icon and the chosen
// picture a missing file.
std::wstring Written(const WriterCase& c, const MyString& icon = MyString(), int iconOn = 0, int rendered = 0) {
    // A new mechanism for every call, so ports and settings of one case cannot reach the next. It
    // is declared before the run, which points at its model, and so outlives it.
    Mechanism s;
    s.model.SetPowerPortType(c.powerPortType);
    s.model.GenerateVeltraIcon = iconOn;
    s.model.GenerateVeltraRaytracedIcon = rendered;
    // With the chosen picture missing, an icon in the text can only come from the rendered file.
    if (rendered) {
        s.model.RaytracedIconFileName.Assign(icon);
        s.model.IconOutputFileName.AssignWide(L"/nonexistent/chosen.png");
    } else {
        s.model.IconOutputFileName.Assign(icon);
    }
    generator::GeneratorRun run;
    run.model = &s.model;
    run.version = c.version;
    run.tree = std::make_unique<EquationTree>();
    for (const Port& p : c.ports) {
        PortNode* port = new PortNode(p.name, p.domain);
        port->SetIsInput(p.input);
        if (p.rows) {
            PortVariableNode* variable = new PortVariableNode(p.name, run.tree.get());
            variable->SetDimensions(p.rows, p.columns);
            port->AddVariable(variable);
        }
        s.model.AddPortNode(port);
    }
    MyArray<ExternalPort*> extras;
    for (const Extra& e : c.additional) {
        ExternalPort* port = new ExternalPort;
        port->SetName(MyString(e.name));
        port->SetPortCausality(e.causality);
        extras.Add(port);
    }
    // The extras are deleted before the text is written, so the writer must not depend on these
    // objects.
    s.model.AddAdditionalPorts(extras);
    for (int i = 0; i < extras.GetCount(); ++i)
        delete extras[i];
    new EquationNode(new VariableNode(L"x", run.tree.get()), new OneNode(run.tree.get()), run.tree.get(), 1);
    // The output starts non-empty, so the returned text also shows what the writer does with text
    // already there.
    MyString output(L"kept ");
    generator::WriteSubmodelText(run, MyString(c.name), MyString(c.description), MyString(c.header), output);
    return Text(output);
}

TEST(SubmodelText, HeaderPortsAndRestrictionsPrintAsGolden) {
    const WriterCase cases[] = {
        {L"no ports", {}, {}},
        {L"empty name", {}, {}, 0, L""},
        {L"description at 4.0", {}, {}, 0, L"Arm", 4.0, L"Two links, 'quoted'\nand broken"},
        {L"description at 3.6", {}, {}, 0, L"Arm", 3.6, L"Two links"},
        {L"implementation header", {}, {}, 0, L"Arm", 4.6, L"", L"// generated\n// by the editor"},
        {L"only additional ports", {}, {{L"u", 0}, {L"w", 2}}},
        {L"signal ports only", {{L"v", 0, 0, 2, 1}, {L"P", 0, 0, 2, 1}, {L"PDot", 0, 0, 2, 1}}, {{L"u", 0}}},
        {L"dimension suffixes",
         {{L"s", 0, 1, 1, 1}, {L"t", 0, 1, 6, 1}, {L"H", 0, 0, 4, 4}, {L"none", 0, 1, 0, 0}}, {}},
        {L"power ports", {{L"Tip", 2, 1, 6, 1}, {L"Out", 4, 0, 1, 1}, {L"H", 0, 0, 4, 4}}, {{L"u", 1}}},
        {L"power port type 1", {{L"Tip", 2, 1, 6, 1}, {L"Out", 3, 0, 1, 1}}, {}, 1},
    };
    // All cases go into one text, each led by its label, as in "=== no ports". Adding, renaming or
    // reordering a case therefore changes the golden text.
    std::wstring all;
    for (const WriterCase& c : cases)
        all += L"=== " + std::wstring(c.label) + L"\n" + Written(c);
    model_test::ExpectGolden("submodel_text.txt", all);
}

TEST(SubmodelText, IconIsWrittenForAReadablePictureOnly) {
    testing_support::TempDir dir;
    platform::Image picture;
    // Assertions rather than expectations: without these files the icon checks below would mean
    // nothing.
    ASSERT_TRUE(picture.Create(128, 128, RGB(10, 20, 30)));
    const std::string png = dir.file("ArmIcon.png");
    const std::string disguised = dir.file("ArmIcon.jpg");
    const std::string quoted = dir.file("Arm'Icon.png");
    ASSERT_TRUE(picture.Save(png, platform::ImageFormat::Png));
    ASSERT_TRUE(picture.Save(disguised, platform::ImageFormat::Png));
    ASSERT_TRUE(picture.Save(quoted, platform::ImageFormat::Png));
    const WriterCase c{L"icon", {}, {}};
    // The numbers 128 128 match the size of the picture made above, so the two change together.
    auto icon = [](const std::string& path) {
        return L"end;\nicon bg bottom\n figures\n  image '" + platform::Utf8ToWide(path) +
               L"' 0 0 128 128;\nend;implementation eq\n";
    };
    // Both lines are searched as one piece, which proves that nothing stands between them.
    auto none = std::wstring(L"end;\nimplementation eq\n");
    const std::wstring written = Written(c, MyString(platform::Utf8ToWide(png).c_str()), 1);
    EXPECT_NE(written.find(icon(png)), std::wstring::npos) << written;
    const std::wstring rendered = Written(c, MyString(platform::Utf8ToWide(png).c_str()), 1, 1);
    EXPECT_NE(rendered.find(icon(png)), std::wstring::npos) << rendered;
    // A PNG named as a JPEG loads by its contents.
    const std::wstring byContents = Written(c, MyString(platform::Utf8ToWide(disguised).c_str()), 1);
    EXPECT_NE(byContents.find(icon(disguised)), std::wstring::npos) << byContents;
    for (const std::string& path : {dir.file("missing.png"), quoted}) {
        // A new capture for each path, so the count below covers a single run.
        testing_support::LogCapture log;
        const std::wstring text = Written(c, MyString(platform::Utf8ToWide(path).c_str()), 1);
        EXPECT_NE(text.find(none), std::wstring::npos) << text;
        // The search covers the whole text and minds case. The case's label "icon" cannot disturb
        // it, since Written never passes the label to the writer.
        EXPECT_EQ(text.find(L"icon"), std::wstring::npos) << text;
        // The path with an apostrophe is left out with a reason in the log.
        if (path == quoted) {
            // Stops the test before texts()[0] is read from an empty list.
            ASSERT_EQ(log.texts().size(), 1u);
            EXPECT_NE(log.texts()[0].find(L"apostrophe"), std::wstring::npos);
        }
    }
    // The option off writes no icon for a readable picture.
    const std::wstring off = Written(c, MyString(platform::Utf8ToWide(png).c_str()), 0);
    EXPECT_NE(off.find(none), std::wstring::npos) << off;
}

} // namespace submodel_text_test
