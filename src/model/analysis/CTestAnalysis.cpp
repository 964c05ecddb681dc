/*
 * Gives the analyses of a test a common base: the stored current flag, the list of data objects,
 * the print options and the static helpers that draw report pages. The helpers share one static
 * print state, so their order matters: BeginPrinting makes the fonts and pens, a layout call
 * chooses the box, the row and title methods draw and move y on, and EndPrinting frees the fonts
 * and pens. Line steps are negative because y grows upwards, so adding a step goes down the page.
 * The row, title and bold-line methods put back the font and alignment they found.
 */
#include "model/analysis/CTestAnalysis.h"

#include "model/well/CBeamPump.h"
#include "model/well/CWellData.h"

#include "framework/datainfo/CDataInfoCommon.h"
#include "framework/data/CDataObject.h"
#include "model/test/CTest.h"
#include "model/MissingValue.h"
#include "model/ModelStrings.h"
#include "framework/units/CUnitInfo.h"
#include "framework/units/CUnitsCategory.h"
#include "model/print/CPrintSettingsSource.h"
#include "model/print/PrintFrame.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/TextUtil.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CMetaFileDC.h"
#include "platform/gdi/CPrintInfo.h"
#include "platform/gdi/CPrintPageSource.h"

#include <cmath>
#include <memory>

IMPLEMENT_SERIAL(CTestAnalysis, CObject, 1)

CTestAnalysis::CTestAnalysis()
{
    SetAllPrintOptions(0);
}

CTestAnalysis::CTestAnalysis(CTest* test) : CTestAnalysis()
{
    m_pTest = test;
}

CTestAnalysis::~CTestAnalysis() = default;

void CTestAnalysis::Serialize(CArchive& ar)
{
    // The version goes first so that a reader can tell the layouts apart. Version 1 has no flag
    // after it, so reading one leaves m_bCurrent as it was.
    constexpr uint32_t kVersion = 2;
    if (ar.IsStoring()) {
        ar << kVersion << static_cast<int32_t>(m_bCurrent);
        return;
    }
    uint32_t version = 0;
    ar >> version;
    if (version > 1) {
        int32_t current = 0;
        ar >> current;
        m_bCurrent = current;
    }
}

double CTestAnalysis::GetResultValue(int /*id*/)
{
    return kMissingValue;
}

CWellData* CTestAnalysis::GetWellData() const
{
    return m_pTest ? m_pTest->GetWellData() : nullptr;
}

int CTestAnalysis::AddDataObject(CDataObject* object)
{
    if (!object)
        return 0;
    m_DataObjects.push_back(object);
    return 1;
}

// The object must not be null, while an object without data info counts as missing. The 0 or 1
// returned can be summed over several calls to count the missing inputs.
int CTestAnalysis::AddMissing(std::string& message, const CDataObject* object, int cell, std::string_view suffix)
{
    const CDataInfoCommon* store = object->GetDataInfo();
    if (store && store->HasValue(cell, 0))
        return 0;
    message += modelstrings::Load(modelstrings::kMissing);
    message += object->GetCaption();
    message += suffix;
    message += "\r\n";
    return 1;
}

void CTestAnalysis::SetPrintOptions(const std::array<int, kPrintOptions>& options)
{
    // The source index runs one ahead, so i stops at 8, where options[9] is read; one step more
    // would read past the array.
    for (int i = 0; i + 1 < kPrintOptions; ++i)
        m_PrintOptions[static_cast<size_t>(i)] = options[static_cast<size_t>(i) + 1];
}

void CTestAnalysis::SetAllPrintOptions(int value)
{
    m_PrintOptions.fill(value);
}

int CTestAnalysis::GetPrintOption(int index) const
{
    return index >= 0 && index < kPrintOptions ? m_PrintOptions[static_cast<size_t>(index)] : 0;
}

void CTestAnalysis::SetPrintOption(int index, int value)
{
    if (index >= 0 && index < kPrintOptions)
        m_PrintOptions[static_cast<size_t>(index)] = value;
}

namespace {

CTestAnalysis::PrintPositionSource& PositionSource()
{
    static CTestAnalysis::PrintPositionSource source; // installed by the batch printer
    return source;
}

} // namespace

void CTestAnalysis::SetPrintPositionSource(PrintPositionSource source)
{
    PositionSource() = std::move(source);
}

