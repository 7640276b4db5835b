// The scene's XML forms: what each setting writes, round trips of both forms
// (also under a decimal-comma locale), colours, the reading rules of the plot
// form, the version text and relative file names.
#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "testing/scene/SceneXml.h"
#include "platform/format.h"
#include "platform/text.h"
#include "scene/GLBasicObject.h"
#include "scene/GLCamera.h"
#include "scene/GLFrame.h"
#include "scene/GLLight.h"
#include "scene/GLScene.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

using scene_test::ParsedXml;
using scene_test::Squeeze;

// Gives the plot form as raw text, the form ReadXML takes back. Tests that look for fragments
// squeeze it first; those that parse it or compare it whole use it as it is.
std::wstring PlotForm(GLScene& scene) {
    return scene_test::ElementText(L"Scene", [&](MyString& t, int& d) { scene.WriteXML(t, d); });
}

// The tree form is read back by ReadTreeXML, not ReadXML. Some keys differ between the two: the
// frame sizes are RefFramesSize and RefFramesThickness here, FrameScale and FrameThickness in the
// plot form.
std::wstring TreeForm(GLScene& scene) {
    return scene_test::ElementText(L"Scene", [&](MyString& t, int& d) { scene.WriteTreeXML(t, d); });
}

// The settings of a scene that both forms carry or that the plot form
// carries, for comparing two scenes.
struct Settings {
    explicit Settings(const GLScene& s) {
        const GLColor& bg = s.GetBackgroundColor();
        const GLColor& fog = s.GetFogColor();
        double start = 0, end = 0;
        s.GetFogRange(start, end);
        MyString image;
        s.GetBackgroundImageName(image);
        // One line of text, so that a failing comparison can print the whole state. %.17g tells
        // any two doubles apart and still prints 2.5 as "2.5". The order and spacing of the fields
        // matter: the round-trip test searches for runs of neighbouring fields such as "t1 s2.5
        // n20", and the arguments must follow the format's order.
        text = platform::WideToUtf8(platform::FormatW(
            L"q%d af%d g%d t%d s%.17g n%d fps%d bg%.17g,%.17g,%.17g img'%s' use%d fog%d follow%d fc%.17g,%.17g,%.17g "
            L"fr%.17g,%.17g rf%.17g,%.17g",
            s.GetRenderQuality(), s.GetShowAllFrames(), s.GetShowGrid(), s.GetGridType(), s.GetGridSize(),
            s.GetGridNrSquares(), s.GetShowFPS(), bg.red, bg.green, bg.blue, image.GetString(),
            s.GetUseBackgroundImage(), s.GetFogging(), s.GetFogColorFromBackground(), fog.red, fog.green, fog.blue,
            start, end, s.GetRefFramesSize(), s.GetRefFramesThickness()));
    }
    std::string text;
};

// A scene whose every setting differs from its default, with a small tree.
void MakeUnusual(GLScene& scene) {
    scene.Clear();
    scene.SetRenderQuality(1);
    scene.SetShowAllFrames(1);
    // The grid is left shown on purpose: with ShowGrid false the writers leave out the grid's
    // type, size and count, and the three values set here would reach neither form.
    scene.SetGridType(1);
    scene.SetGridSize(2.5, 0);
    scene.SetGridNrSquares(20);
    scene.SetShowFPS(1);
    // The components are whole bytes (0.2 * 255 = 51, 0.4 * 255 = 102, 0.6 * 255 = 153), so
    // storing the colour as bytes does not shift it from one round trip to the next.
    scene.SetBackgroundColor(0.2, 0.4, 0.6, 1);
    scene.SetBackgroundImageName(MyString(L"Gradients\\Sunset.png"));
    scene.SetFogging(1);
    // While the fog follows the background, the background's colour is what gets written as the
    // fog's, so following has to be off for the red below to appear in the file.
    scene.SetFogColorFromBackground(0);
    scene.SetFogColor(1, 0, 0, 1);
    scene.SetFogRange(2, 30);
    scene.SetRefFramesSize(2, 0);
    scene.SetRefFramesThickness(3);
    // A null parent puts the arm directly under the root, where the round trip expects it as child
    // 0. The camera hangs under the arm and so does not count among the root's children.
    auto* arm = new GLFrame(&scene, nullptr);
    arm->SetName(MyString(L"Arm"));
    arm->GetPosition().Set(0.5, 1.25, -2);
    new GLCamera(&scene, arm);
}

}  // namespace

