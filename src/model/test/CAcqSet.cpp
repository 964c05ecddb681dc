/*
 * Holds a set of acquisition channels with up to two sensors, and finds, copies, trims, converts
 * and stores them. AddChannel settles a channel's factors and appends it; the lookups walk the
 * array in order, so with duplicate names or numbers the first match wins. LinkExcitationChannels
 * turns channel numbers into pointers within the set. Sensors are replaced through SetSensor and
 * SetSensor2, which keep each flag in step with its pointer: Clone tests both, while Serialize and
 * the serial number getters test the pointer alone.
 */
#include "model/test/CAcqSet.h"

#include "model/test/CChannel.h"
#include "model/test/CDriverInfoSource.h"
#include "model/test/CSensor.h"
#include "model/test/CXData.h"
#include "model/ModelStrings.h"
#include "platform/core/archive/CArchive.h"

IMPLEMENT_SERIAL(CAcqSet, CObject, 1)

CAcqSet::CAcqSet() = default;

CAcqSet::CAcqSet(const char* name)
{
    SetName(name);
}

CAcqSet::~CAcqSet()
{
    DeleteAllChannels();
}

std::unique_ptr<CAcqSet> CAcqSet::Clone() const
{
    auto copy = std::make_unique<CAcqSet>();
    copy->m_strName = m_strName;
    copy->m_dwSetWord = m_dwSetWord;
    copy->m_strDescription = m_strDescription;
    copy->m_nSetValue1 = m_nSetValue1;
    copy->m_nSetValue2 = m_nSetValue2;
    if (m_bHasSensor && m_pSensor)
        copy->SetSensor(m_pSensor->Clone());
    if (m_bHasSensor2 && m_pSensor2)
        copy->SetSensor2(m_pSensor2->Clone());
    // Null entries are dropped, so a channel that stands after one gets a lower index in the copy.
    for (CObject* object : m_Channels) {
        if (object)
            copy->m_Channels.Add(static_cast<CChannel*>(object)->Clone());
    }
    return copy;
}

void CAcqSet::SetName(const char* name)
{
    m_strName = name ? name : "";
}

void CAcqSet::SetDescription(const char* description)
{
    m_strDescription = description ? description : "";
}

CSensor* CAcqSet::CreateSensor(const char* serialNumber, const char* typeKey)
{
    // Any earlier sensor is freed here, so pointers to it end with this call. The set owns the new
    // one, and the returned pointer is only for use.
    SetSensor(std::make_unique<CSensor>(serialNumber, typeKey));
    return m_pSensor.get();
}

CSensor* CAcqSet::CreateSensor2(const char* serialNumber, const char* typeKey)
{
    SetSensor2(std::make_unique<CSensor>(serialNumber, typeKey));
    return m_pSensor2.get();
}

void CAcqSet::SetSensor(std::unique_ptr<CSensor> sensor)
{
    // The flag is taken before the move, which leaves sensor null; in the other order it would
    // come out 0. Passing null removes the sensor.
    m_bHasSensor = sensor ? 1 : 0;
    m_pSensor = std::move(sensor);
}

void CAcqSet::SetSensor2(std::unique_ptr<CSensor> sensor)
{
    m_bHasSensor2 = sensor ? 1 : 0;
    m_pSensor2 = std::move(sensor);
}

std::string CAcqSet::GetSensorSerial() const
{
    return m_pSensor ? m_pSensor->GetSerialNumber() : modelstrings::Load(modelstrings::kUndefined);
}

std::string CAcqSet::GetSensor2Serial() const
{
    return m_pSensor2 ? m_pSensor2->GetSerialNumber() : modelstrings::Load(modelstrings::kUndefined);
}

// Each factor is chosen in turn: a positive argument, else the driver's configured value, else the
// channel's own default. A gain of 0 with a configured 2.5 gives 2.5. Numbers and names are not
// checked for duplicates, and the set keeps ownership of the returned channel.
CChannel* CAcqSet::AddChannel(int32_t number, const std::string& name, double sampleRate, double gain,
                              double voltsPerCount, double ratioFactor)
{
    auto* channel = new CChannel(number, name);
    channel->SetSampleRate(sampleRate > 0 ? sampleRate : kDefaultSampleRate);
    // A factor the driver cannot give (no acquisition manager, no table entry) leaves the
    // channel's own default rather than a zero that would null or divide every sample.
    if (gain <= 0)
        gain = CDriverInfoSource::ConfiguredChannelGain(number);
    if (voltsPerCount <= 0)
        voltsPerCount = CDriverInfoSource::ConfiguredChannelVoltsPerCount(number);
    if (ratioFactor <= 0)
        ratioFactor = CDriverInfoSource::ConfiguredChannelRatioFactor(number);
    if (gain > 0)
        channel->SetGain(gain);
    if (voltsPerCount > 0)
        channel->SetVoltsPerCount(voltsPerCount);
    if (ratioFactor > 0)
        channel->SetRatioFactor(ratioFactor);
    m_Channels.Add(channel);
    return channel;
}

