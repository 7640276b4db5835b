// The menus of the library's resources, as the host asks for them.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/menu.h"
#include "platform/text.h"
#include "support/MenuExports.h"

namespace {

using platform::MenuItemInfo;

// The items as one line: "id:text" for commands, "|" for separators,
// "text(...)" for pop-ups.
std::wstring Outline(const std::vector<MenuItemInfo>& items) {
    std::wstring out;
    for (const MenuItemInfo& item : items) {
        if (!out.empty()) out += L",";
        if (item.flags & MF_SEPARATOR) {
            out += L"|";
        } else if (item.flags & MF_POPUP) {
            out += item.text + L"(" + Outline(item.submenu) + L")";
        } else {
            out += std::to_wstring(item.id) + L":" + item.text;
        }
    }
    return out;
}

// Takes over the handle: the menu is described first and then unregistered, so a caller must not
// use it afterwards. A null menu gives "(null)", which differs from a real outline, so a missing
// menu shows up as a plain text mismatch.
std::wstring OutlineOf(HMENU menu) {
    std::wstring out = menu ? Outline(platform::DescribeMenu(menu)) : L"(null)";
    UnregisterMenu(menu);
    return out;
}

// Walks the pop-ups recursively and adds to `ids` without clearing it, so callers start with an
// empty set. A pop-up's own id is left out, and a command that occurs twice counts once.
void Commands(const std::vector<MenuItemInfo>& items, std::set<UINT>& ids) {
    for (const MenuItemInfo& item : items) {
        if (item.flags & MF_POPUP) Commands(item.submenu, ids);
        else if (!(item.flags & MF_SEPARATOR)) ids.insert(item.id);
    }
}

TEST(SupportMenus, EveryExportGivesItsMenu) {
    struct Case {
        HMENU (*get)();
        unsigned id;
        const wchar_t* firstPopup;  // a context menu's one pop-up names its context
    };
    // Numbers 143 and 145 to 181, 38 rows. 142 has no row here and is reached by number in the
    // tests below.
    const Case cases[] = {
        {GetGraphEditorMenu, 143, L"&File"}, {GetSimulatorEditorMenu, 145, L"&File"},
        {GetIconEditorMenu, 146, L"&File"}, {GetControllerDesignEditorMenu, 147, L"&File"},
        {GetLinearSystemEditorMenu, 148, L"&File"}, {GetTypeEditorMenu, 149, L"&File"},
        {GetStatementButtonMenu, 150, L"Statements"}, {GetTextEditRightMouseMenu, 151, L"Text Edit"},
        {GetNyquistRightMouseMenu, 152, L"Nyquist"}, {GetBodeRightMouseMenu, 153, L"Bode"},
        {GetPlotComponentRightMouseMenu, 154, L"PlotComponent"}, {GetBodeMagRightMouseMenu, 155, L"BodeMag"},
        {GetBodeArgRightMouseMenu, 156, L"BodeArg"}, {GetPoleZeroRightMouseMenu, 157, L"PoleZero"},
        {GetHistogramRightMouseMenu, 158, L"Histogram"}, {GetStepResponseRightMouseMenu, 159, L"StepResponse"},
        {GetNicholsRightMouseMenu, 160, L"Nichols"}, {GetD3DPlotRightMouseMenu, 161, L"D3DPlot"},
        {GetIconEditorComponentRightMouseMenu, 162, L"IconEditorComponent"},
        {GetTypeEditorComponentRightMouseMenu, 163, L"TypeEditorComponent"},
        {GetTypeEditorRightMouseMenu, 164, L"TypeEditor"}, {GetDrawingTreeNodeMenu, 165, L"DrawingTreeNode"},
        {GetDrawingExtendedTreeNodeMenu, 166, L"DrawingExtendedTreeNode"}, {GetFigureRightMouseMenu, 167, L"Figure"},
        {GetContainerRightMouseMenu, 168, L"Container"}, {GetCompositeFigureRightMouseMenu, 169, L"CompositeFigure"},
        {GetBitmapFigureRightMouseMenu, 170, L"BitmapFigure"}, {GetLineFigureRightMouseMenu, 171, L"LineFigure"},
        {GetEdgeFigureRightMouseMenu, 172, L"EdgeFigure"}, {GetEdgeFigureIcoRightMouseMenu, 173, L"EdgeFigureIcoTree"},
        {GetEdgeFigurePowerRightMouseMenu, 174, L"EdgeFigurePowerTree"},
        {GetEdgeFigureSignalRightMouseMenu, 175, L"EdgeFigureSignalTree"},
        {GetTerminalFigureRightMouseMenu, 176, L"TerminalFigure"}, {GetNewTextFigureRightMouseMenu, 177, L"NewTextFigure"},
        {GetEllipseFigureRightMouseMenu, 178, L"EllipseFigure"},
        {GetTypedNetworkVertexRightMouseMenu, 179, L"TypedNetworkVertex"}, {GetKnotRightMouseMenu, 180, L"Knot"},
        {GetSubmodelRightMouseMenu, 181, L"Submodel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HMENU menu = c.get();
        // The ASSERT lines leave the whole test at once, so `items[0]` is not read from an empty
        // vector; the cases after a failing one are then not run.
        ASSERT_NE(menu, nullptr);
        const auto items = platform::DescribeMenu(menu);
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items[0].text, c.firstPopup);
        EXPECT_TRUE(items[0].flags & MF_POPUP);
        // Numbers below 150 are menu bars with several pop-ups, so the single pop-up rule holds
        // from 150 on.
        if (c.id >= 150) {
            EXPECT_EQ(items.size(), 1u) << "a context menu is one pop-up";
        }
        // The library's own commands lie between 32772 and 33045, the standard
        // ones between 57600 and 57670.
        std::set<UINT> ids;
        Commands(items, ids);
        for (UINT id : ids) {
            EXPECT_TRUE((id >= 32772 && id <= 33045) || (id >= 57600 && id <= 57670)) << id;
        }
        const std::wstring outline = Outline(items);
        // The first handle is given up before the menu is requested again by number, so the two
        // are compared by their text and not by handle.
        UnregisterMenu(menu);
        EXPECT_EQ(OutlineOf(GetMenuFromId(c.id)), outline) << "the number gives the same menu";
    }
}

// The menus as a table of their items, kept as test data: every resource
// holds exactly these.
TEST(SupportMenus, EveryResourceHoldsItsTable) {
    std::ifstream table(std::string(SUPPORT_MENUS_DATA_DIR) + "/menus.txt");
    ASSERT_TRUE(table.good());
    std::string line;
    int rows = 0;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#') continue;
        // The first tab ends the number, and the rest of the row is the expected outline in the
        // notation of `Outline`.
        const size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const unsigned id = static_cast<unsigned>(std::stoul(line.substr(0, tab)));
        std::wstring expected = platform::Utf8ToWide(line.substr(tab + 1));
        // A shortcut's tab stands in the table as a backslash and a "t". Each such pair becomes
        // one real tab, and the search goes on from the replaced spot, which no longer matches.
        for (size_t at = expected.find(L"\\t"); at != std::wstring::npos; at = expected.find(L"\\t", at))
            expected.replace(at, 2, L"\t");
        EXPECT_EQ(OutlineOf(GetMenuFromId(id)), expected) << id;
        ++rows;
    }
    // The loop checks only the rows it finds, so this count is what notices a lost row: 2 + 37 =
    // 39.
    EXPECT_EQ(rows, 39) << "142, 143 and 145 to 181";
}

