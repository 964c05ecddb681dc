/*
 * Chooses the trouble-shooting wizard for an instrument model and keeps its page objects alive.
 * ForModel compares the name with the known models and builds the matching sheet, whose
 * constructor passes its own opening pages and template numbers to AddPages. AddPages appends the
 * common pages and gives the sheet plain pointers to them, while m_pages keeps ownership.
 */
#include "setup/troubleshoot/CTroubleShootWizard.h"

#include "setup/checks/CAcousticTestPage.h"
#include "setup/troubleshoot/CBuiltInTesterPage.h"
#include "setup/troubleshoot/CCoaxConnectPage.h"
#include "setup/checks/CLoadAccelTestPage.h"
#include "setup/troubleshoot/CMasterCableConnectPage.h"
#include "setup/troubleshoot/CWZDTrblShootSheet.h"
#include "setup/troubleshoot/CWZDTrblShootSheetK2.h"
#include "setup/troubleshoot/CWZDTrblShootSheetK3.h"

#include "instrument/CDA_Mgr.h"
#include "platform/ui/resources/StringTable.h"

namespace {
// Called while the constructor's base argument is evaluated, so the caption string is added before
// CPropertySheet receives its number.
UINT CaptionId()
{
    StringTable::AddMissing({{CTroubleShootWizard::IDS_CAPTION, "(unused)"}});
    return CTroubleShootWizard::IDS_CAPTION;
}
} // namespace

CTroubleShootWizard::CTroubleShootWizard(CWnd* parent) : CPropertySheet(CaptionId(), parent) {}

CTroubleShootWizard::~CTroubleShootWizard()
{
    // The pages leave the sheet before it goes.
    m_pages.clear();
}

void CTroubleShootWizard::AddPages(Pages firstPages, int testerTemplate, int coaxTemplate, int cableTemplate,
                                   int acousticTemplate, int loadAccelTemplate)
{
    // This replaces the whole vector, so a second call would destroy pages the sheet already
    // points to.
    m_pages = std::move(firstPages);
    m_pages.push_back(std::make_unique<CBuiltInTesterPage>(testerTemplate));
    m_pages.push_back(std::make_unique<CCoaxConnectPage>(coaxTemplate));
    m_pages.push_back(std::make_unique<CMasterCableConnectPage>(cableTemplate));
    m_pages.push_back(std::make_unique<CAcousticTestPage>(acousticTemplate));
    m_pages.push_back(std::make_unique<CLoadAccelTestPage>(loadAccelTemplate));
    for (const auto& page : m_pages)
        AddPage(page.get());
    SetWizardMode();
}

std::unique_ptr<CTroubleShootWizard> CTroubleShootWizard::ForModel(const std::string& model, CWnd* parent)
{
    if (model == CDA_Mgr::kModelK1)
        return std::make_unique<CWZDTrblShootSheet>(parent);
    if (model == CDA_Mgr::kModelK2)
        return std::make_unique<CWZDTrblShootSheetK2>(parent);
    if (model == CDA_Mgr::kModelK3)
        return std::make_unique<CWZDTrblShootSheetK3>(parent);
    // A caller must test for null before using the wizard.
    return nullptr;
}
