/*
 * Describes the picked collar in four texts above a graph that is thrown away and rebuilt whenever
 * its size or view changes. The state shared with the graph is the analysis' selected collar: the
 * graph's messages arrive in WindowProc, OnGraphNotify turns the selection into texts, and
 * OnGraphDblClk applies it to the analysis before calling the owner's callback. Resizes and shows
 * come in through an event filter that OnInitDialog installs once the first graph exists.
 */
#include "modules/plungerlift/dialogs/CViewDataDlg.h"

#include "modules/plungerlift/dialogs/CExportDlg.h"
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"
#include "modules/plungerlift/graphs/CViewDataGraph.h"
#include "modules/plungerlift/analysis/PLiftExports.h"
#include "modules/plungerlift/sheet/PLiftPageTools.h"
#include "modules/plungerlift/graphs/PLiftTimeAxis.h"

#include <QEvent>
#include <QObject>
#include <QResizeEvent>
#include <QWidget>

#include "platform/core/TextUtil.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::string Format(const char* format, double value)
{
    // In the "C" numeric locale whatever the operator's.
    return text::Format(format, value);
}

// Hands the window's resizes and shows to the dialog.
class Watcher : public QObject {
public:
    explicit Watcher(CViewDataDlg& dlg) : m_dlg(dlg) {}
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            const QSize size = static_cast<QResizeEvent*>(event)->size();
            m_dlg.OnSize(size.width(), size.height());
        } else if (event->type() == QEvent::Show) {
            m_dlg.OnShowWindow(true);
        }
        // The events are only observed; passing them on lets the window handle them as usual.
        return QObject::eventFilter(object, event);
    }

private:
    CViewDataDlg& m_dlg;
};

} // namespace

CViewDataDlg::CViewDataDlg(CWnd* parent) : CDialog(MakeTemplate(), parent) {}

CViewDataDlg::~CViewDataDlg()
{
    // The watcher holds a reference to this dialog, so it is taken off the widget before either
    // goes away; a late resize would otherwise call into a dialog being destroyed.
    if (m_pWatcher && GetWidget())
        GetWidget()->removeEventFilter(m_pWatcher.get());
    // Released in the destructor body, while the dialog's base part and its controls have not yet
    // been torn down.
    m_pGraph.reset();
}

DialogTemplate CViewDataDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Velocity and Depth Graph";
    t.cx = 420;
    t.cy = 260;
    t.fontName = "MS Sans Serif";
    t.fontPointSize = 8;
    t.items = {
        {IDC_COLLAR, K::GroupBox, "", 0, 7, 4, 250, 44},
        {IDC_DEPTH, K::Static, "", 0, 13, 14, 120, 8},
        {IDC_VELOCITY, K::Static, "", 0, 13, 24, 150, 8},
        {IDC_ELAPSED, K::Static, "", 0, 13, 34, 150, 8},
        {IDC_INVERT, K::CheckBox, "Invert Velocity Axis", 0, 264, 8, 90, 10},
        {IDC_EXPORT, K::PushButton, "Export...", 0, 264, 26, 46, 14},
        {IDC_PRINT, K::PushButton, "Print...", 0, 314, 26, 46, 14},
        {IDOK, K::PushButton, "Close", BS_DEFPUSHBUTTON, 364, 26, 46, 14},
        {IDC_GRAPH, K::Static, "", 0, 7, 55, 406, 198},
    };
    return t;
}

BOOL CViewDataDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A selection left from earlier use would be described at once; -1 makes the dialog open with
    // empty texts.
    if (m_pAnalysis)
        m_pAnalysis->m_nSelectedCollar = -1;
    MakeGraph();
    // OnSize does nothing until this is set, so sizes reported during creation do not rebuild a
    // graph that is not there yet.
    m_bInitialized = true;
    if (QWidget* w = GetWidget()) {
        m_pWatcher = std::make_unique<Watcher>(*this);
        w->installEventFilter(m_pWatcher.get());
    }
    OnGraphNotify();
    return TRUE;
}

void CViewDataDlg::MakeGraph()
{
    m_pGraph = std::make_unique<CViewDataGraph>(m_pAnalysis);
    // The owner is in place before Create, so the graph has its receiver from the start.
    m_pGraph->m_pOwner = this;
    if (CWnd* frame = GetDlgItem(IDC_GRAPH))
        m_pGraph->Create(frame);
}

void CViewDataDlg::RebuildGraph()
{
    // The old graph lets go of its window before it is destroyed and a new one takes the same
    // frame. The selection lives in the analysis, so it survives the rebuild and OnGraphNotify can
    // describe it again.
    if (m_pGraph)
        m_pGraph->Detach();
    m_pGraph.reset();
    MakeGraph();
    OnGraphNotify();
}

void CViewDataDlg::OnOK()
{
    // Modeless: hidden, kept for the next "View Data...".
    ShowWindow(SW_HIDE);
}

