/*
 * Common base of the charts: it holds the drawing settings, runs the screen page and the hidden
 * print page, and offers range calculations for axes. Derived classes override BuildGraph and
 * UpdateData to draw and feed the chart. Timed updates go from StartAutoUpdate through the
 * scheduler to UpdateCallback, then UpdateLocked, which takes the graph's mutex before calling
 * UpdateData. Pages are made with a pointer to this object, so Detach and ClosePrintPage must run
 * before it goes.
 */
#include "app/graphs/CBaseGraph.h"

#include "app/graphs/CExQCGraph.h"
#include "app/graphs/CExQCPage.h"
#include "app/graphs/CGraphScheduler.h"
#include "app/graphs/GraphTextSettings.h"
#include "app/session/CProfileMgr.h"
#include "platform/chart/QCStaticData.h"
#include "platform/chart/QCTicks.h"
#include "platform/gdi/CMetaFileDC.h"
#include "platform/sys/sync/CMutex.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// One scheduler serves all graphs and is not owned here. While it is null, StartAutoUpdate and
// StopAutoUpdate do nothing but still return 1.
CGraphScheduler* g_scheduler = nullptr;

// A value whose base-2 exponent stays within 1020 can be scaled without overflow.
bool ExponentOk(double v)
{
    if (!std::isfinite(v))
        return false;
    if (v == 0.0)
        return true;
    // Splits v into a fraction from 0.5 up to 1 and a power of two: 8 is 0.5 times 2 to the 4th,
    // so e is 4. A value of 1e308 gives 1024 and is refused.
    int e = 0;
    std::frexp(v, &e);
    return std::abs(e) <= 1020;
}

} // namespace

CBaseGraph::CBaseGraph()
{
    Init();
}

CBaseGraph::CBaseGraph(CWnd* parent)
{
    Init();
    // Must follow Init, which clears the parent.
    m_pParent = parent;
}

CBaseGraph::~CBaseGraph()
{
    ClosePrintPage();
    Detach();
    m_menu.DestroyMenu();
}

void CBaseGraph::Init()
{
    m_pUpdateMutex = std::make_unique<CMutex>(false);
    m_pParent = nullptr;
    m_pChartPage = nullptr;
    m_pPrintPage = nullptr;
    m_nReserved1 = m_nReserved2 = 0;
    m_dXMin = 0.0;
    m_dXMax = 60.0;
    m_dYMin = -1.0;
    m_dYMax = 1.0;
    m_dPlotLeft = 0.15;
    m_dPlotTop = 0.15;
    m_dPlotRight = 0.95;
    m_dPlotBottom = 0.8;
    m_nPlotBackground = 15;
    m_nLineColor = 0;
    m_dSeconds = 60.0;
    m_dSampleRate = 1.0;
    m_nPointCount = 0;
    m_nTickOption = 1;
    m_nYLabelDecimals = -1;
    m_nOption = 1;
    m_nYLabelFlag = 1;
    m_nYGrid = 1;
    m_nXGrid = 1;
    const GraphTextSettings& s = CProfileMgr::CurrentGraphTextSettings();
    // The profile's text settings are taken over at this moment. The face name is cut to one
    // character less than kFaceChars.
    m_text = {s.axisTextColor, s.axisTextFont.substr(0, GraphTextSettings::kFaceChars - 1), s.axisTextSize,
              s.axisTextStyle, {}, 0, 0, s.prnTextSize};
    m_strXTitle.clear();
    m_strYTitle.clear();
    m_strCaption.clear();
    m_bBuilt = 0;
    m_menu.DestroyMenu();
    m_menu.CreatePopupMenu();
    m_menu.AppendMenu(MF_STRING, ID_GRAPH_COPY_GRAPHICAL, "Copy &Graphical");
    m_menu.AppendMenu(MF_STRING, ID_GRAPH_COPY_DATA, "Copy &Data");
    m_dataSets.clear();
    // Saves early reallocations; it is not a limit on the number of sets.
    m_dataSets.reserve(10);
}

