/*
 * Assembles the same page sequence as CWZDTrblShootSheet, with the IDD_K2 template of each page
 * class in place of IDD.
 */
#include "setup/troubleshoot/CWZDTrblShootSheetK2.h"

#include "setup/checks/CAcousticTestPage.h"
#include "setup/troubleshoot/CBuiltInTesterPage.h"
#include "setup/troubleshoot/CCoaxConnectPage.h"
#include "setup/checks/CLoadAccelTestPage.h"
#include "setup/troubleshoot/CMasterCableConnectPage.h"
#include "setup/troubleshoot/CMasterSwitchPage.h"
#include "setup/checks/CVoltageCheckPage.h"
#include "setup/checks/CXducerCheckPage.h"

CWZDTrblShootSheetK2::CWZDTrblShootSheetK2(CWnd* parent) : CTroubleShootWizard(parent)
{
    // Pages are shown in the order they are pushed here, ahead of those AddPages appends; moving
    // the vector out leaves nothing in it to use afterwards.
    Pages pages;
    pages.push_back(std::make_unique<CMasterSwitchPage>(CMasterSwitchPage::IDD_K2));
    pages.push_back(std::make_unique<CVoltageCheckPage>(CVoltageCheckPage::IDD_K2));
    pages.push_back(std::make_unique<CXducerCheckPage>(CXducerCheckPage::IDD_K2));
    AddPages(std::move(pages), CBuiltInTesterPage::IDD_K2, CCoaxConnectPage::IDD_K2, CMasterCableConnectPage::IDD_K2,
             CAcousticTestPage::IDD_K2, CLoadAccelTestPage::IDD_K2);
}
