#pragma once
// "Convert DOS Format": the wizard that collects one DOS well file, its chosen test files, the
// new base well file's name, the group and the description in the converter. The frame
// converts when it ends with Finish. The process's current folder, which the file dialogs
// move, is the same afterwards.
#include "io/convert/CImportOldFmt_Page1.h"
#include "io/convert/CImportOldFmt_Page2.h"
#include "io/convert/CImportOldFmt_Page3.h"
#include "io/convert/CImportOldFmt_Page4.h"
#include "io/convert/CImportOldFmt_Page5.h"
#include "io/convert/CDOSWizardSheet.h"

class CImportOldFmt_PS : public CDOSWizardSheet {
public:
    CImportOldFmt_PS(CConvert_Mgr& converter, CWnd* parent = nullptr);
    ~CImportOldFmt_PS() override;

    int IsDravOnly() const { return m_dravOnly; }

    CImportOldFmt_Page1 m_Page1;
    CImportOldFmt_Page2 m_Page2;
    CImportOldFmt_Page3 m_Page3;
    CImportOldFmt_Page4 m_Page4;
    CImportOldFmt_Page5 m_Page5;

private:
    int m_dravOnly = 0;
};
