#pragma once
// The data-set file scan: a worker thread that reads the header of every listed file that
// still needs it, fills its record and tells a window how far it has come by posted messages:
//   progress (wParam scan number, lParam the index just handled) after every third file and
//   once more with lParam 0 at the end; done (wParam scan number, lParam the record count)
//   once at the end. A stopped scan posts neither of the two last messages.
// Every Start numbers its scan; the window compares wParam with GetScanNumber and drops the
// messages of an earlier scan, whose records no longer exist.
//
// The user-interface thread may rebuild the file array only while no worker runs (after a
// Stop with wait); while one runs it reads only records whose read flag is set.
#include "platform/core/CObject.h"
#include "platform/core/datetime/COleDateTime.h"
#include "platform/core/datetime/CTime.h"
#include "platform/sys/sync/CEvent.h"
#include "platform/ui/windows/WindowHandle.h"
#include "platform/ui/windows/WinDefs.h"

#include <cstdint>
#include <memory>
#include <string>

class CArchive;
class CFileAttribArray;
class CWinThread;
class CWnd;

class CFAThread : public CObject {
public:
    // Pause after each file, so a scan never takes the disk or the window over.
    static constexpr uint32_t kFilePauseMs = 20;
    // Progress messages a waiting stop takes off the window's queue.
    static constexpr int kPurgedMessages = 200;

    CFAThread();
    ~CFAThread() override;  // stops a running scan, waiting
    CFAThread(const CFAThread&) = delete;
    CFAThread& operator=(const CFAThread&) = delete;

    // The array (not owned), the window and the message numbers (0: not posted). Returns
    // whether a worker exists.
    BOOL Setup(CFileAttribArray* files, CWnd* window, UINT progressMessage, UINT statusMessage, UINT doneMessage);
    // Stops a running scan (waiting), then starts a new one with the next scan number.
    void Start();
    // Asks the worker to stop; with wait, waits for it to end and takes its queued progress
    // messages off the window's queue.
    void Stop(BOOL wait);
    bool IsRunning() const { return m_pThread != nullptr; }
    uint32_t GetScanNumber() const { return m_nScan; }

    // What the list shows of a data-set file.
    struct HeaderInfo {
        CTime time;
        std::string signature;
        std::string description;
        COleDateTime build;  // of the program that saved it
    };
    // Reads a data-set header from the archive; a header without a signature also has the
    // rest of the file read, to make the signature from its tests. Raises the archive's
    // exception on a damaged or cut file.
    static void ReadHeader(CArchive& ar, HeaderInfo& info);

    // Reads the header of record i into the record; 1 when read. A file that cannot be opened
    // or is damaged or cut leaves the record unread.
    int ReadFileHeader(int index);
    void NotifyProgress(WPARAM wParam, LPARAM lParam) const;

private:
    static uint32_t ThreadProc(void* param);
    uint32_t Run();

    WindowHandle m_target;
    UINT m_nProgressMessage = 0;
    UINT m_nStatusMessage = 0;
    UINT m_nDoneMessage = 0;
    CEvent m_StopEvent{true, false};
    CFileAttribArray* m_pFiles = nullptr;
    std::unique_ptr<CWinThread> m_pThread;
    uint32_t m_nScan = 0;
};
