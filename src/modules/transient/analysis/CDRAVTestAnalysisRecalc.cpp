// The recalculation of every shot: the build-up rate corrected for the rising liquid, the
// traverse shot by shot, afterflow and liquid-level velocity, soft-shot interpolation, the
// reprocessing of stored traces, and the velocity fit with its numerical routines.
#include "modules/transient/analysis/CDRAVTestAnalysis.h"

#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "modules/transient/shots/CShotEntry.h"
#include "modules/transient/shots/CShotFileUndo.h"
#include "platform/core/archive/CArchive.h"
#include "platform/ui/controls/CProgressCtrl.h"

#include <algorithm>
#include <cmath>

namespace {

// Missing readings are marked by the exact value kMissingValue, so every test for one compares
// with that constant, not with zero or NaN.
bool Has(double v) { return v != kMissingValue; }

struct Knot {
    double x;
    double r;
};

// Straight line through two knots at x; the first knot's rate when they share an abscissa.
double Interpolate(const Knot& a, const Knot& b, double x)
{
    const double h = b.x - a.x;
    return h == 0.0 ? a.r : a.r + (b.r - a.r) * (x - a.x) / h;
}

// The rates of the points with a positive depth (all of them have one).
std::vector<double> CorrectionRates(const std::vector<double>& d, const std::vector<double>& P,
                                    const std::vector<double>& t)
{
    const int n = static_cast<int>(d.size());
    std::vector<double> r(static_cast<size_t>(n), 0.0);
    for (int i = 0; i + 1 < n; ++i) {
        const double dt = t[i] - t[i + 1];
        // The two terms add up to the change of depth times pressure over the interval: (d[i]*P[i]
        // - d[i+1]*P[i+1]) / dt. Depth 5000 to 4900 and pressure 100 to 110 over 2 minutes give
        // (539000 - 500000) / 2 = 19500. Two shots at one minute give 0 instead of a division by
        // zero.
        r[i] = dt == 0.0 ? 0.0 : (d[i] - d[i + 1]) / dt * P[i + 1] + d[i] * (P[i] - P[i + 1]) / dt;
    }
    double sum = 0.0;
    int used = 0;
    // The last point has no successor to difference against, so it takes the mean of up to three
    // rates before it; with two points that is simply r[0].
    for (int i = n - 2; i >= 0 && i >= n - 4; --i, ++used)
        sum += r[i];
    r[n - 1] = used ? sum / used : 0.0;

    int k = 0;
    while (k < n && t[k] < 15.0)
        ++k;
    std::vector<Knot> knots;
    double head = 0.0;
    for (int i = 0; i < k; ++i)
        head += r[i];
    // All points before minute 15 are pooled into one mean rate placed at minute 0. With no such
    // point the curve starts from a rate of 0.
    knots.push_back({0.0, k ? head / k : 0.0});
    // From minute 15 on, each run of five points becomes one knot at its mean time and mean rate.
    // The last run may be shorter, so the divisor is its own size: 9 points give runs of 5 and 4.
    for (int start = k; start < n; start += 5) {
        const int end = std::min(start + 5, n);
        double sx = 0.0, sr = 0.0;
        for (int i = start; i < end; ++i) {
            sx += t[i];
            sr += r[i];
        }
        knots.push_back({sx / (end - start), sr / (end - start)});
    }
    // Smooths the rates towards a falling curve: a knot lower than its successor is merged with
    // it, and the scan starts again from the front because the new mean may now be lower or higher
    // than its neighbours. Rates 10, 6, 8, 5 become 10, 7, 5, and merging stops there because
    // three knots are the floor.
    for (bool merged = true; merged && knots.size() > 3;) {
        merged = false;
        // The bound keeps the last knot out of the comparisons, so it is never merged away.
        for (size_t j = 0; j + 2 < knots.size(); ++j) {
            if (knots[j].r < knots[j + 1].r) {
                knots[j].r = (knots[j].r + knots[j + 1].r) / 2.0;
                // The first knot stays at minute 0 even after a merge, so the curve still covers
                // the earliest shots.
                knots[j].x = j == 0 ? 0.0 : (knots[j].x + knots[j + 1].x) / 2.0;
                knots.erase(knots.begin() + static_cast<long>(j) + 1);
                merged = true;
                break;
            }
        }
    }
    // Closed at the last point's minutes with the last knot's rate.
    knots.push_back({t[n - 1], knots.back().r});

    std::vector<double> out(static_cast<size_t>(n), 0.0);
    size_t c = 0;
    for (int i = 0; i < n; ++i) {
        // The segment moves on by at most one knot per point and never goes back, which relies on
        // the times ascending. The size test keeps knots[c + 1] valid in the line below.
        if (c + 2 < knots.size() && knots[c + 1].x < t[i])
            ++c;
        // Dividing by the depth turns the rate of the depth-pressure product into a pressure rate;
        // the caller passes only depths above zero.
        out[i] = Interpolate(knots[c], knots[c + 1], t[i]) / d[i];
    }
    return out;
}

} // namespace

