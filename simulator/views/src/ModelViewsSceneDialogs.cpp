// The model's 3D plot dialogs and its playback dialog: the legacy 3D plot
// dialog, the GL plot dialog with the hidden scene-move handler, and the
// animation playback dialog, made, shown and destroyed on the model's thread
// by its animations (model/ModelAnimations.h), which keep which are open.

#include <memory>

#include "legacy_animation/D3DPlotDialog.h"
#include "model/Model.h"
#include "scene_dialogs/AnimationPlaybackDialog.h"
#include "scene_dialogs/GLPlotDialog.h"
#include "views/ModelViews.h"

CD3DPlotDialog* ModelViews::CreateD3DPlotDialog(Plot* plot) {
    auto dialog = std::make_unique<CD3DPlotDialog>(&model, nullptr);
    dialog->SetPlot(plot);
    if (!dialog->GetPlot() || !dialog->CreateHidden()) return nullptr;
    return dialog.release();
}

HWND ModelViews::D3DPlotDialogWindow(CD3DPlotDialog* dialog) const { return dialog->GetSafeHwnd(); }

Plot* ModelViews::D3DPlotDialogPlot(CD3DPlotDialog* dialog) const { return dialog->GetPlot(); }

void ModelViews::DestroyD3DPlotDialog(CD3DPlotDialog* dialog) {
    if (dialog->GetSafeHwnd()) dialog->DestroyWindow();
    delete dialog;
}

void ModelViews::PostD3DPlotDialogPick(CD3DPlotDialog* dialog, WPARAM wParam, LPARAM lParam) {
    dialog->PostPickObject(wParam, lParam);
}

void ModelViews::PostD3DPlotDialogMove(CD3DPlotDialog* dialog, int plotId, int dx, int dy, int ctrl, int alt) {
    dialog->PostMove3DObject(plotId, dx, dy, ctrl, alt);
}

CGLPlotDialog* ModelViews::CreateGLPlotDialog(Plot* plot) {
    // The scene-move handler (no plot) has no parent.
    CWnd* desktop = plot ? CWnd::GetDesktopWindow() : nullptr;
    auto dialog = std::make_unique<CGLPlotDialog>(&model, desktop);
    if (plot) dialog->SetPlot(plot, nullptr);
    if (!dialog->CreateHidden(desktop)) return nullptr;
    return dialog.release();
}

HWND ModelViews::GLPlotDialogWindow(CGLPlotDialog* dialog) const { return dialog->GetSafeHwnd(); }

Plot* ModelViews::GLPlotDialogPlot(CGLPlotDialog* dialog) const { return dialog->GetPlot(); }

void ModelViews::SetGLPlotDialogPlot(CGLPlotDialog* dialog, Plot* plot) { dialog->SetPlot(plot, &model); }

void ModelViews::DestroyGLPlotDialog(CGLPlotDialog* dialog) {
    if (dialog->GetSafeHwnd()) dialog->DestroyWindow();
    delete dialog;
}

void ModelViews::PostGLPlotDialogPick(CGLPlotDialog* dialog, WPARAM wParam, LPARAM lParam) {
    dialog->PostPickObject(wParam, lParam);
}

void ModelViews::PostGLPlotDialogMove(CGLPlotDialog* dialog, int plotId, int a, int b, int c, int d) {
    dialog->PostMove3DObjectNew(plotId, a, b, c, d);
}

void ModelViews::MoveGLPlotDialogSelection(CGLPlotDialog* dialog, int dx, int dy) {
    dialog->MoveSelectionWithMouse(dx, dy);
}

int ModelViews::GLPlotDialogMoveSetting(CGLPlotDialog* dialog) const { return dialog->GetMoveSetting(); }

void ModelViews::RefreshGLPlotDialog(CGLPlotDialog* dialog) { dialog->RefreshControls(); }

CAnimationPlaybackDialog* ModelViews::CreatePlaybackDialog() {
    CWnd* desktop = CWnd::GetDesktopWindow();
    auto dialog = std::make_unique<CAnimationPlaybackDialog>(&model, desktop);
    if (!dialog->CreateModeless(desktop)) return nullptr;
    return dialog.release();
}

HWND ModelViews::PlaybackDialogWindow(CAnimationPlaybackDialog* dialog) const { return dialog->GetSafeHwnd(); }

void ModelViews::DestroyPlaybackDialogWindow(CAnimationPlaybackDialog* dialog) {
    if (dialog->GetSafeHwnd()) dialog->DestroyWindow();
}

void ModelViews::DeletePlaybackDialog(CAnimationPlaybackDialog* dialog) { delete dialog; }

bool ModelViews::DispatchPlaybackDialogMessages(CAnimationPlaybackDialog* dialog) {
    return dialog->DispatchPendingMessages();
}
