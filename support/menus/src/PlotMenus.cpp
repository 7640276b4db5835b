// The statement pop-up, the text fields' and the plots' context menus.
// Items in order; a pop-up's items follow it one level deeper.
#include "platform/dlgres.h"
#include "platform/menu.h"
#include "platform/resources.h"

namespace {

const platform::MenuItemTemplate kSupportMenu150Items[] = {
    {0, MF_POPUP, 0, L"Statements"},
    {1, 0, 32972, L"if - then"},
    {1, 0, 32973, L"if - then - else"},
    {1, 0, 32974, L"for - to - do"},
    {1, 0, 32975, L"for - to - by - do"},
    {1, 0, 32976, L"while - do"},
    {1, 0, 32977, L"repeat - until"},
    {1, 0, 32978, L"switch - case"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32979, L"stopsimulation"},
    {1, 0, 32980, L"warning"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32981, L"toMatlab"},
    {1, 0, 32982, L"fromMatlab"},
    {1, 0, 32983, L"doMatlab"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32984, L"effortincausality"},
    {1, 0, 32985, L"flowincausality"},
};
const platform::MenuTemplate kSupportMenu150 = {150, nullptr, kSupportMenu150Items,
                                          sizeof(kSupportMenu150Items) / sizeof(kSupportMenu150Items[0])};

const platform::MenuItemTemplate kSupportMenu151Items[] = {
    {0, MF_POPUP, 0, L"Text Edit"},
    {1, 0, 57636, L"Find..."},
    {1, 0, 57641, L"Replace..."},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 57643, L"Undo"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 57634, L"Copy"},
    {1, 0, 57635, L"Cut"},
    {1, 0, 57637, L"Paste"},
};
const platform::MenuTemplate kSupportMenu151 = {151, nullptr, kSupportMenu151Items,
                                          sizeof(kSupportMenu151Items) / sizeof(kSupportMenu151Items[0])};

const platform::MenuItemTemplate kSupportMenu152Items[] = {
    {0, MF_POPUP, 0, L"Nyquist"},
    {1, 0, 32987, L"Plot Properties"},
    {1, 0, 32988, L"Numerical Values"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32989, L"Phase/Gain Margin"},
    {1, 0, 32990, L"Modulus Margin"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 57634, L"Copy To Clipboard"},
    {1, 0, 57607, L"Print"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32789, L"Zoom In"},
    {1, 0, 32790, L"Zoom Out"},
    {1, 0, 32792, L"Zoom Normal"},
};
const platform::MenuTemplate kSupportMenu152 = {152, nullptr, kSupportMenu152Items,
                                          sizeof(kSupportMenu152Items) / sizeof(kSupportMenu152Items[0])};

const platform::MenuItemTemplate kSupportMenu153Items[] = {
    {0, MF_POPUP, 0, L"Bode"},
    {1, 0, 32987, L"Plot Properties"},
    {1, 0, 32988, L"Numerical Values"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32992, L"Magnitude {-}"},
    {1, 0, 32993, L"Phase {rad}"},
    {1, 0, 32994, L"Frequency {Hz}"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32989, L"Phase/Gain Margin"},
    {1, 0, 32990, L"Modulus Margin"},
    {1, 0, 32991, L"Peak Response"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 57634, L"Copy To Clipboard"},
    {1, 0, 57607, L"Print"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32789, L"Zoom In"},
    {1, 0, 32790, L"Zoom Out"},
    {1, 0, 32792, L"Zoom Normal"},
};
const platform::MenuTemplate kSupportMenu153 = {153, nullptr, kSupportMenu153Items,
                                          sizeof(kSupportMenu153Items) / sizeof(kSupportMenu153Items[0])};

const platform::MenuItemTemplate kSupportMenu154Items[] = {
    {0, MF_POPUP, 0, L"PlotComponent"},
    {1, 0, 32987, L"Plot Properties"},
    {1, 0, 32988, L"Numerical Values"},
    {1, 0, 32897, L"Distribute Curves"},
    {1, 0, 32898, L"Resample Curves"},
    {1, 0, 32930, L"FFT Analysis"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 57607, L"Print"},
    {1, 0, 57634, L"Copy To Clipboard"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32995, L"Run Simulation"},
    {1, 0, 32979, L"Stop Simulation"},
    {1, 0, 32912, L"Clear All Runs"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32789, L"Zoom In"},
    {1, 0, 32790, L"Zoom Out"},
    {1, 0, 32792, L"Zoom Normal"},
};
const platform::MenuTemplate kSupportMenu154 = {154, nullptr, kSupportMenu154Items,
                                          sizeof(kSupportMenu154Items) / sizeof(kSupportMenu154Items[0])};

const platform::MenuItemTemplate kSupportMenu155Items[] = {
    {0, MF_POPUP, 0, L"BodeMag"},
    {1, 0, 32987, L"Plot Properties"},
    {1, 0, 32988, L"Numerical Values"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32992, L"Magnitude {-}"},
    {1, 0, 32994, L"Frequency {Hz}"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32989, L"Phase/Gain Margin"},
    {1, 0, 32990, L"Modulus Margin"},
    {1, 0, 32991, L"Peak Response"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 57634, L"Copy To Clipboard"},
    {1, 0, 57607, L"Print"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32789, L"Zoom In"},
    {1, 0, 32790, L"Zoom Out"},
};
const platform::MenuTemplate kSupportMenu155 = {155, nullptr, kSupportMenu155Items,
                                          sizeof(kSupportMenu155Items) / sizeof(kSupportMenu155Items[0])};

