// The dynamometer analysis's stroke preparation: dead channels, the split of a long
// recording, stroke location, the stroke list, the stroke-length check and the shift of a
// polished-rod transducer's loads.
#include "modules/dynamometer/analysis/CDynTestAnalysis.h"

#include "app/session/CProfileMgr.h"
#include "framework/CLogFile.h"
#include "model/test/CAcqSet.h"
#include "model/well/CBeamPump.h"
#include "model/test/CChannel.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "modules/dynamometer/DynamometerStrings.h"
#include "modules/dynamometer/analysis/strokes/CAccelerationProcessor.h"
#include "modules/dynamometer/analysis/CAnalysisInteraction.h"
#include "modules/dynamometer/analysis/strokes/CBaseStrokeProc.h"
#include "modules/dynamometer/analysis/strokes/StrokeArrays.h"
#include "modules/dynamometer/power/analysis/CPwrTestAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// The comparison is exact, so a field counts as missing only if it holds the sentinel itself; a
// computed value that merely comes near it passes as present.
bool Has(double v)
{
    return v != kMissingValue;
}

// The engineering samples a channel holds (as many as it has both signal and engineering
// values for).
std::vector<double> Samples(CChannel* channel)
{
    // A missing channel gives an empty vector, so callers handle "no channel" and "no samples" the
    // same way.
    if (!channel)
        return {};
    // The smaller of the two counts limits the read, and a negative count becomes 0 before it is
    // used as a vector size.
    const int n = std::max(std::min(channel->GetSignalCount(), channel->GetEngineeringCount()), 0);
    std::vector<double> values(static_cast<size_t>(n), 0.0);
    if (n > 0)
        channel->GetEngineeringSection(values.data(), 0, n, true);
    return values;
}

// count samples from first; zeros where the record ends early.
std::vector<double> Section(const std::vector<double>& samples, int first, int count)
{
    // The result has count entries however short the record is, so every series cut for one stroke
    // has the same length. With 100 samples, first 90 and count 20, ten values are copied and the
    // last ten stay zero.
    std::vector<double> out(static_cast<size_t>(std::max(count, 0)), 0.0);
    const int available = std::clamp(static_cast<int>(samples.size()) - first, 0, count);
    if (first >= 0 && available > 0)
        std::copy_n(samples.begin() + first, available, out.begin());
    return out;
}

double EffectiveRate(const CChannel* channel)
{
    // A missing channel or a rate that isn't positive falls back to 20 samples per second, so
    // callers can divide by the result.
    const double rate = channel ? channel->GetSampleRate() : 0.0;
    return rate > 0.0 ? rate : 20.0;
}

std::string SpanText(double fromMinutes, double toMinutes)
{
    char text[64];
    std::snprintf(text, sizeof text, "%6.2f - %6.2f: ", fromMinutes, toMinutes);
    return text;
}

} // namespace

int CDynTestAnalysis::PreCalc(int force)
{
    // Only a successful run is kept. After a failure the flag is 0, so the next call does the work
    // again even without force.
    if (m_bPreCalculated && !force)
        return m_bPreCalculated;
    // After a run that built the strokes the processor is gone: strokes "located" then need
    // locating again before they can be built.
    const bool relocate = m_bStrokesLocated && !m_pStrokeProc;
    // The return value isn't needed here: BuildStrokeAnalyses checks the processor and its stroke
    // count itself, and adds its own message when there is nothing to build.
    PrepareData(force || relocate ? 1 : 0);
    m_bPreCalculated = BuildStrokeAnalyses();
    if (!m_bPreCalculated)
        return 0;
    // The strokes are scaled to the unit's length before the transducer shift, because the shift
    // calculates a pump card from each stroke.
    CheckStrokeLength();
    // BuildStrokeAnalyses sets the pending flag each time it fills the strokes with loads from the
    // channel, so one set of loads is shifted once.
    if (m_bPrtAdjustPending && IsPrtSensor()) {
        if (m_bCardPossible && AdjustPrtLoads()) {
            m_bPrtAdjustPending = 0;
        } else {
            // The loads may be partly shifted by now. Clearing the flag makes the next call locate
            // and build again, which reads the loads afresh from the channel instead of
            // subtracting twice.
            m_bPreCalculated = 0;
            CLogFile::GetLogFile().Print(LogLevel::Trace, "CDynTestAnalysis::PreCalc: PRT ADJUST FAILED!!!\n");
        }
    }
    return m_bPreCalculated;
}