std::vector<double> CDRAVTestAnalysis::CalcCorrectionFactors(const std::vector<double>& d, const std::vector<double>& p,
                                                             const std::vector<double>& t)
{
    // Inputs of unequal length are cut to the shortest, and the result has that length too.
    const size_t n = std::min({d.size(), p.size(), t.size()});
    std::vector<double> rates(n, 0.0);
    // A shot without a liquid depth (a fall-off pressure-only shot) has no column to correct.
    std::vector<double> dd, pp, tt;
    // Remembers the original index of each kept point, so the rates can go back to their places
    // while the skipped shots keep 0.
    std::vector<size_t> where;
    for (size_t i = 0; i < n; ++i) {
        if (d[i] > 0.0) {
            dd.push_back(d[i]);
            pp.push_back(p[i]);
            tt.push_back(t[i]);
            where.push_back(i);
        }
    }
    // A rate needs two points to difference; with fewer, every factor stays 0.
    if (dd.size() < 2)
        return rates;
    const std::vector<double> r = CorrectionRates(dd, pp, tt);
    for (size_t k = 0; k < where.size(); ++k)
        rates[where[k]] = r[k];
    return rates;
}

// Hands each usable shot its build-up rate. The rates are fitted across the whole series, so this
// has to run for all shots together and not one at a time.
void CDRAVTestAnalysis::ComputeLiquidCorrection()
{
    std::vector<CShotEntry*> usable;
    for (const auto& s : m_Shots)
        if (!s->IsOmitted() && !s->IsPreShot() && Has(s->GetDepthToLiquid(false)))
            usable.push_back(s.get());
    // Starts at zero and is written back even when the gas correction is off, which clears rates
    // left from an earlier calculation.
    std::vector<double> rates(usable.size(), 0.0);
    if (m_Settings.applyGasCorrection == 1) {
        // The gas above the liquid goes as the absolute pressure times its volume, so the
        // casing pressures are taken absolute: in gauge, gas merely compressed by the rising
        // liquid would read as gas flowing in.
        const CWellData* well = GetWellData();
        const double atmosphere = well ? well->GetAtmosphericPressure() : 14.7;
        std::vector<double> d, p, t;
        // One shot without a casing pressure or depth turns the correction off for the whole
        // series, since the differences run from shot to shot. The zeros pushed in its place only
        // keep the vectors aligned and are never used.
        bool complete = true;
        for (CShotEntry* s : usable) {
            const double pressure = s->GetCasingPressure();
            const double depth = s->GetDepthToLiquid(true);
            complete = complete && Has(pressure) && Has(depth);
            p.push_back(Has(pressure) ? pressure + atmosphere : 0.0);
            d.push_back(Has(depth) ? depth : 0.0);
            t.push_back(s->GetElapsedMinutes());
        }
        if (complete)
            rates = CalcCorrectionFactors(d, p, t);
    }
    // d, p and t hold one value per usable shot, so rates[i] belongs to usable[i].
    for (size_t i = 0; i < usable.size(); ++i)
        usable[i]->m_dBuildUpRate = rates[i];
}

