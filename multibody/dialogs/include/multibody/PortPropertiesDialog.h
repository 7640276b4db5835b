// The port properties dialog ("Actuator Properties" or "Sensor
// Properties"): a port's name, power-port flag, velocity coordinates and,
// for acceleration sensors, the frequency limit of the differentiation, on
// the editable copy; OK checks the name and writes the copy into its port.
// The port's connection point is live: a rename, a new pose, a connection
// made or broken act on the model at once and stay after Cancel.
#pragma once

#include <string>

#include "multibody/ConnectionPointList.h"
#include "platform/dialog.h"

class Port3DData;

class CPortPropertiesDialog : public CDialog {
public:
    enum { IDD = 11004 };
    static constexpr int kDescription = 11052;
    static constexpr int kNameLabel = 1208;
    static constexpr int kName = 11049;
    static constexpr int kConnectionGroup = 11021;
    static constexpr int kConnectionList = 11012;
    static constexpr int kBreakConnection = 11204;
    static constexpr int kEditName = 11023;
    static constexpr int kPosition = 11037;
    static constexpr int kPositionText = 11114;
    static constexpr int kOrientation = 11038;
    static constexpr int kOrientationText = 11115;
    static constexpr int kPortGroup = 11092;
    static constexpr int kPowerPort = 11050;
    static constexpr int kVelocityText = 1045;
    // The coordinate radios in their group's order.
    static constexpr int kBodyCoordinates = 11089;
    static constexpr int kReferenceFrameCoordinates = 11093;
    static constexpr int kWorldCoordinates = 11090;
    static constexpr int kInternalCoordinates = 11091;
    static constexpr int kFrequencyLabel = 1046;
    static constexpr int kFrequency = 11051;
    static constexpr int kFrequencyUnit = 1047;
    static constexpr int kHelp = 1014;

    // The copy is not owned.
    explicit CPortPropertiesDialog(Port3DData* port, CWnd* parent = nullptr);

    // The port's velocity-coordinates code of a radio index and back.
    static int CodeOfRadio(int radio);
    static int RadioOfCode(int code);

    // The controls from the copy (the list rebuilt on request).
    void FillControls(bool rebuild);
    // The controls into the copy; 0 when a field did not read (the copy is
    // left as it was) or while busy.
    int ApplyControls();
    // 1 once OK wrote the copy back or a live edit changed a connection
    // point: the caller then flags the document as modified.
    int ChangedModel() const { return changedModel; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    BOOL DestroyWindow() override;

    std::wstring name;
    std::wstring positionText;
    std::wstring orientationText;
    std::wstring description;
    int powerPort = 0;
    int coordinates = 0;
    double frequencyLimit = 1000.0;

protected:
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnItemChanging(NMHDR* header, LRESULT* result);
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    void OnListKey(NMHDR* header, LRESULT* result);
    void OnEditName();
    void OnPosition();
    void OnOrientation();
    void OnBreakConnection();
    void OnHelp();
    void OnMove(int x, int y);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    // Acceleration sensors, the only ports with a frequency limit.
    bool HasFrequency() const;
    void CollectPoints(MyArray<HingePoint3D*>& points) const;
    void KeepWindowRect();

    Port3DData* port;
    CConnectionPointList points;
    int busy = 0;
    int changedModel = 0;
    RECT lastRect{0, 0, 0, 0};
};
