/*
 * Builds the trouble-shooting wizard from the IDD templates: three pages are created here and the
 * ids of five more go to AddPages.
 */
#include "setup/CWZDTrblShootSheet.h"

#include "setup/CAcousticTestPage.h"
#include "setup/CBuiltInTesterPage.h"
#include "setup/CCoaxConnectPage.h"
#include "setup/CLoadAccelTestPage.h"
#include "setup/CMasterCableConnectPage.h"
#include "setup/CMasterSwitchPage.h"
#include "setup/CVoltageCheckPage.h"
#include "setup/CXducerCheckPage.h"

CWZDTrblShootSheet::CWZDTrblShootSheet(CWnd* parent) : CTroubleShootWizard(parent)
{
    Pages pages;
    pages.push_back(std::make_unique<CMasterSwitchPage>(CMasterSwitchPage::IDD));
    pages.push_back(std::make_unique<CVoltageCheckPage>(CVoltageCheckPage::IDD));
    pages.push_back(std::make_unique<CXducerCheckPage>(CXducerCheckPage::IDD));
    // The vector owns its pages through unique_ptr and can't be copied, so it is moved.
    AddPages(std::move(pages), CBuiltInTesterPage::IDD, CCoaxConnectPage::IDD, CMasterCableConnectPage::IDD,
             CAcousticTestPage::IDD, CLoadAccelTestPage::IDD);
}