// Recalculates the shots in list order, because a transient shot starts from the liquid split that
// an earlier shot left behind. Returns 0 only for an empty list.
int CDRAVTestAnalysis::RecalculateAll()
{
    if (m_Shots.empty())
        return 0;
    ComputeLiquidCorrection();
    // The split carried from shot to shot, in the order top, oil, water of m_Split; it is zero
    // until a shot with results hands one on.
    double water = 0.0, top = 0.0, oil = 0.0;
    CShotEntry* prev = nullptr;
    for (const auto& owned : m_Shots) {
        CShotEntry* s = owned.get();
        s->ResetResults();
        const double depth = s->GetDepthToLiquid(false);
        if (s->IsOmitted() || !Has(depth)) {
            s->m_dLiquidCorrection = kMissingValue;
            continue;
        }
        // A producing shot works out its own split, while a transient one is first given the
        // carried split. Without m_bUseIncremental only producing shots update it, so all
        // transient shots after one start from that same split.
        if (s->IsProducing()) {
            s->CalcProducingBHP();
        } else {
            s->m_PrevSplit = {top, oil, water};
            s->CalcTransientBHP();
        }
        // Only a shot with results hands its liquid on; a shot without them would lose every
        // later transient pressure.
        if (s->HasResults() && (s->IsProducing() || m_bUseIncremental)) {
            top = s->m_Split[0];
            oil = s->m_Split[1];
            water = s->m_Split[2];
        }
        s->m_bIncluded = 1;
        // An interval gives its afterflow to the shot that opens it and its level velocity to the
        // shot that closes it. The last shot therefore gets no afterflow from this loop.
        if (prev) {
            const double hours = s->GetElapsedHours() - prev->GetElapsedHours();
            if (hours > 1e-6)
                prev->m_dLiquidAfterflow = CalcLiquidAfterflow(s->GetLiquidVolume() - prev->GetLiquidVolume(), hours);
            const double minutes = s->GetElapsedMinutes() - prev->GetElapsedMinutes();
            const double prevDepth = prev->GetDepthToLiquid(false);
            if (minutes > 0.0 && Has(prevDepth)) {
                s->m_dLiquidLevelVelocity = CalcLevelVelocity(depth, prevDepth, minutes);
                // The first shot has nothing before it to measure from, so it borrows the velocity
                // of the interval that follows.
                if (!Has(prev->m_dLiquidLevelVelocity))
                    prev->m_dLiquidLevelVelocity = s->m_dLiquidLevelVelocity;
            }
        }
        // Pre-shots never serve as the start of an interval, and omitted shots or shots without a
        // depth were passed over above. An interval can thus span several list entries.
        if (!s->IsPreShot())
            prev = s;
    }
    return 1;
}

// Scales the volume change to 24 hours and divides by 0.133681 * 42 = 5.614602. A change of 10
// over 2 hours gives 240 / 11.229204, about 21.4. Intervals of 1e-6 hours or less give 0.
double CDRAVTestAnalysis::CalcLiquidAfterflow(double volumeChange, double hours)
{
    return hours > 1e-6 ? volumeChange * 24.0 / (hours * 0.133681 * 42.0) : 0.0;
}

// The sign is turned so that a rising level is positive: depth 5000 to 4900 in 2 minutes gives 50
// per minute.
double CDRAVTestAnalysis::CalcLevelVelocity(double depth, double previousDepth, double minutes)
{
    return minutes > 0.0 ? -(depth - previousDepth) / minutes : kMissingValue;
}

