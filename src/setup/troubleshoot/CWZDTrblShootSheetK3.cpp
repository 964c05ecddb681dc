/*
 * Assembles a wizard that follows the master switch page with CDiagnosticCheckPage and
 * CVoltageCheckPageK3, where the other two sheets have CVoltageCheckPage and CXducerCheckPage.
 */
#include "setup/troubleshoot/CWZDTrblShootSheetK3.h"

#include "setup/checks/CAcousticTestPage.h"
#include "setup/troubleshoot/CBuiltInTesterPage.h"
#include "setup/troubleshoot/CCoaxConnectPage.h"
#include "setup/checks/CDiagnosticCheckPage.h"
#include "setup/checks/CLoadAccelTestPage.h"
#include "setup/troubleshoot/CMasterCableConnectPage.h"
#include "setup/troubleshoot/CMasterSwitchPage.h"
#include "setup/checks/CVoltageCheckPageK3.h"

CWZDTrblShootSheetK3::CWZDTrblShootSheetK3(CWnd* parent) : CTroubleShootWizard(parent)
{
    Pages pages;
    pages.push_back(std::make_unique<CMasterSwitchPage>(CMasterSwitchPage::IDD_K3));
    // This page and the next get no template number here, so a change of template for them has to
    // be made in their own classes.
    pages.push_back(std::make_unique<CDiagnosticCheckPage>());
    pages.push_back(std::make_unique<CVoltageCheckPageK3>());
    // The USB model shares the serial Model K2's amplifier test templates.
    AddPages(std::move(pages), CBuiltInTesterPage::IDD_K3, CCoaxConnectPage::IDD_K3, CMasterCableConnectPage::IDD_K3,
             CAcousticTestPage::IDD_K2, CLoadAccelTestPage::IDD_K2);
}
