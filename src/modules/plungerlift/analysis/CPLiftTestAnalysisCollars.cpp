// The collars the falling plunger strikes: the fall window, the one-minute view through it, the
// collar cursor, adding, moving and deleting collars, predicting and auto-selecting the next
// strikes on the acoustic trace, and the plunger's velocity and depth at every collar.
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include "model/well/CWellData.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Keeps the collar markers sorted by sample index inside a fall window that CalcFallWindow derives
// from the cycle markers. Scrolling the view recentres the cursor and drops the selection, so the
// stepping methods restore what they need afterwards. A collar added at the cursor updates the
// spacing estimate, which places the cursor on the next likely strike; AutoSelectCollars repeats
// this along the trace. CalcCollarDepths must run before the averages, which read its speeds. A
// view start of kUnset means that no view exists yet.
constexpr int kUnset = CDataInfo::kMissingInt;
constexpr const char* kTwoCollarsText = "Please select at least the first two collars before using autoselect.";
constexpr const char* kTooNoisyText =
    "Please remove your collar markers, and set initial markers better, if this problem persists, data is to noisy "
    "to use autoselect.";

// Returns the index of the first marker that is set, so callers list the markers in order of
// preference.
int FirstSet(std::initializer_list<const CAnnotation*> markers, int otherwise)
{
    for (const CAnnotation* m : markers)
        if (m->IsSet())
            return m->GetIndex();
    return otherwise;
}

} // namespace

int CPLiftTestAnalysis::SamplesPerMinute() const
{
    return static_cast<int>(60.0 * GetSampleRate());
}

double CPLiftTestAnalysis::AverageJointLength() const
{
    CWellData* well = GetWellData();
    return well ? well->GetAvgJointLength() : 31.7;
}

// The fall runs from the valve closing to the plunger hitting the liquid: [B] to [3] when the
// cycle starts with the valve open, otherwise [A] to [1]. If one is not set, the nearest earlier
// event serves as the start or the next later one as the end; with none set the window covers the
// whole trace.
void CPLiftTestAnalysis::CalcFallWindow()
{
    const int last = m_nAcousticCount - 1;
    if (IsCycleStartValveOpen()) {
        m_nFallStart = FirstSet({&m_MarkerB, &m_Marker2, &m_Marker1, &m_MarkerA}, 0);
        m_nFallEnd = FirstSet({&m_Marker3, &m_Marker4, &m_MarkerC}, last);
    } else {
        m_nFallStart = FirstSet({&m_MarkerA}, 0);
        m_nFallEnd = FirstSet({&m_Marker1, &m_Marker2, &m_MarkerB, &m_Marker3, &m_Marker4, &m_MarkerC}, last);
    }
}

void CPLiftTestAnalysis::CentreCollarCursor()
{
    if (m_nViewStart != kUnset && m_nViewEnd - m_nViewStart > 1)
        m_CollarCursor.SetIndex(m_nViewStart + (m_nViewEnd - m_nViewStart) / 2);
}

void CPLiftTestAnalysis::InitCollarView()
{
    CalcFallWindow();
    if (m_nViewStart == kUnset) {
        m_nViewStart = m_nFallStart;
        m_nViewEnd = std::min(m_nFallStart + SamplesPerMinute(), m_nFallEnd);
    }
    CentreCollarCursor();
    m_bCollarViewChanged = 1;
    m_nSelectedCollar = -1;
}

// Shifts the view by two thirds of a minute, so neighbouring views overlap: at 1800 samples a
// minute it moves 1200 and keeps 600.
void CPLiftTestAnalysis::ScrollCollarView(bool right)
{
    const int m = SamplesPerMinute();
    const int step = static_cast<int>(m * 0.6666666666666666);
    if (m_nViewStart == kUnset)
        m_nViewStart = m_nFallStart;
    if (right) {
        m_nViewStart += step;
        if (m_nViewStart + m > m_nFallEnd)
            m_nViewStart = m_nFallEnd - m;
    } else {
        m_nViewStart -= step;
    }
    // Comes after the clamp to the fall end: in a fall shorter than a minute, m_nFallEnd - m lies
    // before the fall start and is pulled back here.
    m_nViewStart = std::max(m_nViewStart, m_nFallStart);
    m_nViewEnd = std::min(m_nViewStart + m, m_nFallEnd);
    CentreCollarCursor();
    m_bCollarViewChanged = 1;
    m_nSelectedCollar = -1;
}

