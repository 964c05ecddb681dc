#pragma once
// The page of the acoustic shot: 1.5 s after FIRE it opens the gas-gun solenoid, waits up to
// 120 s for the pulse, keeps 1.5 s of trace before it and the record length after it, offers
// the test to the save dialog, writes the date and method of the bottom-hole pressure into the
// well record, starts the casing-pressure build-up when a pressure transducer is attached, and
// moves on to Analyze Test.
#include "modules/acoustic/acquisition/CBaseShotAcqPage.h"

class CAcuAcqPage : public CBaseShotAcqPage {
public:
    static constexpr int kTemplate = 237;
    static constexpr UINT kCaption = 21483;
    static constexpr const char* kBuildUpBusyText =
        "NOTE:\r\n\r\nACQUIRING PRESSURE DATA IN BACKGROUND\r\n\r\nTo END the Casing Pressure background "
        "acquisition:\r\nPress F6 -Analyze, go to 'Casing Pressure' TAB, then\r\nPress the 'End Build Up!' button.";
    static constexpr const char* kMissingCoefficientsText =
        "ERROR:\r\n\r\nCOEFFIENTS ARE MISSING FOR SELECTED PRESSURE TRANSDUCER\r\n\r\nThese are required for "
        "successful acquisition.\r\nPress F2 -Setup, then go to 'Acoustic Sensor' TAB to edit coeffients.";
    static constexpr const char* kInitializingText =
        "NOTE:\r\n\r\nINITIALIZING COMMUNICATION WITH TARNIVO\r\n\r\nPLEASE WAIT....";
    static constexpr const char* kNotRespondingText = "ERROR:\r\n\r\nTARNIVO NOT RESPONDING!";
    static constexpr const char* kErrorBanner = "***** ERROR: PLEASE READ MESSAGE POSTED BELOW. ******";
    static constexpr const char* kBuildUpStartFailed = "Unable to start BackGround Pressure Acq.";
    static constexpr const char* kNotSavedText =
        "NOTE:\r\n\r\nTHE SHOT WAS NOT SAVED.\r\n\r\nIt stays on this page until the next shot.\r\nPress [FIRE "
        "SHOT] button, or enter Alt-S, to Fire Acoustic Pulse again, or leave the page.";

    CAcuAcqPage();
    CAcuAcqPage(int templateId, UINT captionId);

    BOOL OnSetActive() override;
    void ShowShotInstructions() override;
    void AcquireShot() override;

protected:
    BOOL OnInitDialog() override;
    void OnShotRecorded() override;

private:
    void OfferSave();
    void WriteDeterminationDate();
};
