/*
 * Strings the five pages together in display order around one converter.
 */
#include "io/convert/CImportOldFmt_PS.h"

#include "io/dos/CConvert_Mgr.h"

// m_dravOnly is declared after the pages and so gets its 0 after they are built: their
// constructors may bind the reference but must not read it.
CImportOldFmt_PS::CImportOldFmt_PS(CConvert_Mgr& converter, CWnd* parent)
    : CDOSWizardSheet("Convert DOS Format", parent), m_Page1(converter), m_Page2(converter, m_dravOnly),
      m_Page3(converter, m_dravOnly), m_Page4(converter)
{
    converter.SetRefreshList(1);
    for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{&m_Page1, &m_Page2, &m_Page3, &m_Page4, &m_Page5})
        AddPage(page);
    SetWizardMode();
}

CImportOldFmt_PS::~CImportOldFmt_PS() = default;