TEST(SupportMenus, MenusAsTheResourcesHoldThem) {
    EXPECT_EQ(OutlineOf(GetBodeRightMouseMenu()),
              L"Bode(32987:Plot Properties,32988:Numerical Values,|,32992:Magnitude {-},32993:Phase {rad},"
              L"32994:Frequency {Hz},|,32989:Phase/Gain Margin,32990:Modulus Margin,32991:Peak Response,|,"
              L"57634:Copy To Clipboard,57607:Print,|,32789:Zoom In,32790:Zoom Out,32792:Zoom Normal)");
    EXPECT_EQ(OutlineOf(GetKnotRightMouseMenu()),
              L"Knot(33020:Attributes,Show Name(32803:Left,32804:Top,32805:Right,32806:Bottom,|,32807:None),|,"
              L"57670:Help,|,57635:Cut,57634:Copy,|,33005:Delete)");
    EXPECT_EQ(OutlineOf(GetMenuFromId(142)), L"&File(57601:&Open),&Edit(57634:&CopyC)");
    const std::wstring icon = OutlineOf(GetIconEditorMenu());
    EXPECT_NE(icon.find(L"57600:&New\tCtrl+N"), std::wstring::npos) << "a tab before the shortcut";
    EXPECT_NE(icon.find(L"E&xport(32781:To &Clipboard,32936:To &Metafile)"), std::wstring::npos);
    // The graph editor's Insert menu holds the model tree's insert commands,
    // the empty submodel inside "&Submodel".
    HMENU graph = GetGraphEditorMenu();
    HMENU tree = GetDrawingExtendedTreeNodeMenu();
    std::set<UINT> graphIds, treeIds;
    for (const auto& popup : platform::DescribeMenu(graph)) {
        // Pop-ups are matched by exact text, with the ampersand here and without it in the tree's
        // menu. If neither were found, both sets would be empty and equal; the size check below
        // rules that out.
        if (popup.text == L"&Insert") {
            Commands(popup.submenu, graphIds);
            EXPECT_EQ(popup.submenu[0].text, L"&Submodel");
            EXPECT_EQ(popup.submenu[0].submenu[0].id, 32812u);
        }
    }
    // Held in a named vector because the loop runs over a member of its first element; a temporary
    // in its place could be destroyed before the loop body runs.
    const auto treeItems = platform::DescribeMenu(tree);
    for (const auto& item : treeItems[0].submenu) {
        if (item.text == L"Insert") Commands(item.submenu, treeIds);
    }
    EXPECT_EQ(graphIds, treeIds);
    // 32812 to 32838 are 27 ids, and 33019 makes 28.
    EXPECT_EQ(treeIds.size(), 28u) << "32812 to 32838 and 33019";
    UnregisterMenu(graph);
    UnregisterMenu(tree);
}

TEST(SupportMenus, NumbersAndNames) {
    // 144 is the gap in the numbering between 143 and 145.
    EXPECT_EQ(GetMenuFromId(144), nullptr);
    // 70000 does not fit in 16 bits; cut down to them it would be 4464, so the number must be
    // refused and not shortened.
    EXPECT_EQ(GetMenuFromId(70000), nullptr);
    EXPECT_EQ(OutlineOf(GetMenuFromString(L"#150")), OutlineOf(GetStatementButtonMenu()));
    // In order: no digits, a stray character after the digits, no "#", a well-formed number
    // without a menu, empty text and null. The cast gives the null the same type as the literals,
    // which the braced list needs to deduce its element type.
    for (const wchar_t* bad : {L"#", L"#15x", L"150", L"#144", L"", static_cast<const wchar_t*>(nullptr)}) {
        EXPECT_EQ(GetMenuFromString(bad), nullptr);
    }
    // Passing null must simply return; `OutlineOf` depends on this when a menu is missing.
    UnregisterMenu(nullptr);
}

}  // namespace
