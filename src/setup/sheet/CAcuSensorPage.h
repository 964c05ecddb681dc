#pragma once
// The acoustic transducer page of the Setup sheet: the casing-pressure transducer ("QF") on
// the gas gun. The operator chooses, creates and deletes its entries, edits the coefficients
// and pressure rating, sets the gun's pulse type and serial number, and takes the zero offset
// at atmospheric pressure from a live one-second average. Range classes 3 and 6 are
// temperature compensated: six coefficients and the bridge temperature.
#include "setup/sheet/CBaseSensorPage.h"

class CAcuSensorPage : public CBaseSensorPage {
public:
    static constexpr int kTemplate = 153;
    static constexpr UINT kCaption = 21449;
    static constexpr int kHelpContext = 50;
    enum : UINT { IDS_ZERO_IDLE = 1676, IDS_ZERO_RUNNING = 1678, IDS_ZERO_NOTE = 1629 };
    enum : int {
        IDC_C1 = 1764, IDC_C2 = 1766, IDC_C3 = 1768, IDC_C4 = 1771, IDC_C5 = 1773, IDC_C6 = 1776,
        IDC_RATING = 1800, IDC_RATING_UNIT = 1803, IDC_SERIES = 1777, IDC_OFFSET = 2008, IDC_OFFSET_UNIT = 2010,
        IDC_READING = 2014, IDC_READING_UNIT = 2015, IDC_DATE = 2012, IDC_TEMP = 2017, IDC_TEMP_UNIT = 2025,
        IDC_TEMP_LABEL = 2031, IDC_EXPLOSION = 1787, IDC_IMPLOSION = 1789, IDC_GUN_SERIAL = 1794,
    };
    static constexpr int kCoefficientIds[6] = {IDC_C1, IDC_C2, IDC_C3, IDC_C4, IDC_C5, IDC_C6};
    static constexpr int32_t kPressureChannel = 4;
    static constexpr int32_t kTemperatureChannel = 12;
    static constexpr int32_t kExcitationChannel = 11;
    static constexpr int32_t kReadMost = 1500;
    static constexpr const char* kNotCalibrated = "Unable to Calculate Pressure Offset\n\nCheck for Invalid Coefficients";
    static constexpr const char* kOffsetTooLarge =
        "WARNING!!!\n\nThe zero offset exceeds 10% of the pressure transducer rating. The pressure transducer should "
        "be factory calibrated by Ostrivane Company.";

    explicit CAcuSensorPage(int templateId = kTemplate, UINT captionId = kCaption);
    ~CAcuSensorPage() override;

    std::string GetZeroIdleText() override;
    std::string GetZeroRunningText() override;
    std::string GetZeroNoteText() override;
    void EnableControls() override;
    void ShowSensor() override;
    void StoreSensor() override;
    void CreateControls() override;
    void CreateDataObjects() override;
    void DeleteDataObjects() override;
    void BuildZeroAcqSet() override;
    void ProcessZeroData() override;

    void OnZeroButton();

    int GetRangeClass() const { return m_nRangeClass; }
    double GetPresentPressure() const { return m_dPresentPressure; }
    double GetPresentTemperature() const { return m_dPresentTemperature; }
    double GetSampleRate() const { return m_dSampleRate; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    bool IsCompensated() const { return m_nRangeClass == 3 || m_nRangeClass == 6; }
    void TakeZeroOffset();
    void RefreshObject(CDataObject* object);

    int m_nRangeClass;
    double m_dPresentPressure;
    double m_dPresentTemperature;
    double m_dPressureSum = 0.0;
    double m_dTemperatureSum = 0.0;
    int m_nSamples = 0;
    CDataObject* m_pdoCoefficients = nullptr;
    CDataObject* m_pdoRating = nullptr;
    CDataObject* m_pdoSeries = nullptr;
    CDataObject* m_pdoOffset = nullptr;
    CDataObject* m_pdoReading = nullptr;
    CDataObject* m_pdoDate = nullptr;
    CDataObject* m_pdoTemperature = nullptr;
    CDataObject* m_pdoGunSerial = nullptr;
    CDataObject* m_pdoGunType = nullptr;
};
