/*
 * Builds the same wizard as CWZDTrblShootSheet, in the same page order, but from the IDD_K2
 * templates. A page added to one sheet has to be added to the other to keep the two alike.
 */
#include "setup/CWZDTrblShootSheetK2.h"

#include "setup/CAcousticTestPage.h"
#include "setup/CBuiltInTesterPage.h"
#include "setup/CCoaxConnectPage.h"
#include "setup/CLoadAccelTestPage.h"
#include "setup/CMasterCableConnectPage.h"
#include "setup/CMasterSwitchPage.h"
#include "setup/CVoltageCheckPage.h"
#include "setup/CXducerCheckPage.h"

CWZDTrblShootSheetK2::CWZDTrblShootSheetK2(CWnd* parent) : CTroubleShootWizard(parent)
{
    Pages pages;
    pages.push_back(std::make_unique<CMasterSwitchPage>(CMasterSwitchPage::IDD_K2));
    pages.push_back(std::make_unique<CVoltageCheckPage>(CVoltageCheckPage::IDD_K2));
    pages.push_back(std::make_unique<CXducerCheckPage>(CXducerCheckPage::IDD_K2));
    // Ownership of the three pages passes to AddPages.
    AddPages(std::move(pages), CBuiltInTesterPage::IDD_K2, CCoaxConnectPage::IDD_K2, CMasterCableConnectPage::IDD_K2,
             CAcousticTestPage::IDD_K2, CLoadAccelTestPage::IDD_K2);
}