int CDynTestAnalysis::PrepareData(int force)
{
    if (m_bStrokesLocated && !force)
        return 1;
    ClearResults();
    // This sets both m_pAcqSet and m_pAccel, so it has to run before either is read below.
    ProcessChannelData(0);
    CChannel* load = m_pAcqSet ? m_pAcqSet->FindChannel("LOAD") : nullptr;
    std::vector<double> accel = Samples(m_pAccel.get());
    int n = static_cast<int>(accel.size());
    if (!load || !m_pAccel || n == 0) {
        // Without both channels there is nothing to locate strokes in.
        m_strText = kNoStrokesNotice;
        m_bStrokesLocated = 0;
        return 0;
    }
    const double rate = EffectiveRate(m_pAccel.get());
    const int limit = static_cast<int>(rate * 60.0 * kSplitMinutes);
    if (n > limit) {
        SplitLongTest(kSplitMinutes);
        // The samples in accel were copied before the split, so the limit is applied to n as well;
        // strokes are sought in the first part only.
        n = limit;
    }

    const CProfileMgr* profile = CProfileMgr::GetProfileMgr();
    const std::string method = profile ? profile->GetStrokeProcMethod() : std::string();
    m_pStrokeProc = CreateStrokeProcessor(method);
    CLogFile::GetLogFile().Print(LogLevel::Trace, "Stroke Proc Method: %s\n", method.c_str());
    if (profile) {
        m_pStrokeProc->SetFraction(profile->GetFractionSampleRate());
        m_pStrokeProc->SetFilterType(profile->GetFilterType());
    }
    const CWellData* well = GetWellData();
    m_pStrokeProc->SetInvert(well && well->GetBeamPump().IsMarkII() ? 1 : 0);
    // The processor takes the time between samples, not the rate: 20 samples per second gives 0.05
    // s.
    m_pStrokeProc->LocateStrokes(accel.data(), n, 1.0 / rate);
    TakeLocation(n);
    return m_bStrokesLocated;
}

// Takes over what the processor found in the first n samples. It must follow LocateStrokes, and
// the filtered signal, where there is one, must hold at least n values.
void CDynTestAnalysis::TakeLocation(int n)
{
    m_nAnalysedCount = n;
    m_Filtered.assign(static_cast<size_t>(n), 0.0);
    if (const double* filtered = m_pStrokeProc->GetFiltered())
        std::copy_n(filtered, n, m_Filtered.begin());
    const int strokes = m_pStrokeProc->GetStrokeCount();
    // A count above kMaxStrokes is treated like no strokes at all, not cut down to the maximum.
    // BuildStrokeAnalyses applies the same test.
    if (strokes < 1 || strokes > kMaxStrokes) {
        m_nBoundaryCount = 0;
        m_strText = kNoStrokesNotice;
        m_bStrokesLocated = 0;
        return;
    }
    // Neighbouring strokes share a boundary, so 12 strokes need 13: each start plus the end of the
    // last. The positions themselves are filled in by BuildStrokeAnalyses.
    m_nBoundaryCount = strokes + 1;
    m_dAverageSpm = m_pStrokeProc->GetAverageSpm();
    m_bStrokesLocated = 1;
}

std::unique_ptr<CBaseStrokeProc> CDynTestAnalysis::CreateStrokeProcessor(const std::string& method) const
{
    return CBaseStrokeProc::Create(method);
}

