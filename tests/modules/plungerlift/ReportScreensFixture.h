#pragma once
// A session whose data set holds a generated plunger cycle (the cycle tests' pressures, 30 Hz)
// with a knock on the acoustic trace at every collar the plunger passes from [B] + 300 at one
// collar every 95 samples, ten of them marked, and the plunger-lift analysis sheet over it;
// pictures under test-output/plift/.
#include "CycleFixture.h"
#include "PLiftFixture.h"
#include "PlungerWell.h"

#include "model/CTest.h"
#include "modules/plungerlift/CPLiftModuleAnalSheet.h"
#include "modules/plungerlift/PLiftModule.h"
#include "modules/plungerlift/PLiftPageRegistry.h"

#include <QImage>
#include <QWidget>

namespace plifttest {

class ReportScreens : public PLiftFixture {
protected:
    static constexpr int kCollarStep = 95;
    void TearDown() override
    {
        CloseSheet();
        for (const char* page : {"CPLiftPlungerFallPage", "CPLiftPlotsPage"})
            PLiftPageRegistry::Remove(page);
        PLiftFixture::TearDown();
    }
    // The cycle test in the session's data set, handed to the manager; collars marked.
    CPLiftTestAnalysis& MakeCycle(int collars = 10, bool acoustic = true)
    {
        FillPlungerWell(*session->GetWellData());
        session->NewDataSet(false);
        auto* test = new CTest("PLUNGER_LIFT", "PLIFT");
        const int n = 30000;
        std::vector<float> tubing(n), casing(n), sound(n, 0.0f);
        for (int i = 0; i < n; ++i) {
            tubing[static_cast<size_t>(i)] = i < 9000 ? 100.0f : static_cast<float>(100.0 + 2.0 * (i - 9000) / 1800.0);
            casing[static_cast<size_t>(i)] = static_cast<float>(300.0 - i / 1800.0);
            sound[static_cast<size_t>(i)] = 0.002f * static_cast<float>((i * 7919) % 13) - 0.012f;
        }
        for (int k = 0; 9300 + k * kCollarStep < 14400; ++k)
            for (int d = 0; d < 4; ++d)
                sound[static_cast<size_t>(9300 + k * kCollarStep + d)] = 0.8f - 0.2f * static_cast<float>(d);
        AddPLiftSet(*test, tubing, casing, acoustic ? &sound : nullptr);
        EXPECT_EQ(session->AddTest("PLUNGER_LIFT", test), 1);
        a = manager->SetTest(test);
        a->BuildResults();
        a->ProcessChannelData(1);
        MarkCycle(*a);
        a->InitCollarView();
        for (int k = 0; k < collars; ++k) {
            a->m_CollarCursor.SetIndex(9300 + k * kCollarStep);
            a->AddCollar();
        }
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
        const QImage image = widget->grab().toImage();
        ASSERT_TRUE(image.save(QString::fromStdString(testsupport::SharedDir("plift") + "/" + name)));
    }
    void Click(CWnd& window, int id) { window.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

    CPLiftTestAnalysis* a = nullptr;
    std::unique_ptr<CPLiftModuleAnalSheet> sheet;
};

} // namespace plifttest
