// The "Export Experiment" dialog: nine check boxes that choose the sections
// of the experiment's description (Model::ExperimentToClipboard). It does
// nothing with the choices itself; its opener ticks them all before it
// shows the dialog and reads them after OK.
#pragma once

#include "platform/dialog.h"
#include "platform/export.h"

class VELTRA_EXPORT CExportExperimentDialog : public CDialog {
public:
    enum { IDD = 151 };
    static constexpr int kParameters = 1187;
    static constexpr int kInitialValues = 1188;
    static constexpr int kPlotSpecifications = 1189;
    static constexpr int kRunSpecifications = 1190;
    static constexpr int kMultipleRunSpecifications = 1191;
    static constexpr int kExportDataSpecifications = 1192;
    static constexpr int kBreakPoints = 1193;
    static constexpr int kExperimentGroup = 1194;
    static constexpr int kFrequencyAnalysis = 1195;
    static constexpr int kConstants = 1196;
    static constexpr int kHelpButton = 1023;

    explicit CExportExperimentDialog(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The boxes: 1 ticked, 0 not; all 0 after construction.
    int breakPoints = 0;
    int exportDataSpecifications = 0;
    int multipleRunSpecifications = 0;
    int parameters = 0;
    int plotSpecifications = 0;
    int runSpecifications = 0;
    int initialValues = 0;
    int frequencyAnalysis = 0;
    int constants = 0;

protected:
    void OnHelp();

    DECLARE_MESSAGE_MAP()
};
