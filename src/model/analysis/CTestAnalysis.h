#pragma once
// Base of every module's analysis of a test: the protocol the program drives an analysis
// through (load the channels, check the inputs, calculate, build the results, print) and the
// one stored flag all analyses share, whether the test is the current one of its kind.
// Each module's analysis class derives from it; the holder in the test creates and stores it.
#include "platform/core/CObject.h"
#include "platform/ui/windows/WinDefs.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CDataObject;
class CDC;
class CPrintPageSource;
class CTest;
class CWellData;
struct CPrintInfo;

class CTestAnalysis : public CObject {
    DECLARE_SERIAL(CTestAnalysis)

public:
    static constexpr int kPrintOptions = 10;

    CTestAnalysis();
    explicit CTestAnalysis(CTest* test);
    // The data objects belong to their group; only the list goes.
    ~CTestAnalysis() override;
    CTestAnalysis(const CTestAnalysis&) = delete;
    CTestAnalysis& operator=(const CTestAnalysis&) = delete;

    // The first part of every analysis body (version 2: the current flag).
    void Serialize(CArchive& ar) override;

    virtual void Init() {}
    virtual void ClearResults() {}
    virtual int ProcessChannelData(int /*force*/) { return 1; }
    virtual int PrepareData(int /*force*/) { return 1; }
    // Appends one line per missing input to message (see AddMissing); 0 stops the calculation.
    virtual int CheckInputs(std::string& /*message*/) { return 1; }
    virtual int PreCalc(int /*force*/) { return 1; }
    virtual int Calculate(int /*force*/) { return 1; }
    virtual void SetDefaults() {}
    virtual void ClearCalculatedValues() {}
    virtual void InvalidateResults() { m_bResultsBuilt = 0; }
    virtual void BuildResults() { m_bResultsBuilt = 1; }
    // The missing double when the analysis has no such result.
    virtual double GetResultValue(int id);
    virtual void PreparePrintPage(CDC* /*dc*/, CPrintInfo* /*info*/) {}
    virtual void PrintPage(CDC* /*dc*/, CPrintInfo* /*info*/) {}
    virtual int PreparePrinting(CPrintInfo* /*info*/) { return 1; }
    virtual int PrintBatchReport(CDC* /*dc*/, CPrintInfo* /*info*/) { return SetBatchDone(); }
    virtual int SetBatchDone()
    {
        m_bBatchDone = 1;
        return 1;
    }
    // Batch printing hands out the squares of a sheet: each part an analysis prints into a
    // batch sheet asks for its square first (0 to 3), and -1 means the sheet is full (the part
    // waits for the next sheet). The batch printer installs the source; without one every part
    // goes into square 0.
    using PrintPositionSource = std::function<int()>;
    static void SetPrintPositionSource(PrintPositionSource source);
    static int NextPrintPosition();
    virtual std::string GetResultText(const std::string& /*itemName*/) { return {}; }
    virtual std::string GetTypeName() { return {}; }
    virtual void BuildReportLayout() {}
    virtual void PrepareLayoutPage(const std::string& /*pageName*/) {}
    virtual void DrawReportPage(const std::string& /*pageName*/) {}

    // The print frame every analysis prints its pages in. Coordinates are twips with y
    // growing upwards; the state (fonts, pens, page geometry, print rectangle, columns and
    // running line) is one for the whole program, made by BeginPrinting and deleted by
    // EndPrinting.
    static void BeginPrinting(CDC* dc, CPrintInfo* info);
    static void EndPrinting(CDC* dc = nullptr, CPrintInfo* info = nullptr);
    static int IsPrintingBegun();
    static void ResetPageLayout();
    static void ResetColumns();
    // The value (right-aligned) and unit columns of the rows, from the row's x.
    static void SetColumns(int valueColumn, int unitColumn);
    static int GetValueColumn();
    static int GetUnitColumn();
    // Quadrant 0 (upper left) to 3 (lower right); any other value leaves the rectangle.
    static void SetLayout(int quadrant);
    // The whole page body as the rectangle (a page of one graph).
    static void SetPageLayout();
    static void GetPageRect(CPrintInfo* info);
    static CRect GetPrintRect();
    static int GetNormalLineStep();
    static int GetBoldLineStep();
    static int GetPrintLine();
    static void SetPrintLine(int y);

