// The plot panel's XML properties: id, visibility, name, tiling, the ids of
// its plots and its toggle state. The manager writes the surrounding
// "PlotPanel" element.
#include "foundation/SettingsTable.h"
#include "foundation/XMLFunctions.h"
#include "platform/text.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotPanel.h"

namespace {

const wchar_t* ToggleStateName(int state) {
    if (state == kToggleStripChart) return L"StripChart";
    if (state == kToggleOnePlot) return L"OnePlot";
    return L"Base";
}

bool IsStoredTiling(int tiling) {
    return tiling == kTileRows || tiling == kTileColumns || tiling == kTileStripChart;
}

}  // namespace

const SettingsTable<PlotPanel>& PlotPanel::XmlSettings() {
    // A toggled panel keeps its chosen tiling aside; that one is stored, so
    // that the panel read back returns to it. An unknown tiling is stored as
    // -1 and a stored one that is unknown is ignored.
    static const SettingRow rows[] = {
        {.value = SettingField<&PlotPanel::panelId>, .xmlName = L"PlotPanelId"},
        {.value = SettingField<&PlotPanel::visible>,
         .kind = SettingKind::Flag,
         .xmlName = L"PlotPanelVisible"},
        {.value = SettingField<&PlotPanel::name>, .xmlName = L"Name"},
        {.xmlName = L"Tiling",
         .store = SettingStore([](PlotPanel& p, double stored) {
             if (IsStoredTiling(static_cast<int>(stored))) p.tiling = static_cast<int>(stored);
         }),
         .load = SettingLoad([](const PlotPanel& p) {
             const int chosen =
                 p.toggleState != kToggleBase && p.basePlots.GetCount() > 0 ? p.savedTiling : p.tiling;
             return IsStoredTiling(chosen) ? chosen : -1;
         })},
    };
    static const SettingsTable<PlotPanel> table(rows);
    return table;
}

int PlotPanel::WriteXML(MyString& out, int& depth) {
    XmlSettings().WriteXml(*this, out, depth);
    // A toggled panel is stored with its base plots; reading applies the
    // toggle state to them again.
    const MyArray<Plot*>& listed = basePlots.GetCount() > 0 ? basePlots : plots;
    int level = depth;
    AppendXmlStartTag(out, L"PlotIds", level);
    ++level;
    for (int i = 0; i < listed.GetCount(); ++i)
        if (listed[i] && listed[i]->IsPersistent()) AppendXmlIntElement(out, L"PlotId", listed[i]->GetPlotId(), level);
    --level;
    AppendXmlEndTag(out, L"PlotIds", level);
    AppendXmlElement(out, L"ToggleState", ToggleStateName(toggleState), depth, 0, 1);
    return 1;
}

int PlotPanel::ReadXML(XMLSection* section) {
    panelId = -1;
    loadedId = -1;
    if (!section) return 1;
    XmlSettings().ReadXml(*this, section);
    loadedId = panelId;
    if (XMLSection* ids = section->FindSection(L"PlotIds")) {
        int position = 0;
        while (XMLSection* entry = ids->GetNextSectionByName(L"PlotId", position)) {
            ++position;
            int id = -1;
            if (!GetXmlChildInt(entry, nullptr, id)) continue;
            Plot* plot = manager ? manager->GetPlotById(id) : nullptr;
            // A plot named twice is listed once.
            if (!plot || plots.Contains(plot)) continue;
            if (plots.Add(plot) < 0) continue;
            plot->SetPlotPanel(this);
        }
    }
    MyString stored;
    if (!GetXmlChildString(section, L"ToggleState", stored) || stored.IsEmpty()) return 1;
    int state = kToggleBase;
    if (platform::EqualsNoCase(stored.GetString(), L"OnePlot")) state = kToggleOnePlot;
    else if (platform::EqualsNoCase(stored.GetString(), L"StripChart")) state = kToggleStripChart;
    if (state == toggleState) return 1;
    busy = 1;
    if (state == kToggleBase) RestoreBasePlots();
    else if (state == kToggleStripChart) MakeStripChart();
    else MakeOnePlot();
    ApplyToggledLayout();
    return 1;
}
