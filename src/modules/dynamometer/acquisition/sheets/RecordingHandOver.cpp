/*
 * Passes a recorded test from the instrument to whoever owns it next. ReleaseFromInstrument
 * detaches the sets before a test is deleted, OfferToSave moves ownership out of the caller's
 * pointer after a successful save, and AnalyzeWhileAcquiring passes the test on without taking
 * ownership.
 */
#include "modules/dynamometer/acquisition/sheets/RecordingHandOver.h"

#include "app/session/CSession_Mgr.h"
#include "instrument/CDA_Mgr.h"
#include "model/test/CTest.h"
#include "selection/datasets/CSaveAcquiredDataSetDlg.h"

namespace recording {

void ReleaseFromInstrument(const CTest& test)
{
    CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    if (!da)
        return;
    // The driver writes into the set's channels while it acquires.
    if (da->IsAcqRunning()) {
        // Capture and acquisition stop before the sets are released, so that no set is let go
        // while it is still being filled.
        da->StopAcqDataCapture();
        da->StopAcq();
    }
    for (int i = 0; i < test.GetAcqSetCount(); ++i)
        da->ReleaseAcqSet(test.GetAcqSet(i));
}

INT_PTR OfferToSave(CWnd* parent, const char* moduleKey, std::unique_ptr<CTest>& test, CAcqSet*& set)
{
    INT_PTR result = IDCANCEL;
    CSaveAcquiredDataSetDlg::Outcome outcome = CSaveAcquiredDataSetDlg::Outcome::Declined;
    // Each attempt gets a fresh dialog; only NotSaved repeats it, while Declined and Saved both
    // end the loop.
    do {
        CSaveAcquiredDataSetDlg dlg(parent);
        dlg.SetModuleKey(moduleKey);
        dlg.SetTest(test.get());
        result = dlg.DoModal();
        outcome = dlg.GetOutcome();
    } while (outcome == CSaveAcquiredDataSetDlg::Outcome::NotSaved && test);
    if (outcome == CSaveAcquiredDataSetDlg::Outcome::Saved && test) {
        if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
            for (int i = 0; i < test->GetAcqSetCount(); ++i)
                da->ReleaseAcqSet(test->GetAcqSet(i));
        static_cast<void>(test.release());  // the data set's now
        // The caller's set pointer is cleared together with its ownership, so it no longer refers
        // into a test it does not own.
        set = nullptr;
    }
    return result;
}

void AnalyzeWhileAcquiring(const char* moduleKey, CTest* test)
{
    if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr()) {
        session->NewDataSet(false);
        session->StartAnalysisChild(moduleKey, test);
    }
}

} // namespace recording
