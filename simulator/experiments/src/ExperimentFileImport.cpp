// Importing an experiment into the model's own.

#include "app/FileFilters.h"
#include "experiments/ExperimentFile.h"
#include "model/Model.h"
#include "platform/commdlg.h"

int ExperimentFile::ImportExperiment() {
    const MyString remembered = model.GetExperimentFileName();
    CFileDialog dialog(TRUE, L"*.vmx", nullptr, OFN_HIDEREADONLY, GetExperimentFileFilter());
    if (dialog.DoModal() != IDOK) return -1;
    const int result = OpenExperimentFile(MyString(dialog.GetPathName().GetString()), 1, 1);
    // The imported settings and values join the model's own experiment,
    // which keeps its file.
    model.SetExperimentName(remembered);
    return result > 0 ? result : -1;
}
