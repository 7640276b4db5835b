// Menus of the library's resources: the editors' menu bars and the context
// menus the host shows. Each call gives a new menu that belongs to the caller
// (UnregisterMenu destroys it); null when the resource is missing. The host
// handles the chosen commands itself.
#pragma once

#include "platform/export.h"
#include "platform/types.h"

VELTRA_C_EXPORT HMENU GetGraphEditorMenu();  // 143
VELTRA_C_EXPORT HMENU GetSimulatorEditorMenu();  // 145
VELTRA_C_EXPORT HMENU GetIconEditorMenu();  // 146
VELTRA_C_EXPORT HMENU GetControllerDesignEditorMenu();  // 147
VELTRA_C_EXPORT HMENU GetLinearSystemEditorMenu();  // 148
VELTRA_C_EXPORT HMENU GetTypeEditorMenu();  // 149
VELTRA_C_EXPORT HMENU GetStatementButtonMenu();  // 150
VELTRA_C_EXPORT HMENU GetTextEditRightMouseMenu();  // 151
VELTRA_C_EXPORT HMENU GetNyquistRightMouseMenu();  // 152
VELTRA_C_EXPORT HMENU GetBodeRightMouseMenu();  // 153
VELTRA_C_EXPORT HMENU GetPlotComponentRightMouseMenu();  // 154
VELTRA_C_EXPORT HMENU GetBodeMagRightMouseMenu();  // 155
VELTRA_C_EXPORT HMENU GetBodeArgRightMouseMenu();  // 156
VELTRA_C_EXPORT HMENU GetPoleZeroRightMouseMenu();  // 157
VELTRA_C_EXPORT HMENU GetHistogramRightMouseMenu();  // 158
VELTRA_C_EXPORT HMENU GetStepResponseRightMouseMenu();  // 159
VELTRA_C_EXPORT HMENU GetNicholsRightMouseMenu();  // 160
VELTRA_C_EXPORT HMENU GetD3DPlotRightMouseMenu();  // 161
VELTRA_C_EXPORT HMENU GetIconEditorComponentRightMouseMenu();  // 162
VELTRA_C_EXPORT HMENU GetTypeEditorComponentRightMouseMenu();  // 163
VELTRA_C_EXPORT HMENU GetTypeEditorRightMouseMenu();  // 164
VELTRA_C_EXPORT HMENU GetDrawingTreeNodeMenu();  // 165
VELTRA_C_EXPORT HMENU GetDrawingExtendedTreeNodeMenu();  // 166
VELTRA_C_EXPORT HMENU GetFigureRightMouseMenu();  // 167
VELTRA_C_EXPORT HMENU GetContainerRightMouseMenu();  // 168
VELTRA_C_EXPORT HMENU GetCompositeFigureRightMouseMenu();  // 169
VELTRA_C_EXPORT HMENU GetBitmapFigureRightMouseMenu();  // 170
VELTRA_C_EXPORT HMENU GetLineFigureRightMouseMenu();  // 171
VELTRA_C_EXPORT HMENU GetEdgeFigureRightMouseMenu();  // 172
VELTRA_C_EXPORT HMENU GetEdgeFigureIcoRightMouseMenu();  // 173
VELTRA_C_EXPORT HMENU GetEdgeFigurePowerRightMouseMenu();  // 174
VELTRA_C_EXPORT HMENU GetEdgeFigureSignalRightMouseMenu();  // 175
VELTRA_C_EXPORT HMENU GetTerminalFigureRightMouseMenu();  // 176
VELTRA_C_EXPORT HMENU GetNewTextFigureRightMouseMenu();  // 177
VELTRA_C_EXPORT HMENU GetEllipseFigureRightMouseMenu();  // 178
VELTRA_C_EXPORT HMENU GetTypedNetworkVertexRightMouseMenu();  // 179
VELTRA_C_EXPORT HMENU GetKnotRightMouseMenu();  // 180
VELTRA_C_EXPORT HMENU GetSubmodelRightMouseMenu();  // 181

// The menu resource of that number, its captions through the library's
// language service (which has no language of its own, so they stay as stored).
VELTRA_C_EXPORT HMENU GetMenuFromId(unsigned int id);
// The menu resource of that name, untranslated: "#150" names number 150.
VELTRA_C_EXPORT HMENU GetMenuFromString(const wchar_t* name);
// Destroys a menu of this family; null is ignored.
VELTRA_C_EXPORT void UnregisterMenu(HMENU menu);