// Fills in velocity and time to liquid for shots that have no trace of their own or whose trace
// file is gone, on straight lines between measured shots. Returns false and changes nothing with
// fewer than two measured shots.
bool CDRAVTestAnalysis::InterpolateSoftShots()
{
    // A shot qualifies by its m_dMeasuredVelocity, while filled values go to m_dAcousticVelocity.
    // Running this again therefore does not turn filled shots into supporting points.
    auto usable = [](const CShotEntry* s) {
        return !s->IsPreShot() && !s->IsOmitted() && s->GetError() == 0 && s->m_bLiquidLevelFound &&
               Has(s->m_dMeasuredVelocity);
    };
    std::vector<const CShotEntry*> points;
    for (const auto& s : m_Shots)
        if (usable(s.get()))
            points.push_back(s.get());
    if (points.size() < 2)
        return false;
    for (const auto& owned : m_Shots) {
        CShotEntry* s = owned.get();
        const bool soft = !s->KeepsTrace() && !s->IsPreShot() && !s->IsOmitted();
        const bool lost = s->KeepsTrace() && !s->ShotFileExists();
        if ((!soft && !lost) || usable(s))
            continue;
        // Without a measured casing pressure the shot is not interpolated; its old collar values
        // and results are dropped so that they do not linger.
        if (!Has(s->m_dMeasuredCasingPressure)) {
            s->ResetCollarValues();
            s->ResetResults();
            continue;
        }
        const double x = s->GetElapsedMinutes();
        // Finds the pair of points around x, relying on the list being in time order. A shot
        // before the first or after the last point uses the nearest pair and is extrapolated: 1100
        // at minute 10 and 1120 at minute 20 give 1110 at 15 and 1130 at 25.
        size_t hi = 1;
        while (hi + 1 < points.size() && points[hi]->GetElapsedMinutes() < x)
            ++hi;
        const CShotEntry* a = points[hi - 1];
        const CShotEntry* b = points[hi];
        const double xa = a->GetElapsedMinutes(), xb = b->GetElapsedMinutes();
        auto line = [&](double ya, double yb) { return xb == xa ? ya : ya + (yb - ya) * (x - xa) / (xb - xa); };
        s->m_dAcousticVelocity = line(a->m_dMeasuredVelocity, b->m_dMeasuredVelocity);
        s->m_dTimeToLiquid = line(a->GetTimeToLiquid(), b->GetTimeToLiquid());
        s->m_nTimeSource = 1;
    }
    return true;
}

// Runs the reprocessing with no way to call it off: the step always returns true, and the empty
// second argument means that files are rewritten without their contents being kept.
int CDRAVTestAnalysis::ReprocessShotTraces(CProgressCtrl* progress)
{
    if (progress) {
        progress->SetStep(1);
        // RunReprocess calls the step once for each shot from the selected one on, skipped shots
        // included, so the bar ends exactly full.
        progress->SetRange(0, GetShotCount() - std::max(m_nSelectedShot, 0));
        (void)progress->SetPos(0);
    }
    (void)RunReprocess(
        [progress] {
            if (progress)
                (void)progress->StepIt();
            return true;
        },
        {});
    return 1;
}

// Reprocesses with the option to stop halfway, when step returns false, and then brings back both
// the trace files and the series in memory.
CDRAVTestAnalysis::ReprocessOutcome CDRAVTestAnalysis::ReprocessShotTracesOrPutBack(const std::function<bool()>& step)
{
    // The selected shot's trace as it stands in memory goes to its file first (as a change of
    // selection would), so the file holds what putting back has to bring back.
    if (CShotEntry* selected = GetSelectedShot(); selected && selected->GetAttachedTest())
        (void)selected->StoreTest(false);
    // The snapshot has to be taken before ClearAnalysisResults, or the cleared state is what would
    // be brought back.
    const std::vector<uint8_t> before = CArchive::StoredForm(*this);
    CShotFileUndo files;
    ClearAnalysisResults();
    if (RunReprocess(step, [&files](const std::string& path) { return files.Keep(path); })) {
        files.Discard();
        return ReprocessOutcome::Done;
    }
    // Called off: the files first, then the series read back from what it was.
    const bool restored = files.Restore();
    {
        // An archive opened on the stored bytes reads, so the same Serialize that wrote the
        // snapshot now overwrites the members from it.
        CArchive ar(before.data(), before.size());
        Serialize(ar);
    }
    // The selection is set to -1 first so that SelectShot starts from no selected shot instead of
    // the index it is about to be given. A cancelled RunReprocess returns before its own
    // reselection and Calculate, so both are done here.
    const int selected = m_nSelectedShot;
    m_nSelectedShot = -1;
    SelectShot(selected);
    ResetVelocityAnalysis();
    Calculate(1);
    return restored ? ReprocessOutcome::Cancelled : ReprocessOutcome::NotRestored;
}

