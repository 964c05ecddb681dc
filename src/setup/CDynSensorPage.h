#pragma once
// The dynamometer transducer page of the Setup sheet: the load cell or polished-rod
// transducer ("DYNA"). The operator chooses, creates and deletes its entries here; the
// coefficients, the live reading and the accelerometer check are still to come.
#include "setup/CBaseSensorPage.h"

class CDynSensorPage : public CBaseSensorPage {
public:
    static constexpr int kTemplate = 152;
    static constexpr UINT kCaption = 21448;
    static constexpr int kHelpContext = 49;
    enum : UINT { IDS_ZERO_IDLE = 1676, IDS_ZERO_RUNNING = 1678, IDS_NOTE_PRT = 1634, IDS_NOTE_LOAD_CELL = 1632 };

    explicit CDynSensorPage(int templateId = kTemplate, UINT captionId = kCaption);
    ~CDynSensorPage() override;

    std::string GetZeroIdleText() override;
    std::string GetZeroRunningText() override;
    std::string GetZeroNoteText() override;
    void EnableControls() override;
    void ShowSensor() override;
    void CreateDataObjects() override;
    void DeleteDataObjects() override;

private:
    bool IsPRT() const;
};
