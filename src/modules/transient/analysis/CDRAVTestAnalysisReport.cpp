// The printed page of a pressure-transient analysis: the page that belongs to the analysis
// page in front (the print layout), under the page header.
#include "modules/transient/analysis/CDRAVTestAnalysis.h"

#include "app/graphs/CGraphPrintSource.h"
#include "framework/data/CDataObject.h"
#include "model/print/CPrintSettingsSource.h"
#include "model/test/CTest.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "modules/transient/graphs/CDravDataTimeGraph.h"
#include "modules/transient/graphs/CDravHornerGraph.h"
#include "modules/transient/graphs/CDravLogLogGraph.h"
#include "modules/transient/graphs/CDravMDHGraph.h"
#include "modules/transient/graphs/CDravVelAnalysisGraph.h"
#include "modules/transient/shots/CShotEntry.h"
#include "platform/core/TextUtil.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPrintInfo.h"

#include <algorithm>
#include <array>

namespace {

// Both the page count in PreparePrinting and the row range in PrintShotTable rest on this value.
constexpr int kRowsPerPage = 45;
// The table's column positions: a unit of 100 and a gap of 300 from (9340 - 10 * 300) / 2.
constexpr std::array<int, 11> kColumns = {3170, 4670, 5620, 6270, 7070, 7920, 8770, 9670, 10620, 11470, 12320};
// 9500 units, so a rule starting at the first column ends at 12670, beyond the last column at
// 12320.
constexpr int kRuleLength = 10 * 300 + 65 * 100;

// A title with a line break before its "(".
std::string Broken(const std::string& title)
{
    // "Vel(ft/s)" becomes "Vel" over "(ft/s)"; a title without a bracket stays on one line.
    const size_t at = title.find('(');
    return at == std::string::npos ? title : title.substr(0, at) + "\n" + title.substr(at);
}

} // namespace

int CDRAVTestAnalysis::PreparePrinting(CPrintInfo* info)
{
    int pages = 1;
    if (m_nPrintLayout == 1) {
        // Rounds up to whole pages: 45 shots give 1 and 46 give 2. An empty list still gets one
        // page, for the headings.
        pages = std::max(1, (GetShotCount() + kRowsPerPage - 1) / kRowsPerPage);
        m_nPrintPageCounter = 1;
    }
    if (info)
        info->SetMaxPage(static_cast<UINT>(pages));
    return 1;
}

CRect CDRAVTestAnalysis::GetGraphRect()
{
    SetPageLayout();
    const CRect page = GetPrintRect();
    // Insets the print area on all four sides. y grows upward here, so the top is lowered by
    // subtracting and the bottom raised by adding.
    return CRect{page.left + 2160, page.top - 1440, page.right - 2160, page.bottom + 2880};
}

