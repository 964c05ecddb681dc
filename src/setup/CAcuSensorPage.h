#pragma once
// The acoustic transducer page of the Setup sheet: the casing-pressure transducer ("QF") on
// the gas gun. The operator chooses, creates and deletes its entries here; the coefficients,
// the gun's settings and the live zero reading are still to come.
#include "setup/CBaseSensorPage.h"

class CAcuSensorPage : public CBaseSensorPage {
public:
    static constexpr int kTemplate = 153;
    static constexpr UINT kCaption = 21449;
    static constexpr int kHelpContext = 50;
    enum : UINT { IDS_ZERO_IDLE = 1676, IDS_ZERO_RUNNING = 1678, IDS_ZERO_NOTE = 1629 };

    explicit CAcuSensorPage(int templateId = kTemplate, UINT captionId = kCaption);
    ~CAcuSensorPage() override;

    std::string GetZeroIdleText() override;
    std::string GetZeroRunningText() override;
    std::string GetZeroNoteText() override;
    void EnableControls() override;
    void ShowSensor() override;
    void CreateDataObjects() override;
    void DeleteDataObjects() override;
};