// Goes through the shots from the selected one to the end, or from the first when none is
// selected, loading, recomputing and releasing one trace at a time. Returns false as soon as step
// does, leaving the later shots untouched.
bool CDRAVTestAnalysis::RunReprocess(const std::function<bool()>& step,
                                     const std::function<bool(const std::string&)>& keep)
{
    const int from = std::max(m_nSelectedShot, 0);
    // The selected shot's settings are loaded once as the template for the whole run.
    LoadShotSettings(m_nSelectedShot);
    for (int i = from; i < GetShotCount(); ++i) {
        CShotEntry* s = GetShotEntry(i);
        // Shots that cannot be reprocessed still count as a step, which keeps progress in line and
        // lets the user cancel among them.
        if (s->IsPreShot() || s->IsOmitted() || !s->LoadTest()) {
            if (!step())
                return false;
            continue;
        }
        if (s->GetError() == 0) {
            StoreShotSettings(i);
            if (m_Template.depthMethod == CQFTestAnalysis::kAcousticVelocity) {
                s->m_dEnteredGasGravity = m_Template.methodGasGravity;
                s->m_bComputeGasGravity = 0;
            }
            s->RefreshFromAcoustic(false);
            CQFTestAnalysis* acoustic = GetShotTestAnalysis(i);
            // A found level passes its kick choice to the template before the next shot reaches
            // StoreShotSettings. With neither a level nor an acoustic velocity, the shot is put on
            // a fixed input velocity of 1233.0 instead.
            if (s->m_bLiquidLevelFound && acoustic) {
                m_Template.TakeKickChoice(*acoustic);
            } else if (!Has(s->m_dAcousticVelocity) && acoustic) {
                acoustic->m_Depth.method = CQFTestAnalysis::kAcousticVelocity;
                acoustic->m_Depth.velocityInput = "User";
                acoustic->m_Depth.inputVelocity = 1233.0;
                s->m_dEnteredGasGravity = m_Template.methodGasGravity;
                s->m_bComputeGasGravity = 0;
            }
        } else {
            // A shot with an error is taken out of the series, so later runs skip it at the top of
            // the loop.
            s->SetOmitted(1);
        }
        // A file whose earlier contents cannot be kept is not rewritten: the trace is let go.
        if (s->KeepsTrace() && (!keep || keep(s->GetShotFilePath())))
            (void)s->StoreAndRelease(false);
        else
            s->ReleaseTest();
        // Asked only after the trace is stored or released, so a cancel here never leaves this
        // shot half processed.
        if (!step())
            return false;
    }
    const int selected = m_nSelectedShot;
    m_nSelectedShot = -1;
    SelectShot(selected);
    // Interpolation comes before Calculate so that the filled velocities and times are in place
    // for the pressures.
    if (m_bInterpolateSoftShots)
        InterpolateSoftShots();
    ResetVelocityAnalysis();
    Calculate(1);
    return true;
}

// Takes the first shot in the list that is not a pre-shot, has no error and has a pressure;
// kMissingValue if there is none.
double CDRAVTestAnalysis::GetShutInBHP() const
{
    for (const auto& s : m_Shots)
        if (s->GetError() == 0 && !s->IsPreShot() && Has(s->m_dBHP))
            return s->m_dBHP;
    return kMissingValue;
}

// ---- velocity analysis -----------------------------------------------------------------

void CDRAVTestAnalysis::ResetVelocityAnalysis()
{
    m_Vel = VelocityPoints{};
}

void CDRAVTestAnalysis::ClearShotFits()
{
    for (const auto& s : m_Shots)
        s->ClearFit();
}

// Collects the shots that have a measured velocity and a joint rate into parallel vectors; index k
// in each refers to the same point, and m_Vel.shot[k] gives its place in the shot list. Returns
// true with at least two points.
bool CDRAVTestAnalysis::BuildVelocityPoints()
{
    ResetVelocityAnalysis();
    if (GetShotCount() <= 1)
        return false;
    double largest = -10000.0, smallest = 10000.0;
    m_bCollarCountsPresent = 0;
    for (int i = 0; i < GetShotCount(); ++i) {
        CShotEntry* s = GetShotEntry(i);
        const double jts = s->GetJointsPerSec();
        if (s->GetError() != 0 || s->IsPreShot() || s->IsOmitted() || !Has(s->m_dMeasuredVelocity) || !Has(jts))
            continue;
        const double collars = Has(s->m_dCollarsCounted) ? s->m_dCollarsCounted : 0.0;
        m_Vel.jts.push_back(jts);
        m_Vel.minutes.push_back(s->GetElapsedMinutes());
        m_Vel.collars.push_back(collars);
        m_Vel.shot.push_back(i);
        largest = std::max(largest, jts);
        smallest = std::min(smallest, jts);
        if (collars > 0.0)
            m_bCollarCountsPresent = 1;
    }
    m_Vel.count = static_cast<int>(m_Vel.jts.size());
    // One adjustment step is a hundredth of the spread of the joint rates: 17.5 to 18.5 gives
    // 0.01.
    m_Vel.step = (largest - smallest) * 0.01;
    BuildFitPoints();
    return m_Vel.count > 1;
}