void CBaseGraph::FreeData(int) {}

void CBaseGraph::SetPlotArea(CExQCGraph* graph)
{
    if (graph)
        graph->SetPlotArea(m_dPlotLeft, m_dPlotTop, m_dPlotRight, m_dPlotBottom, m_nPlotBackground);
}

void CBaseGraph::BuildGraph(CExQCGraph*) {}

int CBaseGraph::UpdateData()
{
    return 0;
}

int CBaseGraph::Rescale()
{
    return 0;
}

int CBaseGraph::OnGraphLButtonDown()
{
    return 0;
}

void CBaseGraph::AfterThisEvent(std::function<void()> work) const
{
    if (!work)
        return;
    // Queued on the parent's widget, the work runs after the current event handler has returned,
    // and Qt drops it if that widget is destroyed first. Without a parent widget it runs at once,
    // before this method returns.
    if (QWidget* context = m_pParent ? m_pParent->GetWidget() : nullptr)
        QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
    else
        work();
}

int CBaseGraph::OnGraphLButtonUp()
{
    return 0;
}

int CBaseGraph::OnGraphLButtonDblClk()
{
    return 0;
}

int CBaseGraph::OnGraphRButtonDown(UINT, int x, int y)
{
    // The click comes in page coordinates, while the menu is placed in screen coordinates.
    CPoint p{x, y};
    if (m_pChartPage)
        p = m_pChartPage->ClientToScreen(p);
    m_menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, p.x, p.y, m_pChartPage);
    return 1;
}

int CBaseGraph::OnGraphRButtonUp()
{
    return 0;
}

int CBaseGraph::OnGraphDrag(QCObject*, int)
{
    return 0;
}

void CBaseGraph::SetPlotAreaFractions(double left, double top, double right, double bottom, int background)
{
    m_dPlotLeft = left;
    m_dPlotTop = top;
    m_dPlotRight = right;
    m_dPlotBottom = bottom;
    m_nPlotBackground = background;
}

void CBaseGraph::SetGrids(int yGrid, int xGrid)
{
    m_nYGrid = yGrid;
    m_nXGrid = xGrid;
}

void CBaseGraph::SetRange(double xmin, double xmax, double ymin, double ymax)
{
    m_dXMin = xmin;
    m_dXMax = xmax;
    m_dYMin = ymin;
    m_dYMax = ymax;
}

void CBaseGraph::SetTitles(const std::string& xTitle, const std::string& yTitle)
{
    m_strXTitle = xTitle;
    m_strYTitle = yTitle;
}

BOOL CBaseGraph::Create(CWnd* parent)
{
    // Closes an earlier page, and must come before the parent is stored because Detach clears it.
    Detach();
    m_pParent = parent;
    auto* page = new CExQCPage(this);
    // Stored before the page creates its window, so a call back into this graph during creation
    // already finds its page.
    m_pChartPage = page;
    if (!page->Create(parent, CRect{}, 15, 8)) {
        delete page;
        m_pChartPage = nullptr;
        return FALSE;
    }
    return TRUE;
}

void CBaseGraph::Detach()
{
    m_pParent = nullptr;
    // Only the list is emptied; the sets themselves are not deleted.
    m_dataSets.clear();
    if (CExQCPage* page = m_pChartPage) {
        // Cleared before the message goes out, so a nested call to Detach finds no page to close a
        // second time.
        m_pChartPage = nullptr;
        // A chart whose window went with its parent's no longer hears WM_CLOSE.
        if (page->GetWidget())
            page->SendMessage(WM_CLOSE);
        else
            delete page;
    }
}

