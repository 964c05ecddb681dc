#pragma once
// "Batch Well File Conversion": the wizard that collects a DOS folder, the ".wf" files in it
// to convert and the group in the converter. The frame converts when it ends with Finish.
#include "io/convert/CBatchImporBWFPage1.h"
#include "io/convert/CBatchImporBWFPage2.h"
#include "io/convert/CBatchImporBWFPage3.h"
#include "io/convert/CDOSWizardSheet.h"

class CBatchImporBWFSheet : public CDOSWizardSheet {
public:
    CBatchImporBWFSheet(CConvert_Mgr& converter, CWnd* parent = nullptr);
    ~CBatchImporBWFSheet() override;


    CBatchImporBWFPage1 m_Page1;
    CBatchImporBWFPage2 m_Page2;
    CBatchImporBWFPage3 m_Page3;
};
