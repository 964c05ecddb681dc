#pragma once
// The batch printer: prints, in one print job, the analysed tests of the data-set files the
// report wizard chose, four squares to a landscape sheet. It holds the list, the report parts
// chosen (one option bit each, grouped by test kind) and the state of the job; the view hands
// its five print operations over to it while a batch job runs, and each module analysis
// prints its parts into the squares it asks for (NextPrintPosition, installed as the
// analyses' position source).
//
// A sheet holds squares of one data set and one test type only: the dynamometer family of
// one data set (DYNA, VALVE, CBE) may share a sheet, a power or acoustic test starts its own,
// and a new data set starts a new sheet, after its base-well-file sheet when that is chosen.
// An analysis whose calculation fails fills one square with the data set's error text.
//
// One object, created at start-up (CreateBatchPrint_Mgr). User-interface thread only.
#include "io/batchprint/CBatchPrintList.h"
#include "platform/gdi/CPrintJob.h"

class CWellData;

#include <cstdint>
#include <memory>
#include <string>

class CDataSet;
class CProgressBox;
class CTestAnalysis;

class CBatchPrint_Mgr : public CPrintJob::Client {
public:
    // Print-option bits, one per report part.
    static constexpr uint32_t kDynaOverlay = 0x0001;
    static constexpr uint32_t kDynaPumpCards = 0x0002;
    static constexpr uint32_t kDynaRodAnalysis = 0x0004;
    static constexpr uint32_t kDynaPowerCurrent = 0x0008;
    static constexpr uint32_t kDynaTorque = 0x0010;
    static constexpr uint32_t kDynaPowerTorque = 0x0020;
    static constexpr uint32_t kDynaPowerResults = 0x0040;
    static constexpr uint32_t kCBEAnalysis = 0x0080;
    static constexpr uint32_t kValveAnalysis = 0x0100;
    static constexpr uint32_t kPowerCurrent = 0x0200;
    static constexpr uint32_t kPowerTorque = 0x0400;
    static constexpr uint32_t kPowerResults = 0x0800;
    static constexpr uint32_t kAcuDepth = 0x1000;
    static constexpr uint32_t kAcuCasingPressure = 0x2000;
    static constexpr uint32_t kAcuBHP = 0x4000;
    static constexpr uint32_t kAcuCollars = 0x8000;

    static constexpr uint32_t kDynaMask = 0x007F;
    static constexpr uint32_t kValveMask = 0x0100;
    static constexpr uint32_t kCBEMask = 0x0080;
    static constexpr uint32_t kPowerMask = 0x0E00;
    static constexpr uint32_t kAcousticMask = 0xF000;

    // One kind of test and the bits of its report parts, in the order the groups are examined.
    struct OptionGroup {
        const char* type;
        const char* subType;
        uint32_t mask;
    };
    static constexpr int kGroupCount = 5;
    static const OptionGroup kGroups[kGroupCount];
    // The analysis' print-option switch (1 = the first) an option bit sets.
    static int SwitchOf(uint32_t bit);

    static constexpr const char* kNothingToPrint =
        "NOTE:\n\nNone of the chosen data sets holds an analysed test with the chosen report parts.\n"
        "Nothing was sent to the printer.";

    static CBatchPrint_Mgr* CreateBatchPrint_Mgr();
    static void DeleteBatchPrint_Mgr();
    static CBatchPrint_Mgr* GetBatchPrint_Mgr();

    CBatchPrint_Mgr();
    ~CBatchPrint_Mgr() override;
    CBatchPrint_Mgr(const CBatchPrint_Mgr&) = delete;
    CBatchPrint_Mgr& operator=(const CBatchPrint_Mgr&) = delete;

    void BeginBatch() { m_bBatchPrinting = 1; }
    void EndBatch() { m_bBatchPrinting = 0; }
    int IsPrintingReport() const { return m_bBatchPrinting; }

    // Clears the print options and the five found-type flags.
    void Reset();

    // The view's five print operations while its batch flag is set. Preparation refuses (0,
    // with a note) when no entry has anything to print, so no blank page goes out.
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    // Cancel in the progress box the job shows (not in print preview) calls it off.
    bool IsCalledOff() const override { return m_bCalledOff; }

    // The square of a sheet the next part goes into: 0, 1, 2, 3 on the first four calls of a
    // sheet, then -1 (the sheet is full), after which the count starts again at 0.
    int NextPrintPosition();

    CBatchPrintList& GetList() { return m_List; }
    const CBatchPrintList& GetList() const { return m_List; }
    uint32_t GetPrintOptions() const { return m_nPrintOptions; }
    void SetPrintOptions(uint32_t options) { m_nPrintOptions = options; }
    int GetPrintWellFile() const { return m_bPrintWellFile; }
    void SetPrintWellFile(int on) { m_bPrintWellFile = on; }

    int m_bHasDyna = 0;
    int m_bHasValve = 0;
    int m_bHasCBE = 0;
    int m_bHasPower = 0;
    int m_bHasAcoustic = 0;

private:
    // The analysis that prints next, or null when the job is done. Keeps the current one
    // until it is marked printed; a data set is loaded only when another entry's turn comes.
    CTestAnalysis* NextTest();
    void MarkPrinted();
    // The loaded data set of entry index, loading it when another one is held.
    CDataSet* LoadEntry(int index);
    // Binds the analysis' well record, builds its results and calculates it, once per job for
    // each (entry, group).
    bool Prepare(CTestAnalysis* analysis);
    void PrintWellPage(CDC* dc, CPrintInfo* info, CWellData* well);
    // An entry whose data set has none of the chosen report parts still prints its base well
    // file when that is chosen: alone on a sheet, once no analysis is part-way through.
    static constexpr uint32_t kWellPageOnly = 0x80000000u;
    bool PendingWellPages() const;
    // Prints the first pending entry's base well file when it is one of those; true then.
    bool PrintPendingWellPage(CDC* dc, CPrintInfo* info);
    // The box at the entries done so far; Cancel there calls the job off.
    void StepBox();

    CBatchPrintList m_List;
    // A long batch (about 50 ms a data set, bench/bench_batch_print) shows how far it is and
    // can be called off.
    std::unique_ptr<CProgressBox> m_pBox;
    bool m_bCalledOff = false;
    int m_bContinue = 1;
    int m_bPrintWellFile = 0;
    uint32_t m_nPrintOptions = 0;
    int m_bBatchPrinting = 0;
    int m_nCurEntry = -1;
    int m_nPrevEntry = -2;
    int m_nPosition = -1;
    uint32_t m_nCurGroupMask = 0;
    CTestAnalysis* m_pCurAnalysis = nullptr; // belongs to m_pDataSet
    std::unique_ptr<CDataSet> m_pDataSet;
    int m_nLoadedEntry = -1;
    int m_bWellPagePrinted = 0;

    // The analysis prepared last, known by its entry and group: a reloaded data set may put
    // another analysis at the old address.
    int m_nPreparedEntry = -1;
    uint32_t m_nPreparedMask = 0;
    int m_bPreparedOk = 0;

    // The sheet being printed: its page header goes out with its first square, so a sheet
    // without squares (a base-well-file sheet) has none but its own.
    CDC* m_pSheetDC = nullptr;
    CPrintInfo* m_pSheetInfo = nullptr;
    int m_bSheetHeaderPrinted = 0;
};
