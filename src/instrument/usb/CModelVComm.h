#pragma once
// The command link to the USB instrument: command packets out and replies in, the
// instrument's debug bytes, and its acquisition stream moved into a ring for the data path.
// Four communication threads (transmit, receive, debug, acquisition) each use their own
// device object and pipes; they start with the link and are stopped and joined when it
// closes, so none outlives it. A device pulled from the bus ends the threads and is
// reported (IsDeviceGone). Operations return 1 for success and 0 for failure and log to the
// diagnostic log; the link is never restarted.
#include "instrument/usb/CCmdBuffer.h"
#include "instrument/usb/CRingBuffer.h"
#include "platform/sys/sync/CEvent.h"

#include <atomic>
#include <cstdint>
#include <memory>

class CUSBDrvr;
class CWinThread;

class CModelVComm {
public:
    // Endpoint addresses of the instrument's pipes.
    static constexpr uint8_t EPO_CmdTX = 0x02;
    static constexpr uint8_t EPI_CmdRX = 0x82;
    static constexpr uint8_t EPI_Debug = 0x81;
    static constexpr uint8_t EPI_Acq = 0x84;
    static constexpr uint8_t EPO_Data = 0x01;
    static constexpr uint8_t EPI_Data = 0x83;

    static constexpr int kThreadTX = 210;
    static constexpr int kThreadRX = 220;
    static constexpr int kThreadDebug = 230;
    static constexpr int kThreadAcq = 240;

    static constexpr uint32_t kDebugRingSize = 10000;
    static constexpr uint32_t kAcqRingSize = 1000000;
    static constexpr uint32_t kAcqReadSize = 8192;
    static constexpr uint32_t kReplyWaitMs = 4000;

    // Creates the queues and rings and starts the threads; check m_bIsStarted afterwards.
    CModelVComm();
    ~CModelVComm();
    CModelVComm(const CModelVComm&) = delete;
    CModelVComm& operator=(const CModelVComm&) = delete;

    int StartThreads();
    int StopThreads();
    // Stops the threads and frees the queues and rings.
    void Close();

    // Queues a packet for the transmit thread. With a reply destination (room for 60 bytes)
    // waits up to 4 s for the packet of the same command on the receive queue.
    int SendCmd(uint8_t command, const uint8_t* data, uint32_t length, uint8_t* reply = nullptr,
                uint32_t* replyLength = nullptr);
    // Bulk data after a command (external-memory write) on the data-out pipe.
    int SendCmdData(const uint8_t* data, uint32_t length);
    // Bulk data after a reply (external-memory read): exactly `length` bytes into `dest`.
    int GetCmdData(uint8_t* dest, uint32_t length);

    // For the data path: the acquisition stream and the event set after each write into it.
    CRingBuffer* GetAcqRing() { return m_pAcqRing.get(); }
    CEvent* GetAcqDataEvent() { return m_pAcqDataEvent.get(); }
    // The link's debug bytes and error texts (nothing in the program reads them back).
    CRingBuffer* GetDebugRing() { return m_pDebugRing.get(); }
    // True once a communication thread found the device gone from the bus.
    bool IsDeviceGone() const { return m_bDeviceGone.load(); }
    // Failed reads of the receive and acquisition pipes, the pipe resets they led to, and
    // the acquisition bytes (whole words) the full ring could not take.
    int64_t GetPipeErrorCount() const { return m_nPipeErrors.load(); }
    int64_t GetPipeResetCount() const { return m_nPipeResets.load(); }
    int64_t GetDroppedAcqBytes() const { return m_nDroppedBytes.load(); }

    // A failing pipe is read again after 10 ms, doubling to 1 s, and reset every third
    // failure in a row.
    static constexpr uint32_t kBackOffFirstMs = 10;
    static constexpr uint32_t kBackOffMaxMs = 1000;
    static constexpr int kResetAfterFailures = 3;

    bool m_bIsStarted = false;

private:
    // What one communication thread is given: its id, its own events, and what it uses.
    struct ThreadParams {
        int id = 0;
        CEvent created{false, true};
        CEvent exit{false, true};
        CEvent closed{false, true};
        CCmdBuffer* queue = nullptr;
        CRingBuffer* debugRing = nullptr;
        CRingBuffer* acqRing = nullptr;
        CEvent* wakeEvent = nullptr;       // transmit: packets are queued
        CEvent* debugDataEvent = nullptr;  // receive sets, debug waits
        CEvent* acqDataEvent = nullptr;
        CEvent* goneEvent = nullptr;       // set by the first thread that finds the device gone
        std::atomic<bool>* goneFlag = nullptr;
        std::atomic<int64_t>* errorCount = nullptr;
        std::atomic<int64_t>* resetCount = nullptr;
        std::atomic<int64_t>* droppedBytes = nullptr;
        int failures = 0;  // in a row
        bool loggedErrors = false;
    };

    static uint32_t CommThread(void* param);
    static void TransmitLoop(ThreadParams& p, CUSBDrvr& drv);
    static void ReceiveLoop(ThreadParams& p, CUSBDrvr& drv);
    static void DebugLoop(ThreadParams& p, CUSBDrvr& drv);
    static void AcquisitionLoop(ThreadParams& p, CUSBDrvr& drv);
    // Waits after a failed read; false when the exit event came meanwhile.
    static bool BackOff(ThreadParams& p, CUSBDrvr& drv, uint8_t pipe, const char* who);
    static void ReportGone(ThreadParams& p, const char* who);
    static void ReceiveEvents(ThreadParams& p);
    void CloseEvents();

    std::unique_ptr<CCmdBuffer> m_pTxBuf;
    std::unique_ptr<CCmdBuffer> m_pRxBuf;
    std::unique_ptr<CRingBuffer> m_pDebugRing;
    std::unique_ptr<CRingBuffer> m_pAcqRing;

    std::unique_ptr<ThreadParams> m_params[4];
    std::unique_ptr<CWinThread> m_threads[4];
    std::unique_ptr<CEvent> m_pTxWakeEvent;
    std::unique_ptr<CEvent> m_pDebugDataEvent;
    std::unique_ptr<CEvent> m_pAcqDataEvent;
    std::unique_ptr<CEvent> m_pGoneEvent;
    std::atomic<bool> m_bDeviceGone{false};
    std::atomic<int64_t> m_nPipeErrors{0};
    std::atomic<int64_t> m_nPipeResets{0};
    std::atomic<int64_t> m_nDroppedBytes{0};
};