// Power is judged before current, since a kept power channel also keeps the current channel.
// Deleting a channel here means BuildStrokeAnalyses no longer finds it and builds the strokes
// without it.
int CDynTestAnalysis::ProcessChannelData(int /*force*/)
{
    m_pAcqSet = m_pTest ? m_pTest->FindAcqSet("DYNA") : nullptr;
    if (!m_pAcqSet) {
        // Dropping the old acceleration channel makes PrepareData stop with its notice instead of
        // working on samples from an earlier set.
        m_pAccel.reset();
        return 1;
    }
    m_pAcqSet->ConvertChannels();
    CLogFile& log = CLogFile::GetLogFile();
    CDataSet* dataSet = m_pTest->GetDataSet();
    bool powerKept = false;
    if (CChannel* power = m_pAcqSet->FindChannel("POWER")) {
        const std::vector<double> values = Samples(power);
        const int n = static_cast<int>(values.size()) - 1;  // all but the last
        const double greatest = n > 0 ? MaxOf(values.data(), n) : 0.0;
        const double least = n > 0 ? MinOf(values.data(), n) : 0.0;
        // A power signal that stays low or hardly moves is taken as dead. Values from 3.0 to 3.4
        // span only 0.4 and are deleted; 0.2 to 6.0 is kept. A channel with fewer than two samples
        // has both extremes at 0 and goes too.
        if (greatest < 1.0 || greatest - least < 0.5) {
            m_pAcqSet->DeleteChannel(power);
            log.Print(LogLevel::Trace, "CDynTestAnalysis::ProcessChannelData: Power CHNL deleted\n");
            if (dataSet)
                dataSet->BuildSignature();
            // Strokes from an earlier build may still hold an analysis of the deleted channel.
            for (CStrokeAnalysis* stroke : m_Strokes)
                stroke->DeletePowerAnalysis();
        } else {
            powerKept = true;
        }
    }
    if (CChannel* current = m_pAcqSet->FindChannel("CURRENT")) {
        const std::vector<double> values = Samples(current);
        const int n = static_cast<int>(values.size()) - 1;
        const double mean = n > 0 ? MeanOf(values.data(), n) : 0.0;
        // A mean of 0.4 deletes the current channel only when power is gone as well; next to a
        // kept power channel it stays.
        if (mean < 1.0 && !powerKept) {
            m_pAcqSet->DeleteChannel(current);
            log.Print(LogLevel::Trace, "CDynTestAnalysis::ProcessChannelData: Current CHNL deleted\n");
            if (dataSet)
                dataSet->BuildSignature();
        }
    }
    CAccelerationProcessor processor(m_pInteraction);
    m_pAccel = processor.TakeAccelChannel(m_pAcqSet->FindChannel("ACCEL"));
    return 1;
}

// Cuts a recording into tests of at most the given minutes and returns how many there are, 1 when
// nothing is split. At 20 samples per second and 10 minutes, 30000 samples give per = 12000 and
// three tests, labelled 0 to 10, 10 to 20 and 20 to 25 minutes.
int CDynTestAnalysis::SplitLongTest(double minutes)
{
    if (!m_pAccel || !m_pTest)
        return 1;
    const int n = m_pAccel->GetSignalCount();
    const double rate = EffectiveRate(m_pAccel.get());
    const int per = static_cast<int>(rate * 60.0 * minutes);
    CDataSet* dataSet = m_pTest->GetDataSet();
    // The added tests belong to the data set; without one nothing is cut away.
    if (per <= 0 || n <= per || !dataSet)
        return 1;
    // Rounds up, so a remainder shorter than a full part still gets its own test.
    const int tests = (n + per - 1) / per;
    const double m = 1.0 / rate / 60.0;
    // The plain description is saved before the first span is put in front; each copy is labelled
    // from it, so spans don't pile up along the chain of clones.
    const std::string description = m_pTest->GetDescription();
    m_pTest->SetDescription(SpanText(0.0, per * m) + description);
    CTest* current = m_pTest;
    int start = per;
    for (int k = 1; k < tests; ++k) {
        // The clone must be taken before current is cut, because it has to carry everything from
        // current's start onward. Then current keeps the first part and the copy loses it, and the
        // copy is split in the next round.
        CTest* copy = current->Clone().release();
        dataSet->AddTest(copy);
        const int end = std::min(start + per, n);
        copy->SetDescription(SpanText(start * m, end * m) + description);
        if (CAcqSet* set = current->FindAcqSet("DYNA"))
            set->CutData(per, -1);
        if (CAcqSet* set = copy->FindAcqSet("DYNA"))
            set->CutData(0, per);
        current = copy;
        start += per;
    }
    return tests;
}

