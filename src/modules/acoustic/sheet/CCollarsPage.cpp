/*
 * Shows the collar count of an acoustic test as a stack of graph windows, one for each segment up
 * to a fixed limit, beside values bound to the analysis. OnInitDialog creates the graphs once for
 * the largest number of windows, and Layout builds the frames and rate labels that the current
 * segment count needs. The graphs outlive the frames they draw in, so Layout detaches them before
 * it destroys the frames. Activation runs Layout again and refreshes the bound values.
 */
#include "modules/acoustic/sheet/CCollarsPage.h"

#include "modules/acoustic/graphs/CCollarCountGraph.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"

#include "model/test/CTest.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/dialogs/DialogTemplate.h"

#include <QFrame>
#include <QLabel>

#include <algorithm>

CCollarsPage::CCollarsPage(int templateId, UINT captionId, CTest* test)
    : CAcuAnalPage(templateId, captionId, test, kHelpContext)
{
}

CCollarsPage::~CCollarsPage()
{
    // Controls go first, then the graphs, and the frames last, because a graph may still be
    // attached to its frame.
    m_binder.DeleteControls();
    for (auto& graph : m_graphs)
        graph.reset();
    DestroyLayout();
}

DialogTemplate CCollarsPage::MakeTemplate()
{
    using K = DialogItemKind;
    constexpr DWORD kValue = ES_READONLY | ES_RIGHT;
    DialogTemplate t;
    t.id = kTemplate;
    t.caption = "Collars";
    t.cx = 442;
    t.cy = 308;
    t.items = {
        {IDC_GRAPH_FRAME, K::Static, "", 0, 2, 2, 316, 284},
        {IDC_NOT_USED, K::Static, "Collar count not used for this Depth Determination method", SS_CENTER, 20, 130, 280,
         10, true},
        {-1, K::Static, "Acoustic Velocity", 0, 324, 6, 70, 8},
        {1603, K::Edit, "", kValue, 324, 16, 50, 12},
        {-1, K::Static, "ft/sec", 0, 378, 18, 30, 8},
        {3022, K::Edit, "", kValue, 324, 30, 50, 12},
        {-1, K::Static, "jts/sec", 0, 378, 32, 30, 8},
        {-1, K::Static, "Depth to liquid level:", 0, 324, 50, 80, 8},
        {2766, K::Edit, "", kValue, 324, 60, 50, 12},
        {2765, K::Static, "ft", 0, 378, 62, 30, 8},
        {-1, K::Static, "Joints Counted", 0, 324, 80, 70, 8},
        {2740, K::Edit, "", kValue, 324, 90, 50, 12},
        {-1, K::Static, "Joints to liquid level", 0, 324, 108, 80, 8},
        {2747, K::Edit, "", kValue, 324, 118, 50, 12},
        {2767, K::Static, "Filter Width", 0, 324, 138, 70, 8},
        {2742, K::Edit, "", kValue, 324, 148, 40, 12},
        {2750, K::Edit, "", kValue, 368, 148, 40, 12},
        {2768, K::Static, "Time to 1 && last Collar", 0, 324, 166, 90, 8},
        {2745, K::Edit, "", kValue, 324, 176, 40, 12},
        {2752, K::Edit, "", kValue, 368, 176, 40, 12},
        {IDC_APPLY_COLLARS, K::CheckBox, "Apply Automatic Collar Count", 0, 324, 196, 110, 10},
    };
    // The graph frame ends at 2 + 284 = 286, so buttons placed at 291 clear it.
    CBase_Page::AddNavButtons(t, 291);
    return t;
}

BOOL CCollarsPage::OnInitDialog()
{
    // Calls CBase_Page directly rather than CAcuAnalPage, so the analysis pointer is set here; it
    // stays null when there is no test or its analysis is of another type.
    CBase_Page::OnInitDialog();
    m_pAnalysis = m_pTest ? dynamic_cast<CQFTestAnalysis*>(m_pTest->GetTestAnalysis()) : nullptr;
    if (!AdvancedAnalysis())
        ShowItems({2767, 2742, 2750, 2768, 2745, 2752}, FALSE);
    // Each possible window gets a graph now, whatever the segment count, so Layout can attach the
    // first n without creating more.
    for (int i = 0; i < kMaxWindows; ++i) {
        m_graphs[static_cast<size_t>(i)] = std::make_unique<CCollarCountGraph>(m_pAnalysis);
        m_graphs[static_cast<size_t>(i)]->SetSegment(i);
    }
    ShowItem(IDC_APPLY_COLLARS, FALSE);
    Layout();
    if (CQFTestAnalysis* a = m_pAnalysis) {
        CAcuBinder& b = m_binder;
        b.BindEdit(a->FindDataObject("m_pdoAcousticVel"), 1603);
        b.BindEdit(a->FindDataObject("m_pdoJointsPerSec"), 3022);
        b.BindEdit(a->FindDataObject("m_pdoDepthToLiquid"), 2766, 2765);
        b.BindEdit(a->FindDataObject("m_pdoJointsCounted"), 2740);
        b.BindEdit(a->FindDataObject("m_pdoJointsToLiquid"), 2747);
        // Both edits share one data object; the last argument, 0 or 1, tells its two values apart.
        b.BindEdit(a->FindDataObject("m_pdoFilterWidth"), 2742, 0, {}, 0);
        b.BindEdit(a->FindDataObject("m_pdoFilterWidth"), 2750, 0, {}, 1);
        b.BindEdit(a->FindDataObject("m_pdoTimeToFirstCollar"), 2745);
        b.BindEdit(a->FindDataObject("m_pdoTimeToLastCollar"), 2752);
        b.BindCheck(a->FindDataObject("m_pdoApplyCollarCount"), IDC_APPLY_COLLARS);
    }
    m_binder.Refresh();
    return TRUE;
}

