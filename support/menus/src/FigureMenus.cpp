// The context menus of the editors' elements, the model tree and the figures.
// Items in order; a pop-up's items follow it one level deeper.
#include "platform/dlgres.h"
#include "platform/menu.h"
#include "platform/resources.h"

namespace {

const platform::MenuItemTemplate kSupportMenu162Items[] = {
    {0, MF_POPUP, 0, L"IconEditorComponent"},
    {1, 0, 33001, L"Edit Icon"},
};
const platform::MenuTemplate kSupportMenu162 = {162, nullptr, kSupportMenu162Items,
                                          sizeof(kSupportMenu162Items) / sizeof(kSupportMenu162Items[0])};

const platform::MenuItemTemplate kSupportMenu163Items[] = {
    {0, MF_POPUP, 0, L"TypeEditorComponent"},
    {1, 0, 33002, L"Edit"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 33003, L"Add Port"},
    {1, 0, 33004, L"Add Parameter"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 33005, L"Delete"},
};
const platform::MenuTemplate kSupportMenu163 = {163, nullptr, kSupportMenu163Items,
                                          sizeof(kSupportMenu163Items) / sizeof(kSupportMenu163Items[0])};

const platform::MenuItemTemplate kSupportMenu164Items[] = {
    {0, MF_POPUP, 0, L"TypeEditor"},
    {1, 0, 33003, L"Add Port"},
    {1, 0, 33004, L"Add Parameter"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 33005, L"Delete"},
};
const platform::MenuTemplate kSupportMenu164 = {164, nullptr, kSupportMenu164Items,
                                          sizeof(kSupportMenu164Items) / sizeof(kSupportMenu164Items[0])};

const platform::MenuItemTemplate kSupportMenu165Items[] = {
    {0, MF_POPUP, 0, L"DrawingTreeNode"},
    {1, 0, 57637, L"&Paste"},
    {1, 0, 32938, L"&Refresh"},
};
const platform::MenuTemplate kSupportMenu165 = {165, nullptr, kSupportMenu165Items,
                                          sizeof(kSupportMenu165Items) / sizeof(kSupportMenu165Items[0])};

const platform::MenuItemTemplate kSupportMenu166Items[] = {
    {0, MF_POPUP, 0, L"DrawingExtendedTreeNode"},
    {1, 0, 33006, L"Parameters"},
    {1, 0, 33007, L"Variables"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 33008, L"Go Up"},
    {1, 0, 57637, L"Paste"},
    {1, 0, 33009, L"Implode"},
    {1, 0, 33010, L"Explode"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32938, L"Refresh"},
    {1, MF_POPUP, 0, L"Show Name"},
    {2, 0, 32803, L"Left"},
    {2, 0, 32804, L"Top"},
    {2, 0, 32805, L"Right"},
    {2, 0, 32806, L"Bottom"},
    {2, MF_SEPARATOR, 0, nullptr},
    {2, 0, 32807, L"None"},
    {1, MF_POPUP, 0, L"Choose Colors"},
    {2, 0, 33011, L"Line and Text Color"},
    {2, 0, 33012, L"Fill Color"},
    {2, 0, 33013, L"Shadow Color"},
    {2, MF_SEPARATOR, 0, nullptr},
    {2, 0, 33014, L"No Line"},
    {2, 0, 33015, L"No Fill"},
    {2, 0, 33016, L"No Shadow"},
    {1, 0, 32808, L"Port Names"},
    {1, 0, 32809, L"Causality Info"},
    {1, 0, 32810, L"Orientation Info"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, MF_POPUP, 0, L"Insert"},
    {2, 0, 32812, L"Empty Submodel"},
    {2, MF_POPUP, 0, L"Submodel"},
    {3, 0, 32813, L"Graphical Submodel"},
    {3, 0, 32814, L"Equation Submodel"},
    {3, MF_SEPARATOR, 0, nullptr},
    {3, 0, 32815, L"Signal Generator"},
    {3, 0, 32816, L"Constant"},
    {3, 0, 32817, L"Gain"},
    {3, 0, 32818, L"Integrate"},
    {3, 0, 32819, L"Differentiate"},
    {3, 0, 32820, L"Sum"},
    {3, 0, 32821, L"Multiply"},
    {3, 0, 33019, L"Table"},
    {3, MF_SEPARATOR, 0, nullptr},
    {3, 0, 32822, L"From Template"},
    {2, MF_POPUP, 0, L"Knot"},
    {3, 0, 32823, L"0-Junction"},
    {3, 0, 32824, L"1-Junction"},
    {3, 0, 32825, L"Node"},
    {3, 0, 32826, L"Splitter"},
    {3, 0, 32827, L"PlusMinus"},
    {3, 0, 32828, L"MultiplyDivide"},
    {3, MF_SEPARATOR, 0, nullptr},
    {3, 0, 32829, L"Effort Sensor"},
    {3, 0, 32830, L"Flow Sensor"},
    {3, 0, 32831, L"P Sensor"},
    {3, 0, 32832, L"Q Sensor"},
    {3, MF_SEPARATOR, 0, nullptr},
    {3, 0, 32833, L"Signal Splitter"},
    {3, 0, 32834, L"Power Splitter"},
    {2, MF_POPUP, 0, L"Port"},
    {3, 0, 32835, L"Signal Input"},
    {3, 0, 32836, L"Signal Output"},
    {3, 0, 32837, L"Power Input"},
    {3, 0, 32838, L"Power Output"},
};
const platform::MenuTemplate kSupportMenu166 = {166, nullptr, kSupportMenu166Items,
                                          sizeof(kSupportMenu166Items) / sizeof(kSupportMenu166Items[0])};

const platform::MenuItemTemplate kSupportMenu167Items[] = {
    {0, MF_POPUP, 0, L"Figure"},
    {1, 0, 33020, L"Attributes"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 33005, L"Delete"},
};
const platform::MenuTemplate kSupportMenu167 = {167, nullptr, kSupportMenu167Items,
                                          sizeof(kSupportMenu167Items) / sizeof(kSupportMenu167Items[0])};

const platform::MenuItemTemplate kSupportMenu168Items[] = {
    {0, MF_POPUP, 0, L"Container"},
    {1, 0, 57634, L"Copy"},
    {1, 0, 57635, L"Cut"},
    {1, 0, 57637, L"Paste"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 33022, L"Show Visible Area"},
    {1, 0, 33023, L"Hide Visible Area"},
};
const platform::MenuTemplate kSupportMenu168 = {168, nullptr, kSupportMenu168Items,
                                          sizeof(kSupportMenu168Items) / sizeof(kSupportMenu168Items[0])};

const platform::MenuItemTemplate kSupportMenu169Items[] = {
    {0, MF_POPUP, 0, L"CompositeFigure"},
    {1, 0, 57634, L"Copy"},
    {1, 0, 57635, L"Cut"},
    {1, 0, 57637, L"Paste"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 33022, L"Show Visible Area"},
    {1, 0, 33023, L"Hide Visible Area"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 33024, L"Reset Visible Area"},
};
const platform::MenuTemplate kSupportMenu169 = {169, nullptr, kSupportMenu169Items,
                                          sizeof(kSupportMenu169Items) / sizeof(kSupportMenu169Items[0])};

const platform::MenuItemTemplate kSupportMenu170Items[] = {
    {0, MF_POPUP, 0, L"BitmapFigure"},
    {1, 0, 33020, L"Attributes"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 33025, L"Select New"},
    {1, 0, 33026, L"Reset Size"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 33005, L"Delete"},
};
const platform::MenuTemplate kSupportMenu170 = {170, nullptr, kSupportMenu170Items,
                                          sizeof(kSupportMenu170Items) / sizeof(kSupportMenu170Items[0])};

const platform::MenuItemTemplate kSupportMenu171Items[] = {
    {0, MF_POPUP, 0, L"LineFigure"},
    {1, 0, 33020, L"Attributes"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 33027, L"Add Point"},
    {1, 0, 33028, L"Reduce Points"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 33005, L"Delete"},
};
const platform::MenuTemplate kSupportMenu171 = {171, nullptr, kSupportMenu171Items,
                                          sizeof(kSupportMenu171Items) / sizeof(kSupportMenu171Items[0])};

const platform::MenuItemTemplate kSupportMenu172Items[] = {
    {0, MF_POPUP, 0, L"EdgeFigure"},
    {1, 0, 33020, L"Attributes"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 33027, L"Add Point"},
    {1, 0, 33028, L"Reduce Points"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 33005, L"Delete"},
};
const platform::MenuTemplate kSupportMenu172 = {172, nullptr, kSupportMenu172Items,
                                          sizeof(kSupportMenu172Items) / sizeof(kSupportMenu172Items[0])};

const platform::MenuItemTemplate kSupportMenu173Items[] = {
    {0, MF_POPUP, 0, L"EdgeFigureIcoTree"},
    {1, 0, 33020, L"Attributes"},
    {1, MF_POPUP, 0, L"Add Across To"},
    {2, 0, 33029, L"Plot In Simulator"},
    {2, 0, 33030, L"Favorites"},
    {2, MF_SEPARATOR, 0, nullptr},
    {2, 0, 33031, L"Input Probes"},
    {2, 0, 33032, L"Output Probes"},
    {1, MF_POPUP, 0, L"Add Through To"},
    {2, 0, 33029, L"Plot In Simulator"},
    {2, 0, 33030, L"Favorites"},
    {2, MF_SEPARATOR, 0, nullptr},
    {2, 0, 33031, L"Input Probes"},
    {2, 0, 33032, L"Output Probes"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 33027, L"Add Point"},
    {1, 0, 33028, L"Reduce Points"},
    {1, 0, 33033, L"Smooth Curve"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, MF_POPUP, 0, L"Insert"},
    {2, 0, 32822, L"From Template"},
    {2, MF_POPUP, 0, L"Knot"},
    {3, 0, 32825, L"Node"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 57637, L"Paste"},
    {1, 0, 33005, L"Delete"},
};
const platform::MenuTemplate kSupportMenu173 = {173, nullptr, kSupportMenu173Items,
                                          sizeof(kSupportMenu173Items) / sizeof(kSupportMenu173Items[0])};

const platform::MenuItemTemplate kSupportMenu174Items[] = {
    {0, MF_POPUP, 0, L"EdgeFigurePowerTree"},
    {1, 0, 33020, L"Attributes"},
    {1, MF_POPUP, 0, L"Add Effort To"},
    {2, 0, 33029, L"Plot In Simulator"},
    {2, 0, 33030, L"Favorites"},
    {2, MF_SEPARATOR, 0, nullptr},
    {2, 0, 33031, L"Input Probes"},
    {2, 0, 33032, L"Output Probes"},
    {1, MF_POPUP, 0, L"Add Flow To"},
    {2, 0, 33029, L"Plot In Simulator"},
    {2, 0, 33030, L"Favorites"},
    {2, MF_SEPARATOR, 0, nullptr},
    {2, 0, 33031, L"Input Probes"},
    {2, 0, 33032, L"Output Probes"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 33027, L"Add Point"},
    {1, 0, 33028, L"Reduce Points"},
    {1, 0, 33033, L"Smooth Curve"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, MF_POPUP, 0, L"Insert"},
    {2, 0, 32822, L"From Template"},
    {2, MF_POPUP, 0, L"Knot"},
    {3, 0, 33034, L"0-Junction"},
    {3, 0, 32824, L"1-Junction"},
    {3, MF_SEPARATOR, 0, nullptr},
    {3, 0, 32829, L"Effort Sensor"},
    {3, 0, 32830, L"Flow Sensor"},
    {3, 0, 33036, L"P Sensor"},
    {3, 0, 33037, L"Q Sensor"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 57637, L"Paste"},
    {1, 0, 33005, L"Delete"},
};
const platform::MenuTemplate kSupportMenu174 = {174, nullptr, kSupportMenu174Items,
                                          sizeof(kSupportMenu174Items) / sizeof(kSupportMenu174Items[0])};

const platform::MenuItemTemplate kSupportMenu175Items[] = {
    {0, MF_POPUP, 0, L"EdgeFigureSignalTree"},
    {1, 0, 33020, L"Attributes"},
    {1, MF_POPUP, 0, L"Add Variable To"},
    {2, 0, 33029, L"Plot In Simulator"},
    {2, 0, 33030, L"Favorites"},
    {2, MF_SEPARATOR, 0, nullptr},
    {2, 0, 33031, L"Input Probes"},
    {2, 0, 33032, L"Output Probes"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 33027, L"Add Point"},
    {1, 0, 33028, L"Reduce Points"},
    {1, 0, 33033, L"Smooth Curve"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, MF_POPUP, 0, L"Insert"},
    {2, 0, 32822, L"From Template"},
    {2, MF_POPUP, 0, L"Knot"},
    {3, 0, 32826, L"Splitter"},
    {3, 0, 33038, L"PlusMinus"},
    {3, 0, 32828, L"MuliplyDivide"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 57637, L"Paste"},
    {1, 0, 33005, L"Delete"},
};
const platform::MenuTemplate kSupportMenu175 = {175, nullptr, kSupportMenu175Items,
                                          sizeof(kSupportMenu175Items) / sizeof(kSupportMenu175Items[0])};

const platform::MenuItemTemplate kSupportMenu176Items[] = {
    {0, MF_POPUP, 0, L"TerminalFigure"},
    {1, 0, 33020, L"Attributes"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 33005, L"Delete"},
};
const platform::MenuTemplate kSupportMenu176 = {176, nullptr, kSupportMenu176Items,
                                          sizeof(kSupportMenu176Items) / sizeof(kSupportMenu176Items[0])};

const platform::MenuItemTemplate kSupportMenu177Items[] = {
    {0, MF_POPUP, 0, L"NewTextFigure"},
    {1, 0, 33020, L"Attributes"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 33005, L"Delete"},
};
const platform::MenuTemplate kSupportMenu177 = {177, nullptr, kSupportMenu177Items,
                                          sizeof(kSupportMenu177Items) / sizeof(kSupportMenu177Items[0])};

const platform::MenuItemTemplate kSupportMenu178Items[] = {
    {0, MF_POPUP, 0, L"EllipseFigure"},
    {1, 0, 33020, L"Attributes"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 33005, L"Delete"},
};
const platform::MenuTemplate kSupportMenu178 = {178, nullptr, kSupportMenu178Items,
                                          sizeof(kSupportMenu178Items) / sizeof(kSupportMenu178Items[0])};

const platform::MenuItemTemplate kSupportMenu179Items[] = {
    {0, MF_POPUP, 0, L"TypedNetworkVertex"},
    {1, 0, 33020, L"Attributes"},
    {1, 0, 57670, L"Help"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 33005, L"Delete"},
};
const platform::MenuTemplate kSupportMenu179 = {179, nullptr, kSupportMenu179Items,
                                          sizeof(kSupportMenu179Items) / sizeof(kSupportMenu179Items[0])};

const platform::MenuItemTemplate kSupportMenu180Items[] = {
    {0, MF_POPUP, 0, L"Knot"},
    {1, 0, 33020, L"Attributes"},
    {1, MF_POPUP, 0, L"Show Name"},
    {2, 0, 32803, L"Left"},
    {2, 0, 32804, L"Top"},
    {2, 0, 32805, L"Right"},
    {2, 0, 32806, L"Bottom"},
    {2, MF_SEPARATOR, 0, nullptr},
    {2, 0, 32807, L"None"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 57670, L"Help"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 57635, L"Cut"},
    {1, 0, 57634, L"Copy"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 33005, L"Delete"},
};
const platform::MenuTemplate kSupportMenu180 = {180, nullptr, kSupportMenu180Items,
                                          sizeof(kSupportMenu180Items) / sizeof(kSupportMenu180Items[0])};

const platform::MenuItemTemplate kSupportMenu181Items[] = {
    {0, MF_POPUP, 0, L"Submodel"},
    {1, 0, 33020, L"Attributes"},
    {1, 0, 33006, L"Parameters"},
    {1, 0, 33007, L"Variables"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, MF_POPUP, 0, L"Show Name"},
    {2, 0, 32803, L"Left"},
    {2, 0, 32804, L"Top"},
    {2, 0, 32805, L"Right"},
    {2, 0, 32806, L"Bottom"},
    {2, MF_SEPARATOR, 0, nullptr},
    {2, 0, 32807, L"None"},
    {1, MF_POPUP, 0, L"Choose Colors"},
    {2, 0, 32797, L"Line and Text Color"},
    {2, 0, 32798, L"Fill Color"},
    {2, 0, 32799, L"Shadow Color"},
    {2, MF_SEPARATOR, 0, nullptr},
    {2, 0, 32800, L"No Line"},
    {2, 0, 32801, L"No Fill"},
    {2, 0, 32802, L"No Shadow"},
    {1, 0, 33040, L"Edit Type"},
    {1, 0, 33001, L"Edit Icon"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32841, L"Go &Down"},
    {1, 0, 33041, L"Implode"},
    {1, 0, 33042, L"Explode"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 57635, L"Cut\tCtrl-X"},
    {1, 0, 57634, L"Copy\tCtrl-C"},
    {1, 0, 57637, L"Paste"},
    {1, 0, 33043, L"Clear Implementation"},
    {1, 0, 33005, L"Delete"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 57670, L"Help"},
};
const platform::MenuTemplate kSupportMenu181 = {181, nullptr, kSupportMenu181Items,
                                          sizeof(kSupportMenu181Items) / sizeof(kSupportMenu181Items[0])};

const platform::ResourceEntry kFigureMenuResources[] = {
    PLATFORM_MENU(kSupportMenu162),
    PLATFORM_MENU(kSupportMenu163),
    PLATFORM_MENU(kSupportMenu164),
    PLATFORM_MENU(kSupportMenu165),
    PLATFORM_MENU(kSupportMenu166),
    PLATFORM_MENU(kSupportMenu167),
    PLATFORM_MENU(kSupportMenu168),
    PLATFORM_MENU(kSupportMenu169),
    PLATFORM_MENU(kSupportMenu170),
    PLATFORM_MENU(kSupportMenu171),
    PLATFORM_MENU(kSupportMenu172),
    PLATFORM_MENU(kSupportMenu173),
    PLATFORM_MENU(kSupportMenu174),
    PLATFORM_MENU(kSupportMenu175),
    PLATFORM_MENU(kSupportMenu176),
    PLATFORM_MENU(kSupportMenu177),
    PLATFORM_MENU(kSupportMenu178),
    PLATFORM_MENU(kSupportMenu179),
    PLATFORM_MENU(kSupportMenu180),
    PLATFORM_MENU(kSupportMenu181),
};
PLATFORM_MODULE_RESOURCES(kFigureMenuResources);

}  // namespace