void CPLiftTestAnalysis::ShowCollarViewEdge(bool end)
{
    const int m = SamplesPerMinute();
    m_nViewStart = end ? std::max(m_nFallStart, m_nFallEnd - m) : m_nFallStart;
    m_nViewEnd = std::min(m_nViewStart + m, m_nFallEnd);
    // The cursor comes along, so a collar added next is one the operator sees.
    CentreCollarCursor();
    m_bCollarViewChanged = 1;
    m_nSelectedCollar = -1;
}

void CPLiftTestAnalysis::ShowCollarViewStart()
{
    ShowCollarViewEdge(false);
}

void CPLiftTestAnalysis::ShowCollarViewEnd()
{
    ShowCollarViewEdge(true);
}

void CPLiftTestAnalysis::ScrollCollarViewRight()
{
    ScrollCollarView(true);
}

void CPLiftTestAnalysis::ScrollCollarViewLeft()
{
    ScrollCollarView(false);
}

// Moves the view only when the collar lies outside it, to a one-minute page counted from the fall
// start. With the start at 1000 and 1800 samples a minute, a collar at 3000 brings up 2800 to
// 4600, or less if the fall ends sooner.
void CPLiftTestAnalysis::SelectCollar(int k)
{
    m_nSelectedCollar = k;
    const CCollarMarker* collar = GetSelectedCollar();
    if (!collar)
        return;
    const int index = collar->GetIndex();
    if (m_nViewStart != kUnset && index >= m_nViewStart && index <= m_nViewEnd)
        return;
    // At least 1, or the loop below would not advance at a sample rate of zero.
    const int m = std::max(1, SamplesPerMinute());
    for (int s = m_nFallStart; s < m_nFallEnd; s += m) {
        if (s < index && index < s + m) {
            m_nViewStart = std::max(s, m_nFallStart);
            m_nViewEnd = std::min(s + m, m_nFallEnd);
            m_bCollarViewChanged = 1;
            return;
        }
    }
}

CCollarMarker* CPLiftTestAnalysis::GetSelectedCollar() const
{
    return m_nSelectedCollar >= 0 && m_nSelectedCollar < GetCollarCount()
               ? m_Collars[static_cast<size_t>(m_nSelectedCollar)].get()
               : nullptr;
}

// The limits are the neighbouring collars, or the edges of the fall window at the ends of the
// list. Callers accept positions strictly between them, which keeps the collars in order with no
// two on one sample.
void CPLiftTestAnalysis::GetCollarLimits(int& low, int& high) const
{
    const int k = m_nSelectedCollar;
    low = k > 0 && k < GetCollarCount() ? m_Collars[static_cast<size_t>(k - 1)]->GetIndex() : m_nFallStart;
    high = k >= 0 && k + 1 < GetCollarCount() ? m_Collars[static_cast<size_t>(k + 1)]->GetIndex() : m_nFallEnd;
}

namespace {

int CollarStep(int choice)
{
    return choice >= 0 && choice <= 2 ? CPLiftTestAnalysis::GetStepSize(choice) : 0;
}

} // namespace

int CPLiftTestAnalysis::StepCollarCursor(int choice, bool forward)
{
    const int step = CollarStep(choice);
    if (step == 0)
        return 0;
    const int target = m_CollarCursor.GetIndex() + (forward ? step : -step);
    if (!(m_nFallStart < target && target < m_nFallEnd))
        return 0;
    m_CollarCursor.SetIndex(target);
    if (forward && target > m_nViewEnd)
        ScrollCollarViewRight();
    else if (!forward && target < m_nViewStart)
        ScrollCollarViewLeft();
    // Scrolling puts the cursor in the middle of the new view, so the target is set again.
    m_CollarCursor.SetIndex(target);
    return 1;
}

int CPLiftTestAnalysis::StepCollarCursorForward(int choice)
{
    return StepCollarCursor(choice, true);
}

int CPLiftTestAnalysis::StepCollarCursorBack(int choice)
{
    return StepCollarCursor(choice, false);
}

