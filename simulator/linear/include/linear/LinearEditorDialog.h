// What the three editors of a linear system model share: the owning model
// and the host's notification, the read-only rule, the time fields (the
// discrete flag with its sample time, the dead time shown as "Output
// Delay:") with their spins, and the apply sequence that writes an edited
// representation into the model.
//
// The editors are modeless dialogs owned by the model; their windows belong
// to the thread that opened them. The apply sequence calls the model's
// setters, which take the model mutex themselves.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/export.h"

class LinearSystemModel;

class VELTRA_EXPORT CLinearEditorDialog : public CDialog {
public:
    static constexpr int kSampleTimeEdit = 1458;
    static constexpr int kSampleTimeSpin = 1831;
    static constexpr int kDeadTimeLabel = 1828;
    static constexpr int kDeadTimeEdit = 1829;
    static constexpr int kDeadTimeSpin = 1830;
    static constexpr int kDiscreteCheck = 1557;
    static constexpr int kTimeGroup = 1888;
    static constexpr int kHelpButton = 1023;

    CLinearEditorDialog(UINT templateId, LinearSystemModel* owner, CWnd* parent);

    // The host's window and message, posted (wParam and lParam 0) after each
    // apply. The window is kept whole.
    void SetNotification(HWND window, UINT message);
    LinearSystemModel* GetOwner() const { return owner.load(); }
    HWND GetNotificationWindow() const { return notifyWindow; }
    UINT GetNotificationMessage() const { return notifyMessage; }

    // Destroys the editor's window and deletes it, on the thread that made
    // it: at once there, else by a message to that thread (the editor then
    // no longer reaches its model).
    static void Discard(CLinearEditorDialog* editor);

    int readOnly = 0;
    int discrete = 0;
    double sampleTime = 0.1;  // s
    double deadTime = 0.0;    // s

protected:
    // The time settings of SetData: all 0 for a read-only editor, else as
    // given with a sample time of -1 taken as 0.
    void StoreTimes(int readOnlyFlag, int discreteFlag, double sampleTimeValue, double deadTimeValue);
    void ExchangeTimes(CDataExchange* dx);
    // Binds the spins to their edits (range 9 to 11, position 10).
    void InitTimeSpins();
    // The sample-time edit and spin enabled exactly when discrete, the
    // dead-time label, edit and spin exactly when continuous.
    void EnableTimeFields();
    // The spin's direction steps the member (0 up to the largest double,
    // steps of 1e-15 to 1), which is written to the controls; false when the
    // spin did not move.
    bool StepTime(NMHDR* header, double& value, CSpinButtonCtrl& spin);
    // A dead time below 0: the dead-time edit gets the focus with its text
    // selected and the message is shown; true then.
    bool RefuseNegativeDeadTime(const wchar_t* key, const wchar_t* english, UINT icon);
    // The apply sequence on the selected subsystem: dead time (0 when
    // discrete), the unit transfer function, the sample time; when the model
    // takes it, the setter and, unless the setter answers 0, the
    // notification. 0 when the sample time was refused.
    int RunApplySequence(LinearSystemModel& model, double sampleTimeToSet,
                         const std::function<int()>& setRepresentation);
    // A language text (or a text made from one) in a box titled with the
    // error text.
    void ShowMessage(const wchar_t* key, const wchar_t* english, UINT icon = MB_ICONWARNING);
    void ShowText(const std::wstring& text, UINT icon = MB_ICONWARNING);

    // Handlers shared through the message map; each editor says what
    // follows a spin and which help topic it has.
    virtual void OnDiscreteClicked();
    void OnDeadTimeSpin(NMHDR* header, LRESULT* result);
    void OnSampleTimeSpin(NMHDR* header, LRESULT* result);
    void OnHelp();
    virtual void AfterTimeSpin() = 0;
    virtual const wchar_t* HelpTopic() const = 0;
    LRESULT OnDiscardEditor(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

protected:
    // Not owned; null applies nothing. Cleared from the closing thread.
    std::atomic<LinearSystemModel*> owner;
    DWORD openerThread;
    HWND notifyWindow = nullptr;
    UINT notifyMessage = 0;
    CSpinButtonCtrl deadTimeSpin;
    CSpinButtonCtrl sampleTimeSpin;
};

// A number as the editors print it: "%.15lg" in the C locale.
VELTRA_EXPORT CString EditorNumber(double value);
// The number at the start of a text read as "%lg" does (leading blanks
// skipped, the rest ignored); false when the text does not begin with one
// or it is not a finite number.
VELTRA_EXPORT bool ReadEditorNumber(const wchar_t* text, double& value);