TEST(GLSceneXmlTest, ClearedSceneWritesThePlotFormDefaults) {
    GLScene scene;
    scene.Clear();
    const std::wstring text = Squeeze(PlotForm(scene).c_str());
    // Position 0 ties the fragment to the start of the text, so an added, missing or reordered
    // element before the root's ScaleValue fails the test, not just a changed value.
    EXPECT_EQ(0u, text.find(L"<Scene><RenderQuality>137</RenderQuality><ShowGrid>true</ShowGrid><ShowFPS>false"
                             L"</ShowFPS><BackgroundColor>4294967295</BackgroundColor><SceneBackgroundImage>"
                             L"Gradients\\BlueWhite.png</SceneBackgroundImage><FrameScale>1</FrameScale>"
                             L"<FrameThickness>1</FrameThickness><MainFrame><Frame><ScaleValue>"))
        << platform::WideToUtf8(text);
    EXPECT_NE(std::wstring::npos, text.find(L"</Childs></Frame></MainFrame></Scene>"));
    // These are left out while they hold their defaults. ShowGrid is written even when true,
    // because the plot reader takes a missing ShowGrid as off.
    for (const wchar_t* absent : {L"ShowAllFrames", L"GridType", L"GridSize", L"GridNrSquares", L"Fogging"})
        EXPECT_EQ(std::wstring::npos, text.find(absent)) << platform::WideToUtf8(absent);
}