const platform::MenuItemTemplate kSupportMenu156Items[] = {
    {0, MF_POPUP, 0, L"BodeArg"},
    {1, 0, 32987, L"Plot Properties"},
    {1, 0, 32988, L"Numerical Values"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32993, L"Phase {rad}"},
    {1, 0, 32994, L"Frequency {Hz}"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32989, L"Phase/Gain Margin"},
    {1, 0, 32990, L"Modulus Margin"},
    {1, 0, 32991, L"Peak Response"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 57634, L"Copy To Clipboard"},
    {1, 0, 57607, L"Print"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32789, L"Zoom In"},
    {1, 0, 32790, L"Zoom Out"},
};
const platform::MenuTemplate kSupportMenu156 = {156, nullptr, kSupportMenu156Items,
                                          sizeof(kSupportMenu156Items) / sizeof(kSupportMenu156Items[0])};

const platform::MenuItemTemplate kSupportMenu157Items[] = {
    {0, MF_POPUP, 0, L"PoleZero"},
    {1, 0, 32987, L"Plot Properties"},
    {1, 0, 32988, L"Numerical Values"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32996, L"Root Locus"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 57634, L"Copy To Clipboard"},
    {1, 0, 57607, L"Print"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32789, L"Zoom In"},
    {1, 0, 32790, L"Zoom Out"},
    {1, 0, 32792, L"Zoom Normal"},
};
const platform::MenuTemplate kSupportMenu157 = {157, nullptr, kSupportMenu157Items,
                                          sizeof(kSupportMenu157Items) / sizeof(kSupportMenu157Items[0])};

const platform::MenuItemTemplate kSupportMenu158Items[] = {
    {0, MF_POPUP, 0, L"Histogram"},
    {1, 0, 32987, L"Plot Properties"},
    {1, 0, 32988, L"Numerical Values"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 57634, L"Copy To Clipboard"},
    {1, 0, 57607, L"Print"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32789, L"Zoom In"},
    {1, 0, 32790, L"Zoom Out"},
};
const platform::MenuTemplate kSupportMenu158 = {158, nullptr, kSupportMenu158Items,
                                          sizeof(kSupportMenu158Items) / sizeof(kSupportMenu158Items[0])};

const platform::MenuItemTemplate kSupportMenu159Items[] = {
    {0, MF_POPUP, 0, L"StepResponse"},
    {1, 0, 32987, L"Plot Properties"},
    {1, 0, 32988, L"Numerical Values"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32997, L"Step Characteristics"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 57634, L"Copy To Clipboard"},
    {1, 0, 57607, L"Print"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32789, L"Zoom In"},
    {1, 0, 32790, L"Zoom Out"},
    {1, 0, 32792, L"Zoom Normal"},
};
const platform::MenuTemplate kSupportMenu159 = {159, nullptr, kSupportMenu159Items,
                                          sizeof(kSupportMenu159Items) / sizeof(kSupportMenu159Items[0])};

const platform::MenuItemTemplate kSupportMenu160Items[] = {
    {0, MF_POPUP, 0, L"Nichols"},
    {1, 0, 32987, L"Plot Properties"},
    {1, 0, 32988, L"Numerical Values"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32992, L"Magnitude {-}"},
    {1, 0, 32993, L"Phase {rad}"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32989, L"Phase/Gain Margin"},
    {1, 0, 32990, L"Modulus Margin"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 57634, L"Copy To Clipboard"},
    {1, 0, 57607, L"Print"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32789, L"Zoom In"},
    {1, 0, 32790, L"Zoom Out"},
    {1, 0, 32792, L"Zoom Normal"},
};
const platform::MenuTemplate kSupportMenu160 = {160, nullptr, kSupportMenu160Items,
                                          sizeof(kSupportMenu160Items) / sizeof(kSupportMenu160Items[0])};

const platform::MenuItemTemplate kSupportMenu161Items[] = {
    {0, MF_POPUP, 0, L"D3DPlot"},
    {1, 0, 32998, L"3D Properties"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 57634, L"Copy To Clipboard"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32995, L"Run Simulation"},
    {1, 0, 32979, L"Stop Simulation"},
    {1, 0, 32912, L"Clear All Runs"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32900, L"Next Camera\tCtlr-A"},
    {1, 0, 32999, L"Replay Animation"},
    {1, 0, 33000, L"Replay Real Time"},
};
const platform::MenuTemplate kSupportMenu161 = {161, nullptr, kSupportMenu161Items,
                                          sizeof(kSupportMenu161Items) / sizeof(kSupportMenu161Items[0])};

const platform::ResourceEntry kPlotMenuResources[] = {
    PLATFORM_MENU(kSupportMenu150),
    PLATFORM_MENU(kSupportMenu151),
    PLATFORM_MENU(kSupportMenu152),
    PLATFORM_MENU(kSupportMenu153),
    PLATFORM_MENU(kSupportMenu154),
    PLATFORM_MENU(kSupportMenu155),
    PLATFORM_MENU(kSupportMenu156),
    PLATFORM_MENU(kSupportMenu157),
    PLATFORM_MENU(kSupportMenu158),
    PLATFORM_MENU(kSupportMenu159),
    PLATFORM_MENU(kSupportMenu160),
    PLATFORM_MENU(kSupportMenu161),
};
PLATFORM_MODULE_RESOURCES(kPlotMenuResources);

}  // namespace
