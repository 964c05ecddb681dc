/*
 * Turns a running stream of raw pressure samples into a series of stored casing-pressure points,
 * each the mean of one second of samples. Init binds the process to a test and must succeed before
 * ProcessData does anything; each ProcessData call then drains one batch, counts samples to
 * measure time, and hands over to Accumulate and StorePoint once the wait has passed. Time is kept
 * purely in sample counts, so the counters and the sampling rate must agree. End releases the
 * acquisition set and saves the data set, while the stored points stay with the test.
 */
#include "modules/acoustic/acquisition/CPresBUBkgrndAcq.h"

#include "app/session/CSession_Mgr.h"
#include "framework/AppMessages.h"
#include "instrument/CDA_Mgr.h"
#include "instrument/CSCH_Mgr.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"
#include "model/test/CSensor.h"
#include "model/test/CTest.h"
#include "model/well/CWellData.h"
#include "model/test/CXData.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/CTimeScale.h"
#include "platform/ui/dialogs/MessageBoxService.h"

#include <algorithm>

namespace {

// Range classes whose pressure is computed from two channels, the pressure reading and the bridge
// reading taken with it.
bool IsBridgeClass(int rangeClass) { return rangeClass == 3 || rangeClass == 6; }

} // namespace

// Samples per second, which is also the number of samples averaged into one point. Without an
// acquisition manager it falls back to 30.
int CPresBUBkgrndAcq::PressureRate()
{
    const CDA_Mgr* da = CDA_Mgr::GetDA_Mgr();
    return da && da->GetDriverName() == CDA_Mgr::kModelK3 ? 250 : 30;
}

int CPresBUBkgrndAcq::Init(CTest* test)
{
    m_nTotal = m_nPoints = m_nSinceLast = m_nSummed = 0;
    m_dSum = 0.0;
    m_pTest = nullptr;
    m_pAcqSet = nullptr;
    m_pPressureSet = nullptr;
    if (!test)
        return 0;
    m_pTest = test;
    m_pAcqSet = test->FindAcqSet(kAcqSetName);
    if (!m_pAcqSet)
        return 0;
    m_pPressureSet = test->FindAcqSet(kPressureSetName);
    if (!m_pPressureSet)
        return 0;
    // Set only once both sets are found, so a failed Init never marks the test as acquiring.
    test->SetBkgndAcqFlag(1);
    return 1;
}

int CPresBUBkgrndAcq::ProcessData()
{
    if (!m_pAcqSet || !m_pPressureSet)
        return 0;
    const int rate = PressureRate();
    const CSensor* sensor = m_pAcqSet->GetSensor();
    CChannel* pressure = m_pAcqSet->FindChannelById(kPressureChannel);
    if (!pressure)
        return 0;
    const bool bridge = sensor && IsBridgeClass(sensor->GetRangeClass());
    CChannel* temperature = bridge ? m_pAcqSet->FindChannelById(kBridgeChannel) : nullptr;
    if (bridge && !temperature)
        return 0;

    // Pressure and bridge samples are read in pairs from the same instants: as many of each as
    // both channels hold.
    int32_t want = std::min<int32_t>(pressure->GetSignalAvailable(), kReadMax);
    if (temperature)
        want = std::min(want, temperature->GetSignalAvailable());
    if (want <= 0)
        return 0;
    int m = pressure->ReadSignal(m_pressure.data(), want);
    if (m <= 0)
        return 0;
    if (temperature)
        m = std::min(m, static_cast<int>(temperature->ReadSignal(m_bridge.data(), m)));

    m_nTotal += m;
    m_nSinceLast += m;
    // Samples are read and dropped while the sensor settles. The batch that crosses the limit
    // counts in full towards the first wait.
    if (m_nTotal <= kSettlingSeconds * rate) {
        m_nSinceLast = 0;
        return 0;
    }
    const int wait = (m_nPoints == 0 ? kFirstWaitSeconds : kLaterWaitSeconds) * rate;
    if (m_nSinceLast < wait)
        return 0;
    // A second of samples may span several batches: the count since the last point keeps growing
    // past the wait, so later calls come straight back here until the sum is full.
    if (Accumulate(rate, wait, m))
        StorePoint(rate);
    return 0;
}