// Each row changes a cleared scene and names the text that must result. The colour row shows the
// packing: 0.5 * 255 = 127.5 is cut to 127 and 0.25 * 255 = 63.75 to 63, giving 4286529535, or
// FF7F3FFF in hex. The top byte is FF although the alpha passed in is 0.5.
TEST(GLSceneXmlTest, SettingsWriteTheirElements) {
    // A fragment that runs on into the next element also proves what is absent.
    // "<ShowGrid>false</ShowGrid><ShowFPS>" matches only if no grid type, size or count stands
    // between the two, though that row sets a type and a count.
    struct Case {
        const char* what;
        std::function<void(GLScene&)> change;
        const wchar_t* plot;  // squeezed fragment of the plot form; null: not checked
        const wchar_t* tree;  // of the tree form
    } cases[] = {
        {"wireframe", [](GLScene& s) { s.SetRenderQuality(1); }, L"<RenderQuality>64</RenderQuality>", nullptr},
        {"all frames", [](GLScene& s) { s.SetShowAllFrames(1); }, L"<ShowAllFrames>true</ShowAllFrames>",
         L"<ShowAllFrames>true</ShowAllFrames>"},
        {"grid type", [](GLScene& s) { s.SetGridType(0); }, L"<ShowGrid>true</ShowGrid><GridType>0</GridType>",
         L"<ShowGrid>true</ShowGrid><GridType>0</GridType>"},
        {"grid hidden", [](GLScene& s) { s.SetGridType(0); s.SetShowGrid(0); s.SetGridNrSquares(3); },
         L"<ShowGrid>false</ShowGrid><ShowFPS>", L"<ShowGrid>false</ShowGrid><ShowFPS>"},
        {"grid size", [](GLScene& s) { s.SetGridSize(0.125, 0); s.SetGridNrSquares(7); },
         L"<GridSize>0.125</GridSize><GridNrSquares>7</GridNrSquares>",
         L"<GridSize>0.125</GridSize><GridNrSquares>7</GridNrSquares>"},
        {"frame sizes", [](GLScene& s) { s.SetRefFramesSize(0.1, 0); s.SetRefFramesThickness(2); },
         L"<FrameScale>0.1</FrameScale><FrameThickness>2</FrameThickness>",
         L"<RefFramesSize>0.1</RefFramesSize><RefFramesThickness>2</RefFramesThickness><ShowGrid>"},
        {"colour", [](GLScene& s) { s.SetBackgroundColor(0.5, 0.25, 1, 0.5); },
         L"<BackgroundColor>4286529535</BackgroundColor>", nullptr},
        {"no image", [](GLScene& s) { s.SetBackgroundImageName(MyString(L"")); },
         L"</BackgroundColor><FrameScale>", nullptr},
        {"fog follows", [](GLScene& s) { s.SetFogging(1); s.SetBackgroundColor(0, 0, 1, 1); s.SetFogRange(3, 9); },
         L"<Fogging><Color>4278190335</Color><Start>3</Start><End>9</End></Fogging>", nullptr},
        {"fog colour",
         [](GLScene& s) { s.SetFogging(1); s.SetFogColorFromBackground(0); s.SetFogColor(1, 0, 0, 1); },
         L"<Fogging><Color>4294901760</Color>", nullptr},
        {"frame rate", [](GLScene& s) { s.SetShowFPS(1); }, L"<ShowFPS>true</ShowFPS>",
         L"<ShowFPS>true</ShowFPS><MainFrame><ShowReferenceFrame>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GLScene scene;
        scene.Clear();
        c.change(scene);
        const std::wstring plot = Squeeze(PlotForm(scene).c_str());
        const std::wstring tree = Squeeze(TreeForm(scene).c_str());
        if (c.plot) {
            EXPECT_NE(std::wstring::npos, plot.find(c.plot)) << platform::WideToUtf8(plot);
        }
        // The test for null has to stay: several rows give no tree fragment, and wstring::find
        // must not be handed a null pointer.
        if (c.tree) {
            EXPECT_NE(std::wstring::npos, tree.find(c.tree)) << platform::WideToUtf8(tree);
        }
    }
    // The tree form of a cleared scene: only the grid and frame-rate flags and
    // the root's own element.
    GLScene scene;
    scene.Clear();
    EXPECT_EQ(0u, Squeeze(TreeForm(scene).c_str())
                      .find(L"<Scene><ShowGrid>true</ShowGrid><ShowFPS>false</ShowFPS><MainFrame><ShowReferenceFrame>"
                            L"true</ShowReferenceFrame><ID></ID><Name>ReferenceFrame</Name>"));
}

// Both forms of a scene whose every setting differs from its default, byte
// for byte as the scene has always written them (tests/data/
// scene_unusual_plot.xml and scene_unusual_tree.xml, kept from the writers
// before the tree form's and the grid's keys were rows of a settings table).
TEST(GLSceneXmlTest, BothFormsAreTheStoredOnesByteForByte) {
    GLScene scene;
    MakeUnusual(scene);
    const struct {
        const char* file;
        std::wstring text;
    } forms[] = {{"scene_unusual_plot.xml", PlotForm(scene)}, {"scene_unusual_tree.xml", TreeForm(scene)}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.file);
        // The stored files are compared as UTF-8 bytes, so the wide text is converted before the
        // comparison.
        const std::string written = platform::WideToUtf8(form.text);
        // Binary mode keeps the stream from translating line ends, which would hide or invent a
        // difference in a byte-for-byte comparison.
        std::ifstream in(testing_support::TestDataFile(__FILE__, form.file), std::ios::binary);
        ASSERT_TRUE(in);
        // The extra parentheses around the first iterator are needed: without them the line
        // declares a function called stored instead of a string.
        const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(written, stored);
    }
}

