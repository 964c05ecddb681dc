/*
 * Assembles the wizard from three member pages that work on one converter, which must outlive the
 * sheet.
 */
#include "io/convert/CBatchImporBWFSheet.h"

CBatchImporBWFSheet::CBatchImporBWFSheet(CConvert_Mgr& converter, CWnd* parent)
    : CDOSWizardSheet("Batch Well File Conversion", parent), m_Page1(converter), m_Page2(converter), m_Page3(converter)
{
    // The order of these calls is the order of the steps.
    AddPage(&m_Page1);
    AddPage(&m_Page2);
    AddPage(&m_Page3);
    SetWizardMode();
}

CBatchImporBWFSheet::~CBatchImporBWFSheet() = default;