int CDynTestAnalysis::BuildStrokeAnalyses()
{
    const int strokes = m_pStrokeProc ? m_pStrokeProc->GetStrokeCount() : 0;
    if (strokes < 1 || strokes > kMaxStrokes || !m_pAcqSet) {
        // The text is appended, so a notice already set by PrepareData or TakeLocation stays in
        // front of it.
        m_strText += dynastrings::Load(dynastrings::kUnableToLocateStrokes);
        SetDefaults();
        return 0;
    }
    const std::vector<double> accel = Samples(m_pAccel.get());
    const double rate = EffectiveRate(m_pAccel.get());
    const std::vector<double> load = Samples(m_pAcqSet->FindChannel("LOAD"));
    CChannel* powerChannel = m_pAcqSet->FindChannel("POWER");
    CChannel* currentChannel = m_pAcqSet->FindChannel("CURRENT");
    const std::vector<double> power = Samples(powerChannel);
    const std::vector<double> current = Samples(currentChannel);

    // Reuse needs an existing stroke for every index, so a list of another length can't be
    // refilled. The reuse flag is read only after this step.
    if (m_bStrokesBuilt && GetStrokeCount() != strokes)
        DeleteStrokes();
    const bool reuse = m_bStrokesBuilt != 0;
    const bool rotate = m_pStrokeProc->GetName() == "MethodC";
    for (int i = 0; i < strokes; ++i) {
        const CStrokeInfo& info = *m_pStrokeProc->GetStroke(i);
        CStrokeAnalysis* stroke = nullptr;
        if (reuse) {
            stroke = GetStroke(i);
            stroke->ClearResults();
            stroke->ClearCalculatedValues();
        } else {
            stroke = GetStroke(AddStroke(std::make_unique<CStrokeAnalysis>()));
        }
        stroke->SetIntegrationKind(m_nIntegrationKind);
        // Each boundary is a stroke's first sample, and only the last stroke adds its end. Strokes
        // starting at 100, 220 and 340, the last ending at 460, give 100, 220, 340, 460.
        m_Boundaries[static_cast<size_t>(i)] = info.GetFirst();
        if (i == strokes - 1)
            m_Boundaries[static_cast<size_t>(i) + 1] = info.GetLast();
        const int first = info.GetFirst(), count = info.GetCount();
        stroke->SetPlace(first, info.GetLast(), count);
        // Section returns a temporary, so the pointer passed here is valid only until the call
        // returns.
        stroke->SetLoad(Section(load, first, count).data(), count);
        stroke->SetAcceleration(Section(accel, first, count).data(), count);
        if (currentChannel)
            stroke->SetCurrentSamples(Section(current, first, count).data(), count);
        else
            stroke->SetCurrentSamples(nullptr, 0);
        stroke->SetSampleRate(rate);
        stroke->SetPosition(info);
        if (powerChannel) {
            stroke->CreatePowerAnalysis();
            CPwrTestAnalysis* analysis = stroke->GetPowerAnalysis();
            analysis->SetTest(m_pTest);
            const std::vector<double> strokePower = Section(power, first, count);
            const std::vector<double> strokeCurrent = Section(current, first, count);
            // Without a current channel the section would be all zeros and look like a measured
            // current of zero, so a null pointer is passed instead.
            analysis->SetStrokeSamples(strokePower.data(), currentChannel ? strokeCurrent.data() : nullptr, count);
        }
        // The rotation comes last, once all of the stroke's series and its position are in place.
        if (rotate)
            stroke->StartAtLowestPosition();
    }
    // Every stroke takes the same Fo choices; once for the whole list serves them all.
    ApplyFoMethodsToStrokes();
    // The stroke infos used in the loop come from the processor, so it can go only now. PreCalc
    // reads its absence as a sign to locate again.
    FreeStrokeProcessor();
    m_bStrokesBuilt = 1;
    m_bPrtAdjustPending = 1;
    return 1;
}

