// The menu exports: each loads its resource from the library's own module.
#include <cwchar>

#include "platform/menu.h"
#include "support/MenuExports.h"
#include "support/SupportFrame.h"

namespace {

HMENU LoadTranslated(UINT id) {
    CMenu menu;
    if (!menu.LoadMenu(id, SupportResourceModule())) return nullptr;
    LanguageToggle& language = SupportLanguage();
    if (LanguageStrings* strings = language.GetCurrentLanguage()) strings->TranslateMenu(&menu);
    return menu.Detach();
}

}  // namespace

HMENU GetGraphEditorMenu() { return LoadTranslated(143); }
HMENU GetSimulatorEditorMenu() { return LoadTranslated(145); }
HMENU GetIconEditorMenu() { return LoadTranslated(146); }
HMENU GetControllerDesignEditorMenu() { return LoadTranslated(147); }
HMENU GetLinearSystemEditorMenu() { return LoadTranslated(148); }
HMENU GetTypeEditorMenu() { return LoadTranslated(149); }
HMENU GetStatementButtonMenu() { return LoadTranslated(150); }
HMENU GetTextEditRightMouseMenu() { return LoadTranslated(151); }
HMENU GetNyquistRightMouseMenu() { return LoadTranslated(152); }
HMENU GetBodeRightMouseMenu() { return LoadTranslated(153); }
HMENU GetPlotComponentRightMouseMenu() { return LoadTranslated(154); }
HMENU GetBodeMagRightMouseMenu() { return LoadTranslated(155); }
HMENU GetBodeArgRightMouseMenu() { return LoadTranslated(156); }
HMENU GetPoleZeroRightMouseMenu() { return LoadTranslated(157); }
HMENU GetHistogramRightMouseMenu() { return LoadTranslated(158); }
HMENU GetStepResponseRightMouseMenu() { return LoadTranslated(159); }
HMENU GetNicholsRightMouseMenu() { return LoadTranslated(160); }
HMENU GetD3DPlotRightMouseMenu() { return LoadTranslated(161); }
HMENU GetIconEditorComponentRightMouseMenu() { return LoadTranslated(162); }
HMENU GetTypeEditorComponentRightMouseMenu() { return LoadTranslated(163); }
HMENU GetTypeEditorRightMouseMenu() { return LoadTranslated(164); }
HMENU GetDrawingTreeNodeMenu() { return LoadTranslated(165); }
HMENU GetDrawingExtendedTreeNodeMenu() { return LoadTranslated(166); }
HMENU GetFigureRightMouseMenu() { return LoadTranslated(167); }
HMENU GetContainerRightMouseMenu() { return LoadTranslated(168); }
HMENU GetCompositeFigureRightMouseMenu() { return LoadTranslated(169); }
HMENU GetBitmapFigureRightMouseMenu() { return LoadTranslated(170); }
HMENU GetLineFigureRightMouseMenu() { return LoadTranslated(171); }
HMENU GetEdgeFigureRightMouseMenu() { return LoadTranslated(172); }
HMENU GetEdgeFigureIcoRightMouseMenu() { return LoadTranslated(173); }
HMENU GetEdgeFigurePowerRightMouseMenu() { return LoadTranslated(174); }
HMENU GetEdgeFigureSignalRightMouseMenu() { return LoadTranslated(175); }
HMENU GetTerminalFigureRightMouseMenu() { return LoadTranslated(176); }
HMENU GetNewTextFigureRightMouseMenu() { return LoadTranslated(177); }
HMENU GetEllipseFigureRightMouseMenu() { return LoadTranslated(178); }
HMENU GetTypedNetworkVertexRightMouseMenu() { return LoadTranslated(179); }
HMENU GetKnotRightMouseMenu() { return LoadTranslated(180); }
HMENU GetSubmodelRightMouseMenu() { return LoadTranslated(181); }

HMENU GetMenuFromId(unsigned int id) { return id <= 0xFFFF ? LoadTranslated(id) : nullptr; }

HMENU GetMenuFromString(const wchar_t* name) {
    if (!name) return nullptr;
    CMenu menu;
    if (name[0] == L'#') {
        wchar_t* end = nullptr;
        const unsigned long number = std::wcstoul(name + 1, &end, 10);
        if (end == name + 1 || *end != L'\0' || number > 0xFFFF) return nullptr;
        if (!menu.LoadMenu(static_cast<UINT>(number), SupportResourceModule())) return nullptr;
    } else if (!menu.LoadMenu(name, SupportResourceModule())) {
        return nullptr;
    }
    return menu.Detach();
}

void UnregisterMenu(HMENU menu) {
    if (menu) DestroyMenu(menu);
}
