/*
 * Holds the analysis of one plunger-lift test: markers, collars, echoes, gas settings, signal
 * arrays and cached cycle figures, and their archive form. PrepareData fills gas data from the
 * well record and has ProcessChannelData borrow or copy the channel samples, after which markers
 * refer to sample indexes and values can be read at them. A forced Calculate prepares, resets and,
 * when the depths are entered, computes. KeepFiguresCurrent ties the cached figures to the inputs
 * they came from. The Init functions give members their starting values, while the Reset and Clear
 * functions take an analysis already in use back.
 */
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include "app/session/CSession_Mgr.h"
#include "framework/CLogFile.h"
#include "framework/data/CGroupObject.h"
#include "model/test/CAcqSet.h"
#include "model/analysis/CAnalysisRegistry.h"
#include "model/test/CChannel.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/archive/CArchiveException.h"
#include "platform/core/collections/CObArray.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The schema number here is separate from kVersion, which Serialize writes into the data itself
// and uses to tell older field layouts apart.
IMPLEMENT_SERIAL(CPLiftTestAnalysis, CTestAnalysis, 1)

CPLiftTestAnalysis::AcquiringQuery CPLiftTestAnalysis::s_acquiring = nullptr;

namespace {

// A static object whose constructor registers the factory, so the analysis type becomes available
// without an explicit call.
const CAnalysisRegistrar kRegistrar(CPLiftTestAnalysis::kModuleKey, CPLiftTestAnalysis::kSubType,
                                    [](CTest* test, const CAnalysis&) -> std::unique_ptr<CTestAnalysis> {
                                        return std::make_unique<CPLiftTestAnalysis>(test);
                                    });

// Hands the array's elements to the list (which owns them from then on).
template <typename T>
void Adopt(CObArray& array, std::vector<std::unique_ptr<T>>& list)
{
    list.clear();
    for (CObject* object : array)
        if (object)
            list.emplace_back(static_cast<T*>(object));
    array.RemoveAll();
}

// The array only borrows the pointers in order to write them in its own format. The list stays the
// owner, so the array is emptied before it goes out of scope.
template <typename T>
void StoreList(CArchive& ar, const std::vector<std::unique_ptr<T>>& list)
{
    CObArray array;
    for (const auto& item : list)
        array.Add(item.get());
    array.Serialize(ar);
    array.RemoveAll();
}

// Reads into an array of raw pointers and moves the elements to the list on both paths. If reading
// fails halfway, the elements already made are adopted first, so they are freed with the list
// instead of being lost, and the exception goes on to the caller.
template <typename T>
void LoadList(CArchive& ar, std::vector<std::unique_ptr<T>>& list)
{
    CObArray array;
    try {
        // The expected class is passed in because Adopt casts the elements to T without a check of
        // its own.
        array.Serialize(ar, T::ThisClass());
    } catch (...) {
        Adopt(array, list);
        throw;
    }
    Adopt(array, list);
}

} // namespace

// ---- construction ----

CPLiftTestAnalysis::CPLiftTestAnalysis()
{
    Init();
    ClearResults();
    ClearCalculatedValues();
    SetDefaults();
    m_strMarkerPattern = kValveOpens;
}

// The test is assigned last because Init sets m_pTest to null. No samples are read here; that
// waits for PrepareData.
CPLiftTestAnalysis::CPLiftTestAnalysis(CTest* test)
{
    Init();
    ClearCalculatedValues();
    SetDefaults();
    m_pTest = test;
}

CPLiftTestAnalysis::~CPLiftTestAnalysis()
{
    ClearResults();
    InvalidateResults();
    FreeChannelData();
}

// ---- stored form ----