int CTestAnalysis::NextPrintPosition()
{
    // An empty std::function throws when called, hence the test. The source is asked anew on each
    // call, so a part should ask once and keep its square.
    return PositionSource() ? PositionSource()() : 0;
}

// ---- Print frame ------------------------------------------------------------------------

namespace {

using AnalysisPrintState = printframe::PrintState;

// One print state for the program, used from the user-interface thread only.
AnalysisPrintState& PrintState()
{
    static AnalysisPrintState state;
    return state;
}

const char* const kMissingText = "- * -";

} // namespace

void CTestAnalysis::BeginPrinting(CDC* dc, CPrintInfo* /*info*/)
{
    AnalysisPrintState& s = PrintState();
    if (s.begun || !dc)
        return;
    // The mapping mode comes before Begin, because the font heights and the line steps measured
    // there are in logical units and would otherwise not be twips.
    dc->SetMapMode(MM_TWIPS);
    s.Begin(dc);
    ResetPageLayout();
    ResetColumns();
}

void CTestAnalysis::EndPrinting(CDC* /*dc*/, CPrintInfo* /*info*/)
{
    // The box, columns and running line keep their values here; the next BeginPrinting resets only
    // the page geometry and the columns.
    PrintState().End();
}

int CTestAnalysis::IsPrintingBegun()
{
    return PrintState().begun;
}

void CTestAnalysis::ResetPageLayout()
{
    PrintState().page = printframe::PageGeometry{};
}

void CTestAnalysis::ResetColumns()
{
    // A value ends at x + 1800 and its unit starts at x + 1872, which leaves 72 twips, or 0.05
    // inch, between them.
    PrintState().valueColumn = 1800;
    PrintState().unitColumn = 1872;
}

void CTestAnalysis::SetColumns(int valueColumn, int unitColumn)
{
    PrintState().valueColumn = valueColumn;
    PrintState().unitColumn = unitColumn;
}

int CTestAnalysis::GetValueColumn()
{
    return PrintState().valueColumn;
}

int CTestAnalysis::GetUnitColumn()
{
    return PrintState().unitColumn;
}

void CTestAnalysis::SetLayout(int quadrant)
{
    AnalysisPrintState& s = PrintState();
    s.page.Quadrant(quadrant, s.box);
}

void CTestAnalysis::SetPageLayout()
{
    AnalysisPrintState& s = PrintState();
    s.box = {s.page.left, s.page.top, s.page.right, s.page.bottom};
}

void CTestAnalysis::GetPageRect(CPrintInfo* info)
{
    if (!info)
        return;
    // This also moves the shared box to the upper left quadrant, so a layout chosen earlier must
    // be set again after the call.
    SetLayout(0);
    info->m_rectDraw = PrintState().box;
}

CRect CTestAnalysis::GetPrintRect()
{
    return PrintState().box;
}

int CTestAnalysis::GetNormalLineStep()
{
    return PrintState().normalStep;
}

int CTestAnalysis::GetBoldLineStep()
{
    return PrintState().boldStep;
}

int CTestAnalysis::GetPrintLine()
{
    return PrintState().line;
}

void CTestAnalysis::SetPrintLine(int y)
{
    PrintState().line = y;
}

void CTestAnalysis::DrawCenteredText(CDC* dc, const std::string& text)
{
    const CRect& r = PrintState().box;
    dc->SetTextAlign(TA_CENTER);
    // Halving the signed height works with y growing upwards: in quadrant 0 of the default page,
    // top -720 and bottom -5931 give y -3325. TA_CENTER centres only across, so the text hangs
    // below that y, and the alignment stays set on the context.
    dc->TextOut(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2, text);
}

void CTestAnalysis::DrawPrintFrame(CDC* dc)
{
    dc->SelectObject(PrintState().thinPen.get());
    dc->Rectangle(PrintState().box);
}

int CTestAnalysis::DrawGraph(CDC* dc, CPrintPageSource* graph, const CRect& rect)
{
    dc->SelectObject(PrintState().thickPen.get());
    dc->Rectangle(rect);
    if (!graph)
        return 1;
    // The chart hands its print page over directly: no trip through the user's clipboard.
    graph->OpenPrintPage();
    // The copy is taken while the page is open. An empty copy skips the drawing but still reaches
    // ClosePrintPage, and the result is then just the frame.
    const CEnhMetaFile copy = graph->CopyPrintPage();
    if (!copy.IsEmpty()) {
        CMetaFileDC recorder;
        recorder.Create(3600, 1800);
        recorder.PlayMetaFile(copy, CRect{0, 0, 3600, 1800}, true);
        const CEnhMetaFile page = recorder.Close();
        dc->PlayMetaFile(page, rect, true);
        // The graph's white ground covers the inner half of the frame's lines: the four edges
        // are drawn again over it.
        dc->SelectObject(PrintState().thickPen.get());
        dc->MoveTo(rect.left, rect.top);
        dc->LineTo(rect.right, rect.top);
        dc->LineTo(rect.right, rect.bottom);
        dc->LineTo(rect.left, rect.bottom);
        dc->LineTo(rect.left, rect.top);
    }
    graph->ClosePrintPage();
    return 1;
}