void CDynTestAnalysis::CheckStrokeLength()
{
    CWellData* well = GetWellData();
    if (!well || GetStrokeCount() == 0)
        return;
    double sum = 0.0;
    int counted = 0;
    for (CStrokeAnalysis* stroke : m_Strokes) {
        // Strokes without a length are left out of both sum and count: 99, 101 and one missing
        // average 100.
        if (Has(stroke->GetStrokeLength())) {
            sum += stroke->GetStrokeLength();
            ++counted;
        }
    }
    if (counted == 0)
        return;
    const double mean = sum / counted;
    CBeamPump& unit = well->GetBeamPump();
    // The measured mean is the calculated stroke; the well file's own stroke changes only
    // when it is missing or the user takes the measured one.
    unit.SetAnalysisStrokeLength(mean);
    const double L = unit.GetStrokeLength();
    if (!Has(L)) {
        unit.SetStrokeLength(mean);
    } else if (std::fabs(L - mean) > 0.1 * L) {
        // An answer given for this same unit length holds, the session's first (this test read
        // again from its file is a new analysis), then this analysis' own; a changed well file
        // asks again.
        CAnalysisInteraction* interaction = GetInteraction();
        const std::optional<CStrokeLengthAnswers::Answer> kept = interaction->StrokeAnswers().Find(m_pTest);
        StrokeLengthChoice choice = StrokeLengthChoice::NotAnswered;
        if (kept && kept->unitStroke == L)
            choice = kept->choice;
        else if (m_dStrokeChoiceUnitLength == L)
            choice = m_strokeChoice;
        if (choice == StrokeLengthChoice::NotAnswered) {
            choice = interaction->AskStrokeLength(m_pAcqSet, well, m_pTest, L, mean);
            // No answer is stored when the user gives none, so the unit's stroke stays as it is
            // and the question can come up again on a later run.
            if (choice != StrokeLengthChoice::NotAnswered) {
                SetStrokeLengthChoice(choice, L);
                interaction->StrokeAnswers().Keep(m_pTest, choice, L);
            }
        }
        if (choice == StrokeLengthChoice::Measured)
            unit.SetStrokeLength(mean);
    }
    // Read again because the stroke may just have been replaced by the mean. All strokes are
    // scaled to this one length, also when no question was needed.
    const double length = unit.GetStrokeLength();
    for (CStrokeAnalysis* stroke : m_Strokes)
        stroke->ScaleToStrokeLength(length);
}

int CDynTestAnalysis::AdjustPrtLoads()
{
    CWellData* well = GetWellData();
    if (!well)
        return 0;
    // Cleared first, so a run that fails leaves no offset from an earlier one.
    well->SetLoadOffset(0.0);
    if (GetStrokeCount() == 0)
        return 0;
    const double tpLoad = well->GetTubingPressureLoad();
    // The pressure load is divided by 1000 to match the units of the stroke loads: 2500 becomes
    // 2.5. A missing value subtracts nothing.
    const double tubingKlbs = Has(tpLoad) ? tpLoad / 1000.0 : 0.0;
    bool all = true;
    double offset = 0.0;
    for (CStrokeAnalysis* stroke : m_Strokes) {
        std::vector<double> load = stroke->GetLoad();
        SubtractValue(load.data(), static_cast<int>(load.size()), tubingKlbs);
        // The reduced loads must be stored before CalcPumpCard, which works on the stroke's own
        // data.
        stroke->SetLoad(load.data(), static_cast<int>(load.size()));
        bool ok = stroke->CalcPumpCard() != 0;
        if (ok) {
            stroke->CalcDownholeExtremes();
            const double atFillage = stroke->GetLoadAtFillage();
            ok = Has(atFillage);
            if (ok) {
                // Each stroke is shifted by its own value, while offset keeps that of the latest
                // stroke. With a load of 12, a tubing part of 2.5 and 1.5 at fillage, the stroke
                // ends at 8.0 and offset is 1.5, without the tubing part.
                offset = atFillage;
                SubtractValue(load.data(), static_cast<int>(load.size()), offset);
                stroke->SetLoad(load.data(), static_cast<int>(load.size()));
            }
        }
        // One failing stroke makes the whole result fail, but the remaining strokes are still
        // worked through.
        all = all && ok;
    }
    RefreshCardExtremes();
    if (all)
        well->SetLoadOffset(offset);
    return all ? 1 : 0;
}
