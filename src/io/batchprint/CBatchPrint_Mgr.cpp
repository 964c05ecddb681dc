/*
 * Prints the stored analyses of a list of data sets as one job, up to four squares to a sheet,
 * with well pages where asked. OnPreparePrinting works out which option bits each entry can print,
 * and from then on those bits are the work left to do. For each sheet OnPrint takes the analysis
 * NextTest selects, has Prepare calculate it once and lets it print, and MarkPrinted clears its
 * bits when it is finished. One data set is held at a time and the current analysis belongs to it,
 * so loading another entry invalidates both.
 */
#include "io/batchprint/CBatchPrint_Mgr.h"

#include "io/batchprint/BatchAnswers.h"

#include "app/dialogs/CProgressBox.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "app/session/CWS_Mgr.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/analysis/CTestAnalysis.h"
#include "platform/ui/dialogs/MessageBoxService.h"
#include "welldata/CWellDataDO_Mgr.h"
#include "welldata/WellDataPrintState.h"

#include <algorithm>

namespace {

constexpr const char* kProgressCaption = "Batch Print";
constexpr const char* kProgressText = "Printing the chosen data sets...";

CBatchPrint_Mgr* g_pBatchPrint_Mgr = nullptr;

// Option bits in the order of each analysis' switches (switch 1 first).
constexpr uint32_t kSwitchBits[CBatchPrint_Mgr::kGroupCount][7] = {
    {CBatchPrint_Mgr::kDynaOverlay, CBatchPrint_Mgr::kDynaPumpCards, CBatchPrint_Mgr::kDynaRodAnalysis,
     CBatchPrint_Mgr::kDynaPowerResults, CBatchPrint_Mgr::kDynaPowerCurrent, CBatchPrint_Mgr::kDynaPowerTorque,
     CBatchPrint_Mgr::kDynaTorque},
    {CBatchPrint_Mgr::kValveAnalysis},
    {CBatchPrint_Mgr::kCBEAnalysis},
    {CBatchPrint_Mgr::kPowerCurrent, CBatchPrint_Mgr::kPowerTorque, CBatchPrint_Mgr::kPowerResults},
    {CBatchPrint_Mgr::kAcuDepth, CBatchPrint_Mgr::kAcuCasingPressure, CBatchPrint_Mgr::kAcuBHP,
     CBatchPrint_Mgr::kAcuCollars},
};

// Null while there is no session; callers check before use.
CDataSet_Mgr* DataSets()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    return session ? session->GetDataSet_Mgr() : nullptr;
}

CWS_Mgr* WorkArea()
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    return session ? session->GetWS_Mgr() : nullptr;
}

// Reads the file anew on each call and gives the caller ownership. Null means a manager is missing
// or the file did not load.
std::unique_ptr<CDataSet> Load(const CBatchPrintList::Entry& entry)
{
    CDataSet_Mgr* dataSets = DataSets();
    CWS_Mgr* ws = WorkArea();
    if (!dataSets || !ws)
        return nullptr;
    return dataSets->LoadDataSet(ws->GetWorkSpace(), entry.group, entry.fileName);
}

// The group's test when it carries a stored analysis.
CTest* AnalysedTest(CDataSet& dataSet, const CBatchPrint_Mgr::OptionGroup& group)
{
    CTest* test = dataSet.FindTest(group.type, group.subType);
    return test && test->GetAnalysisHolder().HasAnalysis() ? test : nullptr;
}

} // namespace

// The order must match the rows of kSwitchBits, because NextTest uses one index for both. It is
// also the order in which an entry's analyses are printed.
const CBatchPrint_Mgr::OptionGroup CBatchPrint_Mgr::kGroups[kGroupCount] = {
    {"DYNAMOMETER", "DYNA", kDynaMask},  {"DYNAMOMETER", "VALVE", kValveMask}, {"DYNAMOMETER", "CBE", kCBEMask},
    {"POWER", "POWER", kPowerMask},      {"ACCOUSTIC", "SINGLESHOT", kAcousticMask},
};