// The title goes one normal line below the top of the box and the message into its lower half. A
// quadrant of -1 keeps the box already set. PrintTitle here restores the bold font it found, so
// the message comes out bold.
int CTestAnalysis::PrintMessagePanel(CDC* dc, const std::string& text, int quadrant)
{
    AnalysisPrintState& s = PrintState();
    if (quadrant != -1)
        SetLayout(quadrant);
    dc->SelectObject(s.thinPen.get());
    dc->Rectangle(s.box);
    CFont* previous = dc->SelectObject(s.boldFont.get());
    int y = s.box.top + s.normalStep;
    PrintTitle(dc, y);
    CRect lower{s.box.left, s.box.top + (s.box.bottom - s.box.top) / 2, s.box.right, s.box.bottom};
    dc->DrawText(text, lower, DT_CENTER | DT_WORDBREAK);
    dc->SelectObject(previous);
    return 1;
}

void CTestAnalysis::PrintRow(CDC* dc, int x, int& y, const std::string& caption, const std::string& value,
                             const std::string& unit, UINT align, int bold)
{
    AnalysisPrintState& s = PrintState();
    LOGFONT lf;
    if (s.normalFont)
        s.normalFont->GetLogFont(&lf);
    if (bold)
        lf.lfWeight = FW_BOLD;
    CFont rowFont;
    rowFont.CreateFontIndirect(&lf);
    CFont* previousFont = dc->SelectObject(&rowFont);
    const UINT previousAlign = dc->SetTextAlign(align);
    dc->TextOut(x, y, caption);
    // The value stands right-aligned on its column; a caption reaching into it pushes the
    // value (and its unit with it) along, a space clear of the caption, rather than running
    // the two together.
    const bool leftAligned = (align & (TA_CENTER | TA_RIGHT)) == 0;
    // Measured while rowFont is selected, so a bold row is judged by its own text widths. The same
    // shift goes to the value and the unit, which keeps the gap between them.
    const int shift = leftAligned ? printframe::ValueShift(dc, x, caption, s.valueColumn, value) : 0;
    dc->SetTextAlign(TA_RIGHT);
    dc->TextOut(x + s.valueColumn + shift, y, value);
    dc->SetTextAlign(TA_LEFT);
    dc->TextOut(x + s.unitColumn + shift, y, unit);
    y += s.normalStep;
    dc->SetTextAlign(previousAlign);
    // rowFont is destroyed on return, so the context must have its former font back by then.
    dc->SelectObject(previousFont);
}

// The bits of which combine, so 3 prints caption and value without a unit. A part not asked for
// reaches PrintRow as an empty string and the row still takes its line; a null object prints
// nothing and leaves y alone.
void CTestAnalysis::PrintDataObject(CDC* dc, int x, int& y, const CDataObject* object, int cell, int which)
{
    if (!object)
        return;
    std::string caption, value, unit;
    if (which & 1)
        caption = object->GetCaption();
    if (which & 2) {
        const CDataInfoCommon* store = object->GetDataInfo();
        value = store && store->HasValue(cell, 0) ? object->GetText(cell, CDataObject::kTextValue) : kMissingText;
    }
    if (which & 4) {
        const CUnitInfo* info = object->GetUnitInfo();
        const CUnitsCategory* category = info ? info->GetCategory() : nullptr;
        if (category)
            unit = category->GetUnitName();
    }
    PrintRow(dc, x, y, caption, value, unit, TA_LEFT, 0);
}

void CTestAnalysis::PrintBoldLine(CDC* dc, int x, int& y, const std::string& text, UINT align)
{
    CFont* previousFont = dc->SelectObject(PrintState().boldFont.get());
    const UINT previousAlign = dc->SetTextAlign(align);
    dc->TextOut(x, y, text);
    y += PrintState().boldStep;
    dc->SetTextAlign(previousAlign);
    dc->SelectObject(previousFont);
}

