#pragma once
// The dynamometer transducer page of the Setup sheet: the load cell or polished-rod
// transducer ("DYNA"). The operator chooses, creates and deletes its entries, edits the six
// coefficients and runs a live reading: a load cell's load in thousands of pounds, taken as its
// zero offset, or a polished-rod transducer's raw output in mV/V, which is only verified. Both
// show the accelerometer and warn when the transducer seems to hang upside down.
#include "setup/sheet/CBaseSensorPage.h"

#include <memory>

class CPictureStatic;

class CDynSensorPage : public CBaseSensorPage {
public:
    static constexpr int kTemplate = 152;
    static constexpr UINT kCaption = 21448;
    static constexpr int kHelpContext = 49;
    enum : UINT {
        IDS_ZERO_IDLE = 1676, IDS_ZERO_RUNNING = 1678, IDS_NOTE_PRT = 1634, IDS_NOTE_LOAD_CELL = 1632,
        IDS_ACCEL_NOTE = 1631, IDS_LOAD_CELL_HIGH = 1700,
    };
    enum : int {
        IDC_C1 = 1764, IDC_C2 = 1766, IDC_C3 = 1768, IDC_C4 = 1771, IDC_C5 = 1773, IDC_C6 = 1776,
        IDC_OFFSET_LABEL = 2009, IDC_OFFSET = 2008, IDC_OFFSET_UNIT = 2010, IDC_READING = 2014,
        IDC_READING_UNIT = 2015, IDC_READING_MVV = 2027, IDC_READING_GROUP = 1778, IDC_READING_LABEL = 1780,
        IDC_DATE_LABEL = 2013, IDC_DATE = 2012, IDC_ACCEL = 2019, IDC_ACCEL_LABEL = 1783, IDC_ACCEL_UNIT = 2023,
        IDC_ACCEL_NOTE = 2437, IDC_UPSIDE_DOWN = 4124,
    };
    static constexpr int kCoefficientIds[6] = {IDC_C1, IDC_C2, IDC_C3, IDC_C4, IDC_C5, IDC_C6};
    static constexpr int32_t kLoadChannel = 10;
    static constexpr int32_t kAccelChannel = 12;
    static constexpr int32_t kExcitationChannel = 11;
    static constexpr int32_t kReadMost = 1000;
    static constexpr const char* kPrtOutOfRange =
        "WARNING!!!\n\nPolished Rod Transducer reading is not within 10 - 20 mV/ V.\n\n\nCheck: Make sure the "
        "cables are properly connected.\n\nCheck: The Transducer should be unloaded, not connected to the polished "
        "rod. ";

    explicit CDynSensorPage(int templateId = kTemplate, UINT captionId = kCaption);
    ~CDynSensorPage() override;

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
    void SetInitialFocus() override;
    void InitNewSensor() override;
    void StopLiveReading() override;

    void OnZeroButton();
    // The raw readings of a dynamometer transducer at 30 samples a second, in mV/V: load on 10
    // and acceleration on 12, referenced to the measured excitation on 11 when the instrument
    // measures it.
    static void AddLoadChannels(CAcqSet& set);

    double GetPresentReading() const { return m_dPresentReading; }
    double GetAccelReading() const { return m_dAccelReading; }
    int GetPrtWarned() const { return m_bPrtWarned; }
    bool IsUpsideDownShown() const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    bool IsPRT() const;
    void ShowUpsideDown(bool show);
    void RefreshObject(CDataObject* object);

    double m_dPresentReading;
    double m_dAccelReading;
    int m_bPrtWarned = 0;
    int m_nAccelSamples = 0;
    CDataObject* m_pdoCoef = nullptr;
    CDataObject* m_pdoLoadOffSet = nullptr;
    CDataObject* m_pdoSensorReading = nullptr;
    CDataObject* m_pdoAccelReading = nullptr;
    CDataObject* m_pdoCalibrationDate = nullptr;
    std::unique_ptr<CPictureStatic> m_pUpsideDown;
};