    static void DrawCenteredText(CDC* dc, const std::string& text);
    static void DrawPrintFrame(CDC* dc);
    // Copies the chart's print page into the rectangle, framed with the thick pen.
    static int DrawGraph(CDC* dc, CPrintPageSource* graph, const CRect& rect);
    int PrintMessagePanel(CDC* dc, const std::string& text, int quadrant);
    // Caption at x (alignment given), value right-aligned at the value column, unit at the
    // unit column; y moves one normal line down.
    static void PrintRow(CDC* dc, int x, int& y, const std::string& caption, const std::string& value,
                         const std::string& unit, UINT align, int bold);
    // which: 1 caption, 2 value ("- * -" when missing), 4 unit name.
    static void PrintDataObject(CDC* dc, int x, int& y, const CDataObject* object, int cell, int which);
    static void PrintBoldLine(CDC* dc, int x, int& y, const std::string& text, UINT align);
    static void PrintBar(CDC* dc, const std::string& text, int height);
    static int NextLine();
    static void AdvanceLine(int& y);
    // A report font: the normal font becomes a copy of itself of the height (twips), selected
    // in the context, with the line step from its metrics, until PopNormalFont restores the
    // previous font and step. Pushes nest one deep; 0 when printing has not begun.
    static int PushNormalFont(CDC* dc, int height);
    static void PopNormalFont(CDC* dc);
    // The page header and footer; 1.
    virtual int PrintPageHeader(CDC* dc, CPrintInfo* info);
    // "Group: ... Well: ... (acquired on: ...)" and the text, centred on line y; y moves one
    // normal line down; 1.
    virtual int PrintTitle(CDC* dc, int& y, const std::string& text = {});

    CTest* GetTest() const { return m_pTest; }
    void SetTest(CTest* test) { m_pTest = test; }
    // The test's well record; null without a test.
    CWellData* GetWellData() const;
    // Whether the well's net torque is worked out from the counterbalance effect (its torque
    // calculation option is 0).
    bool UsesCounterbalanceEffect() const;

    int IsCurrent() const { return m_bCurrent; }
    void SetCurrent(int flag) { m_bCurrent = flag; }
    int IsBatchDone() const { return m_bBatchDone; }
    int IsResultsBuilt() const { return m_bResultsBuilt; }

    // Appends a data object (not owned); 0 for none.
    int AddDataObject(CDataObject* object);
    const std::vector<CDataObject*>& GetDataObjects() const { return m_DataObjects; }

    // When the object holds no value at (cell, 0) appends "Missing: ", its caption, the
    // suffix and "\r\n" to message and returns 1; otherwise returns 0 and leaves message.
    int AddMissing(std::string& message, const CDataObject* object, int cell,
                   std::string_view suffix = {});

    // Options 0..8 from elements 1..9 (element 0 and option 9 are left alone).
    void SetPrintOptions(const std::array<int, kPrintOptions>& options);
    void SetAllPrintOptions(int value);
    int GetPrintOption(int index) const;  // 0 outside 0..9
    void SetPrintOption(int index, int value);  // nothing outside 0..9

    // The error and warning lines the last check or calculation collected.
    const std::string& GetMessageText() const { return m_strText; }

protected:
    std::string m_strText;         // for the subclasses
    CTest* m_pTest = nullptr;      // not owned
    void* m_pUserData = nullptr;   // for the subclasses
    int m_bCurrent = 0;
    std::array<int, kPrintOptions> m_PrintOptions{};
    int m_bBatchDone = 0;
    int m_bResultsBuilt = 0;
    std::vector<CDataObject*> m_DataObjects;  // not owned
};
