#pragma once
// Data sets in a work area whose tests carry stand-in analyses (StandInAnalysis.h), and a
// batch job run sheet by sheet on recording contexts.
#include "app/session/CDataSet_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "framework/data/DataFramework.h"
#include "io/batchprint/CBatchPrint_Mgr.h"
#include "StandInAnalysis.h"
#include "model/analysis/CAnalysisRegistry.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/analysis/CTestAnalysis.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "model/print/PrintFrame.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/sys/files/FileUtil.h"
#include "platform/ui/dialogs/UiScript.h"
#include "support/TestOutput.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace batchfixture {

struct TestSpec {
    const char* type;
    const char* subType;
    const char* name; // the test's description, which names it in the printout
    // When false, AddDataSet stores the test without asking for its analysis first.
    bool analysed = true;
};

class BatchPrintFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateSampleHeap();
        InitDataFramework();
        CWellDataDO_Mgr::CreateWellDataDO_Mgr();
        const std::string root =
            testsupport::FreshDir("batch_" + testsupport::TestName());
        ws = root + "/ws/";
        ASSERT_TRUE(files::CreateFolder(ws));
        session = CSession_Mgr::CreateSession_Mgr();
        session->GetWS_Mgr()->SetWorkSpace(ws);
        // Replace hands back the factory that was registered before; it is kept so that TearDown
        // can put it back.
        for (const auto& group : CBatchPrint_Mgr::kGroups)
            replaced.push_back({group.type, group.subType,
                                CAnalysisRegistry::Replace(group.type, group.subType, [](CTest* test, const CAnalysis&) {
                                    return std::make_unique<StandInAnalysis>(test);
                                })});
        // These two stores are global to the process, so entries from an earlier test are dropped
        // here.
        Scripts().clear();
        Calculations().clear();
        batch = CBatchPrint_Mgr::CreateBatchPrint_Mgr();
        // The function captures this fixture and uses the batch manager, so TearDown removes it
        // before deleting that manager.
        CTestAnalysis::SetPrintPositionSource([this] { return batch->NextPrintPosition(); });
    }
    void TearDown() override
    {
        CTestAnalysis::SetPrintPositionSource({});
        CBatchPrint_Mgr::DeleteBatchPrint_Mgr();
        for (auto& r : replaced)
            (void)CAnalysisRegistry::Replace(r.type, r.subType, std::move(r.factory));
        CSession_Mgr::DeleteSession_Mgr();
        CWellDataDO_Mgr::DeleteWellDataDO_Mgr();
        ShutdownDataFramework();
    }

    // Writes the next data set of the well in the group and returns its file name.
    std::string AddDataSet(const std::string& group, const std::string& well, const std::vector<TestSpec>& tests)
    {
        // EXPECT is used because the ASSERT macros of GoogleTest return without a value, which
        // does not compile in a function returning a string.
        EXPECT_TRUE(files::CreateFolder(ws + group));
        CDataSet dataSet;
        dataSet.SetWellData(std::make_unique<CWellData>());
        for (const TestSpec& t : tests) {
            CTest* test = dataSet.AddNewTest(t.type, t.subType);
            test->SetDescription(t.name);
            // Called for its effect, not its result, and before the data set is stored.
            if (t.analysed)
                (void)test->GetTestAnalysis();
        }
        const std::string name = session->GetDataSet_Mgr()->StoreNewDataSet(&dataSet, ws, group, well);
        EXPECT_FALSE(name.empty());
        return name;
    }

    struct Sheet {
        std::vector<std::string> texts;
        // Counts the texts that contain the string, not its occurrences: a text holding it twice
        // counts once, and "Test 1" is also found in "Test 10".
        int Count(const std::string& text) const
        {
            int n = 0;
            for (const std::string& t : texts)
                n += t.find(text) != std::string::npos ? 1 : 0;
            return n;
        }
        bool Has(const std::string& text) const { return Count(text) > 0; }
    };

    // Runs a job as the print loop does, one recording context per sheet.
    std::vector<Sheet> Run(bool* prepared = nullptr)
    {
        std::vector<Sheet> sheets;
        CPrintInfo info;
        batch->BeginBatch();
        const BOOL ok = batch->OnPreparePrinting(&info);
        if (prepared)
            *prepared = ok != 0;
        if (ok) {
            // One context serves the begin and end calls, while each sheet gets its own, so the
            // texts of two sheets cannot mix.
            CRecordingDC first;
            first.SetMapMode(MM_TWIPS);
            first.SetPrinting(1);
            batch->OnBeginPrinting(&first, &info);
            // The limit of 49 sheets only guards against a job that never ends; normally
            // OnPrepareDC stops the loop.
            for (UINT page = 1; page < 50; ++page) {
                CRecordingDC dc;
                dc.SetMapMode(MM_TWIPS);
                dc.SetPrinting(1);
                info.m_nCurPage = page;
                // Set again before each OnPrepareDC, which clears it once the page number is past
                // the last sheet. That page is then neither printed nor added to the result.
                info.m_bContinuePrinting = 1;
                batch->OnPrepareDC(&dc, &info);
                if (!info.m_bContinuePrinting)
                    break;
                batch->OnPrint(&dc, &info);
                Sheet sheet;
                for (const auto& t : dc.Texts())
                    sheet.texts.push_back(t.text);
                sheets.push_back(std::move(sheet));
            }
            batch->OnEndPrinting(&first, &info);
        }
        // Also runs when preparing failed, so that BeginBatch is matched in either case.
        batch->EndBatch();
        return sheets;
    }

    // The same job once more into a PDF and, through pdftoppm, PNGs of its sheets, to be
    // looked at; the number of pages written.
    int WritePdf(const std::string& name)
    {
        const std::string dir = testsupport::SharedDir("batch");
        const std::string pdf = dir + "/batch_" + name + ".pdf";
        batch->BeginBatch();
        const int written = CPrintJob::PrintToPdf(*batch, pdf, true);
        batch->EndBatch();
        EXPECT_EQ(written, 1);
        // Needs pdftoppm on the machine; without it this check fails.
        EXPECT_EQ(std::system(("pdftoppm -r 60 -png '" + pdf + "' '" + dir + "/batch_" + name + "'").c_str()), 0);
        std::string bytes;
        int pages = 0;
        // Counts pages by the /MediaBox entries in the raw bytes, which relies on each page
        // carrying its own and on those entries not being compressed. An unreadable file gives 0.
        if (files::ReadFile(pdf, bytes))
            for (size_t at = bytes.find("/MediaBox"); at != std::string::npos; at = bytes.find("/MediaBox", at + 1))
                ++pages;
        return pages;
    }

    // The parts printed on a sheet, in drawing order.
    static std::vector<std::string> Parts(const Sheet& sheet)
    {
        // Keeps the texts containing " section " with a space on both sides, so a heading that
        // begins or ends with the word is left out.
        std::vector<std::string> parts;
        for (const std::string& t : sheet.texts)
            if (t.find(" section ") != std::string::npos)
                parts.push_back(t);
        return parts;
    }

    struct Replaced {
        std::string type, subType;
        CAnalysisRegistry::Factory factory;
    };
    // Filled in SetUp and emptied of its factories in TearDown, where they are moved back into the
    // registry.
    std::vector<Replaced> replaced;
    std::string ws;
    CSession_Mgr* session = nullptr;
    CBatchPrint_Mgr* batch = nullptr;
    UiScript script;
};

} // namespace batchfixture