BOOL CBaseGraph::OpenPrintPage()
{
    ClosePrintPage();
    // A hidden pop-up the size of the screen, so the page is laid out at a printable size
    // without ever appearing.
    auto host = std::make_unique<CWnd>();
    auto* widget = new QWidget(nullptr, Qt::Popup);
    widget->setWindowTitle("Temp");
    // The size used when Qt reports no primary screen.
    QRect screen(0, 0, 1024, 768);
    if (QScreen* s = QGuiApplication::primaryScreen())
        screen = s->geometry();
    widget->setGeometry(0, 0, screen.width(), screen.height());
    host->Own(widget);
    auto* page = new CExQCPage(this);
    // Set before Create, so the page knows it is for printing while its window is made.
    page->SetPrintMode(1);
    m_pPrintPage = page;
    m_pPrintHost = std::move(host);
    if (!page->Create(m_pPrintHost.get(), CRect{0, 0, screen.width(), screen.height()}, 15, 8)) {
        // The page is deleted before its host window, the reverse of the order in which they were
        // made.
        delete page;
        m_pPrintPage = nullptr;
        m_pPrintHost.reset();
        return FALSE;
    }
    m_nPrintPageHandle = page->GetHandle();
    return TRUE;
}

void CBaseGraph::ClosePrintPage()
{
    if (CExQCPage* page = m_pPrintPage) {
        page->ReleaseHandle();
        m_nPrintPageHandle = 0;
        // Cleared before WM_CLOSE is sent, so a nested call does not close the page twice. The
        // host is released last because the page's window lies inside it.
        m_pPrintPage = nullptr;
        page->SendMessage(WM_CLOSE);
    }
    m_pPrintHost.reset();
}

CExQCGraph* CBaseGraph::GetChart() const
{
    return m_pChartPage ? m_pChartPage->GetChartGraph() : nullptr;
}

CEnhMetaFile CBaseGraph::CopyPrintPage() const
{
    CExQCGraph* graph = m_pPrintPage ? m_pPrintPage->GetChartGraph() : nullptr;
    const QWidget* widget = m_pPrintPage ? m_pPrintPage->GetWidget() : nullptr;
    // With no page, chart or area to draw, the result is an empty metafile.
    if (!graph || !widget || widget->width() <= 0 || widget->height() <= 0)
        return {};
    constexpr int kTwipsPerPixel = 15; // 1440 twips an inch at 96 pixels an inch
    // A page of 1920 by 1080 pixels is recorded as 28800 by 16200 twips.
    const int width = widget->width() * kTwipsPerPixel;
    const int height = widget->height() * kTwipsPerPixel;
    CMetaFileDC recorder;
    if (!recorder.Create(width, height))
        return {};
    graph->RenderTo(&recorder, CRect{0, 0, width, height});
    return recorder.Close();
}

BOOL CBaseGraph::PrintPage(CDC* dc, const CRect& rect) const
{
    CExQCGraph* graph = m_pPrintPage ? m_pPrintPage->GetChartGraph() : nullptr;
    return graph ? graph->RenderTo(dc, rect) : FALSE;
}

int CBaseGraph::CopyPageToClipboard()
{
    if (!m_pChartPage)
        return 0;
    m_pChartPage->CopyToClipboard();
    return 1;
}

void CBaseGraph::ApplyTextAttributes(CExQCGraph* graph)
{
    if (!graph)
        return;
    graph->SetTextAttributes(m_text.colour, m_text.face, m_text.size, m_text.style);
    graph->SetLineAttributes(0, 1, 0);
}

void CBaseGraph::SetScheduler(CGraphScheduler* scheduler)
{
    g_scheduler = scheduler;
}

int CBaseGraph::StartAutoUpdate()
{
    // The scheduler gets a bare pointer to this graph, so StopAutoUpdate must run before the graph
    // is destroyed.
    if (g_scheduler)
        g_scheduler->Register(&CBaseGraph::UpdateCallback, this, kGraphDataArrivalKey);
    return 1;
}

int CBaseGraph::StopAutoUpdate()
{
    if (g_scheduler)
        g_scheduler->Unregister(&CBaseGraph::UpdateCallback, this);
    return 1;
}