TEST(GLSceneXmlTest, BothFormsRoundTripAlsoUnderADecimalCommaLocale) {
    // The name is copied into a string because a later setlocale call may overwrite the buffer its
    // pointer refers to. The locale is process-wide, so it is put back after the loop for the
    // tests that follow.
    const std::string saved = std::setlocale(LC_ALL, nullptr) ? std::setlocale(LC_ALL, nullptr) : "C";
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        if (!std::setlocale(LC_ALL, locale)) {
            // A missing locale counts as a failure rather than a silent skip, since the
            // decimal-comma half of the test would otherwise go unnoticed; the loop still tries
            // the remaining locales.
            ADD_FAILURE() << locale << " is not installed (scripts/install-deps generates it)";
            continue;
        }
        SCOPED_TRACE(locale);
        GLScene scene;
        MakeUnusual(scene);
        // With lights in the file the reader adds none.
        scene.CreateDefaultLights(nullptr);
        const std::wstring plot = PlotForm(scene);
        GLScene plotCopy;
        plotCopy.SetShowGrid(1);
        ParsedXml plotXml(plot);
        ASSERT_EQ(1, plotCopy.ReadXML(nullptr, plotXml.Root()));
        // Colours come back as whole bytes.
        EXPECT_NEAR(0.2, plotCopy.GetBackgroundColor().red, 1.0 / 255);
        EXPECT_EQ(51 / 255.0, plotCopy.GetBackgroundColor().red);
        // Comparing the text written again covers every element of the form, including those with
        // no check of their own here.
        EXPECT_EQ(PlotForm(plotCopy), plot);
        // The arm and the four default lights. Had the reader added its own lights to those in the
        // file, there would be nine.
        ASSERT_EQ(5, plotCopy.GetRootFrame()->GetChildCount());
        // A value with a fraction shows a locale-dependent scan: under a decimal comma, reading
        // "1.25" that way would stop at the point and give 1.
        EXPECT_EQ(1.25, plotCopy.GetRootFrame()->GetChildObject(0)->GetPosition().GetY());

        const std::wstring tree = TreeForm(scene);
        GLScene treeCopy;
        treeCopy.Clear();
        ParsedXml treeXml(tree);
        ASSERT_EQ(1, treeCopy.ReadTreeXML(nullptr, treeXml.Root()));
        EXPECT_EQ(2, treeCopy.GetRefFramesSize());
        EXPECT_EQ(3, treeCopy.GetRefFramesThickness());
        EXPECT_EQ(2.5, treeCopy.GetGridSize());
        EXPECT_EQ(20, treeCopy.GetGridNrSquares());
        EXPECT_EQ(1, treeCopy.GetGridType());
        EXPECT_EQ(1, treeCopy.GetShowFPS());
        EXPECT_EQ(TreeForm(treeCopy), tree);
    }
    std::setlocale(LC_ALL, saved.c_str());
    GLScene scene;
    MakeUnusual(scene);
    GLScene copy;
    ParsedXml xml(PlotForm(scene));
    copy.ReadXML(nullptr, xml.Root());
    // Exactly as written, but for the colours' bytes.
    Settings expected(scene), got(copy);
    // The two searches step over the background colour between them, which comes back as bytes and
    // need not print as it was set. The fog's pure red is exact even so: 255 / 255 is 1. "use1"
    // shows that reading an image name also turns the image on.
    EXPECT_NE(std::string::npos, got.text.find("q1 af1 g1 t1 s2.5 n20 fps1"));
    EXPECT_NE(std::string::npos, got.text.find("img'Gradients\\Sunset.png' use1 fog1 follow0 fc1,0,0 fr2,30 rf2,3"))
        << got.text;
}