// Rebuilds the fit points from the marks on the shots and repairs the marks where needed, so that
// the fit has at least two points and reaches the last one.
bool CDRAVTestAnalysis::BuildFitPoints()
{
    m_Vel.fitJts.clear();
    m_Vel.fitMinutes.clear();
    m_Vel.fitCount = 0;
    if (m_Vel.count < 2)
        return false;
    auto entryOf = [this](int point) { return GetShotEntry(m_Vel.shot[static_cast<size_t>(point)]); };
    for (int k = 0; k < m_Vel.count; ++k) {
        if (CShotEntry* s = entryOf(k); s->m_bFitPoint) {
            m_Vel.fitJts.push_back(s->GetFitPointVelocity());
            m_Vel.fitMinutes.push_back(m_Vel.minutes[static_cast<size_t>(k)]);
        }
    }
    CShotEntry* first = entryOf(0);
    CShotEntry* last = entryOf(m_Vel.count - 1);
    // With fewer than two marks the choice starts afresh from the first and last points at their
    // own joint rates.
    if (m_Vel.fitJts.size() < 2) {
        ClearShotFits();
        for (CShotEntry* s : {first, last}) {
            s->m_bFitPoint = 1;
            s->m_dFitPointVelocity = s->GetJointsPerSec();
        }
        m_Vel.fitJts = {first->m_dFitPointVelocity, last->m_dFitPointVelocity};
        m_Vel.fitMinutes = {m_Vel.minutes.front(), m_Vel.minutes.back()};
    } else if (!last->m_bFitPoint) {
        bool replaced = false;
        // The last point takes over the mark of the latest marked point before it, so the number
        // of fit points stays the same: marks at 0, 3 and 6 of ten points become 0, 3 and 9. The
        // search stops at 1, which leaves the first point's mark alone.
        for (int k = m_Vel.count - 2; k >= 1; --k) {
            if (CShotEntry* s = entryOf(k); s->m_bFitPoint) {
                s->m_bFitPoint = 0;
                replaced = true;
                break;
            }
        }
        last->m_bFitPoint = 1;
        last->m_dFitPointVelocity = last->GetJointsPerSec();
        if (replaced) {
            m_Vel.fitJts.back() = last->m_dFitPointVelocity;
            m_Vel.fitMinutes.back() = m_Vel.minutes.back();
        } else {
            m_Vel.fitJts.push_back(last->m_dFitPointVelocity);
            m_Vel.fitMinutes.push_back(m_Vel.minutes.back());
        }
    }
    m_Vel.fitCount = static_cast<int>(m_Vel.fitJts.size());
    UpdateVelMarker();
    return m_Vel.fitCount > 0;
}

// m_Vel.selected counts velocity points, not shots, so it goes through m_Vel.shot. Returns null
// when it lies outside the points.
CShotEntry* CDRAVTestAnalysis::GetVelSelectedShot() const
{
    if (m_Vel.selected < 0 || m_Vel.selected >= m_Vel.count)
        return nullptr;
    return GetShotEntry(m_Vel.shot[static_cast<size_t>(m_Vel.selected)]);
}

void CDRAVTestAnalysis::RefitVelocity()
{
    BuildFitPoints();
    ApplyVelocityFit();
    UpdateVelMarker();
}

void CDRAVTestAnalysis::ToggleFitPoint()
{
    CShotEntry* s = GetVelSelectedShot();
    // The end points cannot be toggled because the fit has to span the whole series.
    if (!s || m_Vel.selected == 0 || m_Vel.selected == m_Vel.count - 1)
        return;
    s->m_bFitPoint = s->m_bFitPoint ? 0 : 1;
    s->m_dFitPointVelocity = s->GetJointsPerSec();
    RefitVelocity();
}