int CPLiftTestAnalysis::StepCollar(int choice, bool forward)
{
    CCollarMarker* collar = GetSelectedCollar();
    const int step = CollarStep(choice);
    if (!collar || step == 0)
        return 0;
    int low = 0, high = 0;
    GetCollarLimits(low, high);
    const int target = collar->GetIndex() + (forward ? step : -step);
    if (!(low < target && target < high))
        return 0;
    collar->SetIndex(target);
    // Scrolling clears the selection; it is kept here so that repeated steps move the same collar.
    const int selected = m_nSelectedCollar;
    if (forward && target > m_nViewEnd)
        ScrollCollarViewRight();
    else if (!forward && target < m_nViewStart)
        ScrollCollarViewLeft();
    m_nSelectedCollar = selected;
    CalcCollarDepths();
    return 1;
}

int CPLiftTestAnalysis::StepCollarForward(int choice)
{
    return StepCollar(choice, true);
}

int CPLiftTestAnalysis::StepCollarBack(int choice)
{
    return StepCollar(choice, false);
}

void CPLiftTestAnalysis::SetSelectedCollarIndex(int index)
{
    CCollarMarker* collar = GetSelectedCollar();
    if (!collar)
        return;
    int low = 0, high = 0;
    GetCollarLimits(low, high);
    if (low < index && index < high) {
        collar->SetIndex(index);
        CalcCollarDepths();
    }
}

void CPLiftTestAnalysis::AddCollar()
{
    const int c = m_CollarCursor.GetIndex();
    // A cursor on or outside the edges adds nothing, but the figures are still refreshed.
    if (!(m_nFallStart < c && c < m_nFallEnd)) {
        CalcCollarDepths();
        CalcCollarVelocities();
        return;
    }
    // Inserting before the first collar at or after c keeps the list sorted, which the intervals,
    // limits and labels rely on.
    auto at = std::find_if(m_Collars.begin(), m_Collars.end(), [c](const auto& k) { return k->GetIndex() >= c; });
    if (at != m_Collars.end() && (*at)->GetIndex() == c)
        return;  // one is there already: nothing changes
    auto collar = std::make_unique<CCollarMarker>("", "", c, GetSampleRate());
    collar->SetIndex(c);
    m_Collars.insert(at, std::move(collar));
    m_bCollarViewChanged = 1;
    NumberCollars();
    // Must follow the insertion: it takes the cursor as the new collar's position and the second
    // last entry of the list as the strike before it.
    PredictNextCollar();
    m_nSelectedCollar = -1;
    CalcCollarDepths();
    CalcCollarVelocities();
}

void CPLiftTestAnalysis::DeleteCollar()
{
    if (!GetSelectedCollar())
        return;
    const auto at = m_Collars.begin() + m_nSelectedCollar;
    // Read before the erase destroys the marker; with the cursor left there, AddCollar can put the
    // collar back.
    m_CollarCursor.SetIndex((*at)->GetIndex());
    m_Collars.erase(at);
    m_nSelectedCollar = -1;
    m_bCollarViewChanged = 1;
    NumberCollars();
    CalcCollarDepths();
    CalcCollarVelocities();
}

void CPLiftTestAnalysis::NumberCollars()
{
    for (size_t k = 0; k < m_Collars.size(); ++k)
        m_Collars[k]->SetLabel("C" + std::to_string(k));
}

// Searches samples e up to but not including g for the one farthest from their mean, in either
// direction; the earliest of equals wins. Returns from when nothing stands out more than the
// sample at e, or when there is no range or trace. A range reaching the end of the trace gives a
// place one second before that end.
int CPLiftTestAnalysis::FindStrike(int from, int e, int g) const
{
    const int n = GetNumPoints();
    if (g >= n)
        return n - static_cast<int>(GetSampleRate());
    e = std::max(e, 0);
    if (g <= e || !m_pAcousticData)
        return from;
    double mean = 0.0;
    for (int i = e; i < g; ++i)
        mean += GetAcousticValue(i);
    mean /= (g - e);
    int candidate = from;
    double largest = std::fabs(GetAcousticValue(e) - mean);
    for (int i = e; i < g; ++i) {
        const double deviation = std::fabs(GetAcousticValue(i) - mean);
        if (deviation > largest) {
            largest = deviation;
            candidate = i;
        }
    }
    return candidate;
}

