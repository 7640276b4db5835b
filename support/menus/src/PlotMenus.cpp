// The statement pop-up, the text fields' and the plots' context menus.
// Items in order; a pop-up's items follow it one level deeper.
#include <array>
#include <cstddef>
#include <iterator>

#include "platform/dlgres.h"
#include "platform/menu.h"
#include "platform/resources.h"

namespace {

using Item = platform::MenuItemTemplate;

// The rows every plot menu below starts with, after its title; the rows of
// its output and its zoom rows, which most plot menus end with (the last
// only where the plot zooms back to normal); the rows of the plots that run
// the simulation.
constexpr Item kPlotMenuHead[] = {
    {1, 0, 32987, L"Plot Properties"},
    {1, 0, 32988, L"Numerical Values"},
};
constexpr Item kPlotMenuOutput[] = {
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 57634, L"Copy To Clipboard"},
    {1, 0, 57607, L"Print"},
};
constexpr Item kPlotMenuZoom[] = {
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32789, L"Zoom In"},
    {1, 0, 32790, L"Zoom Out"},
};
constexpr Item kPlotMenuZoomNormal[] = {
    {1, 0, 32792, L"Zoom Normal"},
};
constexpr Item kPlotMenuRuns[] = {
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32995, L"Run Simulation"},
    {1, 0, 32979, L"Stop Simulation"},
    {1, 0, 32912, L"Clear All Runs"},
};
constexpr bool kWithZoomNormal = true;
constexpr bool kWithoutZoomNormal = false;

template <size_t N, size_t M> constexpr void AppendMenuRows(std::array<Item, N>& items, size_t& i, const Item (&rows)[M]) {
    for (const Item& row : rows) items[i++] = row;
}

// A menu's rows: its title, then the lists in order.
template <size_t... N> constexpr auto MenuRows(const wchar_t* title, const Item (&... lists)[N]) {
    std::array<Item, 1 + (N + ... + 0)> items{};
    size_t i = 0;
    items[i++] = Item{0, MF_POPUP, 0, title};
    (AppendMenuRows(items, i, lists), ...);
    return items;
}

// A plot's menu: its title, the shared head, the plot's own rows, the
// output and the zoom rows.
template <bool zoomNormal, typename... Rows> constexpr auto PlotMenuItems(const wchar_t* title, Rows... own) {
    constexpr size_t tail =
        std::size(kPlotMenuOutput) + std::size(kPlotMenuZoom) + (zoomNormal ? std::size(kPlotMenuZoomNormal) : 0);
    std::array<Item, 1 + std::size(kPlotMenuHead) + sizeof...(Rows) + tail> items{};
    size_t i = 0;
    items[i++] = Item{0, MF_POPUP, 0, title};
    for (const Item& row : kPlotMenuHead) items[i++] = row;
    ((items[i++] = own), ...);
    for (const Item& row : kPlotMenuOutput) items[i++] = row;
    for (const Item& row : kPlotMenuZoom) items[i++] = row;
    if constexpr (zoomNormal)
        for (const Item& row : kPlotMenuZoomNormal) items[i++] = row;
    return items;
}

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

constexpr auto kSupportMenu152Items = PlotMenuItems<kWithZoomNormal>(L"Nyquist",
    Item{1, MF_SEPARATOR, 0, nullptr},
    Item{1, 0, 32989, L"Phase/Gain Margin"},
    Item{1, 0, 32990, L"Modulus Margin"});
const platform::MenuTemplate kSupportMenu152 = {152, nullptr, kSupportMenu152Items.data(), kSupportMenu152Items.size()};

constexpr auto kSupportMenu153Items = PlotMenuItems<kWithZoomNormal>(L"Bode",
    Item{1, MF_SEPARATOR, 0, nullptr},
    Item{1, 0, 32992, L"Magnitude {-}"},
    Item{1, 0, 32993, L"Phase {rad}"},
    Item{1, 0, 32994, L"Frequency {Hz}"},
    Item{1, MF_SEPARATOR, 0, nullptr},
    Item{1, 0, 32989, L"Phase/Gain Margin"},
    Item{1, 0, 32990, L"Modulus Margin"},
    Item{1, 0, 32991, L"Peak Response"});
const platform::MenuTemplate kSupportMenu153 = {153, nullptr, kSupportMenu153Items.data(), kSupportMenu153Items.size()};

