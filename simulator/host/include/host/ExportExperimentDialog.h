// The "Export Experiment" dialog: nine check boxes that choose the sections
// of the experiment's description (ExperimentFile::ExperimentToClipboard). It
// does nothing with the choices itself; its opener ticks them all before it
// shows the dialog and reads them after OK.
#pragma once

#include "platform/dialog.h"
#include "platform/export.h"

class VELTRA_EXPORT CExportExperimentDialog : public CDialog {
public:
    enum { IDD = 151 };
    // The check boxes of the sections: the values, the specifications of
    // the plots, runs, multiple runs and data export, the break points.
    static constexpr int kParameters = 1187, kInitialValues = 1188, kConstants = 1196, kFrequencyAnalysis = 1195;
    static constexpr int kPlotSpecifications = 1189, kRunSpecifications = 1190, kMultipleRunSpecifications = 1191;
    static constexpr int kExportDataSpecifications = 1192, kBreakPoints = 1193;
    static constexpr int kExperimentGroup = 1194, kHelpButton = 1023;

    explicit CExportExperimentDialog(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The boxes: 1 ticked, 0 not; all 0 after construction.
    int parameters = 0, initialValues = 0, constants = 0, frequencyAnalysis = 0;
    int plotSpecifications = 0, runSpecifications = 0, multipleRunSpecifications = 0;
    int exportDataSpecifications = 0, breakPoints = 0;

protected:
    void OnHelp();

    DECLARE_MESSAGE_MAP()
};
