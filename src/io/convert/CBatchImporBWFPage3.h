#pragma once
// "Batch Well File Conversion", page 3: the group the new files go to; Finish converts.
#include "io/convert/CDOSGroupPage.h"

class CBatchImporBWFPage3 : public CDOSGroupPage {
public:
    enum : int { IDD = 294 };
    explicit CBatchImporBWFPage3(CConvert_Mgr& converter);
};
