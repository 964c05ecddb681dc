/*
 * Assembles a wizard that opens with CMasterSwitchPage, CVoltageCheckPage and CXducerCheckPage,
 * each on its IDD template.
 */
#include "setup/troubleshoot/CWZDTrblShootSheet.h"

#include "setup/checks/CAcousticTestPage.h"
#include "setup/troubleshoot/CBuiltInTesterPage.h"
#include "setup/troubleshoot/CCoaxConnectPage.h"
#include "setup/checks/CLoadAccelTestPage.h"
#include "setup/troubleshoot/CMasterCableConnectPage.h"
#include "setup/troubleshoot/CMasterSwitchPage.h"
#include "setup/checks/CVoltageCheckPage.h"
#include "setup/checks/CXducerCheckPage.h"

CWZDTrblShootSheet::CWZDTrblShootSheet(CWnd* parent) : CTroubleShootWizard(parent)
{
    Pages pages;
    pages.push_back(std::make_unique<CMasterSwitchPage>(CMasterSwitchPage::IDD));
    pages.push_back(std::make_unique<CVoltageCheckPage>(CVoltageCheckPage::IDD));
    pages.push_back(std::make_unique<CXducerCheckPage>(CXducerCheckPage::IDD));
    // The five template numbers are plain ints, so they must stand in AddPages' parameter order;
    // the compiler would accept a swapped pair.
    AddPages(std::move(pages), CBuiltInTesterPage::IDD, CCoaxConnectPage::IDD, CMasterCableConnectPage::IDD,
             CAcousticTestPage::IDD, CLoadAccelTestPage::IDD);
}
