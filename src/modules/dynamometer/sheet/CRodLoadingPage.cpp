/*
 * Tabulates how heavily the rods are loaded in the current stroke, for the top rod by grade and
 * for up to six tapers, each at three service factors. OnInitDialog creates data items whose
 * storage is the page's own arrays and binds the boxes to single cells of them. From then on
 * TableRefresh only has to fill the arrays from the stroke's results and refresh the controls. The
 * group of items is owned by the page and must be deleted with it, as the items point into its
 * members.
 */
#include "modules/dynamometer/sheet/CRodLoadingPage.h"

#include "modules/dynamometer/analysis/AnalysisItems.h"
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"
#include "modules/dynamometer/sheet/DynAnalTemplates.h"

#include "framework/controls/CControlManager.h"
#include "framework/datainfo/CDataInfo.h"
#include "framework/controls/CExEdit.h"
#include "framework/controls/CUnitsCtrl.h"
#include "model/well/CWellData.h"
#include "platform/core/TextUtil.h"
#include "welldata/CWellDataDO_Mgr.h"

#include <string>

// Control ids by service factor first and grade second, while m_top is indexed by grade first. The
// rows follow the order of kFactorNames and the columns the order of the grade headings.
const int CRodLoadingPage::kTopRodBoxes[3][4] = {
    {2290, 2291, 2292, 2293}, {2294, 2295, 2296, 2297}, {2298, 2299, 2300, 2301}};
const int CRodLoadingPage::kGradeBoxes[kTapers] = {2329, 2334, 2337, 2340, 2342, 2344};
const int CRodLoadingPage::kDiameterBoxes[kTapers] = {2322, 2324, 2326, 2328, 2333, 2339};
// Service factor first, taper second: the box for 0.85 in the second taper is kFactorBoxes[1][1],
// 2350.
const int CRodLoadingPage::kFactorBoxes[3][kTapers] = {
    {2307, 2308, 2309, 2310, 2331, 2336}, {2346, 2350, 2352, 2354, 2356, 2358}, {2360, 2361, 2363, 2365, 2366, 2368}};
const int CRodLoadingPage::kStressMaxBoxes[kTapers] = {2396, 2397, 2400, 2402, 2404, 2406};
const int CRodLoadingPage::kStressMinBoxes[kTapers] = {2385, 2387, 2390, 2392, 2395, 2399};

namespace {
constexpr const char* kFactorNames[3] = {"1.0", "0.85", "0.60"};
}

CRodLoadingPage::CRodLoadingPage(int templateId, UINT captionId, CTest* test)
    : CDynAnalPage(templateId, captionId, test, kHelpContext)
{
}

CRodLoadingPage::~CRodLoadingPage()
{
    // The controls are bound to items of the group, so they go first and the group after them.
    CControlManager::DeleteControlsOf(this);
    analysisitems::DeleteGroup(m_pGroup, kGroupName);
}