// Searches from half to one and a half spacings past the cursor. The first spacing is the distance
// from the fall start; later ones average the old spacing with the newest interval. With the
// cursor at 1000, the previous collar at 940 and an old spacing of 50, the new one is 55 and the
// search covers 1027 to 1081.
void CPLiftTestAnalysis::PredictNextCollar()
{
    const int c = m_CollarCursor.GetIndex();
    if (m_nCollarSpacing == kUnset) {
        m_nCollarSpacing = c - m_nFallStart;
    } else {
        const int secondLast = GetCollarCount() >= 2 ? m_Collars[m_Collars.size() - 2]->GetIndex() : m_nFallStart;
        m_nCollarSpacing = (c + m_nCollarSpacing - secondLast) / 2;
    }
    const int e = static_cast<int>(c + m_nCollarSpacing * 0.5);
    const int g = static_cast<int>(m_nCollarSpacing * 1.5 + c);
    const int candidate = FindStrike(c, e, g);
    if (candidate > m_nViewEnd)
        ScrollCollarViewRight();
    m_CollarCursor.SetIndex(candidate);
}

void CPLiftTestAnalysis::ResetCollarView()
{
    CalcFallWindow();
    ClearCycleResults();
    m_nViewStart = kUnset;
    NumberCollars();
    CalcCollarDepths();
}

// Continues from the last two collars towards the end of the trace and returns the number of
// passes. Collars at 1000 and 1060 give a spacing of 60 and a first search over 1090 to 1149. A
// strike at 1125 is added on the next pass, at 1126, and the spacing becomes 62.
int CPLiftTestAnalysis::AutoSelectCollars()
{
    if (GetCollarCount() < 2) {
        AfxMessageBox(kTwoCollarsText, MB_OK);
        return 0;
    }
    const int n = GetNumPoints();
    const int p = m_Collars.back()->GetIndex();
    const int q = m_Collars[m_Collars.size() - 2]->GetIndex();
    int spacing = 0;
    int a = p;
    for (int pass = 1;; ++pass) {
        if (spacing == 0) {
            spacing = p - q;
        } else {
            m_CollarCursor.SetIndex(a + 1);
            AddCollar();
            const int secondLast = m_Collars[m_Collars.size() - 2]->GetIndex();
            spacing = (a + spacing - secondLast) / 2;
        }
        const int g = static_cast<int>(spacing * 1.5 + a);
        const int e = static_cast<int>(spacing * 0.5 + a);
        if (g >= n)
            return pass;
        const int candidate = FindStrike(a, e, g);
        if (candidate > m_nViewEnd)
            ScrollCollarViewRight();
        m_CollarCursor.SetIndex(candidate);
        a = candidate;
        // A search that finds nothing returns its starting point, so the range may never reach the
        // end of the trace; the limit ends such a run.
        if (pass > 10000) {
            AfxMessageBox(kTooNoisyText, MB_OK);
            return pass;
        }
    }
}

// Puts each collar one average joint below the one before, with the first at depth 0. Speeds are
// per minute and negative going down: 1800 samples a minute, a joint of 31.7 and 60 samples
// between strikes give -951.
void CPLiftTestAnalysis::CalcCollarDepths()
{
    const double joint = AverageJointLength();
    const double m = SamplesPerMinute();
    for (size_t k = 0; k < m_Collars.size(); ++k) {
        CCollarMarker& collar = *m_Collars[k];
        if (k == 0) {
            collar.m_dVelocity = 0.0;
            collar.m_dDepth = 0.0;
            continue;
        }
        const int dt = collar.GetIndex() - m_Collars[k - 1]->GetIndex();
        collar.m_dVelocity = dt != 0 ? -(m * joint) / dt : kMissingValue;
        collar.m_dDepth = m_Collars[k - 1]->m_dDepth + joint;
    }
}

