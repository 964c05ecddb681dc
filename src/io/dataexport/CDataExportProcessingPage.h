#pragma once
// "Compiling", the last page of Data Export: where the summary goes and how far the run is;
// Finish writes the file. When it cannot be written the wizard stays open.
#include "io/dataexport/CDataExportPageBase.h"

class CDataExportProcessingPage : public CDataExportPageBase {
public:
    enum : int { IDD = 327, IDC_PATH = 3300, IDC_PERCENT = 3301, IDC_BUSY = 3302 };

    CDataExportProcessingPage();

    int GetTotalSteps() const { return m_nTotal; }
    int GetSteps() const { return m_nDone; }

protected:
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;

private:
    void Step();
    int m_nTotal = 0;
    int m_nDone = 0;
};