void CPLiftTestAnalysis::Serialize(CArchive& ar)
{
    // Storing and loading must handle the same fields in the same order, as nothing in the data
    // marks a field. The lists and markers come before the version number, so their place cannot
    // depend on it. A new field needs a higher kVersion and a version test on loading.
    CTestAnalysis::Serialize(ar);
    if (ar.IsStoring()) {
        StoreList(ar, m_Annotations);
        StoreList(ar, m_Collars);
        StoreList(ar, m_Echoes);
        for (CAnnotation* marker : AllMarkers())
            marker->Serialize(ar);
        ar << kVersion << int32_t{m_bAcousticOn} << int32_t{m_bTubingOn} << int32_t{m_bCasingOn}
           << int32_t{m_nAcousticChannel} << int32_t{m_nTubingChannel} << int32_t{m_nCasingChannel}
           << int32_t{m_nHookup} << int32_t{m_nTimeUnit} << m_dSampleRate << m_StartTime << m_strMarkerPattern
           << int32_t{m_nPrimaryMarkerSel} << int32_t{m_nSecondaryMarkerSel} << int32_t{m_nSGMethod} << m_strReserved
           << m_dGasGravity << m_dReserved << m_dEchoGasGravity << m_dPrevAcuGasGravity << m_dPrevAcuAcousticVel
           << m_strFileRef << m_strAVGasMethod << m_strAVGravitySource << m_dAVPressure << m_dInputAVGasGravity
           << m_dMethAVGasGravity << m_dInputAVAcousticVel << m_dMethAVAcousticVel << m_strComment;
        m_GasComposition.Serialize(ar);
        m_GasImpurities.Serialize(ar);
        return;
    }

    LoadList(ar, m_Annotations);
    LoadList(ar, m_Collars);
    LoadList(ar, m_Echoes);
    for (CAnnotation* marker : AllMarkers())
        marker->Serialize(ar);
    uint32_t version = 0;
    ar >> version;
    // A later version has fields this program cannot place.
    if (version > kVersion)
        throw CArchiveException(CArchiveException::badSchema, ar.GetFileName());
    auto readInt = [&ar](int& member) {
        int32_t v = 0;
        ar >> v;
        member = v;
    };
    readInt(m_bAcousticOn);
    readInt(m_bTubingOn);
    readInt(m_bCasingOn);
    // Fields an older file lacks are skipped and keep the value the object had before loading,
    // such as the channel numbers from Init. A version 3 file, for instance, has a time unit and a
    // comment but no channel numbers, composition or impurities.
    if (version >= 8) {
        readInt(m_nAcousticChannel);
        readInt(m_nTubingChannel);
        readInt(m_nCasingChannel);
    }
    readInt(m_nHookup);
    if (version >= 1)
        readInt(m_nTimeUnit);
    ar >> m_dSampleRate >> m_StartTime >> m_strMarkerPattern;
    // The markers and channels rely on this rate, so a file with an impossible one is refused as a
    // whole. The member goes back to the default before the throw, so the object does not keep the
    // bad rate.
    if (!IsInstrumentRate(m_dSampleRate)) {
        CLogFile::GetLogFile().Print(LogLevel::Warning, "Plunger-lift test in %s refused: sample rate %g\n",
                                     ar.GetFileName().c_str(), m_dSampleRate);
        m_dSampleRate = kDefaultSampleRate;
        throw CArchiveException(CArchiveException::genericException, ar.GetFileName());
    }
    readInt(m_nPrimaryMarkerSel);
    readInt(m_nSecondaryMarkerSel);
    readInt(m_nSGMethod);
    ar >> m_strReserved >> m_dGasGravity >> m_dReserved >> m_dEchoGasGravity >> m_dPrevAcuGasGravity;
    if (version >= 2)
        ar >> m_dPrevAcuAcousticVel;
    ar >> m_strFileRef >> m_strAVGasMethod >> m_strAVGravitySource >> m_dAVPressure;
    if (version >= 4) {
        ar >> m_dInputAVGasGravity >> m_dMethAVGasGravity >> m_dInputAVAcousticVel >> m_dMethAVAcousticVel;
    } else {
        // Before version 4 a single gravity and a single velocity were stored. Each fills both the
        // input and the method value, so a stored gravity of 0.7 ends up in both members.
        ar >> m_dInputAVGasGravity >> m_dInputAVAcousticVel;
        m_dMethAVGasGravity = m_dInputAVGasGravity;
        m_dMethAVAcousticVel = m_dInputAVAcousticVel;
    }
    if (version >= 3)
        ar >> m_strComment;
    if (version >= 5)
        m_GasComposition.Serialize(ar);
    if (version >= 6)
        m_GasImpurities.Serialize(ar);
}

// Both limits are allowed values, and an infinite or not-a-number rate fails. The same test guards
// the archive, each channel's rate and GetSampleRate.
bool CPLiftTestAnalysis::IsInstrumentRate(double rate)
{
    return std::isfinite(rate) && rate >= kLowestSampleRate && rate <= kHighestSampleRate;
}

double CPLiftTestAnalysis::GetSampleRate() const
{
    return IsInstrumentRate(m_dSampleRate) ? m_dSampleRate : kDefaultSampleRate;
}

// The order is part of the stored form, because Serialize writes and reads the markers one after
// another from this list. It is not the time order, in which the numbered markers lie between the
// lettered ones.
std::vector<CAnnotation*> CPLiftTestAnalysis::AllMarkers()
{
    return {&m_MarkerA, &m_MarkerB, &m_MarkerC, &m_Marker1, &m_Marker2, &m_Marker3, &m_Marker4};
}