int CBaseGraph::UpdateCallback(void* graph)
{
    if (graph)
        static_cast<CBaseGraph*>(graph)->UpdateLocked();
    return 1;
}

int CBaseGraph::UpdateLocked()
{
    // When the mutex is not free within the limited wait, this update is skipped rather than
    // holding up the caller.
    if (!m_pUpdateMutex || !m_pUpdateMutex->Lock(10))
        return 0;
    UpdateData();
    m_pUpdateMutex->Unlock();
    return 1;
}

void CBaseGraph::DeleteDataSet(QCStaticData*& dataSet, bool freeArrays)
{
    if (!dataSet)
        return;
    // Pass freeArrays only for arrays made with new[] that nothing else owns. They are freed when
    // both are present.
    if (freeArrays && dataSet->GetX() && dataSet->GetY()) {
        delete[] dataSet->GetX();
        delete[] dataSet->GetY();
    }
    // Taken off the list before it is deleted, so GetNextDataSet cannot hand out a dead pointer.
    // The caller's own pointer is then set to null.
    RemoveDataSet(dataSet);
    delete dataSet;
    dataSet = nullptr;
}

void CBaseGraph::AddDataSet(QCStaticData* dataSet)
{
    // Null and a set already listed are ignored, so each set appears once.
    if (dataSet && std::find(m_dataSets.begin(), m_dataSets.end(), dataSet) == m_dataSets.end())
        m_dataSets.push_back(dataSet);
}

QCStaticData* CBaseGraph::GetNextDataSet(size_t& position) const
{
    // Start with position 0 and call until null comes back. Removing the set just returned moves
    // the later ones down, so the walk would skip one.
    if (position >= m_dataSets.size())
        return nullptr;
    return m_dataSets[position++];
}

void CBaseGraph::RemoveDataSet(QCStaticData* dataSet)
{
    std::erase(m_dataSets, dataSet);
}

// Pads the range, pulls an end to zero when the limits allow it, and rounds it out to whole steps.
// For 2 to 10 with pads of 0.1 and zero limits of 0.5, the low end becomes 0 since 8/10 exceeds
// 0.5, the high end is padded to 11, the step is 2 and the result is 0 to 12.
void CBaseGraph::AutoScale(double& min, double& max, double& step, double lowPad, double highPad,
                           double lowZeroLimit, double highZeroLimit)
{
    lowPad = std::fabs(lowPad);
    highPad = std::fabs(highPad);
    lowZeroLimit = std::fabs(lowZeroLimit);
    highZeroLimit = std::fabs(highZeroLimit);
    // NaN, infinite or extreme values, a reversed range and a range of just zero all get the fixed
    // range from -1 to 1.
    if (!ExponentOk(min) || !ExponentOk(max) || (min == 0.0 && max == 0.0) || min > max) {
        min = -1.0;
        max = 1.0;
        step = 0.5;
        return;
    }
    if (min > 0.0 && (max - min) / max > lowZeroLimit) {
        min = 0.0;
    } else if (lowPad > 0.0) {
        if (min < 0.0)
            min -= (max - min) * lowPad;
        else if (min > 0.0)
            min -= lowPad * std::min(max - min, min);
    }
    if (max < 0.0 && std::fabs((max - min) / min) > highZeroLimit) {
        max = 0.0;
    } else if (highPad > 0.0) {
        if (max > 0.0)
            max += (max - min) * highPad;
        else if (max < 0.0)
            max += highPad * std::min(std::fabs(min), max - min);
    }
    if (max == min) {
        // A range without width is opened by a tenth each way, 5 becoming 4.5 to 5.5, because the
        // logarithm below needs a span above zero. For negative values u is negative too, hence
        // the swapped signs.
        const double u = 0.1 * max;
        if (min > 0.0) {
            min -= u;
            max += u;
        } else if (min < 0.0) {
            min += u;
            max -= u;
        }
    }
    const double r = max - min;
    // Picks the power of ten that leaves r / scale above 1 and at most 10: a span of 11 gives a
    // scale of 10, and 0.5 gives 0.1. The factor then grows with that ratio to keep the number of
    // steps small.
    const double p = std::ceil(std::log10(r) - 1.0);
    const double scale = std::pow(10.0, p);
    const int k = static_cast<int>(r / scale);
    double factor = 2.0;
    if (k <= 1)
        factor = 0.2;
    else if (k <= 3)
        factor = 0.5;
    else if (k <= 6)
        factor = 1.0;
    step = factor * scale;
    const bool negative = min < 0.0;
    double lo = std::floor(std::fabs(min) / step) * step;
    // Rounding was done on the absolute value, towards zero, so a negative end needs one more
    // step: -3 with a step of 2 gives 2, then -4.
    if (negative)
        lo = -(lo + step);
    double hi = lo;
    // Each end is computed from lo, so rounding errors do not add up. The cap ends the loop even
    // if the step is too small to move the value.
    for (int n = 0; hi < max && n < 1000; ++n)
        hi = lo + (n + 1) * step;
    min = lo;
    max = hi;
}

