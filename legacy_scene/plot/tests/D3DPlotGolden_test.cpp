// Whole stored plots of the older scene kind: one scene holding an object of
// every kind with bound values, stored at each version of the text form and
// in XML as reference files that read back and write byte-equal; the XML
// file is also checked by an independent parser.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "ObjectTestSupport.h"
#include "legacy_scene/D3DBeam.h"
#include "legacy_scene/D3DPlot.h"
#include "legacy_scene/D3DScene.h"
#include "legacy_scene/D3DVectorArrow.h"
#include "plot/PlotManager.h"

using legacy_test::ExpectReference;
using legacy_test::ParsedXml;
using legacy_test::ReadFileBytes;
using legacy_test::TwoRunManager;

namespace {

const wchar_t* const kEveryKind[] = {L"D3DFrame",  L"D3DXFile",  L"D3DCube",   L"D3DCylinder", L"D3DCone",
                                     L"D3DSquare", L"D3DCircle", L"D3DSphere", L"D3DTorus",    L"D3DSpiral",
                                     L"D3DBeam",   L"D3DVectorArrow", L"D3DLine", L"D3DCamera", L"D3DLight"};

// The default scenery and one object of every kind; the cube follows "a\b"
// in x, the beam a 2x2 matrix "a\b", the arrow "c".
std::unique_ptr<D3DPlot> FixturePlot(PlotManager& manager) {
    auto plot = std::make_unique<D3DPlot>(&manager);
    // A stored id: a plot read without one would be given a panel.
    plot->SetPlotId(7);
    D3DScene* scene = plot->GetScene();
    scene->CreateDefaultScenery();
    D3DBasicObject* root = scene->GetRoot();
    for (const wchar_t* keyword : kEveryKind) {
        D3DBasicObject* object = root->CreateChild(keyword);
        if (object->GetKind() == kD3DKindCube) object->Position.SetX(new D3DVariable(&manager, MyString(L"a\\b")));
        if (object->GetKind() == kD3DKindBeam) static_cast<D3DBeam*>(object)->SetVariable(MyString(L"a\\b"), 2, 2);
        if (object->GetKind() == kD3DKindVectorArrow)
            static_cast<D3DVectorArrow*>(object)->SetVectorValue(new D3DVariable(&manager, MyString(L"c")));
    }
    plot->OnNewRun();
    return plot;
}

std::string SettingsOf(D3DPlot& plot, double version) {
    std::ostringstream out;
    plot.WriteSettingsText(out, version);
    return out.str();
}

std::string XmlOf(D3DPlot& plot) {
    MyString out;
    int depth = 0;
    AppendXmlStartTag(out, L"Plot", depth);
    plot.WriteXML(out, depth);
    AppendXmlEndTag(out, L"Plot", depth);
    return platform::WideToUtf8(out.GetString());
}

void CollectNames(XMLSection* section, std::set<std::string>& names) {
    names.insert(platform::WideToUtf8(section->GetNameText()));
    int position = 0;
    while (XMLSection* child = section->GetNextSection(position)) {
        CollectNames(child, names);
        ++position;
    }
}

TEST(D3DPlotGolden, EveryVersionOfTheTextFormReadsBackByteEqual) {
    TwoRunManager data;
    std::unique_ptr<D3DPlot> plot = FixturePlot(data.manager);
    for (const char* version : {"3.0", "3.1", "3.2", "3.3", "3.4", "3.5", "3.6"}) {
        double v = std::stod(version);
        std::string name = std::string("plot_") + version[0] + "_" + version[2] + ".txt";
        std::string text = SettingsOf(*plot, v);
        ExpectReference(__FILE__, name, text);
        std::string stored = ReadFileBytes(testing_support::TestDataFile(__FILE__, name));
        // The manager reads the type word before the plot reads the rest.
        std::istringstream in(stored.substr(stored.find('\n') + 1));
        D3DPlot back(&data.manager);
        ASSERT_EQ(back.ReadSettingsText(in, v), 1) << name;
        EXPECT_EQ(SettingsOf(back, v), stored) << name;
    }
}

TEST(D3DPlotGolden, XmlFormReadsBackByteEqualAndAgreesWithAnotherParser) {
    TwoRunManager data;
    std::unique_ptr<D3DPlot> plot = FixturePlot(data.manager);
    ExpectReference(__FILE__, "plot.xml", XmlOf(*plot));
    std::string path = testing_support::TestDataFile(__FILE__, "plot.xml");
    std::string stored = ReadFileBytes(path);
    ParsedXml xml(platform::Utf8ToWide(stored));
    ASSERT_TRUE(xml.Loaded());
    D3DPlot back(&data.manager);
    ASSERT_EQ(back.ReadXML(xml.Root(), kPlotXmlVersion), 1);
    EXPECT_EQ(XmlOf(back), stored);

    std::string command = "/usr/bin/python3 " + testing_support::TestDataFile(__FILE__, "list_elements.py") + " " + path;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::set<std::string> listed;
    char line[512];
    while (fgets(line, sizeof line, pipe)) {
        std::string name(line);
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
        listed.insert(name);
    }
    ASSERT_EQ(pclose(pipe), 0);
    std::set<std::string> ours;
    CollectNames(xml.Root(), ours);
    EXPECT_EQ(listed, ours);
    EXPECT_TRUE(listed.count("Beam") && listed.count("VectorArrow") && listed.count("Square"));
}

}  // namespace