// ---- protocol ----

void CPLiftTestAnalysis::Init()
{
    InvalidateResults();
    m_pTest = nullptr;
    m_bPrepared = 0;
    m_pAcqSet = nullptr;
    m_bBatchDone = 0;
    InitPrimaryMarkers();
    InitSecondaryMarkers();
    InitCollars();
    InitGasProperties();
    InitCycleResults();
    InitPlotTypes();
    m_bAcousticOn = m_bTubingOn = m_bCasingOn = 1;
    m_nAcousticChannel = kAcousticChannel;
    m_nTubingChannel = kTubingChannel;
    m_nCasingChannel = kCasingChannel;
    m_nHookup = kGunOnTubing;
    m_nTimeUnit = kMinutes;
    m_dSampleRate = kDefaultSampleRate;
    // Freeing has to come before the pointers are nulled and the ownership flag is cleared, or
    // private copies would leak.
    FreeChannelData();
    m_pTubingData = m_pCasingData = m_pAcousticData = nullptr;
    m_bOwnsData = 0;
    m_bShowTubing = m_bShowCasing = m_bShowAcoustic = 1;
    m_nPrintMode = kPrintReport;
    m_GasComposition.SetDefault();
    m_GasImpurities.Clear();
}

// The primary markers are reset first, so the cycle pattern is back to its starting value by the
// time ClearSecondaryMarkers names the numbered markers.
void CPLiftTestAnalysis::ClearResults()
{
    ResetPrimaryMarkers();
    ClearSecondaryMarkers();
    ClearCollars();
    ResetGasProperties();
    ClearVolumeCaches();
    ResetPlotTypes();
    ClearAnnotations();
    ClearCollarList();
    ClearEchoes();
}

void CPLiftTestAnalysis::SetDefaults()
{
    SetMarkerPatternDefault();
    SetIPRDefaults();
}

void CPLiftTestAnalysis::ClearCalculatedValues()
{
    ClearCycleResults();
}

// Gas data entered for the test wins; the well record only fills what has not been entered. The
// gas properties are reloaded on each call, whereas the samples are read only the first time or
// when forced.
int CPLiftTestAnalysis::PrepareData(int force)
{
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CWellData* well = session ? session->GetWellData() : nullptr;
    if (well) {
        if (!m_GasComposition.IsEntered())
            m_GasComposition.CopyFrom(&well->GetGasComposition());
        if (!m_GasImpurities.IsEntered())
            m_GasImpurities.CopyFrom(&well->GetGasImpurities());
    }
    // Comes after the copies above, because gas method 0 can take its impurities from the test's
    // own composition or impurity data.
    LoadGasProperties();
    if (!m_bPrepared || force) {
        ProcessChannelData(force);
        m_bPrepared = 1;
    }
    return 1;
}

std::string CPLiftTestAnalysis::MissingInputs() const
{
    CWellData* well = GetWellData();
    // Every gas volume, level, rate and pressure of the cycle is worked out down to the tubing
    // intake and with the formation's temperature: without either depth they would be
    // figures of a well 0 ft deep.
    std::string lines;
    // The comparison is negated so that a depth that is not a number counts as missing too, like
    // an absent well or a depth below 0.01.
    if (!((well ? well->GetFormationDepth(0) : 0.0) >= 0.01))
        lines += "Need to enter the Formation Depth\r\n";
    if (!((well ? well->GetPumpDepth(0) : 0.0) >= 0.01))
        lines += "Need to enter the Tubing Intake Depth\r\n";
    return lines;
}

// Returns 1 when nothing is missing. The lines are appended to message, which may already hold
// text, while m_strText is replaced.
int CPLiftTestAnalysis::CheckInputs(std::string& message)
{
    m_strText = MissingInputs();
    message += m_strText;
    return m_strText.empty() ? 1 : 0;
}

bool CPLiftTestAnalysis::HasInputs() const
{
    return MissingInputs().empty();
}