// Prints the header and then the body chosen by m_nPrintLayout. Only layout 1, the shot table,
// uses the page number, as the other layouts are announced as a single page.
void CDRAVTestAnalysis::PrintPage(CDC* dc, CPrintInfo* info)
{
    if (!dc || !info)
        return;
    ResetColumns();
    PrintPageHeader(dc, info);
    switch (m_nPrintLayout) {
    case 1: PrintShotTable(dc, static_cast<int>(info->m_nCurPage)); break;
    case 2: {
        CDravDataTimeGraph graph(this);
        graph.SetValueTypes(m_nTimePlotFirst, m_nTimePlotSecond);
        // PrintGraph returns the height of the first text line under the graph, where the legend
        // or results begin.
        int y = PrintGraph(dc, graph);
        PrintRow(dc, GetGraphRect().left, y, CShotEntry::GetShotValueName(m_nTimePlotFirst, false) + " (circle) ", "",
                 "", TA_LEFT, 0);
        // A second value type of 0 means that there is no second curve, so its legend line is left
        // out.
        if (m_nTimePlotSecond != 0)
            PrintRow(dc, GetGraphRect().left, y, CShotEntry::GetShotValueName(m_nTimePlotSecond, false) + " (triangle) ",
                     "", "", TA_LEFT, 0);
        break;
    }
    case 3: {
        CDravVelAnalysisGraph graph(this);
        (void)PrintGraph(dc, graph);
        break;
    }
    case 5: {
        CDravMDHGraph graph(this);
        int y = PrintGraph(dc, graph);
        PrintResults(dc, y, m_MDH, {"Slope", "Pres1Hr", "Lambda", "Skin", "Ko", "Kw", "Kg"});
        break;
    }
    case 6: {
        CDravLogLogGraph graph(this);
        (void)PrintGraph(dc, graph);
        break;
    }
    case 7: {
        CDravHornerGraph graph(this);
        int y = PrintGraph(dc, graph);
        // The Horner list has PStar and Time beyond the MDH one. Each name is completed with a
        // prefix in PrintResults, so it has to match the end of a data object's name.
        PrintResults(dc, y, m_Horner, {"Slope", "Pres1Hr", "Lambda", "Skin", "PStar", "Ko", "Kw", "Kg", "Time"});
        break;
    }
    case 4: PrintSelectedShotDepthPage(dc); break;
    default:
        SetPageLayout();
        DrawPrintFrame(dc);
        DrawCenteredText(dc, "QUAD 0");
        break;
    }
}

// Lets the selected shot's own acoustic analysis draw its depth page. If that trace is not loaded
// or no shot keeps one, the page carries only the header already printed.
void CDRAVTestAnalysis::PrintSelectedShotDepthPage(CDC* dc)
{
    CTest* shot = GetLoadedShotTest(m_nSelectedShot);
    auto* acoustic = shot ? dynamic_cast<CQFTestAnalysis*>(shot->GetTestAnalysis()) : nullptr;
    if (!acoustic || !AnyShotKeepsTrace())
        return;
    SetPageLayout();
    const CRect page = GetPrintRect();
    acoustic->PrintDepthPage(dc, CRect{page.left + 1440, page.top - 1440, page.right - 1440, page.bottom + 2880});
}

// Draws the title and the graph, and returns the y one line below the graph's frame.
int CDRAVTestAnalysis::PrintGraph(CDC* dc, CBaseGraph& graph)
{
    const CRect rect = GetGraphRect();
    // Subtracting the negative step puts the title one line above the frame.
    int y = rect.top - GetNormalLineStep();  // the step is negative: y grows upward
    PrintTitle(dc, y);
    CGraphPrintSource source(graph);
    DrawGraph(dc, &source, rect);
    return rect.bottom + GetNormalLineStep();
}

void CDRAVTestAnalysis::PrintResults(CDC* dc, int y, const CSemiLogAnalysis& method,
                                     std::initializer_list<const char*> fields)
{
    const CRect rect = GetGraphRect();
    // The data objects are looked up by name, for example "m_pdoMDH" + "Slope", so renaming one of
    // them breaks its printed line.
    const std::string prefix = method.IsHorner() ? "m_pdoHorner" : "m_pdoMDH";
    // These column positions apply only to the result list and are reset at the end, so later rows
    // print in the normal columns.
    SetColumns(3600, 3744);
    for (const char* field : fields)
        PrintDataObject(dc, rect.left, y, method.GetDataObject(prefix + field), 0, 7);
    ResetColumns();
}