void CDRAVTestAnalysis::AdjustFitPointVelocity(int steps)
{
    CShotEntry* s = GetVelSelectedShot();
    if (!s)
        return;
    // Moves the point from its present fit velocity by a signed number of steps. Only the fit
    // points are rebuilt here; slopes and spline values on the shots change when ApplyVelocityFit
    // runs.
    s->m_dFitPointVelocity = s->GetFitPointVelocity() + steps * m_Vel.step;
    BuildFitPoints();
    UpdateVelMarker();
}

int CDRAVTestAnalysis::MoveVelSelection(int steps)
{
    // The inner max keeps the upper bound at 0 when there are no points, since clamp needs a range
    // that is not reversed.
    m_Vel.selected = std::clamp(m_Vel.selected + steps, 0, std::max(m_Vel.count - 1, 0));
    UpdateVelMarker();
    return m_Vel.selected;
}

void CDRAVTestAnalysis::UpdateVelMarker()
{
    CShotEntry* s = GetVelSelectedShot();
    if (!s)
        return;
    m_Vel.markerLabel = s->FormatShotLabel(m_Vel.shot[static_cast<size_t>(m_Vel.selected)]);
    m_Vel.markerMinutes = s->GetElapsedMinutes();
    m_Vel.markerJts = s->GetFitPointVelocity();
    m_Vel.markerFtS = s->GetFitPointVelocityFtS();
    m_Vel.markerCollars = s->m_dCollarsCounted;
}

void CDRAVTestAnalysis::ResetVelocityFit()
{
    for (const auto& s : m_Shots) {
        s->m_nFitType = m_nFitType;
        s->m_nFitParameter = m_nFitParameter;
        s->m_bFitApplied = 0;
    }
}

// Writes the fit into the shots, as slope and intercept for type 1 or as a spline velocity for
// type 2. It uses the fit arrays and marks left by BuildFitPoints, so that must have run after the
// last change of a mark.
int CDRAVTestAnalysis::ApplyVelocityFit()
{
    if (!GetWellData() || m_Vel.count == 0)
        return 0;
    ResetVelocityFit();
    // The fit points in time order with their shot; points at one minute become one (their
    // mean velocity), so no segment or spline interval has zero width.
    struct FitPoint {
        double x, v;
        int shot;
    };
    std::vector<FitPoint> fit;
    // k walks all points and f only the marked ones; they pair up because BuildFitPoints filled
    // the fit arrays in the same order.
    for (int k = 0, f = 0; k < m_Vel.count && f < m_Vel.fitCount; ++k) {
        if (!GetShotEntry(m_Vel.shot[static_cast<size_t>(k)])->m_bFitPoint)
            continue;
        const FitPoint p{m_Vel.fitMinutes[static_cast<size_t>(f)], m_Vel.fitJts[static_cast<size_t>(f)],
                         m_Vel.shot[static_cast<size_t>(k)]};
        ++f;
        if (!fit.empty() && fit.back().x == p.x) {
            fit.back().v = (fit.back().v + p.v) / 2.0;
            fit.back().shot = p.shot;
        } else {
            fit.push_back(p);
        }
    }
    if (m_nFitType == 1) {
        for (size_t j = 0; j + 1 < fit.size(); ++j) {
            const FitPoint& a = fit[j];
            const FitPoint& b = fit[j + 1];
            // Differences up to 0.001 count as flat. Otherwise 18.0 at minute 10 and 17.0 at
            // minute 30 give a slope of -0.05 and an intercept of 17.0 + 1.5 = 18.5.
            const double slope = std::fabs(b.v - a.v) <= 0.001 ? 0.0 : (b.v - a.v) / (b.x - a.x);
            const double intercept = b.v - b.x * slope;
            // Covers every shot in the index range, also those that are not velocity points. A
            // shot shared by two segments keeps the later segment's line.
            for (int i = a.shot; i <= b.shot; ++i) {
                CShotEntry* s = GetShotEntry(i);
                s->m_dFitSlope = slope;
                s->m_dFitIntercept = intercept;
                s->m_bFitApplied = 1;
            }
        }
    } else if (m_nFitType == 2) {
        std::vector<double> x, y;
        for (const FitPoint& p : fit) {
            x.push_back(p.x);
            y.push_back(p.v);
        }
        // The spline needs five distinct fit points. With fewer, the shots in range get a missing
        // spline velocity and m_bFitApplied stays 0.
        const bool enough = x.size() >= 5;
        const std::vector<double> y2 = enough ? SplineSecondDerivs(x, y) : std::vector<double>{};
        for (int i = m_Vel.shot.front(); i <= m_Vel.shot.back(); ++i) {
            CShotEntry* s = GetShotEntry(i);
            s->m_dSplineVelocity = kMissingValue;
            if (enough) {
                SplineEval(x, y, y2, s->GetElapsedMinutes(), s->m_dSplineVelocity);
                s->m_bFitApplied = 1;
            }
        }
    }
    return 1;
}

