/*
 * Runs the acoustic test: samples arrive through a callback, are drawn, and are gathered in a
 * window whose cycles are counted to give a reading in hertz. OnSetActive clears the window,
 * starts the acquisition and attaches the graph to the channel; from then on AcousticCallback
 * passes each notice to Read. StopMeasuring ends it with the same callback and page pointer that
 * Start gave.
 */
#include "setup/checks/CAcousticTestPage.h"

#include "instrument/CDA_Mgr.h"
#include "model/test/CChannel.h"

#include <QApplication>
#include <QCursor>

#include <cmath>

namespace {

constexpr int32_t kBufferSamples = 4000;

// The wait cursor while the instrument zeroes its amplifiers.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; a copy of this
    // object would restore twice, hence no copying.
    WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

CAcousticTestPage::CAcousticTestPage(int templateId) : CMeasuringPage(MakeTemplate(templateId)) {}

CAcousticTestPage::~CAcousticTestPage()
{
    // Stopped before the members go, since the callback holds a pointer to this page and writes
    // into its window.
    StopMeasuring();
}

DialogTemplate CAcousticTestPage::MakeTemplate(int templateId)
{
    using K = DialogItemKind;
    constexpr const char* kPressAndHold = "PRESS AND HOLD Test Button on the top panel to generate test signal.";
    DialogTemplate t = Frame(templateId);
    t.items = {
        {IDC_TITLE, K::Static, "ACOUSTIC TEST", 0, 10, 5, 280, 10},
        {IDC_SCALE_TOP, K::Static, "0.3", 0, 8, 18, 24, 8},
        {IDC_SCALE_UNITS, K::Static, "( mV )", 0, 8, 52, 24, 8},
        {IDC_SCALE_BOTTOM, K::Static, "- 0.3", 0, 8, 88, 24, 8},
        {IDC_GRAPH, K::Static, "", 0, 34, 18, 256, 78},
        {IDC_INSTRUCTION, K::Static, kPressAndHold, 0, 10, 102, 280, 8},
        {IDC_READING_LABEL, K::Static, "Signal Reading At", 0, 10, 118, 70, 8},
        {IDC_READING, K::Edit, "", ES_READONLY, 82, 116, 40, 12},
        {IDC_HZ, K::Static, "Hz", 0, 126, 118, 20, 8},
        {IDC_HINT, K::Static,
         "The signal should be 2/3 scale and show approximately 20 cycles per second when the button is "
         "depressed.  ",
         0, 10, 136, 280, 20},
    };
    return t;
}

// Each pass skips a run below the mean and then a run at or above it, and counts only if values
// remain. With mean 0, the values -1, 1, -1 give one cycle; the last run is cut off by the end and
// isn't counted. Values that are all equal give none.
int CAcousticTestPage::CountCycles(const double* values, int32_t count, double mean)
{
    int cycles = 0;
    int32_t i = 0;
    while (i < count) {
        while (i < count && values[i] < mean)
            ++i;
        while (i < count && values[i] >= mean)
            ++i;
        if (i < count)
            ++cycles;
    }
    return cycles;
}

std::string CAcousticTestPage::FormatReading(int cycles, int32_t count, double rate)
{
    if (cycles <= 1 || count <= 0)
        return {};
    // Cycles per second of the window's own length, so the reading is in hertz whatever the
    // window held.
    const long hz = std::lround(cycles * rate / count);
    return std::to_string(hz);
}

BOOL CAcousticTestPage::OnInitDialog()
{
    CMeasuringPage::OnInitDialog();
    m_pGraph = std::make_unique<CAcousticTestGraph>();
    const CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    // Volts either side of zero; without a manager the smaller range is used.
    const double range = da && da->GetDriverName() == CDA_Mgr::kModelK3 ? 0.0004 : 0.0003;
    m_pGraph->SetYRange(-range, range);
    return TRUE;
}

BOOL CAcousticTestPage::OnSetActive()
{
    m_nWindow = 0;
    m_dWindowSum = 0.0;
    // The channel is added in Start, so it can be looked up only afterwards. If Start fails the
    // graph isn't attached, but the buttons are still offered and the operator can move on.
    if (Start() && m_pGraph) {
        m_pGraph->SetChannel(m_acq.FindChannel(kChannel));
        m_pGraph->Create(GetDlgItem(IDC_GRAPH));
    }
    OfferButtons(PSWIZB_BACK | PSWIZB_NEXT);
    if (CWnd* reading = GetDlgItem(IDC_READING))
        reading->SetWindowText({});
    return CMeasuringPage::OnSetActive();
}

bool CAcousticTestPage::Start()
{
    if (!m_acq.Open(this))
        return false;
    m_nReceived = 0;
    m_nWarmUp = kWarmUp;
    m_acq.NewSet("AcousticTest");
    if (CChannel* channel = m_acq.AddChannel(kChannel, "ACOUSTIC", kRate, kBufferSamples))
        channel->SetFilter("HP", 1, kRate, 0.8, 0.0);
    else
        m_acq.DropSet();
    {
        // The braces end the wait cursor as soon as zeroing is done, before the samples start to
        // come.
        WaitCursor wait;
        if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
            da->ZeroHardware();
    }
    return m_acq.Start(&CAcousticTestPage::AcousticCallback, this);
}

void CAcousticTestPage::StopMeasuring()
{
    m_acq.Stop(&CAcousticTestPage::AcousticCallback, this);
}

void CAcousticTestPage::AcousticCallback(void* page)
{
    if (page)
        static_cast<CAcousticTestPage*>(page)->Read();
}

void CAcousticTestPage::Read()
{
    CChannel* channel = m_acq.FindChannel(kChannel);
    if (!channel)
        return;
    const int32_t n = m_acq.Read(channel, kWindowMost);
    if (n <= 0)
        return;
    m_nReceived += n;
    // The block that reaches the limit is kept whole: with blocks of 100, the first two are
    // dropped and the third, making 300, is used.
    if (m_nReceived < m_nWarmUp)
        return; // the filter settles during the first second
    const double* values = m_acq.Values();
    // Values beyond the array's end are left out of the count, though the graph still gets the
    // whole block.
    const int32_t room = kWindowMost - m_nWindow;
    const int32_t kept = n < room ? n : room;
    for (int32_t i = 0; i < kept; ++i) {
        m_window[static_cast<size_t>(m_nWindow + i)] = values[i];
        m_dWindowSum += values[i];
    }
    m_nWindow += kept;
    if (m_pGraph)
        m_pGraph->AddData(values, n);

    // More than 270 values are needed, a little over one second at 250 per second; blocks of 100
    // are counted at 300.
    if (m_nWindow <= kAnalyseAbove)
        return;
    const double mean = m_dWindowSum / m_nWindow;
    const int cycles = CountCycles(m_window.data(), m_nWindow, mean);
    const double rate = channel->GetSampleRate() > 0.0 ? channel->GetSampleRate() : kRate;
    if (CWnd* reading = GetDlgItem(IDC_READING))
        reading->SetWindowText(FormatReading(cycles, m_nWindow, rate));
    // The next reading starts from an empty window, so no sample is counted twice. The sum must be
    // cleared with it or the next mean would be wrong.
    m_nWindow = 0;
    m_dWindowSum = 0.0;
}
