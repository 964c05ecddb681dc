#pragma once
// "Convert DOS Format", page 4: the group the new files go to and the data set's description.
#include "io/convert/CDOSGroupPage.h"

class CImportOldFmt_Page4 : public CDOSGroupPage {
public:
    enum : int { IDD = 108 };
    explicit CImportOldFmt_Page4(CConvert_Mgr& converter);
};