DialogTemplate CRodLoadingPage::MakeTemplate()
{
    using K = DialogItemKind;
    using namespace dynanaltemplates;
    DialogTemplate t;
    t.id = kTemplate;
    t.cx = kPageWidth;
    t.cy = kPageHeight;
    constexpr DWORD kValue = ES_READONLY | ES_RIGHT;
    t.items = {
        {0, K::Static, "Stroke", 0, 6, 6, 26, 8},
        {IDC_STROKE_LIST, K::ComboBox, "", CBS_DROPDOWNLIST, 34, 4, 40, 80},
        {0, K::GroupBox, "Top Rod Loading As % of the API Modified Goodman Allowable Stress Range for Given Grades", 0, 4,
         22, 434, 76},
        {0, K::Static, "Service Factor", 0, 10, 36, 60, 8},
        {0, K::Static, "Beam Loading", 0, 314, 36, 60, 8},
        {IDC_BEAM_LOADING, K::Edit, "", kValue, 314, 48, 44, 11},
        {IDC_BEAM_LOADING_UNIT, K::Static, "", 0, 362, 50, 30, 8},
        {0, K::GroupBox, "Rod Loading At Top of Tapers As % of the API Modified Goodman Allowable Stress Range", 0, 4, 104,
         434, 150},
        {0, K::Static, "Rod Type", 0, 10, 132, 70, 8},
        {0, K::Static, "Diameter", 0, 10, 146, 50, 8},
        {IDC_DIAMETER_UNIT, K::Static, "", 0, 60, 146, 24, 8},
        {0, K::Static, "Rod Stress", 0, 10, 216, 70, 8},
        {0, K::Static, "Max", 0, 10, 228, 40, 8},
        {0, K::Static, "Min", 0, 10, 242, 40, 8},
        {IDC_STRESS_UNIT, K::Static, "", 0, 50, 235, 30, 8},
    };
    const char* grades[4] = {"C", "D", "K", "H"};
    // Only the first heading gets an id, because TableRefresh rewrites it; the other three stay
    // fixed. The last column runs from 246 to 290 and so ends before the beam loading box at 314.
    for (int g = 0; g < 4; ++g)
        t.items.push_back({g == 0 ? IDC_FIRST_GRADE_HEADING : 0, K::Static, grades[g], SS_CENTER, 90 + g * 52, 36, 44, 8});
    for (int f = 0; f < 3; ++f) {
        // Captions stand two units below the top of their boxes, 50 against 48 in the first row,
        // to line up with the text inside. The taper table does the same with 164 against 162.
        t.items.push_back({0, K::Static, kFactorNames[f], 0, 20, 50 + f * 14, 40, 8});
        for (int g = 0; g < 4; ++g)
            t.items.push_back({kTopRodBoxes[f][g], K::Edit, "", kValue, 90 + g * 52, 48 + f * 14, 44, 11});
    }
    const char* tapers[kTapers] = {"Top Taper", "Taper 2", "Taper 3", "Taper 4", "Taper 5", "Taper 6"};
    for (int i = 0; i < kTapers; ++i) {
        // Columns are 56 apart and 50 wide, so the sixth runs from 370 to 420, inside the group
        // box that ends at 438.
        const int x = 90 + i * 56;
        t.items.push_back({0, K::Static, tapers[i], SS_CENTER, x, 118, 50, 8});
        t.items.push_back({kGradeBoxes[i], K::Edit, "", kValue, x, 130, 50, 11});
        t.items.push_back({kDiameterBoxes[i], K::Edit, "", kValue, x, 144, 50, 11});
        for (int f = 0; f < 3; ++f)
            t.items.push_back({kFactorBoxes[f][i], K::Edit, "", kValue, x, 162 + f * 14, 50, 11});
        t.items.push_back({kStressMaxBoxes[i], K::Edit, "", kValue, x, 226, 50, 11});
        t.items.push_back({kStressMinBoxes[i], K::Edit, "", kValue, x, 240, 50, 11});
    }
    for (int f = 0; f < 3; ++f)
        t.items.push_back({0, K::Static, kFactorNames[f], 0, 20, 164 + f * 14, 40, 8});
    CBase_Page::AddNavButtons(t, kNavRow);
    return t;
}

BOOL CRodLoadingPage::OnInitDialog()
{
    CDynAnalPage::OnInitDialog();
    CDynTestAnalysis* a = GetDynAnalysis();
    if (!a)
        return TRUE;
    a->UpdateReportValues();
    m_pGroup = analysisitems::CreateGroup(kGroupName, kGroupName);
    // Adds an item that uses the given storage, so the arrays must outlive the group. The cells
    // argument has to match the values behind the pointer: 3 for a column of factors, 1 for a
    // single stress. Without a group the result is null.
    const auto value = [this](const std::string& name, double* storage, int cells, const char* unit, const char* format) {
        return m_pGroup ? analysisitems::AddItem(m_pGroup, name, name, CDataInfo::kTypeDouble, storage, {unit, unit, format},
                                                 cells, 1)
                        : nullptr;
    };
    // Binds one box to one cell of an item. A null item or a box that is not in the dialog is
    // passed over, so a failed item leaves its boxes unbound and the rest of the page working.
    const auto cell = [this](CDataObject* object, int id, int index) {
        if (object && GetDlgItem(id))
            CControlManager::CreateBoundControl(RUNTIME_CLASS(CExEdit), object, id, this, index);
    };
    for (int g = 0; g < 4; ++g) {
        // One item per grade holds the three service factors, and the loop below binds cell f to
        // the box in row f. Names count from 1: grade index 0 becomes m_pdoTopRodLoadCol1.
        CDataObject* column =
            value(text::Format("m_pdoTopRodLoadCol%d", g + 1), m_top[static_cast<size_t>(g)].data(), 3, "PERCENT", "%.0f");
        for (int f = 0; f < 3; ++f)
            cell(column, kTopRodBoxes[f][g], f);
    }
    CDataObject* stressUnit = nullptr;
    for (int i = 0; i < kTapers; ++i) {
        CDataObject* taper =
            value(text::Format("m_pdoRodLoadTpr%d", i + 1), m_taper[static_cast<size_t>(i)].data(), 3, "PERCENT", "%.0f");
        for (int f = 0; f < 3; ++f)
            cell(taper, kFactorBoxes[f][i], f);
        CDataObject* high = value(text::Format("m_pdoStressMaxTpr%d", i + 1), &m_stressMax[static_cast<size_t>(i)], 1, "PSI", "%.0f");
        cell(high, kStressMaxBoxes[i], 0);
        cell(value(text::Format("m_pdoStressMinTpr%d", i + 1), &m_stressMin[static_cast<size_t>(i)], 1, "PSI", "%.0f"),
             kStressMinBoxes[i], 0);
        // One units control serves the whole stress block, so it is tied to the first taper's
        // maximum; the maximum and minimum items are all created in PSI.
        if (i == 0)
            stressUnit = high;
    }
    Bind(RUNTIME_CLASS(CUnitsCtrl), stressUnit, IDC_STRESS_UNIT);
    if (CWellDataDO_Mgr* well = CWellDataDO_Mgr::GetWellDataDO_Mgr()) {
        // The diameters come from the well's own item, with the taper number as the cell index,
        // and not from the page's arrays.
        for (int i = 0; i < kTapers; ++i)
            cell(well->m_pdoRodDia, kDiameterBoxes[i], i);
        Bind(RUNTIME_CLASS(CUnitsCtrl), well->m_pdoRodDia, IDC_DIAMETER_UNIT);
    }
    BindValue(ReportItem("m_pdoBeamLoading"), IDC_BEAM_LOADING, IDC_BEAM_LOADING_UNIT);
    return TRUE;
}

