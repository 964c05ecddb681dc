#pragma once
// A named group of channels acquired together, with up to two sensor records. The set owns
// its channels and sensors.
#include "platform/core/collections/COwnedArray.h"
#include "platform/core/CObject.h"

#include <cstdint>
#include <memory>
#include <string>

class CChannel;
class CSensor;

class CAcqSet : public CObject {
    DECLARE_SERIAL(CAcqSet)

public:
    static constexpr double kDefaultSampleRate = 20.0;

    CAcqSet();
    explicit CAcqSet(const char* name);
    // Deletes every channel, then the two sensors.
    ~CAcqSet() override;
    CAcqSet(const CAcqSet&) = delete;
    CAcqSet& operator=(const CAcqSet&) = delete;

    // Name, set word, description, set values, copies of the sensors and of every channel.
    std::unique_ptr<CAcqSet> Clone() const;

    // Null leaves the text empty.
    void SetName(const char* name);
    void SetDescription(const char* description);
    const std::string& GetName() const { return m_strName; }
    const std::string& GetDescription() const { return m_strDescription; }
    uint32_t GetSetWord() const { return m_dwSetWord; }
    void SetSetWord(uint32_t word) { m_dwSetWord = word; }
    int32_t GetSetValue1() const { return m_nSetValue1; }
    int32_t GetSetValue2() const { return m_nSetValue2; }
    void SetSetValue1(int32_t v) { m_nSetValue1 = v; }
    void SetSetValue2(int32_t v) { m_nSetValue2 = v; }

    // Sensors. The setters hand the sensor over to the set; the one it replaces is deleted.
    CSensor* CreateSensor(const char* serialNumber, const char* typeKey);
    CSensor* CreateSensor2(const char* serialNumber, const char* typeKey);
    void SetSensor(std::unique_ptr<CSensor> sensor);
    void SetSensor2(std::unique_ptr<CSensor> sensor);
    CSensor* GetSensor() const { return m_pSensor.get(); }
    CSensor* GetSensor2() const { return m_pSensor2.get(); }
    int HasSensor() const { return m_bHasSensor; }
    int HasSensor2() const { return m_bHasSensor2; }
    // The serial number, or "Undefined" without a sensor.
    std::string GetSensorSerial() const;
    std::string GetSensor2Serial() const;

    // A new channel in volts mode. A sample rate of 0 or less becomes 20; a gain, volts per
    // count or ratio factor of 0 or less is taken from the configured instrument driver.
    CChannel* AddChannel(int32_t number, const std::string& name, double sampleRate, double gain,
                         double voltsPerCount, double ratioFactor);
    void DeleteAllChannels();
    void DeleteChannel(CChannel* channel);  // only a channel of this set
    void DeleteChannelByName(const std::string& name);
    void DeleteChannelById(int32_t number);
    CChannel* FindChannel(const std::string& name) const;  // the first of that name
    CChannel* FindChannelById(int32_t number) const;
    CChannel* GetChannel(int index) const;  // null outside the array
    int GetChannelCount() const { return m_Channels.GetSize(); }

    // Cuts count samples from start out of every channel's signal and engineering buffers.
    int CutData(int32_t start, int32_t count);
    // Points every ratio-mode channel at the channel of its excitation number.
    int LinkExcitationChannels();
    // Engineering values for every channel that asks for them.
    int ConvertChannels();

    // The channel array first, then the set's own fields (version 3).
    void Serialize(CArchive& ar) override;

private:
    std::string m_strName;
    uint32_t m_dwSetWord = 0;
    std::string m_strDescription;
    COwnedArray<CChannel> m_Channels;
    std::unique_ptr<CSensor> m_pSensor;
    int m_bHasSensor = 0;
    std::unique_ptr<CSensor> m_pSensor2;
    int m_bHasSensor2 = 0;
    int32_t m_nSetValue1 = 0;
    int32_t m_nSetValue2 = 0;
};