void CAcqSet::DeleteAllChannels()
{
    m_Channels.DeleteAll();
}

void CAcqSet::DeleteChannel(CChannel* channel)
{
    const int index = m_Channels.Find(channel);
    // A negative index means the channel is not in this set, and nothing is deleted.
    if (index >= 0)
        m_Channels.DeleteAt(index);
}

void CAcqSet::DeleteChannelByName(const std::string& name)
{
    DeleteChannel(FindChannel(name));
}

void CAcqSet::DeleteChannelById(int32_t number)
{
    DeleteChannel(FindChannelById(number));
}

CChannel* CAcqSet::FindChannel(const std::string& name) const
{
    for (CObject* object : m_Channels) {
        auto* channel = static_cast<CChannel*>(object);
        if (channel && channel->GetName() == name)
            return channel;
    }
    return nullptr;
}

CChannel* CAcqSet::FindChannelById(int32_t number) const
{
    for (CObject* object : m_Channels) {
        auto* channel = static_cast<CChannel*>(object);
        if (channel && channel->GetId() == number)
            return channel;
    }
    return nullptr;
}

CChannel* CAcqSet::GetChannel(int index) const
{
    return m_Channels.GetAt(index);
}

// Both buffers of a channel are cut by the same range, so signal and engineering samples stay
// matched by index. A channel that has only one of them is cut in that one.
int CAcqSet::CutData(int32_t start, int32_t count)
{
    for (CObject* object : m_Channels) {
        auto* channel = static_cast<CChannel*>(object);
        if (!channel)
            continue;
        if (CXData* signal = channel->GetSignalData())
            signal->CutBuffer(start, count);
        if (CXData* engineering = channel->GetEngineeringData())
            engineering->CutBuffer(start, count);
    }
    return 1;
}

int CAcqSet::LinkExcitationChannels()
{
    for (CObject* object : m_Channels) {
        auto* channel = static_cast<CChannel*>(object);
        // A channel number of 0 is passed over. A number that matches no channel in the set hands
        // null to SetExcitationChannel.
        if (channel && channel->IsRatioMode() && channel->GetExcitationChannelNumber() != 0)
            channel->SetExcitationChannel(FindChannelById(channel->GetExcitationChannelNumber()));
    }
    return 1;
}

int CAcqSet::ConvertChannels()
{
    for (CObject* object : m_Channels) {
        auto* channel = static_cast<CChannel*>(object);
        if (channel && channel->IsUseEngUnits())
            channel->ConvertSignalToEngineering();
    }
    return 1;
}

void CAcqSet::Serialize(CArchive& ar)
{
    constexpr uint32_t kVersion = 3;
    if (ar.IsStoring()) {
        // The channels are written ahead of the version, so the reader must take them first too,
        // before it knows which version the record has.
        m_Channels.Serialize(ar);
        const int32_t has1 = m_pSensor ? 1 : 0;
        const int32_t has2 = m_pSensor2 ? 1 : 0;
        ar << kVersion << m_strName << m_dwSetWord << m_strDescription << has1;
        if (has1)
            m_pSensor->Serialize(ar);
        ar << m_nSetValue1 << m_nSetValue2 << has2;
        if (has2)
            m_pSensor2->Serialize(ar);
        return;
    }

    // Whatever was read stays in the set, so the set frees it if the record is damaged.
    DeleteAllChannels();
    m_Channels.Serialize(ar);
    uint32_t version = 0;
    int32_t has = 0;
    ar >> version >> m_strName >> m_dwSetWord >> m_strDescription >> has;
    if (has) {
        SetSensor(std::make_unique<CSensor>());
        m_pSensor->Serialize(ar);
    }
    // Version 1 records hold neither these two values nor a second sensor; version 2 adds the
    // values and version 3 the sensor. Zeroing first keeps values from before the load out of the
    // set when a version 1 record is read.
    m_nSetValue1 = 0;
    m_nSetValue2 = 0;
    if (version > 1)
        ar >> m_nSetValue1 >> m_nSetValue2;
    if (version > 2) {
        ar >> has;
        if (has) {
            SetSensor2(std::make_unique<CSensor>());
            m_pSensor2->Serialize(ar);
        }
    }
}