// The plot component's menu prints before it copies.
constexpr Item kComponentMenuOwn[] = {
    {1, 0, 32897, L"Distribute Curves"},
    {1, 0, 32898, L"Resample Curves"},
    {1, 0, 32930, L"FFT Analysis"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 57607, L"Print"},
    {1, 0, 57634, L"Copy To Clipboard"},
};
constexpr auto kSupportMenu154Items = MenuRows(L"PlotComponent", kPlotMenuHead, kComponentMenuOwn, kPlotMenuRuns,
                                               kPlotMenuZoom, kPlotMenuZoomNormal);
const platform::MenuTemplate kSupportMenu154 = {154, nullptr, kSupportMenu154Items.data(), kSupportMenu154Items.size()};

constexpr auto kSupportMenu155Items = PlotMenuItems<kWithoutZoomNormal>(L"BodeMag",
    Item{1, MF_SEPARATOR, 0, nullptr},
    Item{1, 0, 32992, L"Magnitude {-}"},
    Item{1, 0, 32994, L"Frequency {Hz}"},
    Item{1, MF_SEPARATOR, 0, nullptr},
    Item{1, 0, 32989, L"Phase/Gain Margin"},
    Item{1, 0, 32990, L"Modulus Margin"},
    Item{1, 0, 32991, L"Peak Response"});
const platform::MenuTemplate kSupportMenu155 = {155, nullptr, kSupportMenu155Items.data(), kSupportMenu155Items.size()};

constexpr auto kSupportMenu156Items = PlotMenuItems<kWithoutZoomNormal>(L"BodeArg",
    Item{1, MF_SEPARATOR, 0, nullptr},
    Item{1, 0, 32993, L"Phase {rad}"},
    Item{1, 0, 32994, L"Frequency {Hz}"},
    Item{1, MF_SEPARATOR, 0, nullptr},
    Item{1, 0, 32989, L"Phase/Gain Margin"},
    Item{1, 0, 32990, L"Modulus Margin"},
    Item{1, 0, 32991, L"Peak Response"});
const platform::MenuTemplate kSupportMenu156 = {156, nullptr, kSupportMenu156Items.data(), kSupportMenu156Items.size()};

constexpr auto kSupportMenu157Items = PlotMenuItems<kWithZoomNormal>(L"PoleZero",
    Item{1, MF_SEPARATOR, 0, nullptr},
    Item{1, 0, 32996, L"Root Locus"});
const platform::MenuTemplate kSupportMenu157 = {157, nullptr, kSupportMenu157Items.data(), kSupportMenu157Items.size()};

constexpr auto kSupportMenu158Items = PlotMenuItems<kWithoutZoomNormal>(L"Histogram");
const platform::MenuTemplate kSupportMenu158 = {158, nullptr, kSupportMenu158Items.data(), kSupportMenu158Items.size()};

constexpr auto kSupportMenu159Items = PlotMenuItems<kWithZoomNormal>(L"StepResponse",
    Item{1, MF_SEPARATOR, 0, nullptr},
    Item{1, 0, 32997, L"Step Characteristics"});
const platform::MenuTemplate kSupportMenu159 = {159, nullptr, kSupportMenu159Items.data(), kSupportMenu159Items.size()};

constexpr auto kSupportMenu160Items = PlotMenuItems<kWithZoomNormal>(L"Nichols",
    Item{1, MF_SEPARATOR, 0, nullptr},
    Item{1, 0, 32992, L"Magnitude {-}"},
    Item{1, 0, 32993, L"Phase {rad}"},
    Item{1, MF_SEPARATOR, 0, nullptr},
    Item{1, 0, 32989, L"Phase/Gain Margin"},
    Item{1, 0, 32990, L"Modulus Margin"});
const platform::MenuTemplate kSupportMenu160 = {160, nullptr, kSupportMenu160Items.data(), kSupportMenu160Items.size()};

constexpr Item kScenePlotMenuHead[] = {
    {1, 0, 32998, L"3D Properties"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 57634, L"Copy To Clipboard"},
};
constexpr Item kScenePlotMenuReplay[] = {
    {1, MF_SEPARATOR, 0, nullptr},
    {1, 0, 32900, L"Next Camera\tCtlr-A"},
    {1, 0, 32999, L"Replay Animation"},
    {1, 0, 33000, L"Replay Real Time"},
};
constexpr auto kSupportMenu161Items = MenuRows(L"D3DPlot", kScenePlotMenuHead, kPlotMenuRuns, kScenePlotMenuReplay);
const platform::MenuTemplate kSupportMenu161 = {161, nullptr, kSupportMenu161Items.data(), kSupportMenu161Items.size()};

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