void CPLiftTestAnalysis::CalcGasAvgVelocity()
{
    m_dGasAvgPlungerVel = m_dGasAvgJtsPerMin = kMissingValue;
    const int n = GetCollarCount();
    if (n < 1)
        return;
    double sum = 0.0;
    int counted = 0;
    // Starts at 1, since the first collar has no earlier strike to time and its 0 would distort
    // the mean.
    for (int k = 1; k < n; ++k) {
        const double v = m_Collars[static_cast<size_t>(k)]->m_dVelocity;
        if (v != kMissingValue) {
            sum += v;
            ++counted;
        }
    }
    if (sum != 0.0 && counted > 0)
        m_dGasAvgPlungerVel = sum / counted;
    CalcFallWindow();
    double joints = 0.0;
    int terms = 0;
    for (int k = 0; k <= n - 2; ++k) {
        const int previous = k == 0 ? m_nFallStart : m_Collars[static_cast<size_t>(k - 1)]->GetIndex();
        const int dt = m_Collars[static_cast<size_t>(k)]->GetIndex() - previous;
        // Two strikes on one sample give no rate; such a term is left out.
        if (dt != 0) {
            joints += 60.0 * GetSampleRate() / dt;
            ++terms;
        }
    }
    if (joints != 0.0 && terms > 0)
        m_dGasAvgJtsPerMin = joints / terms;
}

void CPLiftTestAnalysis::CalcLiquidAvgVelocity()
{
    m_dLiqAvgPlungerVel = m_dLiqAvgJtsPerMin = kMissingValue;
    const CAnnotation& hits = IsCycleStartValveOpen() ? m_Marker3 : m_Marker1;
    const CAnnotation& bottom = IsCycleStartValveOpen() ? m_Marker4 : m_Marker2;
    const int b = hits.IsSet() && bottom.IsSet() ? bottom.GetIndex() - hits.GetIndex() : 0;
    // The depth at liquid follows the collars as they are now: an added or deleted collar moves
    // it, whether or not the cycle analysis has run since.
    m_dDepthAtLiquid = GetDepthAtLiquid();
    CWellData* well = GetWellData();
    // The fall through the liquid ends at the tubing intake: without the well's depths it has
    // no speed (the fall through the gas needs only the collars).
    if (b <= 0 || !well || m_dDepthAtLiquid == kMissingValue || !HasInputs())
        return;
    const double pump = well->GetPumpDepth(0);
    // A distance of 300 from liquid to intake, crossed in 1800 samples at 30 a second, gives -300
    // a minute; the sign marks a fall.
    m_dLiqAvgPlungerVel = -(m_dSampleRate * (pump - m_dDepthAtLiquid) * 60.0) / b;
    m_dLiqAvgJtsPerMin = std::fabs(m_dLiqAvgPlungerVel) / AverageJointLength();
}

void CPLiftTestAnalysis::CalcCollarVelocities()
{
    CalcFallWindow();
    if (!HasAcousticData() || m_nViewStart == kUnset || GetCollarCount() < 1) {
        m_dGasAvgPlungerVel = m_dGasAvgJtsPerMin = m_dLiqAvgPlungerVel = m_dLiqAvgJtsPerMin = kMissingValue;
        return;
    }
    CalcGasAvgVelocity();
    CalcLiquidAvgVelocity();
}

// Refreshes the fall window and reports whether a trace and a view exist; it computes no averages
// itself.
int CPLiftTestAnalysis::CalcCollarResults()
{
    CalcFallWindow();
    return HasAcousticData() && m_nViewStart != kUnset ? 1 : 0;
}

// Also records the first collar in view, or kUnset if there is none. A collar exactly on an edge
// of the view is not counted.
int CPLiftTestAnalysis::CountCollarsInView()
{
    m_nFirstCollarInView = kUnset;
    int count = 0;
    for (int k = 0; k < GetCollarCount(); ++k) {
        const int index = m_Collars[static_cast<size_t>(k)]->GetIndex();
        if (m_nViewStart != kUnset && index > m_nViewStart && index < m_nViewEnd) {
            if (count == 0)
                m_nFirstCollarInView = k;
            ++count;
        }
    }
    return count;
}

int CPLiftTestAnalysis::GetViewWidth() const
{
    if (m_nViewStart == kUnset)
        return 0;
    const int width = std::min(m_nViewEnd - m_nViewStart, SamplesPerMinute());
    return width > 1 ? width : 0;
}

int CPLiftTestAnalysis::GetViewScrollPos() const
{
    const int span = m_nFallEnd - m_nFallStart;
    if (span <= 0 || m_nViewStart == kUnset)
        return 0;
    // The product needs 64 bits, as an offset of 70000 samples times 32767 exceeds a 32-bit int.
    // An offset of 9000 in a span of 18000 gives 16383.
    return static_cast<int>(static_cast<int64_t>(m_nViewStart - m_nFallStart) * 32767 / span);
}