void CTestAnalysis::PrintBar(CDC* dc, const std::string& text, int height)
{
    const int line = PrintState().line;
    CBrush black(RGB(0, 0, 0));
    // The bar fills the last tenth of the height, whose sign gives the direction: with line -1000
    // and height -200 it runs from -1180 to -1200, below the start of the text.
    dc->FillRect(CRect{0, line + static_cast<int>(0.9 * height), 10080, line + height}, &black);
    dc->SetBkMode(TRANSPARENT);
    dc->TextOut(361, line, text);
    dc->SetBkMode(OPAQUE);
}

int CTestAnalysis::NextLine()
{
    // The step is added before the line is returned, so the caller gets the new line: from -720
    // with a step of -170 it gets -890.
    PrintState().line += PrintState().normalStep;
    return PrintState().line;
}

void CTestAnalysis::AdvanceLine(int& y)
{
    y += PrintState().normalStep;
}

namespace {

// What PopNormalFont puts back. previous owns the old normal font while it is out of the print
// state, whereas previousSelected only points at the font the context had.
struct PushedFont {
    std::unique_ptr<CFont> previous;
    CFont* previousSelected = nullptr;
    int previousStep = 0;
    bool active = false;
};

PushedFont& Pushed()
{
    static PushedFont pushed;
    return pushed;
}

} // namespace

int CTestAnalysis::PushNormalFont(CDC* dc, int height)
{
    AnalysisPrintState& s = PrintState();
    PushedFont& p = Pushed();
    if (!s.begun || !s.normalFont || !dc || p.active)
        return 0;
    LOGFONT lf;
    s.normalFont->GetLogFont(&lf);
    lf.lfHeight = height;
    auto font = std::make_unique<CFont>();
    font->CreateFontIndirect(&lf);
    // The new font is selected before LineStep is called, since that measures the selected font.
    // The old one is moved aside rather than freed, because previousSelected may point at it.
    p.previousSelected = dc->SelectObject(font.get());
    p.previous = std::move(s.normalFont);
    p.previousStep = s.normalStep;
    s.normalFont = std::move(font);
    s.normalStep = printframe::LineStep(dc);
    p.active = true;
    return 1;
}

void CTestAnalysis::PopNormalFont(CDC* dc)
{
    AnalysisPrintState& s = PrintState();
    PushedFont& p = Pushed();
    if (!p.active)
        return;
    // The context lets go of the pushed font first: the assignment to normalFont destroys it, and
    // a GDI object must not be deleted while it is selected.
    if (dc)
        dc->SelectObject(p.previousSelected);
    s.normalFont = std::move(p.previous);
    s.normalStep = p.previousStep;
    p = PushedFont{};
}

int CTestAnalysis::PrintPageHeader(CDC* dc, CPrintInfo* info)
{
    AnalysisPrintState& s = PrintState();
    printframe::PrintHeaderAndFooter(dc, info, s.boldFont.get(), s.boldStep, s.page);
    ResetPageLayout();
    return 1;
}

// The title is centred on the shared box, so the layout must be chosen before the call. Without a
// test the date is left empty and the title is still printed.
int CTestAnalysis::PrintTitle(CDC* dc, int& y, const std::string& text)
{
    AnalysisPrintState& s = PrintState();
    const CPrintSettingsSource::Settings settings = CPrintSettingsSource::Current();
    const std::string when = m_pTest ? m_pTest->GetTestTime().Format("%m/%d/%y %H:%M:%S") : std::string();
    const std::string title = text::Format(modelstrings::Load(modelstrings::kPrintTitle).c_str(),
                                           settings.group.c_str(), settings.dataSetDisplayName.c_str(),
                                           when.c_str(), text.c_str());
    CFont* previousFont = dc->SelectObject(s.normalFont.get());
    const UINT previousAlign = dc->SetTextAlign(TA_CENTER);
    dc->TextOut(s.box.left + (s.box.right - s.box.left) / 2, y, title);
    y += s.normalStep;
    dc->SetTextAlign(previousAlign);
    dc->SelectObject(previousFont);
    return 1;
}

// Without a test or a well record the answer is false, the same as for a nonzero option.
bool CTestAnalysis::UsesCounterbalanceEffect() const
{
    const CWellData* well = GetWellData();
    return well && well->GetBeamPump().GetTorqueCalcOption() == 0;
}
