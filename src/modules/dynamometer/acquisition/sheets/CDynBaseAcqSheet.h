#pragma once
// The base of the dynamometer acquisition sheets (horseshoe load cell, polished-rod
// transducer, counterbalance effect, valve check): the test being recorded with its one
// acquisition set, programming the instrument, the live display, recording until STOP or for
// the record length, the save dialog, and the analysis of the recording in a second copy of
// the program. The pages get four notices (1364 recording, 1365 stopped, 1366 display, 1367
// timed recording), sent in page order to every page that has a window.
//
// The sheet owns the test until the save dialog has handed it to the data set. Before a test
// it owns is deleted, the instrument stops filling its channels and forgets its set. Stopping
// removes only the sheet's and its pages' scheduler registrations.
#include "app/sheets/CBasePropertySheet.h"
#include "modules/dynamometer/acquisition/sheets/RecordingHandOver.h"

#include <memory>
#include <string>

class CAcqSet;
class CChannel;
class CSensor;
class CTest;

class CDynBaseAcqSheet : public CBasePropertySheet {
public:
    static constexpr UINT kAnalyzeWhileAcquiring = recording::kAnalyzeWhileAcquiring;
    static constexpr UINT kRemovePagesAfterFirst = recording::kRemovePagesAfterFirst;

    CDynBaseAcqSheet(CWnd* parent, UINT selectPage);
    ~CDynBaseAcqSheet() override;

    virtual void BuildPages();
    virtual CTest* CreateTest(int discard);
    virtual int StartDisplay();
    virtual int StartRecording();
    virtual int StartTimedRecording();
    virtual int StopAcquisition();
    virtual int StopAndSave();
    virtual void SetCbeMethod(int method);
    virtual int OnCommunicationError();
    static void TimedRecordingDoneCallback(void* sheet);
    // Message 1368: the recording is analysed in a second copy of the program; 0.
    LRESULT OnAnalyzeWhileAcquiring();

    CTest* GetTest() const { return m_pTest.get(); }
    CAcqSet* GetAcqSet() const { return m_pAcqSet; }
    double GetRecordLength() const { return m_dRecordLength; }
    void SetRecordLength(double seconds) { m_dRecordLength = seconds; }
    int IsStartAfterBuild() const { return m_bStartAfterBuild; }
    // Sends the notice to every page with a window, in page order.
    void NotifyPages(UINT message);
    // Every live page's graph stops following its channel.
    void DetachPages();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    // Activates every page from the last to the first, so each has its window, then the
    // one that was in front; loads every channel page's channel and (attach) attaches it.
    void PrepareChannelPages(bool attach);
    // The steps every sheet's page building begins with: the background process, the
    // sensor, the instrument link. False when a message page took the sheet's place.
    bool BeginPages();
    // The session's selected dynamometer sub-type ("DYNA" when none was chosen).
    static std::string SelectedSubType();
    void AddMessagePage(const std::string& text);
    // The test and its set, with a copy of the "DYNA" sensor; the old test first when
    // discard (or when the sheet still owns it).
    CAcqSet* NewTest(const char* subType, const char* description, const char* setName);
    // The channels every sheet's set may hold, as the instrument wants them.
    CChannel* AddExcitationChannel(double rate);
    CChannel* AddLoadChannel(double rate);
    CChannel* AddAccelChannel(double rate);
    CChannel* AddPowerChannel(double rate);
    CChannel* AddCurrentChannel(double rate);
    // The channels of the set before the load when the driver measures the excitation.
    void AddExcitationIfMeasured(double rate);
    // The pages of a dynamometer card (HT and PRT): the transducer's instruction page (always,
    // or for a polished-rod transducer), load, acceleration, and power and current on an
    // electric motor; false when the sensor lacks its coefficients (a message page then
    // stands alone).
    bool AddCardPages(bool instruct);
    // A card's test at the run's sample rate: load, acceleration, power and current as the
    // run's switches say, on an electric motor.
    CTest* CreateCardTest(int discard);
    // Whether this card records power or current: the run's switch, and a session well (when
    // there is one) with an electric motor.
    static bool ElectricOrUnknownMotor();
    static bool RecordsPower();
    static bool RecordsCurrent();
    // Creates the test, programs it and starts the instrument (the end of page building).
    void StartAfterBuild();
    // Stops the instrument filling the set, makes it forget the set, deletes the test.
    void DeleteTest();
    void OnDestroy();

    std::unique_ptr<CTest> m_pTest;
    CAcqSet* m_pAcqSet = nullptr;
    double m_dRecordLength = 60.0;
    int m_bStartAfterBuild = 0;
    bool m_bTimedRegistered = false;
    bool m_bDestroyed = false;
};
