// The layout kit: keeps the controls of a window (a dialog, a frame) where
// rules place them when the window is resized.
//
// A rule ties one edge of a control (named by its id) to an edge of a
// reference: the container's client area (reference 0) or another control.
// OX_LMT_SAME puts the edge at the reference's same edge plus an offset in
// pixels, OX_LMT_OPPOSITE at the reference's opposite edge plus the offset,
// and OX_LMT_POSITION at a share of the reference's extent (the offset in
// percent, from its left or top edge). An edge pair without a rule keeps
// the control's width or height: with a rule on one edge the other follows,
// with none the control stays. Rules are kept per axis, so a control may
// follow another horizontally while that one follows it vertically.
//
// Attached to a window, the manager lays the controls out after every
// WM_SIZE, answers WM_GETMINMAXINFO with the minimum tracking size it is
// given and keeps a size that a program sets (SetWindowPos, MoveWindow, a
// restored placement) at least that large:
//
//     m_layout.Attach(this);
//     m_layout.SetConstraint(IDCANCEL, OX_LMS_RIGHT | OX_LMS_BOTTOM, OX_LMT_SAME, -10);
//     m_layout.SetConstraint(IDOK, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -10, IDCANCEL);
//     m_layout.RedrawLayout();
//
// The manager and its window belong to one thread (the window's).
#pragma once

#include <vector>

#include "platform/wnd.h"

// Edges of a control or reference; rules for several edges may be given at once.
#define OX_LMS_TOP 0x1
#define OX_LMS_BOTTOM 0x2
#define OX_LMS_LEFT 0x4
#define OX_LMS_RIGHT 0x8
#define OX_LMS_VERT (OX_LMS_TOP | OX_LMS_BOTTOM)
#define OX_LMS_HORZ (OX_LMS_LEFT | OX_LMS_RIGHT)
#define OX_LMS_ANY (OX_LMS_VERT | OX_LMS_HORZ)

// How an edge follows its reference.
#define OX_LMT_SAME 1
#define OX_LMT_OPPOSITE 2
#define OX_LMT_POSITION 3

class PLATFORM_API COXLayoutManager {
public:
    // Attaches to the window when one is given.
    explicit COXLayoutManager(CWnd* container = nullptr);
    ~COXLayoutManager();
    COXLayoutManager(const COXLayoutManager&) = delete;
    COXLayoutManager& operator=(const COXLayoutManager&) = delete;

    // Starts managing the window's controls (a manager already attached
    // detaches first). FALSE for no window or one another manager holds.
    BOOL Attach(CWnd* container);
    BOOL Attach(HWND container);
    // Stops; the rules stay for a later Attach. Also when the window goes.
    void Detach();
    BOOL IsAttached() const { return container_ != nullptr; }
    HWND GetContainer() const { return container_; }

    // Ties the given edges of control `childId` to the reference (0: the
    // container). A rule replaces an earlier one of the same edge. FALSE for
    // no edge, an unknown type, child id 0 or a control tied to itself.
    BOOL SetConstraint(UINT childId, int sides, int type, int offset = 0, UINT referenceId = 0);
    // Drops the rules of the given edges of the control.
    BOOL RemoveConstraint(UINT childId, int sides);
    void RemoveAllChildren();
    BOOL IsChild(UINT childId) const;

    // The smallest size of the container window (0 x 0: no limit), answered
    // on WM_GETMINMAXINFO.
    void SetMinTrackSize(CSize size) { minTrack_ = size; }
    CSize GetMinTrackSize() const { return minTrack_; }
    // The smallest window size, down from the current one, at which the rules
    // keep the controls as they lie now: two controls apart on an axis stay
    // apart on it, a control within another (a group box) or within the
    // client area on an axis stays within it on that axis (the rules give
    // no control a negative width or height).
    // Controls without rules count where they are. Each axis is searched alone, the
    // other at its current size. 0 x 0 when not attached.
    CSize GetFittingSize() const;

    // Lays the controls out for the container's client area. FALSE when a
    // rule names a control that is missing or rules follow each other in a
    // circle: the controls on such rules stay where they are, the others move.
    BOOL RedrawLayout();
    // The same for a client area of cx x cy pixels.
    BOOL OnSize(int cx, int cy);

    // The rectangle in container client coordinates that the rules give the
    // control for a client area of cx x cy (the controls do not move); FALSE
    // when the control is not managed or its rules cannot be followed.
    BOOL GetLayoutRect(UINT childId, int cx, int cy, RECT* rect) const;

private:
    struct Rule {
        int type = 0;  // 0: none
        int offset = 0;
        UINT reference = 0;
    };
    struct Child {
        UINT id = 0;
        Rule rules[4];  // top, bottom, left, right
    };
    Child* Find(UINT childId);
    const Child* Find(UINT childId) const;
    // Places every managed control for a client area; false as RedrawLayout.
    bool Compute(int cx, int cy, std::vector<RECT>* rects, std::vector<bool>* placed) const;

    HWND container_ = nullptr;
    std::vector<Child> children_;
    CSize minTrack_{0, 0};
};
