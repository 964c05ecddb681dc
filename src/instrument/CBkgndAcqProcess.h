#pragma once
// A background acquisition process: instrument work that goes on after the page that started
// it has gone (the casing-pressure build-up after an acoustic shot). The acquisition manager
// owns the one process, programs its acquisition set, calls ProcessData on every new-data
// event and ends it when it is complete or the user gives the instrument to another page.
#include "platform/core/CObject.h"
#include "platform/ui/windows/WindowHandle.h"

#include <string>

class CAcqSet;
class CTest;

class CBkgndAcqProcess : public CObject {
public:
    ~CBkgndAcqProcess() override = default;

    // Reads the new samples and does the work; the result is ignored.
    virtual int ProcessData() = 0;
    // Called before anything is programmed; 0 refuses the start.
    virtual int Begin() = 0;
    // Called after the acquisition has stopped and the scheduler has been emptied.
    virtual int End() = 0;
    // True when the process has all it wants.
    virtual int IsComplete() = 0;
    // Asks the user whether to stop (another page wants the instrument); true means stop.
    virtual int AskStop() = 0;
    // What a page shows when it cannot take the instrument.
    virtual std::string GetBusyText() = 0;

    CTest* GetTest() const { return m_pTest; }
    CAcqSet* GetAcqSet() const { return m_pAcqSet; }
    const WindowHandle& GetNotifyWindow() const { return m_hNotifyWnd; }
    void SetNotifyWindow(const WindowHandle& window) { m_hNotifyWnd = window; }

protected:
    CBkgndAcqProcess() = default;
    CBkgndAcqProcess(CTest* test, CAcqSet* acqSet) : m_pTest(test), m_pAcqSet(acqSet) {}

    CTest* m_pTest = nullptr;      // not owned
    CAcqSet* m_pAcqSet = nullptr;  // not owned; belongs to the test
    WindowHandle m_hNotifyWnd;
};