void CDRAVTestAnalysis::PrintShotTable(CDC* dc, int page)
{
    CFont regular, bold;
    // A negative height asks for the character height instead of the cell height, which includes
    // internal leading.
    regular.CreateFont(-150, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, 0, 0,
                       DEFAULT_PITCH | FF_ROMAN, "Times New Roman");
    bold.CreateFont(-150, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, 0, 0, DEFAULT_PITCH | FF_ROMAN,
                    "Times New Roman");
    CFont* previousFont = dc->SelectObject(&bold);
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    // The row height is measured with the bold font selected and is also used for the regular
    // rows; 15 units are added as spacing.
    const int row = tm.tmHeight + 15;
    SetPageLayout();
    const CRect frame = GetPrintRect();
    int y = frame.top - 1500;

    const CPrintSettingsSource::Settings settings = CPrintSettingsSource::Current();
    const UINT previousAlign = dc->SetTextAlign(TA_LEFT);
    dc->TextOut(kColumns[0], y,
                text::Format("Group: %s     Well: %s", settings.group.c_str(), settings.dataSetDisplayName.c_str()));
    y -= 2 * row;
    const std::array<std::string, 11> titles = {
        "Shot #", Broken(GetElapsedColumnTitle()), "SEQ", "Bat\n(V)", "Csg\n(psi)", "T\n(F)", "Time\n(s)",
        Broken(GetVelocityColumnTitle()), "Depth\n(ft)", "Cor Fact", "BHP\n(psi)"};
    dc->TextOut(kColumns[0], y, titles[0]);
    for (size_t c = 1; c < titles.size(); ++c) {
        // Headings are centred in a box two rows high because they can hold a line break. The
        // bottom is y - 2 * row, as y falls down the page.
        CRect box{kColumns[c] - 720, y, kColumns[c] + 720, y - 2 * row};
        dc->DrawText(titles[c], box, DT_CENTER | DT_NOCLIP);
    }
    y -= 2 * row;

    dc->SelectObject(&regular);
    // Pages count from 1, and a lower number is treated as 1. Page 2 covers indices 45 to 89, or
    // fewer if the list ends sooner.
    const int first = (std::max(page, 1) - 1) * kRowsPerPage;
    const int last = std::min(GetShotCount(), first + kRowsPerPage);
    for (int i = first; i < last; ++i) {
        const CShotEntry* s = GetShotEntry(i);
        if (!s)
            continue;
        dc->SetTextAlign(TA_LEFT);
        dc->TextOut(kColumns[0], y, s->FormatShotLabel(i));
        const std::array<std::string, 10> cells = {
            s->FormatElapsedByUnit(m_nElapsedUnit), s->FormatRunNumber(),   s->FormatBatteryVoltage(),
            s->FormatCasingPressure(),              s->FormatTransducerTemp(), s->FormatTimeToLiquid(),
            s->FormatVelocity(m_nVelocityUnit),     s->FormatDepthToLiquid(),  s->FormatCorrectionFactor(),
            s->FormatBHP()};
        for (size_t c = 0; c < cells.size(); ++c) {
            const std::string cell = text::Trim(cells[c]);
            // Cell c belongs to column c + 1, since column 0 holds the shot label.
            const int x = kColumns[c + 1];
            if (cell.empty())
                continue;
            // Text with a colon has no decimal point to align on, so it is centred as a whole.
            if (cell.find(':') != std::string::npos) {
                CRect box{x - 700, y, x + 500, y - row};
                dc->DrawText(cell, box, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
                continue;
            }
            const size_t point = cell.find('.');
            // Lines the numbers up on the decimal point: "1234.5" is split into "1234.", which
            // ends at x, and "5", which starts there. A number without a point ends at x as well.
            const std::string whole = point == std::string::npos ? cell : cell.substr(0, point + 1);
            const std::string decimals = point == std::string::npos ? std::string() : cell.substr(point + 1);
            CRect left{x - 700, y, x, y - row};
            dc->DrawText(whole, left, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
            if (!decimals.empty()) {
                CRect right{x, y, x + 500, y - row};
                dc->DrawText(decimals, right, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
            }
        }
        y -= row;
        // A rule under every fifth row.
        if ((i - first + 1) % 5 == 0 && i + 1 < last) {
            // y has already moved to the next row, so 8 units up puts the rule just above that
            // row. Counting from first restarts the groups of five on each page, and the last shot
            // in the list gets no rule.
            dc->MoveTo(kColumns[0], y + 8);
            dc->LineTo(kColumns[0] + kRuleLength, y + 8);
        }
    }
    dc->SetTextAlign(previousAlign);
    // The previous font must be selected again before the two local fonts are destroyed at the end
    // of the function.
    dc->SelectObject(previousFont);
}
