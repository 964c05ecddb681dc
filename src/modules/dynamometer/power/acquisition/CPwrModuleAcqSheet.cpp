/*
 * Takes a power test through its cycle: created with two channels, shown live, captured, offered
 * for saving and replaced by a new, empty test. The instruction page creates the first test and
 * starts it; StopAndSave() prepares the next, which waits for StartDisplay(). The set pointer
 * refers into the owned test, so the two are replaced and cleared together.
 */
#include "modules/dynamometer/power/acquisition/CPwrModuleAcqSheet.h"

#include "app/sheets/CMessagePage.h"
#include "instrument/CDA_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CTest.h"
#include "model/test/CXData.h"
#include "modules/dynamometer/acquisition/DynAcqTexts.h"
#include "modules/dynamometer/acquisition/sheets/RecordingHandOver.h"
#include "modules/dynamometer/power/acquisition/CPwrAcqInstructPage.h"
#include "modules/dynamometer/power/acquisition/CPwrAcqPage.h"
#include "modules/dynamometer/power/acquisition/PowerAcqTexts.h"
#include "selection/dialogs/AcqStartBox.h"

CPwrModuleAcqSheet::CPwrModuleAcqSheet(CWnd* parent, UINT selectPage) : CBasePropertySheet("this", parent, selectPage)
{
    poweracq::Register();
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // During a background run the sheet gets a single page with the status text. Without the
    // instruction page no test is created and StartQZ() is not called from this sheet.
    if (da && da->IsBkgndRunning()) {
        auto* page = new CMessagePage(CMessagePage::kTemplate, dynacq::kTabMessage);
        page->m_strMessage = da->GetBkgndStatus();
        AddPage(page);
        return;
    }
    AddPage(new CPwrAcqInstructPage);
    AddPage(new CPwrAcqPage);
}

// The test goes first, while the pages kept by the base class can still be reached and the
// instrument has not been stopped. StopQZ() is skipped while background activity exists.
CPwrModuleAcqSheet::~CPwrModuleAcqSheet()
{
    DeleteTest();
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (da && da->IsConnected() && !da->IsBkgndActive())
        da->StopQZ();
}

// Returns at once when the sheet owns no test. Otherwise the order matters: the charts let go, the
// instrument lets go, and only then is the memory freed; freeing it earlier would leave them with
// dangling pointers.
void CPwrModuleAcqSheet::DeleteTest()
{
    if (!m_pTest)
        return;
    for (int i = 0; i < GetPageCount(); ++i)
        if (auto* page = dynamic_cast<CPwrAcqPage*>(GetPageAt(i)))
            page->ForgetTest(m_pAcqSet);
    recording::ReleaseFromInstrument(*m_pTest);
    m_pAcqSet = nullptr;
    m_pTest.reset();
}

CTest* CPwrModuleAcqSheet::CreateTest(int /*discard*/)
{
    // A test the sheet still owns was never saved; a saved one belongs to the data set.
    DeleteTest();
    m_pTest = std::make_unique<CTest>("POWER", "POWER");
    m_pTest->SetDescription("Power Analysis Test");
    m_pAcqSet = m_pTest->AddNewAcqSet("POWER");
    const CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // CURRENT gets the coefficient 100.0 only when the driver name is kModelK3; another driver, or
    // no manager at all, gives 35.35.
    const struct {
        int number;
        const char* name;
        const char* label;
        const char* units;
        double c1;
    } channels[] = {
        {0, "POWER", "Power", "KW", 100.0},
        {9, "CURRENT", "Current", "Amp", da && da->GetDriverName() == CDA_Mgr::kModelK3 ? 100.0 : 35.35},
    };
    for (const auto& c : channels) {
        CChannel* channel = m_pAcqSet->AddChannel(c.number, c.name, kRate, -1.0, -1.0, -1.0);
        if (!channel)
            continue;
        // The ring is created for 2000 samples, which at 30 samples a second cover about 67
        // seconds.
        channel->CreateSignalData(kRingSamples, CXData::kDouble, CXData::kRingMode);
        channel->SetLabel(c.label);
        channel->SetEngUnits(c.units);
        channel->SetCoefficient(1, c.c1);
        if (c.number == 9)
            channel->SetDifferenceChannel(true);  // option flag 0x10, announced by the driver
        channel->SetUseEngUnits(true);
    }
    return m_pTest.get();
}

// Returns 1 even without a manager or a set, so the result does not tell whether the acquisition
// started.
int CPwrModuleAcqSheet::StartDisplay()
{
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr(); da && m_pAcqSet)
        (void)acqstart::StartOrTell(*da, m_pAcqSet);
    return 1;
}

int CPwrModuleAcqSheet::StartRecording()
{
    if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
        da->StartAcqDataCapture(0);
    return 1;
}

// Returns 1 only if a capture was in progress. Besides the capture it stops the acquisition
// itself, which is why the display has to be started again afterwards.
int CPwrModuleAcqSheet::StopCapture()
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (!da || !da->IsConnected() || !da->IsCapturing())
        return 0;
    da->StopAcqDataCapture();
    da->StopAcq();
    return 1;
}

int CPwrModuleAcqSheet::StopAndSave()
{
    // With nothing being captured no save dialog appears and the current test stays in place.
    if (!StopCapture())
        return 0;
    const INT_PTR result = recording::OfferToSave(this, "POWER", m_pTest, m_pAcqSet);
    // A new, empty test follows whatever the answer was. CreateTest() ignores its argument,
    // because m_pTest still holding a test is what decides whether one is deleted.
    CreateTest(result == IDCANCEL ? 1 : 0);
    return 1;
}

LRESULT CPwrModuleAcqSheet::OnAnalyzeWhileAcquiring()
{
    recording::AnalyzeWhileAcquiring("POWER", m_pTest.get());
    return 0;
}

LRESULT CPwrModuleAcqSheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kAnalyzeWhileAcquiring)
        return OnAnalyzeWhileAcquiring();
    if (message == kRemovePagesAfterFirst) {
        RemovePagesAfterFirst();
        return 0;
    }
    return CBasePropertySheet::WindowProc(message, wParam, lParam);
}