// Second derivatives of a natural cubic spline, zero at both ends, by solving its tridiagonal
// system. x must be strictly ascending, because the interval widths are divisors.
std::vector<double> CDRAVTestAnalysis::SplineSecondDerivs(const std::vector<double>& x, const std::vector<double>& y)
{
    const size_t n = x.size();
    std::vector<double> y2(n, 0.0), u(n, 0.0);
    for (size_t i = 1; i + 1 < n; ++i) {
        const double sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
        const double p = sig * y2[i - 1] + 2.0;
        // During the forward sweep y2 holds elimination factors and u the reduced right-hand
        // sides; y2 becomes the derivatives only in the backward pass below.
        y2[i] = (sig - 1.0) / p;
        u[i] = (6.0 * ((y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1])) /
                    (x[i + 1] - x[i - 1]) -
                sig * u[i - 1]) /
               p;
    }
    if (n > 0)
        y2[n - 1] = 0.0;
    for (size_t k = n - 1; k-- > 0;)
        y2[k] = y2[k] * y2[k + 1] + u[k];
    return y2;
}

// Evaluates the spline at one abscissa. out keeps its old value with fewer than two points or a
// zero-width interval, so the caller sets it beforehand.
void CDRAVTestAnalysis::SplineEval(const std::vector<double>& x, const std::vector<double>& y,
                                   const std::vector<double>& y2, double at, double& out)
{
    if (x.size() < 2)
        return;
    size_t lo = 0, hi = x.size() - 1;
    // Bisection to the interval around the value. Beyond either end it settles on the outermost
    // interval, whose cubic is then extended.
    while (hi - lo > 1) {
        const size_t mid = (hi + lo) / 2;
        if (x[mid] > at)
            hi = mid;
        else
            lo = mid;
    }
    const double h = x[hi] - x[lo];
    if (h == 0.0)
        return;
    const double a = (x[hi] - at) / h;
    const double b = (at - x[lo]) / h;
    // The first two terms are the straight line and the rest bends it. At a knot one weight is 1
    // and the other 0, so both cubic terms vanish and the knot's own y comes out.
    out = a * y[lo] + b * y[hi] + ((a * a * a - a) * y2[lo] + (b * b * b - b) * y2[hi]) * h * h / 6.0;
}

// Least-squares line through the points with x as given; no logarithm is taken here. For x 0, 1, 2
// and y 1, 3, 5 it finds sxy = 4 and sxx = 2, hence slope 2 and intercept (9 - 3 * 2) / 3 = 1.
int CDRAVTestAnalysis::FitLogLine(const double* x, const double* y, int n, double& intercept, double& slope)
{
    if (n < 1)
        return 0;
    double sx = 0.0, sy = 0.0;
    for (int i = 0; i < n; ++i) {
        sx += x[i];
        sy += y[i];
    }
    const double mx = sx / n;
    double sxy = 0.0, sxx = 0.0;
    for (int i = 0; i < n; ++i) {
        // y need not be centred, since the deviations of x sum to zero.
        sxy += (x[i] - mx) * y[i];
        sxx += (x[i] - mx) * (x[i] - mx);
    }
    // When all x are equal the slope is 0 and the intercept becomes the mean of y.
    slope = sxx == 0.0 ? 0.0 : sxy / sxx;
    intercept = (sy - sx * slope) / n;
    return 1;
}
