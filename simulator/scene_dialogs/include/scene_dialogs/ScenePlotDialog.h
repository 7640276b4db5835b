// What the GL and the legacy 3D plot dialogs share: a modeless window that
// may be made hidden, and the pick ("PickObject") and scene-move requests
// that other threads post to it. Until the dialogs' controls are built the
// requests are only counted, with the last scene move's arguments.
//
// Threads: made, used and destroyed on one thread (the model's); the Post
// operations may be called from any thread.
#pragma once

#include <atomic>

#include "platform/dialog.h"
#include "platform/export.h"

class VELTRA_EXPORT CScenePlotDialog : public CDialog {
public:
    CScenePlotDialog(UINT templateId, CWnd* parent);

    // Makes the modeless window (with the parent given), hidden; 1 when it
    // exists afterwards.
    int CreateHidden(CWnd* parent = nullptr);
    // Posts "PickObject" (a click in the plot) to the dialog's window.
    void PostPickObject(WPARAM wParam, LPARAM lParam);

    int GetPickCount() const { return pickCount.load(); }
    int GetSceneMoveCount() const { return sceneMoveCount.load(); }
    LPARAM GetLastSceneMove() const { return lastSceneMove.load(); }
    WPARAM GetLastSceneMoveFlags() const { return lastSceneMoveFlags.load(); }

protected:
    // Posts a scene move to the window: wParam (flag1 != 0) + 2 x
    // (flag2 != 0), lParam the point (x low, y high 16 bits).
    void PostSceneMove(UINT message, int x, int y, int flag1, int flag2);
    LRESULT OnPickObject(WPARAM wParam, LPARAM lParam);
    LRESULT OnSceneMove(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    std::atomic<int> pickCount{0};
    std::atomic<int> sceneMoveCount{0};
    std::atomic<LPARAM> lastSceneMove{0};
    std::atomic<WPARAM> lastSceneMoveFlags{0};
};

// The ids of the registered messages "PickObject", "Move3DObjectNew" and
// "Move3DObject".
VELTRA_EXPORT UINT PickObjectMessage();
VELTRA_EXPORT UINT Move3DObjectNewMessage();
VELTRA_EXPORT UINT Move3DObjectMessage();
// The lParam of a scene move: the point with y in the high and x in the low
// 16 bits.
VELTRA_EXPORT LPARAM PackScenePoint(int x, int y);
