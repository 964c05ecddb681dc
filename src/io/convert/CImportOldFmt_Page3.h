#pragma once
// "Convert DOS Format", page 3: the test files of the well to gather into the new data set;
// in the pressure-transient mode the ".dae" files of the folder, one of them at most.
#include "io/convert/CDOSFileListPage.h"

class CImportOldFmt_Page3 : public CDOSFileListPage {
public:
    enum : int { IDD = 107 };
    CImportOldFmt_Page3(CConvert_Mgr& converter, const int& dravOnly);

protected:
    std::vector<std::string> FindFiles() const override;
    bool SingleChoice() const override { return m_dravOnly != 0; }

private:
    const int& m_dravOnly;
};
