#pragma once
// A session whose data set holds a generated plunger cycle (the cycle tests' pressures, 30 Hz)
// with a knock on the acoustic trace at every collar the plunger passes from [B] + 300 at one
// collar every 95 samples, ten of them marked, and the plunger-lift analysis sheet over it;
// pictures under test-output/plift/.
#include "CycleFixture.h"
#include "PLiftFixture.h"
#include "PlungerWell.h"

#include "model/test/CTest.h"
#include "modules/plungerlift/sheet/CPLiftModuleAnalSheet.h"
#include "modules/plungerlift/PLiftModule.h"
#include "modules/plungerlift/sheet/PLiftPageRegistry.h"

#include "support/PictureCheck.h"

#include <QImage>
#include <QWidget>

namespace plifttest {

class ReportScreens : public PLiftFixture {
protected:
    static constexpr int kCollarStep = 95;
    void TearDown() override
    {
        CloseSheet();
        PLiftFixture::TearDown();
    }
    // The cycle test in the session's data set, handed to the manager; collars marked.
    CPLiftTestAnalysis& MakeCycle(int collars = 10, bool acoustic = true)
    {
        FillPlungerWell(*session->GetWellData());
        session->NewDataSet(false);
        auto* test = new CTest("PLUNGER_LIFT", "PLIFT");
        const CyclePressures p;
        const std::vector<float> sound = CollarKnocks(static_cast<int>(p.tubing.size()), kCollarStep);
        AddPLiftSet(*test, p.tubing, p.casing, acoustic ? &sound : nullptr);
        EXPECT_EQ(session->AddTest("PLUNGER_LIFT", test), 1);
        a = manager->SetTest(test);
        a->BuildResults();
        a->ProcessChannelData(1);
        MarkCycle(*a);
        MarkCollars(*a, 9300, collars, kCollarStep);
        a->m_nSelectedCollar = -1;
        return *a;
    }
    void OpenSheet()
    {
        plungerlift::InstallDialogs();
        sheet = std::make_unique<CPLiftModuleAnalSheet>(nullptr, 0);
        ASSERT_TRUE(sheet->Create(nullptr));
        sheet->GetWidget()->resize(1000, 720);
        sheet->GetWidget()->show();
    }
    void CloseSheet()
    {
        if (!sheet)
            return;
        sheet->DestroyWindow();
        sheet.reset();
    }
    template <class Page>
    Page* ShowPage(int index)
    {
        sheet->SetActivePage(index);
        return dynamic_cast<Page*>(sheet->GetPageAt(index));
    }
    void Save(QWidget* widget, const std::string& name)
    {
        EXPECT_THAT(uitest::SavePicture(widget, testsupport::SharedDir("plift") + "/" + name), testing::IsEmpty()) << name;
    }
    void Click(CWnd& window, int id) { window.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

    CPLiftTestAnalysis* a = nullptr;
    std::unique_ptr<CPLiftModuleAnalSheet> sheet;
};

} // namespace plifttest