void CCollarsPage::DestroyLayout()
{
    for (auto& frame : m_frames)
        frame.reset();
    for (auto& label : m_labels)
        label.reset();
}

int CCollarsPage::Layout()
{
    const CQFTestAnalysis* a = m_pAnalysis;
    const int n = a ? std::clamp(a->m_Collars.segmentCount, 0, kMaxWindows) : 0;
    // Each graph lets go of its frame before DestroyLayout deletes it, including windows left from
    // a larger earlier count.
    for (int i = 0; i < kMaxWindows; ++i)
        if (m_graphs[static_cast<size_t>(i)])
            m_graphs[static_cast<size_t>(i)]->Detach();
    DestroyLayout();
    const int method = a ? a->m_Depth.method : -1;
    CWnd* host = GetDlgItem(IDC_GRAPH_FRAME);
    // Windows are shown only for the automatic and manual methods. Returning on n == 0 also keeps
    // the height calculation below from dividing by zero.
    if (n == 0 || (method != CQFTestAnalysis::kAutomatic && method != CQFTestAnalysis::kManual) || !host) {
        ShowItem(IDC_NOT_USED, TRUE);
        return 0;
    }
    ShowItem(IDC_NOT_USED, FALSE);
    QWidget* frameWidget = host->GetWidget();
    QWidget* parent = frameWidget->parentWidget();
    const int w = frameWidget->width(), h = frameWidget->height();
    const QPoint origin = frameWidget->pos();
    // With n = 3, two gaps and two margins come off the frame height and the rest is split in
    // three; integer division may leave a pixel or two over. A single window takes only half the
    // height.
    int height = (h - (n - 1) * kGap - kMargin - kMargin) / n;
    const int width = w - kMargin - kRightSpace;
    if (n == 1)
        height /= 2;
    for (int i = 0; i < n; ++i) {
        const size_t at = static_cast<size_t>(i);
        const int x = kMargin, y = (height + kGap) * i + kMargin;
        // The stored rectangle is relative to the graph frame, while the widgets are siblings of
        // that frame and need origin added.
        m_rects[at] = CRect{x, y, x + width, y + height};
        auto* box = new QLabel(parent);
        box->setFrameStyle(QFrame::Box | QFrame::Sunken);
        box->setAutoFillBackground(true);
        QPalette white = box->palette();
        white.setColor(QPalette::Window, Qt::white);
        box->setPalette(white);
        box->setGeometry(origin.x() + x, origin.y() + y, width, height);
        box->show();
        m_frames[at] = std::make_unique<CStatic>();
        m_frames[at]->Own(box);
        m_graphs[at]->SetSegment(i);
        m_graphs[at]->Create(m_frames[at].get());
        // There may be fewer rates than windows, and a window without a positive rate gets no
        // label.
        const double rate =
            at < a->m_Collars.segmentRates.size() ? a->m_Collars.segmentRates[at] : kMissingValue;
        if (rate > 0.0) {
            auto* label = new QLabel(QString::fromStdString(text::Format("%.2f", rate)), parent);
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setAlignment(Qt::AlignCenter);
            label->setGeometry(origin.x() + w - kLabelWidth, origin.y() + y + (height - kLabelHeight) / 2, kLabelWidth,
                               kLabelHeight);
            label->show();
            m_labels[at] = std::make_unique<CStatic>();
            m_labels[at]->Own(label);
        }
    }
    return n;
}

BOOL CCollarsPage::OnSetActive()
{
    const BOOL result = CAcuAnalPage::OnSetActive();
    // The method or segment count may have changed since the page was last shown, so the windows
    // are rebuilt from the analysis on each activation.
    Layout();
    m_binder.Refresh();
    return result;
}

BOOL CCollarsPage::OnKillActive()
{
    const int k = m_pAnalysis ? std::min(static_cast<int>(m_pAnalysis->m_Collars.segmentRates.size()), kMaxWindows) : 0;
    for (int i = 0; i < k; ++i)
        if (m_graphs[static_cast<size_t>(i)])
            m_graphs[static_cast<size_t>(i)]->Detach();
    return CAcuAnalPage::OnKillActive();
}
