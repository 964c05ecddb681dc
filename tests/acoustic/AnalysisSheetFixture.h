#pragma once
// The acoustic analysis sheet over a data set in the session, written and read back through
// the data-set files: shots saved into the current well file, the sheet opened as the view
// opens it, its pages brought to the front, pictures of it.
#include "AcquisitionFixture.h"
#include "ShotFixture.h"

#include "modules/acoustic/sheet/CAcuModuleAnalSheet.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"

#include "platform/core/BuildStamp.h"
#include "platform/core/datetime/COleDateTime.h"
#include "simulator/CShotGenerator.h"
#include "support/SheetPages.h"

#include <cstring>

namespace acqtest {


class AnalysisSheetTest : public AcquisitionFixture {
protected:
    void SetUp() override
    {
        AcquisitionFixture::SetUp();
        acoustictest::FillWell(*Well());
    }
    void TearDown() override
    {
        CloseAnalysis();
        AcquisitionFixture::TearDown();
    }
    // A data set of the current well file holding one shot (and a build-up of `points`).
    std::string SaveShot(int points = 12, const char* subType = "SINGLESHOT")
    {
        m_session->NewDataSet(false);
        EXPECT_NE(m_session->GetDataSet(), nullptr);
        acoustictest::FillWell(*Well());
        auto test = std::make_unique<CTest>("ACCOUSTIC", subType);
        acoustictest::AddTrace(*test, CShotGenerator(acoustictest::DefaultShot()).Generate(), 1000.0, false);
        if (points > 0) {
            std::vector<double> psig;
            for (int i = 0; i < points; ++i)
                psig.push_back(50.0 + 0.5 * i);
            CChannel* c = test->AddNewAcqSet("PRESSURE")->AddChannel(4, "PRESSURE", 250, 1, 1, 1);
            c->CreateEngineeringData(100, CXData::kDouble, CXData::kFixedMode)->SetPersistent();
            c->GetEngineeringData()->UpdateDoubles(psig.data(), points);
        }
        test->SetDescription("Shot for the analysis");
        EXPECT_EQ(m_session->AddTest("ACCOUSTIC", test.release()), 1);
        return m_session->GetDataSet_Mgr()->GetFileName();
    }
    std::string FileBytes(const std::string& name) const
    {
        std::string bytes;
        EXPECT_TRUE(files::ReadFile(path::Join(path::Join(m_ws, kGroup), name), bytes));
        return bytes;
    }
    // The file as a build a month newer than this one would have saved it: the saving build
    // follows version, time, name, a word, signature and description in the header, as a
    // 4-byte status and the date's double.
    void SavedByLaterBuild(const std::string& name)
    {
        std::string bytes = FileBytes(name);
        size_t at = 8;
        at += 1 + static_cast<uint8_t>(bytes.at(at));
        at += 4;
        at += 1 + static_cast<uint8_t>(bytes.at(at));
        at += 1 + static_cast<uint8_t>(bytes.at(at));
        const double days = GetBuildDateTime().GetValue() + 30.0;
        std::memcpy(&bytes[at + 4], &days, sizeof days);
        ASSERT_TRUE(files::WriteFileAtomic(path::Join(path::Join(m_ws, kGroup), name), bytes));
    }
    // Opens the named data set as recall does and makes its acoustic test the session's.
    void Recall(const std::string& name)
    {
        m_session->GetDataSet_Mgr()->SetFileName(name);
        ASSERT_EQ(m_session->OpenDataSet(), 1);
        CDataSet* ds = m_session->GetDataSet();
        ASSERT_NE(ds, nullptr);
        ASSERT_GE(ds->GetTestCount(), 1);
        m_session->SetTest("ACCOUSTIC", ds->GetTest(0));
    }
    CAcuModuleAnalSheet* OpenAnalysis()
    {
        m_anal = std::make_unique<CAcuModuleAnalSheet>(nullptr, 0);
        EXPECT_TRUE(m_anal->Create(nullptr));
        m_anal->GetWidget()->resize(820, 600);
        m_anal->GetWidget()->show();
        QApplication::processEvents();
        return m_anal.get();
    }
    void CloseAnalysis()
    {
        if (m_anal)
            m_anal->DestroyWindow();
        m_anal.reset();
    }
    std::vector<std::string> Tabs() const { return uitest::TabCaptions(*m_anal); }
    template <class Page>
    Page* Show()
    {
        return uitest::ShowPage<Page>(*m_anal);
    }
    void Picture(const std::string& name) { SavePicture(m_anal->GetWidget(), "acuanal_" + name); }

    std::unique_ptr<CAcuModuleAnalSheet> m_anal;
};

} // namespace acqtest