double CBaseGraph::CeilMultiple(double value, double step, int64_t& index)
{
    // The cast cuts towards zero, and the loop then climbs to the first multiple not below the
    // value: 7 with a step of 2 goes from 3 to 4 and returns 8. The step must be positive and the
    // quotient must fit 64 bits.
    index = static_cast<int64_t>(value / step);
    while (static_cast<double>(index) * step < value)
        ++index;
    return static_cast<double>(index) * step;
}

double CBaseGraph::FloorMultiple(double value, double step, int64_t& index)
{
    // The mirror case: -7 with a step of 2 is cut to -3, then lowered to -4, giving -8.
    index = static_cast<int64_t>(value / step);
    while (static_cast<double>(index) * step > value)
        --index;
    return static_cast<double>(index) * step;
}

int CBaseGraph::NiceRange(double& min, double& max, double& step, int minDivisions, int maxDivisions)
{
    // Infinite outer ends are brought to the float limit first; NaN passes these comparisons
    // unchanged and is caught by the finite check below.
    constexpr double kLimit = static_cast<double>(FLT_MAX);
    if (max >= kLimit)
        max = kLimit;
    if (min <= -kLimit)
        min = -kLimit;
    if (!std::isfinite(min) || !std::isfinite(max) || min > max) {
        min = -1.0;
        max = 1.0;
        step = 0.5;
        return 4;
    }
    if (max == min) {
        if (min == 0.0) {
            min = -1.0;
            max = 1.0;
        } else {
            // A single value is widened by a tenth each way: 10 becomes 9 to 11. For -10 the
            // products come out as -9 and -11, so they are swapped.
            min *= 0.9;
            max *= 1.1;
            if (min > max)
                std::swap(min, max);
        }
        step = max - min;
        return 1;
    }
    // The starting power of ten, cut towards zero: a span of 44 gives 10, and 0.03 gives 0.1.
    const double base = std::pow(10.0, std::trunc(std::log10(max - min)));
    struct Candidate {
        double lo, hi, s;
        int d;
        double waste;
    };
    std::vector<Candidate> found;
    // Tries steps from 1, 2 and 5 times the base, halving or doubling until the division count
    // fits. For 3 to 47 with 4 to 8 divisions, step 10 gives 0 to 50 in 5 divisions with a waste
    // of 3 + 3 = 6.
    for (double multiplier : {1.0, 2.0, 5.0}) {
        double s = multiplier * base;
        int accepted = 0;
        // The step can swing back and forth between two sizes, so both the tries and the accepted
        // candidates are capped.
        for (int tries = 0; tries < 12 && accepted < 6; ++tries) {
            int64_t hiIndex = 0, loIndex = 0;
            const double hi = CeilMultiple(max, s, hiIndex);
            const double lo = FloorMultiple(min, s, loIndex);
            const int64_t d = hiIndex - loIndex;
            if (d < minDivisions) {
                s /= 2.0;
            } else if (d > maxDivisions) {
                s *= 2.0;
            } else {
                found.push_back({lo, hi, s, static_cast<int>(d), (hi - max) + (min - lo)});
                ++accepted;
                // Moves on towards the middle of the allowed counts: few divisions ask for a finer
                // step, many for a coarser one.
                if ((minDivisions + maxDivisions) / 2 >= d)
                    s /= 2.0;
                else
                    s *= 2.0;
            }
        }
    }
    if (found.empty()) {
        // No step of these gives a division count within the bounds: round steps all the same,
        // never an uneven division of the data's own range.
        int divisions = 0;
        step = QCTicks::RoundRange(min, max, minDivisions, maxDivisions, &divisions);
        return divisions;
    }
    const Candidate* best = &found.front();
    for (const Candidate& c : found) {
        // The least room beyond the data wins, and on a tie the candidate found first stays.
        if (c.waste < best->waste)
            best = &c;
    }
    min = best->lo;
    max = best->hi;
    step = best->s;
    return best->d;
}

