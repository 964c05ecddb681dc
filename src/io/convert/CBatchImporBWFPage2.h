#pragma once
// "Batch Well File Conversion", page 2: the ".wf" files of the DOS folder to convert.
#include "io/convert/CDOSFileListPage.h"

class CBatchImporBWFPage2 : public CDOSFileListPage {
public:
    enum : int { IDD = 293 };
    explicit CBatchImporBWFPage2(CConvert_Mgr& converter);

protected:
    std::vector<std::string> FindFiles() const override;
};
