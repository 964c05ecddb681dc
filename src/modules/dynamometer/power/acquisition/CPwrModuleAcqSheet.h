#pragma once
// Acquire Data of a power test: the motor's power and current at 30 Hz, recorded between
// BEGIN and END over two turns of the cranks, then offered to the save dialog. The sheet owns
// the test until the save dialog has handed it to the data set; before a test it owns is
// deleted the instrument stops filling it and the chart lets go of its channel.
#include "app/sheets/CBasePropertySheet.h"
#include "modules/dynamometer/acquisition/sheets/RecordingHandOver.h"

#include <memory>

class CAcqSet;
class CTest;

class CPwrModuleAcqSheet : public CBasePropertySheet {
public:
    static constexpr const char* kClassName = "CPwrModuleAcqSheet";
    static constexpr double kRate = 30.0;
    static constexpr int32_t kRingSamples = 2000;
    static constexpr UINT kAnalyzeWhileAcquiring = recording::kAnalyzeWhileAcquiring;
    static constexpr UINT kRemovePagesAfterFirst = recording::kRemovePagesAfterFirst;

    explicit CPwrModuleAcqSheet(CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPwrModuleAcqSheet() override;

    CTest* CreateTest(int discard);
    int StartDisplay();
    int StartRecording();
    int StopCapture();
    int StopAndSave();
    LRESULT OnAnalyzeWhileAcquiring();

    CTest* GetTest() const { return m_pTest.get(); }
    CAcqSet* GetAcqSet() const { return m_pAcqSet; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void DeleteTest();

    std::unique_ptr<CTest> m_pTest;
    CAcqSet* m_pAcqSet = nullptr;
};