// Sorts the y values into equal bins and grows a band outward from the fullest one until its share
// of the points exceeds fraction. No data gives 0 and 0; flat data or fewer than one bin gives the
// full range.
void CBaseGraph::GetDenseRange(const QCStaticData* data, double fraction, int bins, double& low, double& high)
{
    low = high = 0.0;
    if (!data || data->GetCount() <= 0)
        return;
    double min = 0.0, max = 0.0;
    data->GetYRange(min, max);
    low = min;
    high = max;
    if (bins < 1 || !(max > min))
        return;
    const int32_t n = data->GetCount();
    const double* y = data->GetY();
    const double width = (max - min) / bins;
    std::vector<int64_t> counts(static_cast<size_t>(bins), 0);
    for (int32_t i = 0; i < n; ++i) {
        // With 0 to 100 in 10 bins, 34 lands in bin 3. The maximum itself would land in bin 10, so
        // it is clamped into the last one.
        int b = static_cast<int>((y[i] - min) / width);
        counts[static_cast<size_t>(std::clamp(b, 0, bins - 1))]++;
    }
    const int e = static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    int lo = e, hi = e;
    // With counts 0, 1, 6, 2, 1 and a fraction of 0.8, the band starts at 6 of 10, takes the 2
    // above for 0.8, which is not yet more than the fraction, then the 1 below, and stops at 0.9.
    int64_t total = counts[static_cast<size_t>(e)];
    const auto share = [&] { return static_cast<double>(total) / n; };
    // Bins past either end count as 0, so a band that has reached one end can keep growing at the
    // other.
    const auto countOf = [&](int b) { return b >= 0 && b < bins ? counts[static_cast<size_t>(b)] : 0; };
    // Every round widens the band by one bin on each side, so it ends once the band covers
    // every bin at the latest.
    while (share() <= fraction && (lo > 0 || hi < bins - 1)) {
        ++hi;
        total += countOf(hi);
        if (share() > fraction)
            break;
        --lo;
        total += countOf(lo);
    }
    lo = std::max(lo, 0);
    hi = std::min(hi, bins);
    low = min + lo * width;
    high = max - (bins - hi) * width;
}

void CBaseGraph::GetCombinedRange(const QCStaticData* a, const QCStaticData* b, double& low, double& high)
{
    // A null set keeps its zeros and takes part as the range 0 to 0: null combined with 5 to 9
    // gives 0 to 9.
    double aMin = 0.0, aMax = 0.0, bMin = 0.0, bMax = 0.0;
    if (a)
        a->GetYRange(aMin, aMax);
    if (b)
        b->GetYRange(bMin, bMax);
    low = std::min(aMin, bMin);
    high = std::max(aMax, bMax);
}