bool CPresBUBkgrndAcq::Accumulate(int rate, int wait, int count)
{
    const CSensor* sensor = m_pAcqSet->GetSensor();
    if (!sensor)
        return false;
    const int rangeClass = sensor->GetRangeClass();
    if (IsBridgeClass(rangeClass)) {
        // Without the full calibration nothing is summed, so no point is ever stored.
        if (!sensor->HasSixCoefficients())
            return false;
        // The first batch of a point starts at the sample where the wait ended.
        const int first = m_nSummed == 0 ? std::max(0, count + wait - m_nSinceLast) : 0;
        for (int i = first; i < count && m_nSummed < rate; ++i) {
            double temperatureF = 0.0;
            const double p = rangeClass == 3 ? sensor->CalcPressureTempCompB(m_pressure[i], m_bridge[i], temperatureF)
                                             : sensor->CalcPressureTempCompA(m_pressure[i], m_bridge[i], temperatureF);
            m_dSum += p;
            ++m_nSummed;
        }
    } else {
        if (!sensor->HasThreeCoefficients())
            return false;
        for (int i = 0; i < count && m_nSummed < rate; ++i) {
            m_dSum += sensor->CalcPressure(m_pressure[i]);
            ++m_nSummed;
        }
    }
    return m_nSummed == rate;
}

void CPresBUBkgrndAcq::StorePoint(int rate)
{
    const CSensor* sensor = m_pAcqSet->GetSensor();
    // The zero offset is taken off the finished mean once, not off each sample.
    const double point = m_dSum / rate - (sensor ? sensor->GetZeroOffset() : 0.0);
    if (CChannel* channel = m_pPressureSet->FindChannelById(kPressureChannel))
        if (CXData* buffer = channel->GetEngineeringData())
            buffer->UpdateDoubles(&point, 1);
    // Only the first point becomes the well's casing pressure; later ones go to the pressure
    // channel alone.
    if (m_nPoints == 0)
        if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr())
            if (CWellData* well = session->GetWellData()) {
                well->m_pdoCsgPressure = point;
                well->SetModified(1);
            }
    // Counted before the completeness test, so that the point just stored is included. Samples
    // left over in the batch are dropped, and the next wait starts from zero.
    ++m_nPoints;
    m_dSum = 0.0;
    m_nSummed = 0;
    m_nSinceLast = 0;
    if (IsComplete()) {
        Beep(200, 400);
        CTimeScale::Sleep(100);
        Beep(250, 400);
        // Handled at once, as the main window handles the event, so its receivers run before
        // the acquisition manager ends the process.
        if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
            scheduler->OnFrameMessage(m_hNotifyWnd, appmsg::kSchedulerEvent, kKeyBuildUpDone);
    } else {
        m_hNotifyWnd.PostMessage(appmsg::kSchedulerEvent, 0, kKeyPointStored);
        Beep(255, 400);
    }
}

// The pressure set pointer is kept, so LastPoint still works afterwards as long as the test lives.
int CPresBUBkgrndAcq::End()
{
    if (m_pTest) {
        m_pTest->SetBkgndAcqFlag(0);
        if (CAcqSet* set = m_pTest->FindAcqSet(kAcqSetName)) {
            // The driver may still point at the set's channels.
            if (CDA_Mgr* da = CDA_Mgr::GetDA_Mgr())
                da->ReleaseAcqSet(set);
            m_pTest->DeleteAcqSetByName(kAcqSetName);
        }
    }
    m_pAcqSet = nullptr;
    Beep(1024, 150);
    Beep(255, 150);
    if (CSession_Mgr* session = CSession_Mgr::GetSession_Mgr())
        if (session->GetDataSet())
            (void)session->SaveDataSet();
    return 1;
}

double CPresBUBkgrndAcq::LastPoint() const
{
    if (!m_pPressureSet || m_nPoints == 0)
        return 0.0;
    const CChannel* channel = m_pPressureSet->FindChannelById(kPressureChannel);
    CXData* buffer = channel ? channel->GetEngineeringData() : nullptr;
    const int32_t count = buffer ? buffer->GetElementCount() : 0;
    double last = 0.0;
    // A missing channel or buffer gives a count of zero, so the buffer is not touched when null.
    if (count <= 0 || buffer->GetDataSection(&last, count - 1, 1, false) != 1)
        return 0.0;
    return last;
}

std::string CPresBUBkgrndAcq::StopQuestion() const
{
    // The minutes come from the point count at 15 seconds each: 8 points read as 2.00 min.
    return std::string("Back Ground Data Acquisiton In Progress\r\n\r\nSampling Pressure Transducer every 15 seconds, "
                       "maximum 15 minutes.") +
           text::Format("\r\n\r\nCurrent status: %.2f (psi) acquired at %.2f (min).\r\n\r\n", LastPoint(),
                        m_nPoints * 15.0 / 60.0) +
           "\r\nDo you want to STOP this process?";
}

int CPresBUBkgrndAcq::AskStop()
{
    return AfxMessageBox(StopQuestion(), MB_ICONWARNING | MB_YESNO) == IDYES;
}