// Splits the text of MissingInputs at its line ends. With both depths missing, the first line ends
// at 33 and the search resumes at 35; the second ends at 72, and the position becomes 74, the
// length of the text, which ends the loop.
std::vector<std::string> CPLiftTestAnalysis::GetMissingInputLines() const
{
    std::vector<std::string> lines;
    const std::string text = MissingInputs();
    for (size_t at = 0; at < text.size();) {
        // The minimum turns "not found" into the text's length, so a last line without a line end
        // would still be taken.
        const size_t end = std::min(text.find("\r\n", at), text.size());
        if (end > at)
            lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

std::string CPLiftTestAnalysis::GetInputsNote() const
{
    std::string note;
    for (const std::string& line : GetMissingInputLines())
        note += (note.empty() ? "" : "\n") + line;
    return note;
}

// Builds a byte image of the inputs and compares it with the one kept from the previous call. When
// they are equal nothing is touched; when they differ the new image is kept and the figures worked
// out from the old inputs are dropped.
void CPLiftTestAnalysis::KeepFiguresCurrent()
{
    // What every cached volume, the inflow fit and the cycle averages were worked out from:
    // the well record's stored form, the gas and the cycle's markers and step.
    std::vector<uint8_t> inputs;
    if (CWellData* well = GetWellData()) {
        try {
            inputs = CArchive::StoredForm(*well);
        } catch (...) {
            inputs.clear();
        }
    }
    // Appends the raw bytes of a value, so it suits only plain numbers and flags. A string or an
    // object holding pointers would be compared by address instead of content.
    auto add = [&inputs](const auto& value) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
        inputs.insert(inputs.end(), bytes, bytes + sizeof value);
    };
    add(m_dGasGravity);
    add(m_dSampleRate);
    add(m_nStepIncrement);
    add(m_WorkImpurities.GetCO2());
    add(m_WorkImpurities.GetH2S());
    add(m_WorkImpurities.GetN2());
    add(IsCycleStartValveOpen());
    // Moving one marker by a single sample, say from 1200 to 1201, changes the image and so drops
    // the cached figures.
    for (CAnnotation* marker : AllMarkers())
        add(marker->GetIndex());
    if (inputs == m_FigureInputs)
        return;
    m_FigureInputs = std::move(inputs);
    ClearVolumeCaches();
    m_dAvgPBHP = m_dAvgCasingPressure = m_dAvgFormationRate = kMissingValue;
    m_dIPRRate1 = m_dIPRRate2 = m_dIPRRate3 = m_dIPRPress1 = m_dIPRPress2 = m_dIPRPress3 = kMissingValue;
}

// The samples are loaded before the results are cleared, because the marker reset places [A] in
// the middle of the loaded points.
int CPLiftTestAnalysis::PreCalc(int force)
{
    if (force) {
        PrepareData(force);
        ClearResults();
    }
    return 1;
}

// Does nothing unless forced. The result is 1 either way, so it does not tell whether figures were
// computed: with a depth missing the three calculations are skipped.
int CPLiftTestAnalysis::Calculate(int force)
{
    if (!force)
        return 1;
    PreCalc(force);
    std::string message;
    if (CheckInputs(message)) {
        CalcCollarVelocities();
        CalcAcousticVelocity();
        CalcAvgPressures();
    }
    return 1;
}

// The list of data objects is emptied together with the group, since its entries would otherwise
// refer to deleted objects.
void CPLiftTestAnalysis::InvalidateResults()
{
    delete m_pGroup;  // its data objects go with it
    m_pGroup = nullptr;
    m_DataObjects.clear();
    CTestAnalysis::InvalidateResults();
}

// The old group is removed first so that a rebuild does not leave a second set of objects, and the
// new objects have to exist before they can be bound.
void CPLiftTestAnalysis::BuildResults()
{
    InvalidateResults();
    CreateDataObjects();
    BindDataObjects();
    CTestAnalysis::BuildResults();
}

// ---- signals ----

CAcqSet* CPLiftTestAnalysis::GetPLiftAcqSet() const
{
    return m_pTest ? m_pTest->FindAcqSet(kAcqSetName) : nullptr;
}

// Points data at one channel's samples as floats, either borrowed from the channel or, with copy
// set, in a private array. Engineering values are preferred whenever they hold any element;
// otherwise the signal data is used. An empty source or another element type leaves data null and
// count 0.
void CPLiftTestAnalysis::LoadChannelSamples(CChannel* channel, float*& data, int& count, bool copy)
{
    data = nullptr;
    count = 0;
    CXData* engineering = channel->GetEngineeringData();
    const bool useEngineering = engineering && engineering->GetElementCount() > 0;
    CXData* source = useEngineering ? engineering : channel->GetSignalData();
    if (!source || source->GetElementCount() <= 0 || !source->GetDataPointer())
        return;
    count = source->GetElementCount();
    // Float samples need no conversion, so the channel's own buffer is used directly. It remains
    // the channel's and must not be freed through data.
    if (source->GetKind() == CXData::kFloat && !copy) {
        data = static_cast<float*>(source->GetDataPointer());
        return;
    }
    if (source->GetKind() != CXData::kDouble && source->GetKind() != CXData::kFloat) {
        count = 0;
        return;
    }
    // Private copies are the caller's to free (delete[]).
    std::unique_ptr<float[]> floats(new float[static_cast<size_t>(count)]);
    if (source->GetKind() == CXData::kFloat) {
        std::memcpy(floats.get(), source->GetDataPointer(), sizeof(float) * static_cast<size_t>(count));
    } else {
        const auto* doubles = static_cast<const double*>(source->GetDataPointer());
        for (int i = 0; i < count; ++i)
            floats[static_cast<size_t>(i)] = static_cast<float>(doubles[i]);
    }
    if (copy) {
        data = floats.release();
        return;
    }
    // The channel keeps floats from now on, which halves it in the data set too.
    auto buffer = std::make_unique<CXData>(count, CXData::kFloat, CXData::kFixedMode);
    buffer->SetPersistent();
    if (!buffer->SetFloats(floats.get(), 0, count)) {
        // Out of sample memory: the analysis keeps its own copy instead.
        count = 0;
        return;
    }
    // The pointer is taken before the buffer is moved into the channel, which then owns the memory
    // that data points to. The buffer goes back to the slot the samples came from.
    data = static_cast<float*>(buffer->GetDataPointer());
    if (useEngineering)
        channel->SetEngineeringData(std::move(buffer));
    else
        channel->SetSignalData(std::move(buffer));
}

// Old copies are freed under the old ownership flag before the new one is decided. The flag is
// then passed to each load as copy, so the three arrays are either all private or all borrowed and
// FreeChannelData can treat them alike.
int CPLiftTestAnalysis::ProcessChannelData(int /*force*/)
{
    FreeChannelData();
    m_bOwnsData = s_acquiring && s_acquiring(this) ? 1 : 0;
    m_pAcqSet = GetPLiftAcqSet();
    if (m_pAcqSet)
        m_pAcqSet->ConvertChannels();
    struct Signal {
        int& on;
        int number;
        float*& data;
        int& count;
    };
    // The order matters for the rate: each channel with an acceptable rate overwrites
    // m_dSampleRate, so when all three have one, the acoustic channel's remains.
    Signal signals[] = {
        {m_bTubingOn, kTubingChannel, m_pTubingData, m_nTubingCount},
        {m_bCasingOn, m_nCasingChannel, m_pCasingData, m_nCasingCount},
        {m_bAcousticOn, kAcousticChannel, m_pAcousticData, m_nAcousticCount},
    };
    for (Signal& s : signals) {
        CChannel* channel = s.on && m_pAcqSet ? m_pAcqSet->FindChannelById(s.number) : nullptr;
        if (!channel) {
            s.data = nullptr;
            s.count = 0;
            s.on = 0;
            continue;
        }
        LoadChannelSamples(channel, s.data, s.count, m_bOwnsData != 0);
        // A channel whose rate the instrument cannot have leaves the test's own rate.
        if (IsInstrumentRate(channel->GetSampleRate()))
            m_dSampleRate = channel->GetSampleRate();
        else
            CLogFile::GetLogFile().Print(LogLevel::Warning, "Plunger-lift channel %d: sample rate %g ignored\n",
                                         s.number, channel->GetSampleRate());
    }
    // An [A] beyond the last sample is treated as unset, and an unset [A] goes to the middle: with
    // 1801 points that is sample 900.
    const int n = GetNumPoints();
    if (m_MarkerA.GetIndex() >= n)
        m_MarkerA.SetIndex(-1);
    // Done after the loop, when the sample rate is final, so that all seven markers share it.
    for (CAnnotation* marker : AllMarkers())
        marker->SetRate(m_dSampleRate);
    if (!m_MarkerA.IsSet())
        m_MarkerA.SetIndex(n / 2);
    return 1;
}

// Borrowed arrays belong to the channels, so without ownership nothing is freed. The pointers are
// nulled after the delete so that a second call has nothing left to free.
void CPLiftTestAnalysis::FreeChannelData()
{
    if (!m_bOwnsData)
        return;
    delete[] m_pTubingData;
    delete[] m_pCasingData;
    delete[] m_pAcousticData;
    m_pTubingData = m_pCasingData = m_pAcousticData = nullptr;
}

// The length that the loaded signals share: the smallest count that is not zero, or 0 when nothing
// is loaded. Tubing 0, casing 500 and acoustic 450 give first 500 and then 450.
int CPLiftTestAnalysis::GetNumPoints() const
{
    int n = m_nTubingCount;
    for (int count : {m_nCasingCount, m_nAcousticCount})
        if (count != 0 && (n == 0 || n >= count))
            n = count;
    return n;
}

// Answers with the caller's outside value when there are no samples or the index is out of range,
// so an unset marker at -1 can be looked up without a test.
double CPLiftTestAnalysis::SampleAt(const float* data, int count, int index, double outside) const
{
    if (!data || index < 0 || index >= count)
        return outside;
    return data[index];
}

double CPLiftTestAnalysis::GetTubingValue(int index) const
{
    return SampleAt(m_pTubingData, m_nTubingCount, index, kMissingValue);
}

double CPLiftTestAnalysis::GetCasingValue(int index) const
{
    return SampleAt(m_pCasingData, m_nCasingCount, index, kMissingValue);
}

double CPLiftTestAnalysis::GetAcousticValue(int index) const
{
    return SampleAt(m_pAcousticData, m_nAcousticCount, index, 0.0);
}

CTime CPLiftTestAnalysis::GetTestStartTime() const
{
    return m_pTest ? m_pTest->GetSecondTime() : CTime();
}

// ---- markers and annotations ----

void CPLiftTestAnalysis::NameMarkersByPattern()
{
    // [A] and [C] carry the same valve event because the cycle ends where the next one begins; [B]
    // is the opposite event between them.
    const bool opens = IsCycleStartValveOpen();
    m_MarkerA.SetDescription(opens ? kValveOpens : kValveCloses);
    m_MarkerB.SetDescription(opens ? kValveCloses : kValveOpens);
    m_MarkerC.SetDescription(opens ? kValveOpens : kValveCloses);
}

// In time order [1] and [2] lie between [A] and [B], and [3] and [4] between [B] and [C]. A cycle
// that starts with the valve opening has the two arrivals first and the fall to bottom second; one
// that starts with closing has the pairs swapped.
void CPLiftTestAnalysis::NameSecondaryMarkers()
{
    const bool opens = IsCycleStartValveOpen();
    m_Marker1.SetDescription(opens ? "Liquid Arrives" : "Plunger Hits Liquid");
    m_Marker2.SetDescription(opens ? "Plunger Arrives" : "Plunger On Bottom");
    m_Marker3.SetDescription(opens ? "Plunger Hits Liquid" : "Liquid Arrives");
    m_Marker4.SetDescription(opens ? "Plunger On Bottom" : "Plunger Arrives");
}

// Keeps the list in index order. The search looks for the first greater index, so equal ones stay
// in order of insertion: adding 200 to 100, 200, 300 puts it in third place.
void CPLiftTestAnalysis::AddAnnotation(const std::string& description, const std::string& label, int index)
{
    auto annotation = std::make_unique<CAnnotation>(label, description, index, m_dSampleRate);
    annotation->SetIndex(index);
    auto at = std::find_if(m_Annotations.begin(), m_Annotations.end(),
                           [index](const auto& a) { return a->GetIndex() > index; });
    m_Annotations.insert(at, std::move(annotation));
}

void CPLiftTestAnalysis::InsertCollar(std::unique_ptr<CCollarMarker> collar)
{
    if (!collar)
        return;
    // The index is read before the move, which leaves collar null.
    const int index = collar->GetIndex();
    auto at = std::find_if(m_Collars.begin(), m_Collars.end(), [index](const auto& c) { return c->GetIndex() > index; });
    m_Collars.insert(at, std::move(collar));
    m_bCollarViewChanged = 1;
}

// Takes ownership like InsertCollar, but echoes stay in the order they were added instead of being
// sorted by index.
void CPLiftTestAnalysis::InsertEcho(std::unique_ptr<CEchoMarker> echo)
{
    if (!echo)
        return;
    m_Echoes.push_back(std::move(echo));
    m_bEchoesChanged = 1;
}

const CAnnotation* CPLiftTestAnalysis::GetAnnotation(int i) const
{
    return i >= 0 && i < GetAnnotationCount() ? m_Annotations[static_cast<size_t>(i)].get() : nullptr;
}

// ---- gas data ----

void CPLiftTestAnalysis::LoadGasProperties()
{
    m_WorkImpurities.Clear();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CWellData* well = session ? session->GetWellData() : nullptr;
    auto fromWell = [&] {
        if (well)
            m_WorkImpurities.Set(well->GetCO2Percent(), well->GetH2SPercent(), well->GetN2Percent());
    };
    // The well's values go in first and stay unless method 0 with "GasGravity" or "GasComposition"
    // replaces them, so the "User" setting from Init keeps them.
    fromWell();
    if (m_nSGMethod == 0) {
        if (m_strAVGasMethod == "GasGravity")
            m_WorkImpurities.CopyFrom(&m_GasImpurities);
        else if (m_strAVGasMethod == "GasComposition")
            m_WorkImpurities.Set(m_GasComposition.GetCO2(), m_GasComposition.GetH2S(), m_GasComposition.GetN2());
    }
    // Method 1 (a referenced acoustic test) keeps the well record's values until the
    // referenced file is read by the gas-properties step.
}

// Copies the gravity of the selected source into the working gravity. A method outside 0 to 2
// leaves the working gravity unchanged.
void CPLiftTestAnalysis::ApplySGMethod()
{
    switch (m_nSGMethod) {
    case 0: m_dGasGravity = m_dMethAVGasGravity; break;
    case 1: m_dGasGravity = m_dPrevAcuGasGravity; break;
    case 2: m_dGasGravity = m_dEchoGasGravity; break;
    default: break;
    }
}

// ---- area resets ----

void CPLiftTestAnalysis::InitPrimaryMarkers()
{
    m_nPrimaryMarkerSel = m_nForeground = m_bShowAnnotations = 0;
    m_MarkerA.SetIndex(-1);
    m_MarkerB.SetIndex(-1);
    m_MarkerC.SetIndex(-1);
    m_MarkerA.SetLabel("[A]");
    m_MarkerB.SetLabel("[B]");
    m_MarkerC.SetLabel("[C]");
}

void CPLiftTestAnalysis::InitSecondaryMarkers()
{
    m_nSecondaryMarkerSel = 0;
    m_Marker1.SetLabel("[1]");
    m_Marker2.SetLabel("[2]");
    m_Marker3.SetLabel("[3]");
    m_Marker4.SetLabel("[4]");
}

// Leaves [B] and [C] unset at -1 and puts [A] in the middle of the loaded samples. The averages
// are marked missing because they belonged to the old cycle limits.
void CPLiftTestAnalysis::ResetPrimaryMarkers()
{
    m_nPrimaryMarkerSel = m_nForeground = m_bShowAnnotations = 0;
    m_MarkerA.SetIndex(-1);
    m_MarkerB.SetIndex(-1);
    m_MarkerC.SetIndex(-1);
    m_strMarkerPattern = kValveOpens;
    NameMarkersByPattern();
    m_dAvgPBHP = m_dAvgCasingPressure = kMissingValue;
    m_MarkerA.SetIndex(GetNumPoints() / 2);
}

void CPLiftTestAnalysis::ClearSecondaryMarkers()
{
    NameSecondaryMarkers();
    m_nSecondaryMarkerSel = 0;
    for (CAnnotation* marker : {&m_Marker1, &m_Marker2, &m_Marker3, &m_Marker4})
        marker->SetIndex(-1);
    m_dAvgPBHP = m_dAvgCasingPressure = kMissingValue;
}

void CPLiftTestAnalysis::SetMarkerPatternDefault()
{
    m_strMarkerPattern = kValveOpens;
    NameMarkersByPattern();
    m_bShowAnnotations = 0;
}

// Sets the selection, view and averages to "none" but leaves the collar list alone; ClearCollars
// is the one that empties it.
void CPLiftTestAnalysis::InitCollars()
{
    m_CollarCursor.SetDescription("*");
    m_nViewStart = m_nViewEnd = CDataInfo::kMissingInt;
    m_bCollarViewChanged = 1;
    m_nSelectedCollar = -1;
    m_nCollarSpacing = CDataInfo::kMissingInt;
    m_dGasAvgPlungerVel = m_dGasAvgJtsPerMin = m_dLiqAvgPlungerVel = m_dLiqAvgJtsPerMin = kMissingValue;
    m_nCollarMode = -1;
    m_nCollarStepChoice = 0;
}

void CPLiftTestAnalysis::ClearCollars()
{
    m_Collars.clear();
    m_nViewStart = m_nViewEnd = CDataInfo::kMissingInt;
    m_bCollarViewChanged = 1;
    m_CollarCursor.SetIndex(-1);
    m_nCollarSpacing = CDataInfo::kMissingInt;
    m_dGasAvgPlungerVel = m_dGasAvgJtsPerMin = m_dLiqAvgPlungerVel = m_dLiqAvgJtsPerMin = kMissingValue;
    m_nCollarMode = -1;
    m_nCollarStepChoice = 0;
    m_dAvgPBHP = m_dAvgCasingPressure = kMissingValue;
}

void CPLiftTestAnalysis::InitGasProperties()
{
    m_nSGMethod = 2;
    m_bEchoesChanged = 1;
    m_dGasGravity = m_dMethAVGasGravity = 0.88;
    m_strAVGasMethod = "User";
    m_strAVGravitySource = "Calc";
    m_dAVPressure = m_dMethAVAcousticVel = m_dPrevAcuGasGravity = m_dPrevAcuAcousticVel = kMissingValue;
    m_dEchoGasGravity = m_dEchoAcousticVel = kMissingValue;
    m_strFileRef.clear();
    m_nSelectedEcho = -1;
    m_dInputAVAcousticVel = kMissingValue;
    m_dInputAVGasGravity = 0.88;
}

// Drops the echoes and with them the cursor and selection that referred to them. The input gravity
// and input velocity, which InitGasProperties does set, are left as they are.
void CPLiftTestAnalysis::ResetGasProperties()
{
    m_Echoes.clear();
    m_EchoCursor.SetIndex(-1);
    m_nSGMethod = 2;
    m_bEchoesChanged = 1;
    m_dGasGravity = m_dMethAVGasGravity = 0.88;
    m_strAVGasMethod = "User";
    m_strAVGravitySource = "Calc";
    m_dAVPressure = m_dMethAVAcousticVel = m_dPrevAcuGasGravity = m_dPrevAcuAcousticVel = kMissingValue;
    m_dEchoGasGravity = m_dEchoAcousticVel = kMissingValue;
    m_strFileRef.clear();
    m_nSelectedEcho = -1;
    m_dAvgPBHP = m_dAvgCasingPressure = kMissingValue;
    ApplySGMethod();
}

// Goes further than ClearCycleResults: the liquid averages, the plot range and the comment are
// reset here too, so they survive a plain clearing of the calculated values.
void CPLiftTestAnalysis::InitCycleResults()
{
    ClearCycleResults();
    m_dGasFreeLiqLevel = m_dGasFreeColumn = m_dPercentLiquidAtHit = m_dAvgLiquidInTubing = kMissingValue;
    m_dAvgFormationRate = kMissingValue;
    m_dPlotStart = m_dPlotEnd = m_dPlotHalfSpan = m_dPlotSpan = m_dPlotIndicator = kMissingValue;
    m_strComment.clear();
}

// kMissingValue marks a figure as not calculated, which a zero could not do; only the efficiency
// restarts from 0.0.
void CPLiftTestAnalysis::ClearFigures()
{
    m_dAvgPBHP = m_dAvgCasingPressure = kMissingValue;
    m_dOilProdPotential = m_dWaterProdPotential = m_dGasProdPotential = kMissingValue;
    m_dProdEfficiency = 0.0;
    for (double* v : {&m_dTubingPressure, &m_dCasingPressure, &m_dPlungerDepth, &m_dPlungerVelocity, &m_dDpDt,
                      &m_dGasLiquidLevel, &m_dPercentLiquid, &m_dLiquidInTubing, &m_dGaseousBarrel,
                      &m_dLiquidAtBottom, &m_dPBHP, &m_dTubingIntake, &m_dPBHP_SBHP, &m_dDepthAtLiquid,
                      &m_dGasFreeHeight, &m_dSTBPerCycle, &m_dRateSTBPerDay, &m_dTubingIntakeDepth,
                      &m_dFormationDepth, &m_dIPRRate1, &m_dIPRPress1, &m_dIPRRate2, &m_dIPRPress2, &m_dIPRRate3,
                      &m_dIPRPress3})
        *v = kMissingValue;
    for (std::string* s : {&m_strCasingFlowRate, &m_strTubingFlowRate, &m_strFormationFlowRate, &m_strFlowLineFlowRate})
        s->clear();
}

void CPLiftTestAnalysis::ClearCycleResults()
{
    ClearFigures();
    m_nStepIncrement = 60;
    m_nCurrentStep = 0;
    m_nFlowUnit = 0;
    for (std::string* s : {&m_strTimeAnalysis, &m_strElapsedTime, &m_strOperationCycle})
        s->clear();
    ClearVolumeCaches();
}

// Empties the comment besides choosing the method, so a call after loading would lose the stored
// comment.
void CPLiftTestAnalysis::SetIPRDefaults()
{
    m_strIPRMethod = "Vogel";
    m_strComment.clear();
}

// The four caches are emptied together because KeepFiguresCurrent keeps one image of the inputs
// for all of them; one left filled would go on giving figures of the old inputs.
void CPLiftTestAnalysis::ClearVolumeCaches()
{
    m_FormationVolumes.clear();
    m_TubingVolumes.clear();
    m_CasingVolumes.clear();
    m_FormationWithClose.clear();
}

void CPLiftTestAnalysis::InitPlotTypes()
{
    m_nLeftPlotType = 20;
    m_nRightPlotType = 21;
    m_bBaseRightOffLeft = 0;
    m_bDrawGridLines = 0;
}