// Each row reads a small plot document into a cleared scene, after an optional change that makes
// the effect visible. The rules differ by element: some missing ones reset their setting, others
// leave it alone, and unusable numbers are ignored or bounded.
TEST(GLSceneXmlTest, PlotFormReadingRules) {
    struct Case {
        const char* what;
        const wchar_t* xml;
        std::function<void(GLScene&)> before;
        std::function<void(GLScene&)> check;
        // 0 means that no object was found to read. Settings met before that still take effect:
        // the row without MainFrame answers 0 and yet has the grid on.
        int result;
        std::vector<std::wstring> logged = {};  // what the read passed over
    } cases[] = {
        {"no ShowGrid leaves the grid off, no GridType keeps it",
         L"<S><MainFrame><Frame/></MainFrame></S>", [](GLScene& s) { s.SetGridType(0); },
         [](GLScene& s) {
             // Clear turned the grid on, so this 0 comes from the read. The missing ShowGrid,
             // RenderQuality, image and root frame flag all fall back to off or 0, while the
             // missing GridType keeps the 0 set beforehand.
             EXPECT_EQ(0, s.GetShowGrid());
             EXPECT_EQ(0, s.GetGridType());
             EXPECT_EQ(0, s.GetRenderQuality());
             EXPECT_EQ(0, s.GetUseBackgroundImage());
             EXPECT_EQ(0, s.GetRootFrame()->GetShowReferenceFrame());
         },
         1},
        {"fog colour equal to the background follows it; start above end",
         L"<S><BackgroundColor>4278255360</BackgroundColor><Fogging><Color>4278255360</Color><Start>20</Start>"
         L"<End>5</End></Fogging><MainFrame><Frame/></MainFrame></S>",
         [](GLScene& s) { s.SetFogColorFromBackground(0); },
         [](GLScene& s) {
             double start = 0, end = 0;
             s.GetFogRange(start, end);
             EXPECT_EQ(1, s.GetFogging());
             // The plot form has no element for following; the reader derives it by comparing the
             // two colours. Both are opaque green here (FF00FF00), so the flag comes on although
             // it was switched off before the read. A fog colour that merely happens to equal the
             // background is read the same way.
             EXPECT_EQ(1, s.GetFogColorFromBackground());
             // A start beyond the end is pulled down to the end: 20 and 5 become 5 and 5.
             EXPECT_EQ(5, start);
             EXPECT_EQ(5, end);
             EXPECT_EQ(1.0, s.GetBackgroundColor().green);
         },
         1},
        {"a fog colour of its own",
         L"<S><Fogging><Color>4294901760</Color></Fogging><MainFrame><Frame/></MainFrame></S>", nullptr,
         [](GLScene& s) {
             // Following is on in a cleared scene, so it is the differing red in the file that
             // turns it off.
             EXPECT_EQ(0, s.GetFogColorFromBackground());
             EXPECT_EQ(1.0, s.GetFogColor().red);
             EXPECT_EQ(0.0, s.GetFogColor().blue);
         },
         1},
        {"no Fogging keeps fogging on", L"<S><MainFrame><Frame/></MainFrame></S>",
         [](GLScene& s) { s.SetFogging(1); }, [](GLScene& s) { EXPECT_EQ(1, s.GetFogging()); }, 1},
        {"numbers that do not scan leave their fields",
         L"<S><ShowGrid>TRUE</ShowGrid><GridSize>wide</GridSize><GridNrSquares>x</GridNrSquares>"
         L"<FrameScale>-1</FrameScale><MainFrame><Frame/></MainFrame></S>",
         nullptr,
         [](GLScene& s) {
             // The flag is accepted in capitals too.
             EXPECT_EQ(1, s.GetShowGrid());
             EXPECT_EQ(1.0, s.GetGridSize());
             EXPECT_EQ(16, s.GetGridNrSquares());
             // Unlike "wide" and "x", -1 is a readable number; it is refused as a size and the
             // default of 1 stays.
             EXPECT_EQ(1.0, s.GetRefFramesSize());
         },
         1},
        {"a grid-square count above what the grid plane draws is taken as that",
         L"<S><ShowGrid>true</ShowGrid><GridNrSquares>2000000000</GridNrSquares><MainFrame><Frame/></MainFrame></S>",
         nullptr, [](GLScene& s) { EXPECT_EQ(1000, s.GetGridNrSquares()); }, 1},
        {"a grid-square count within it stays",
         L"<S><ShowGrid>true</ShowGrid><GridNrSquares>1000</GridNrSquares><MainFrame><Frame/></MainFrame></S>",
         nullptr, [](GLScene& s) { EXPECT_EQ(1000, s.GetGridNrSquares()); }, 1},
        {"an older file whose first element is an object",
         L"<S><Frame><Name>Old</Name></Frame><Camera><Name>C</Name></Camera></S>", nullptr,
         [](GLScene& s) {
             // The file's object, then the four default lights of a file
             // without lights.
             ASSERT_EQ(5, s.GetRootFrame()->GetChildCount());
             EXPECT_STREQ(L"Old", s.GetRootFrame()->GetChildObject(0)->GetNameText().GetString());
         },
         1,
         {L"scene: The object \"C\" of the kind \"Camera\" after the scene's first object was passed over: a scene "
          L"that holds its objects directly is its first object"}},
        {"a scene element nested in MainFrame",
         L"<S><MainFrame><ShowGrid>true</ShowGrid><MainFrame><Frame><Childs><Frame><Name>Deep</Name></Frame>"
         L"</Childs></Frame></MainFrame></MainFrame></S>",
         nullptr,
         [](GLScene& s) {
             EXPECT_EQ(1, s.GetShowGrid());
             // The object Deep and the four default lights. The assertion guards the child access
             // below; inside this lambda it ends only the row's check, and the remaining rows
             // still run.
             ASSERT_EQ(5, s.GetRootFrame()->GetChildCount());
             EXPECT_STREQ(L"Deep", s.GetRootFrame()->GetChildObject(0)->GetNameText().GetString());
         },
         1},
        {"no MainFrame", L"<S><ShowGrid>true</ShowGrid></S>", nullptr,
         [](GLScene& s) { EXPECT_EQ(1, s.GetShowGrid()); }, 0},
        {"no child element at all", L"<S>text</S>", nullptr, [](GLScene&) {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GLScene scene;
        scene.Clear();
        // Rows may leave this null, and calling an empty std::function throws.
        if (c.before) c.before(scene);
        ParsedXml xml(c.xml);
        ASSERT_TRUE(xml.Loaded());
        // Capturing starts after the document is parsed and just before the read, so that only the
        // reader's messages are collected.
        testing_support::LogCapture log;
        EXPECT_EQ(c.result, scene.ReadXML(nullptr, xml.Root()));
        c.check(scene);
        // The whole list is compared, so a row that names no messages also demands that the read
        // logs none.
        EXPECT_EQ(c.logged, log.texts());
    }
    GLScene scene;
    EXPECT_EQ(0, scene.ReadXML(nullptr, nullptr));
    EXPECT_EQ(0, scene.ReadTreeXML(nullptr, nullptr));
    // The tree form bounds the grid-square count alike.
    ParsedXml tree(L"<T><GridNrSquares>123456789</GridNrSquares></T>");
    // Unlike the plot form, the tree form answers 1 without a MainFrame.
    ASSERT_EQ(1, scene.ReadTreeXML(nullptr, tree.Root()));
    EXPECT_EQ(1000, scene.GetGridNrSquares());
}

// Two lights are present and the file holds one. A count of 1 shows that the old ones went and
// that no default lights were added, as they are for a file without lights.
TEST(GLSceneXmlTest, LightsOfTheFileReplaceThePresentOnes) {
    GLScene scene;
    scene.Clear();
    new GLLight(&scene, nullptr);
    new GLLight(&scene, nullptr);
    GLScene source;
    source.Clear();
    auto* lamp = new GLLight(&source, nullptr);
    lamp->SetName(MyString(L"Lamp"));
    ParsedXml xml(PlotForm(source));
    ASSERT_EQ(1, scene.ReadXML(nullptr, xml.Root()));
    ASSERT_EQ(1, scene.GetLights().GetCount());
    EXPECT_STREQ(L"Lamp", scene.GetLights()[0]->GetNameText().GetString());
}

TEST(GLSceneXmlTest, VersionText) {
    struct Case {
        const wchar_t* text;
        int numbers[4];
        // True needs at least three numbers: "4.3.1" passes with a fourth of 0, while "5.1" fails
        // though both its numbers are delivered. Reading stops at the first part that is no
        // number, so the last 1 of "7.x.1" is not picked up.
        bool result;
    } cases[] = {
        {L"4.3.1.2", {4, 3, 1, 2}, true},   {L" \t4.3.1\r\n", {4, 3, 1, 0}, true},
        {L"5.1", {5, 1, 0, 0}, false},     {L"", {0, 0, 0, 0}, false},
        {L"abc", {0, 0, 0, 0}, false},     {L"7.x.1", {7, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        GLScene scene;
        scene.SetVersionText(c.text);
        // Starting from -1 shows that all four outputs are written even when the answer is false,
        // with 0 for each number not found.
        int n[4] = {-1, -1, -1, -1};
        EXPECT_EQ(c.result, scene.GetVersion(n[0], n[1], n[2], n[3])) << platform::WideToUtf8(c.text);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.numbers[i], n[i]) << platform::WideToUtf8(c.text) << " " << i;
    }
    GLScene scene;
    scene.SetVersionText(L"\n 4.6.0.1 \t");
    EXPECT_STREQ(L"4.6.0.1", scene.GetVersionText().GetString());
}

TEST(GLSceneXmlTest, FileNamesNextToTheSceneBecomeRelative) {
    testing_support::TempDir folder;
    // Only the presence of wood.png in the scene's folder matters, not its content; stone.png is
    // deliberately not made.
    folder.write("wood.png", "x");
    const std::wstring base = platform::Utf8ToWide(folder.path());
    GLScene scene;
    scene.SetFilePath(MyString((base + L"/robot.scene").c_str()));
    struct Case {
        const wchar_t* name;
        // A path shrinks to its last part if a file of that name lies in the scene's folder,
        // whether or not the original path exists. Both slashes count as separators. A path ending
        // in one has no file name and stays whole.
        const wchar_t* expected;
    } cases[] = {
        {L"wood.png", L"wood.png"},
        {L"C:\\textures\\wood.png", L"wood.png"},
        {L"/elsewhere/wood.png", L"wood.png"},
        {L"C:\\textures\\stone.png", L"C:\\textures\\stone.png"},
        {L"C:\\textures\\", L"C:\\textures\\"},
    };
    for (const Case& c : cases) {
        for (int kind : {0, 2, 7}) {
            // The call edits the name in place, so each kind starts from a fresh copy.
            MyString name(c.name);
            scene.MakeRelativeFileName(name, kind);
            EXPECT_STREQ(c.expected, name.GetString()) << kind;
        }
    }
    // Written by a scene in one folder and read by one in another, the bare
    // name stays as written.
    scene.Clear();
    MyString image(L"D:\\data\\wood.png");
    scene.MakeRelativeFileName(image, 1);
    scene.SetBackgroundImageName(image);
    ParsedXml xml(PlotForm(scene));
    GLScene other;
    // This folder differs from the one the name was shortened against, so a reader that completed
    // names with its own folder would be noticed.
    other.SetFilePath(MyString(L"/another/folder/robot.scene"));
    other.ReadXML(nullptr, xml.Root());
    MyString read;
    other.GetBackgroundImageName(read);
    EXPECT_STREQ(L"wood.png", read.GetString());
}