BOOL CRodLoadingPage::OnSetActive()
{
    const BOOL result = CDynAnalPage::OnSetActive();
    FillStrokeList();
    // The beam loading box is bound to a report item, so the report values are updated before
    // TableRefresh, which refreshes the bound controls.
    if (CDynTestAnalysis* a = GetDynAnalysis())
        a->UpdateReportValues();
    TableRefresh();
    return result;
}

void CRodLoadingPage::TableRefresh()
{
    // Everything is cleared first, so a stroke with fewer tapers, a failed calculation or no
    // stroke at all leaves missing values and not the figures of the stroke before.
    for (auto& column : m_top)
        column.fill(kMissingValue);
    for (auto& taper : m_taper)
        taper.fill(kMissingValue);
    m_stressMax.fill(kMissingValue);
    m_stressMin.fill(kMissingValue);
    CStrokeAnalysis* stroke = GetCurrentStroke();
    std::string grades[kTapers];
    if (stroke) {
        // Both calculations run before any row is read, and each guards only its own table: if the
        // top rod one fails, the tapers are still filled.
        const bool top = stroke->CalcTopRodGoodman() != 0;
        const bool tapers = stroke->CalcTaperGoodman() != 0;
        for (int g = 0; g < 4 && top; ++g)
            for (int f = 0; f < 3; ++f)
                m_top[static_cast<size_t>(g)][static_cast<size_t>(f)] = stroke->GetTopRodRow(g).values[f];
        const CWellData* well = stroke->GetWellData();
        // Limits the rows to the boxes on the page. A string of three tapers fills indices 0 to 2
        // and leaves 3 to 5 missing; without well data nothing is filled.
        const int count = well ? std::min(well->GetRodString().GetTaperCount(), kTapers) : 0;
        for (int i = 0; i < count && tapers; ++i) {
            const CStrokeAnalysis::RodLoadingRow& row = stroke->GetTaperRow(i);
            grades[i] = row.name;
            for (int f = 0; f < 3; ++f)
                m_taper[static_cast<size_t>(i)][static_cast<size_t>(f)] = row.values[f];
            m_stressMax[static_cast<size_t>(i)] = stroke->GetTaperHighStress(i);
            m_stressMin[static_cast<size_t>(i)] = stroke->GetTaperLowStress(i);
        }
    }
    // Comes after the arrays are complete, since the bound boxes take their values from them.
    RefreshBound();
    // The grade names are plain text and not bound items, so they are set by hand. All boxes are
    // written, which blanks those of unused tapers.
    for (int i = 0; i < kTapers; ++i)
        SetItemText(kGradeBoxes[i], grades[i]);
    // The first column is headed F when the first taper's grade is F, in either case of the
    // letter. Any other grade, or an empty name when no taper row was read, gives C.
    const bool gradeF = grades[0] == "F" || grades[0] == "f";
    SetItemText(IDC_FIRST_GRADE_HEADING, gradeF ? "F" : "C");
}

BOOL CRodLoadingPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_STROKE_LIST && HIWORD(wParam) == CBN_SELCHANGE) {
        // Follows the order of OnSetActive, report values before the table, but does not fill the
        // stroke list again. Without an accepted choice the table stays as it is, and the message
        // still counts as handled.
        if (TakeStrokeChoice()) {
            if (CDynTestAnalysis* a = GetDynAnalysis())
                a->UpdateReportValues();
            TableRefresh();
        }
        return TRUE;
    }
    return CDynAnalPage::OnCommand(wParam, lParam);
}