// The number is the bit's place in its row plus one: kAcuBHP stands third in the last row and
// gives 3. A bit found in no row gives 0.
int CBatchPrint_Mgr::SwitchOf(uint32_t bit)
{
    for (const auto& bits : kSwitchBits)
        for (int i = 0; i < 7; ++i)
            if (bits[i] == bit)
                return i + 1;
    return 0;
}

CBatchPrint_Mgr* CBatchPrint_Mgr::CreateBatchPrint_Mgr()
{
    if (!g_pBatchPrint_Mgr)
        g_pBatchPrint_Mgr = new CBatchPrint_Mgr();
    return g_pBatchPrint_Mgr;
}

void CBatchPrint_Mgr::DeleteBatchPrint_Mgr()
{
    // Deleting a null pointer does nothing, so a second call is harmless; clearing the pointer
    // lets CreateBatchPrint_Mgr make a new manager.
    delete g_pBatchPrint_Mgr;
    g_pBatchPrint_Mgr = nullptr;
}

CBatchPrint_Mgr* CBatchPrint_Mgr::GetBatchPrint_Mgr()
{
    return g_pBatchPrint_Mgr;
}

CBatchPrint_Mgr::CBatchPrint_Mgr()
{
    Reset();
}

// The data set goes; the current analysis belongs to it.
CBatchPrint_Mgr::~CBatchPrint_Mgr() = default;

void CBatchPrint_Mgr::Reset()
{
    // Clears the print options and the kind flags; the list of data sets stays.
    m_nPrintOptions = 0;
    m_bHasDyna = m_bHasValve = m_bHasCBE = m_bHasPower = m_bHasAcoustic = 0;
}

// ---- the job ----

