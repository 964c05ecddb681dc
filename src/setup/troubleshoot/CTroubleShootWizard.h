#pragma once
// What the three models' trouble-shooting wizards share: a wizard with caption string 1718
// that owns its eight pages, added in the model's order. The measuring pages start and stop
// their own acquisitions, so leaving the wizard on any page leaves the instrument stopped.
#include "platform/ui/dialogs/CPropertyPage.h"
#include "platform/ui/dialogs/CPropertySheet.h"

#include <memory>
#include <vector>

class CTroubleShootWizard : public CPropertySheet {
public:
    enum : UINT { IDS_CAPTION = 1718 };
    ~CTroubleShootWizard() override;

    // The wizard of the model ("Model K1", "Model K2", "Model K3"); none for another name.
    static std::unique_ptr<CTroubleShootWizard> ForModel(const std::string& model, CWnd* parent);

protected:
    explicit CTroubleShootWizard(CWnd* parent);
    using Pages = std::vector<std::unique_ptr<CPropertyPage>>;
    // The model's first three pages, then the five every model ends with (built-in tester,
    // coaxial cable, master cable, acoustic and load/acceleration tests) with the model's
    // templates; switches to wizard mode.
    void AddPages(Pages firstPages, int testerTemplate, int coaxTemplate, int cableTemplate, int acousticTemplate,
                  int loadAccelTemplate);

private:
    std::vector<std::unique_ptr<CPropertyPage>> m_pages;
};