// Leaves 10 pixels at the sides and bottom and 90 at the top for the texts and buttons. A client
// of 800 x 600 gives 10, 90, 790, 590. At 100 x 100 the plain result is 80 wide and 0 high, so the
// minimums move the right edge to 160 and the bottom to 210.
CRect CViewDataDlg::GraphRect(int cx, int cy)
{
    CRect r{10, 90, cx - 10, cy - 10};
    // Below a client width of 20 the two edges cross and are exchanged. With cx 0 they become -10
    // and 10, and the minimum width then moves the right edge to 140.
    if (cx - 10 < 10) {
        r.left = cx - 10;
        r.right = 10;
    }
    if (r.bottom < r.top)
        std::swap(r.top, r.bottom);
    if (std::abs(r.right - r.left) < 150)
        r.right = r.left + 150;
    if (std::abs(r.bottom - r.top) < 120)
        r.bottom = r.top + 120;
    return r;
}

void CViewDataDlg::OnSize(int cx, int cy)
{
    if (!m_bInitialized)
        return;
    const CRect r = GraphRect(cx, cy);
    if (CWnd* frame = GetDlgItem(IDC_GRAPH))
        if (QWidget* w = frame->GetWidget())
            w->setGeometry(std::min(r.left, r.right), r.top, std::abs(r.right - r.left), r.bottom - r.top);
    RebuildGraph();
}

void CViewDataDlg::OnShowWindow(bool show)
{
    // Rebuilding on each show brings in whatever changed in the analysis while the window was
    // hidden.
    if (show && m_pGraph)
        RebuildGraph();
}

// With no analysis or no selected collar all four texts are cleared. An index past the last
// collar, say 7 when only 5 are left, is reset to -1 so that OnGraphDblClk does not hand on a
// collar that no longer exists.
LRESULT CViewDataDlg::OnGraphNotify()
{
    std::string collar, depth, velocity, elapsed;
    if (m_pAnalysis) {
        CPLiftTestAnalysis& a = *m_pAnalysis;
        if (a.m_nSelectedCollar < 0) {
            a.m_nSelectedCollar = -1;
        } else if (a.m_nSelectedCollar < a.GetCollarCount()) {
            const CCollarMarker& m = *a.GetCollars()[static_cast<size_t>(a.m_nSelectedCollar)];
            collar = "Collar # " + m.GetLabel();
            depth = Format("Depth to Plunger %.2f - Ft", m.m_dDepth);
            velocity = Format("Plunger Fall Velocity %.2f - Ft/Min", m.m_dVelocity);
            elapsed = "Elapsed Time " + a.FormatTime(m.GetIndex(), true) + " - " +
                      plifttimeaxis::UnitName(a.GetTimeUnit());
        } else {
            a.m_nSelectedCollar = -1;
        }
    }
    SetDlgItemText(IDC_COLLAR, collar);
    SetDlgItemText(IDC_DEPTH, depth);
    SetDlgItemText(IDC_VELOCITY, velocity);
    SetDlgItemText(IDC_ELAPSED, elapsed);
    // The box mirrors the analysis' flag and holds no state of its own, so a change made elsewhere
    // shows here at the next notification.
    CheckDlgButton(IDC_INVERT, m_pAnalysis && m_pAnalysis->m_bInvertVelocity ? BST_CHECKED : BST_UNCHECKED);
    return 0;
}

// The analysis gets its selection, cursor and mode first and the callback runs last, so the owner
// page finds them all in place. The window is hidden even when no collar was selected.
LRESULT CViewDataDlg::OnGraphDblClk()
{
    if (m_pAnalysis && m_pAnalysis->m_nSelectedCollar >= 0) {
        CPLiftTestAnalysis& a = *m_pAnalysis;
        a.SelectCollar(a.m_nSelectedCollar);
        a.CentreCollarCursor();
        a.m_nCollarMode = 0;
        a.m_nFirstCollarInView = -1;
        if (m_onCollarPicked)
            m_onCollarPicked();
    }
    OnOK();
    return 0;
}

void CViewDataDlg::OnInvertVelocity()
{
    // The flag is flipped rather than read from the box; RebuildGraph ends in OnGraphNotify, which
    // sets the check mark to match.
    if (m_pAnalysis)
        m_pAnalysis->m_bInvertVelocity = m_pAnalysis->m_bInvertVelocity ? 0 : 1;
    RebuildGraph();
}

void CViewDataDlg::OnPrint()
{
    // The preview is asked for the owner page; the dialog itself stands in only when no page was
    // set.
    pliftpagetools::ShowPrintPreview(m_pOwnerPage ? m_pOwnerPage : this);
}

void CViewDataDlg::OnExport()
{
    pliftexports::Writers& writers = pliftexports::Get();
    // The export dialog is built on the host, so without one the command ends before any dialog
    // opens. The table writer is tested separately, after the user has confirmed.
    if (!writers.host)
        return;
    CExportDlg dlg(*writers.host, this);
    if (dlg.DoModal() != IDOK)
        return;
    if (writers.collarTable)
        writers.collarTable(dlg.m_strExportPath, dlg.m_strFileName, dlg.m_bTab);
}

BOOL CViewDataDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only clicks on the three buttons are handled here. Other notifications, and the Close
    // button, go on to the base class.
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_EXPORT: OnExport(); return TRUE;
        case IDC_PRINT: OnPrint(); return TRUE;
        case IDC_INVERT: OnInvertVelocity(); return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CViewDataDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CViewDataGraph::kPickedMessage)
        return OnGraphNotify();
    if (message == CViewDataGraph::kDoubleClickMessage)
        return OnGraphDblClk();
    return CDialog::WindowProc(message, wParam, lParam);
}