BOOL CBatchPrint_Mgr::OnPreparePrinting(CPrintInfo* /*info*/)
{
    // The first NextTest copies this -1 to m_nPrevEntry and sets a real index here, so the first
    // entry counts as a new one.
    m_nCurEntry = -1;
    m_nPrevEntry = -2;
    m_nPosition = -1;
    m_pCurAnalysis = nullptr;
    // No entry has index -1, so the first Prepare cannot take an earlier job's result for its own.
    m_nPreparedEntry = -1;
    m_nPreparedMask = 0;
    m_bContinue = 1;
    m_bWellPagePrinted = 0;
    // The list may be another one than the held data set came from.
    m_pDataSet.reset();
    m_nLoadedEntry = -1;

    bool printable = false;
    for (int i = 0; i < m_List.GetCount(); ++i) {
        CBatchPrintList::Entry& entry = m_List.GetEntry(i);
        // The bits are rebuilt from the file, as an earlier job has used them up. If dynamometer
        // and power are asked for but only the power test has an analysis, just the power bits are
        // set.
        entry.flags = 0;
        const std::unique_ptr<CDataSet> dataSet = Load(entry);
        if (!dataSet)
            continue;
        for (const OptionGroup& group : kGroups)
            if ((m_nPrintOptions & group.mask) && AnalysedTest(*dataSet, group))
                entry.flags |= m_nPrintOptions & group.mask;
        // An entry with no analysis to print still gets its well page. The marker is compared as a
        // whole value elsewhere, so it must not be mixed with option bits.
        if (entry.flags == 0 && m_bPrintWellFile && dataSet->GetWellData())
            entry.flags = kWellPageOnly;
        printable = printable || entry.flags != 0;
    }
    if (!printable) {
        AfxMessageBox(kNothingToPrint, MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    return TRUE;
}

void CBatchPrint_Mgr::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    CTestAnalysis::BeginPrinting(dc, info);
    CreatePrintFonts(dc, info);
    m_bCalledOff = false;
    // A preview gets no progress box, and StepBox then does nothing.
    if (!info || !info->m_bPreview) {
        m_pBox = std::make_unique<CProgressBox>(kProgressCaption, kProgressText);
        (void)m_pBox->Open(m_List.GetCount());
    }
}

void CBatchPrint_Mgr::OnPrepareDC(CDC* /*dc*/, CPrintInfo* info)
{
    // Read before the next sheet is printed: a false value ends the job, either because OnPrint
    // found no more work or because the user called it off.
    if (info)
        info->m_bContinuePrinting = m_bContinue && !m_bCalledOff;
}

void CBatchPrint_Mgr::OnEndPrinting(CDC* dc, CPrintInfo* info)
{
    CTestAnalysis::EndPrinting(dc, info);
    DeletePrintFonts(dc, info);
    m_pSheetDC = nullptr;
    m_pSheetInfo = nullptr;
    m_pBox.reset();
}

void CBatchPrint_Mgr::StepBox()
{
    // Until NextTest has selected something the entry is -1, hence the lower bound. Calling off
    // takes effect at the next OnPrepareDC, so the sheet in hand is finished first.
    if (m_pBox && !m_pBox->StepTo(std::max(m_nCurEntry, 0)))
        m_bCalledOff = true;
}

CDataSet* CBatchPrint_Mgr::LoadEntry(int index)
{
    if (m_nLoadedEntry == index && m_pDataSet)
        return m_pDataSet.get();
    // Cleared before the data set goes, because the analysis belongs to it.
    m_pCurAnalysis = nullptr;
    m_pDataSet.reset();
    const CBatchPrintList::Entry& entry = m_List.GetEntry(index);
    m_pDataSet = Load(entry);
    // After a failed load the index is -1, so no entry is taken for loaded.
    m_nLoadedEntry = m_pDataSet ? index : -1;
    // Page titles name the group and file of the entry printing.
    if (CDataSet_Mgr* dataSets = DataSets())
        (void)dataSets->SetFileName(entry.fileName);
    if (CWS_Mgr* ws = WorkArea())
        (void)ws->SetGroup(entry.group);
    return m_pDataSet.get();
}

// Returns the same analysis until MarkPrinted releases it, so an analysis can run over several
// sheets. Otherwise it takes the first entry and group with bits left. Selecting from another
// entry replaces the held data set, and pointers into the old one are then dead.
CTestAnalysis* CBatchPrint_Mgr::NextTest()
{
    if (m_pCurAnalysis)
        return m_pCurAnalysis;
    m_bWellPagePrinted = 0;
    // Entries whose bits are all printed are not loaded again.
    for (int i = 0; i < m_List.GetCount(); ++i) {
        CBatchPrintList::Entry& entry = m_List.GetEntry(i);
        if (entry.flags == 0 || entry.flags == kWellPageOnly)
            continue;
        CDataSet* dataSet = LoadEntry(i);
        if (!dataSet) {
            entry.flags = 0; // it loaded when the job began; it is not asked about again
            continue;
        }
        for (int g = 0; g < kGroupCount; ++g) {
            const OptionGroup& group = kGroups[g];
            if (!(m_nPrintOptions & group.mask) || !(entry.flags & group.mask))
                continue;
            CTest* test = AnalysedTest(*dataSet, group);
            CTestAnalysis* analysis = test ? test->GetTestAnalysis() : nullptr;
            if (!analysis) {
                // Drops just this kind; the entry's other kinds are still tried.
                entry.flags &= ~group.mask;
                continue;
            }
            // Each switch gets its bit or zero, so choices left from an earlier use are
            // overwritten. The row ends at its first zero: with only kPowerTorque chosen, the
            // three power switches get zero, non-zero, zero.
            for (int s = 0; s < 7 && kSwitchBits[g][s]; ++s)
                analysis->SetPrintOption(s, static_cast<int>(m_nPrintOptions & kSwitchBits[g][s]));
            m_pCurAnalysis = analysis;
            m_nPrevEntry = m_nCurEntry;
            m_nCurEntry = i;
            m_nCurGroupMask = m_nPrintOptions & group.mask;
            return analysis;
        }
        // No kind is left to print for this entry, so it is closed and later searches skip it
        // without loading.
        entry.flags = 0;
    }
    m_pCurAnalysis = nullptr;
    return nullptr;
}

void CBatchPrint_Mgr::MarkPrinted()
{
    // Takes away the bits of the current kind only; the entry's other kinds stay due. Clearing the
    // pointer below is what lets NextTest move on.
    if (m_nCurEntry >= 0 && m_nCurEntry < m_List.GetCount())
        m_List.GetEntry(m_nCurEntry).flags &= ~m_nCurGroupMask;
    m_pCurAnalysis = nullptr;
}

bool CBatchPrint_Mgr::Prepare(CTestAnalysis* analysis)
{
    // OnPrint comes back to the same analysis for further squares and sheets; entry and kind
    // together tell that it is already calculated, and the first outcome is returned again.
    if (m_nPreparedEntry == m_nCurEntry && m_nPreparedMask == m_nCurGroupMask)
        return m_bPreparedOk != 0;
    if (CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr())
        catalogue->BindWellData(analysis->GetWellData());
    // Nobody answers questions in a batch: the calculation takes the fixed answers.
    batchanswers::Install(m_pDataSet.get());
    batchanswers::Install(analysis);
    // The well data and the batch answers must be in place by now, since the calculation may ask
    // questions.
    analysis->BuildResults();
    m_bPreparedOk = analysis->Calculate(0) != 0;
    m_nPreparedEntry = m_nCurEntry;
    m_nPreparedMask = m_nCurGroupMask;
    return m_bPreparedOk != 0;
}

int CBatchPrint_Mgr::NextPrintPosition()
{
    // From -1 the calls give squares 0, 1, 2 and 3; the next one finds the sheet full, returns -1
    // and starts the count again.
    ++m_nPosition;
    if (m_nPosition > 3) {
        m_nPosition = -1;
        return -1;
    }
    // The sheet's first square brings the page header of the analysis printing.
    if (!m_bSheetHeaderPrinted && m_pSheetDC && m_pCurAnalysis) {
        m_bSheetHeaderPrinted = 1;
        m_pCurAnalysis->PrintPageHeader(m_pSheetDC, m_pSheetInfo);
        CTestAnalysis::ResetColumns();
    }
    return m_nPosition;
}

bool CBatchPrint_Mgr::PendingWellPages() const
{
    for (int i = 0; i < m_List.GetCount(); ++i)
        if (m_List.GetEntry(i).flags == kWellPageOnly)
            return true;
    return false;
}

bool CBatchPrint_Mgr::PrintPendingWellPage(CDC* dc, CPrintInfo* info)
{
    // An analysis already selected goes first; loading another entry here would destroy it.
    if (m_pCurAnalysis)
        return false;
    for (int i = 0; i < m_List.GetCount(); ++i) {
        CBatchPrintList::Entry& entry = m_List.GetEntry(i);
        if (entry.flags == 0)
            continue;
        // An earlier entry still has analyses to print, so the well page waits. With entries
        // marked done, well page, dynamometer, the second prints now; with dynamometer, well page,
        // nothing does.
        if (entry.flags != kWellPageOnly)
            return false;
        // Cleared before loading, so an entry that fails to load is not tried again.
        entry.flags = 0;
        CDataSet* dataSet = LoadEntry(i);
        if (!dataSet)
            continue;  // it loaded when the job began; nothing to print of it now
        PrintWellPage(dc, info, dataSet->GetWellData());
        return true;
    }
    return false;
}

void CBatchPrint_Mgr::PrintWellPage(CDC* dc, CPrintInfo* info, CWellData* well)
{
    CWellDataDO_Mgr* catalogue = CWellDataDO_Mgr::GetWellDataDO_Mgr();
    if (!catalogue)
        return;
    catalogue->BindWellData(well);
    // Always the general page: the job's sheet number says nothing about the well.
    (void)catalogue->PrintBaseWellFilePage(dc, info, false);
}

void CBatchPrint_Mgr::OnPrint(CDC* dc, CPrintInfo* info)
{
    // Kept for this sheet only, so that NextPrintPosition can print the header when the first
    // square is taken; each way out clears them again.
    m_pSheetDC = dc;
    m_pSheetInfo = info;
    m_bSheetHeaderPrinted = 0;
    m_nPosition = -1;
    // Something is on the sheet: a square or a base-well-file page. Until then an analysis
    // that had nothing to show leaves the sheet to the next one, so no sheet goes out blank
    // while another analysis follows.
    bool used = false;
    if (PrintPendingWellPage(dc, info)) {
        // A well page has the sheet to itself. Looking ahead with NextTest also selects the
        // analysis the next sheet begins with.
        m_bContinue = NextTest() || PendingWellPages() ? 1 : 0;
        m_pSheetDC = nullptr;
        m_pSheetInfo = nullptr;
        StepBox();
        return;
    }
    // Square 3 is the last, so below 3 at least one is free.
    while (m_nPosition < 3) {
        CTestAnalysis* a = NextTest();
        if (!a) {
            m_bContinue = PendingWellPages() ? 1 : 0;
            break;
        }
        const bool ok = Prepare(a);
        if (m_nCurEntry != m_nPrevEntry) {
            // The well page comes before the entry's first analysis, on a sheet of its own. If
            // this sheet is already in use, the loop ends with nothing marked and the next sheet
            // starts with the well page.
            if (m_bPrintWellFile && !m_bWellPagePrinted) {
                if (!used) {
                    PrintWellPage(dc, info, a->GetWellData());
                    m_bWellPagePrinted = 1;
                }
                break;
            }
            // Marks the entry as begun, so on the next sheet the same analysis goes straight to
            // printing. The break after it gives a new data set a fresh sheet.
            m_nPrevEntry = m_nCurEntry;
            if (used)
                break;
        }
        if (!ok) {
            // Texts add up over the entry's analyses, so a second failure shows the first one's
            // message as well. The failed kind is then marked as printed and ends the sheet.
            std::string& errors = m_List.GetEntry(m_nCurEntry).errorText;
            errors += "\n" + a->GetMessageText();
            const int p = NextPrintPosition();
            a->SetBatchDone();
            a->PrintMessagePanel(dc, errors, p);
            MarkPrinted();
            // Another data set or kind may still follow on the next sheet.
            if (!NextTest())
                m_bContinue = PendingWellPages() ? 1 : 0;
            break;
        }
        const int before = m_nPosition;
        const int done = a->PrintBatchReport(dc, info);
        const bool printed = m_nPosition != before;
        used = used || printed;
        // The analysis has more to show and stays selected: it gets the next square, or the next
        // sheet if this one is full.
        if (!done && printed)
            continue;
        // Done, or an analysis that neither printed nor finished: it does not come back.
        const std::string type = a->GetTest() ? a->GetTest()->GetType() : std::string();
        // The type was copied beforehand, because the NextTest below may load another data set and
        // destroy the analysis just printed.
        MarkPrinted();
        CTestAnalysis* b = NextTest();
        if (!b) {
            m_bContinue = PendingWellPages() ? 1 : 0;
            break;
        }
        // Once something is on the sheet, a test of another type starts a new one, as the header
        // belongs to the analysis that printed first. Kinds sharing a type, like the first three
        // in kGroups, can share a sheet.
        if (used && (!b->GetTest() || b->GetTest()->GetType() != type))
            break;
    }
    m_pSheetDC = nullptr;
    m_pSheetInfo = nullptr;
    StepBox();
}
