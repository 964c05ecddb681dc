/*
 * Talks to the USB instrument through four threads, each with a driver object of its own. SendCmd
 * queues a packet and wakes the transmitter; the receiver splits the reply pipe into a second
 * queue, where SendCmd waits for a packet with the same command byte. The receiver also picks out
 * unsolicited packets and signals the debug thread, while the acquisition thread drains its pipe
 * into a ring. The threads share events, queues and rings by raw pointer, so they must be joined
 * before any of those is freed.
 */
#include "instrument/usb/CModelVComm.h"

#include "framework/CLogFile.h"
#include "instrument/usb/CUSBDrvr.h"
#include "platform/sys/CTimeScale.h"
#include "platform/sys/CWinThread.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

CLogFile& Log() { return CLogFile::GetLogFile(); }

// Polls without blocking. A successful wait takes the signal of an auto-reset event, so this suits
// only events that stay set, such as the exit, created and closed events polled below.
bool IsSet(CEvent& e) { return WaitForSingleObject(e, 0) == WAIT_OBJECT_0; }

constexpr uint32_t kStartWaitMs = 500;
constexpr uint32_t kStopWaitMs = 8000;
// With no wake event the idle transmitter still looks at its queue after this time.
constexpr uint32_t kTxWaitMs = 5000;
constexpr uint32_t kPipeTimeoutMs = 2000;
constexpr uint32_t kTxQueueWaitMs = 2000;

} // namespace

// The queues and rings must exist before StartThreads, which hands their addresses to the threads.
// A failed start does not fail the construction; m_bIsStarted then stays false.
CModelVComm::CModelVComm()
    : m_pTxBuf(std::make_unique<CCmdBuffer>()), m_pRxBuf(std::make_unique<CCmdBuffer>()),
      m_pDebugRing(std::make_unique<CRingBuffer>(kDebugRingSize)),
      m_pAcqRing(std::make_unique<CRingBuffer>(kAcqRingSize))
{
    StartThreads();
}

CModelVComm::~CModelVComm() { Close(); }

int CModelVComm::StartThreads()
{
    Log().Print(LogLevel::Trace, "CModelVComm:StartThreads ()\n");
    if (m_bIsStarted || !m_pTxBuf)
        return m_bIsStarted ? 1 : 0;
    {
        // This driver object serves only to reset the pipes and is closed before a thread opens
        // its own. A failed open is just logged, because each thread's own open decides whether
        // the start succeeds.
        CUSBDrvr drv;
        if (drv.OpenDriver() == 1) {
            for (uint8_t pipe : {EPO_CmdTX, EPI_CmdRX, EPI_Debug, EPI_Acq})
                drv.ResetPipe(pipe);
            drv.CloseDriver();
        } else {
            Log().Print(LogLevel::Fatal, "StartThreads: UsbDrvr.OpenDriver() Failed\n");
        }
    }

    m_pTxWakeEvent = std::make_unique<CEvent>(false, false);
    m_pDebugDataEvent = std::make_unique<CEvent>(false, false);
    m_pAcqDataEvent = std::make_unique<CEvent>(false, false);
    // Manual-reset, unlike the three above: the transmit and debug loops both wait on it, and one
    // waking must not use up the signal for the other.
    m_pGoneEvent = std::make_unique<CEvent>(false, true);

    static constexpr int kIds[4] = {kThreadTX, kThreadRX, kThreadDebug, kThreadAcq};
    static constexpr const char* kFailed[4] = {
        "StartThreads: TX CommThread Creation Failed\n", "StartThreads: RX CommThread Creation Failed\n",
        "StartThreads: Debug CommThread Creation Failed\n", "StartThreads: Acq CommThread Creation Failed\n"};
    bool ok = true;
    // Threads start one after another, each given its own wait to report that it opened the
    // device. A failure does not end the loop; it is dealt with once for all four below. The index
    // order here is the one StopThreads relies on.
    for (int i = 0; i < 4; ++i) {
        // Held on the heap and owned by m_params, so the address given to the thread stays valid
        // until CloseEvents.
        auto p = std::make_unique<ThreadParams>();
        p->id = kIds[i];
        p->queue = kIds[i] == kThreadTX ? m_pTxBuf.get() : m_pRxBuf.get();
        p->debugRing = m_pDebugRing.get();
        p->acqRing = m_pAcqRing.get();
        p->wakeEvent = m_pTxWakeEvent.get();
        p->debugDataEvent = m_pDebugDataEvent.get();
        p->acqDataEvent = m_pAcqDataEvent.get();
        p->goneEvent = m_pGoneEvent.get();
        p->goneFlag = &m_bDeviceGone;
        p->errorCount = &m_nPipeErrors;
        p->resetCount = &m_nPipeResets;
        p->droppedBytes = &m_nDroppedBytes;
        m_params[i] = std::move(p);
        m_threads[i] = AfxBeginThread(&CommThread, m_params[i].get());
        bool created = false;
        if (m_threads[i]) {
            // A thread that could not open the device ends at once: stop waiting then.
            CSyncObject* waits[2] = {&m_params[i]->created, &m_threads[i]->GetEndEvent()};
            WaitForMultipleObjects(2, waits, false, CTimeScale::Timeout(kStartWaitMs));
            // The wait may have ended through the thread's end event or the time-out, so the
            // created event itself is looked at again.
            created = IsSet(m_params[i]->created);
        }
        if (!created) {
            Log().Print(LogLevel::Error, "%s", kFailed[i]);
            ok = false;
        }
    }
    if (!ok) {
        // One missing thread takes down the others. All exit events are set before the first join,
        // as a thread blocked in an endless read or wait would otherwise never return.
        for (auto& p : m_params)
            if (p)
                p->exit.SetEvent();
        for (auto& t : m_threads)
            t.reset();  // joins
        CloseEvents();
        m_bIsStarted = false;
        return 0;
    }
    m_bIsStarted = true;
    return 1;
}

int CModelVComm::StopThreads()
{
    Log().Print(LogLevel::Trace, "StopThreads()\n");
    if (!m_bIsStarted) {
        Log().Print(LogLevel::Warning, "StopThreads: m_bIsStarted == FALSE\n");
        return 1;
    }
    // These must match the order of kIds in StartThreads, which fixes the index of each thread's
    // parameters.
    enum { TX, RX, DBG, ACQ };
    for (int i : {ACQ, DBG, TX, RX})
        m_params[i]->exit.SetEvent();
    CTimeScale::Sleep(50);
    CSyncObject* closed[4] = {&m_params[TX]->closed, &m_params[RX]->closed, &m_params[DBG]->closed,
                              &m_params[ACQ]->closed};
    // The closed event says that a thread is done with its driver, not that it has ended, so the
    // joins below are needed even when all four arrive. A time-out here only adds log lines.
    if (WaitForMultipleObjects(4, closed, true, CTimeScale::Timeout(kStopWaitMs)) == WAIT_OBJECT_0) {
        Log().Print(LogLevel::Trace, "StopThreads: All CommThreads exited 0\n");
    } else {
        static constexpr const char* kNotClosed[4] = {
            "StopThreads: TX CommThread did not close\n", "StopThreads: RX CommThread did not close\n",
            "StopThreads: Debug CommThread did not close\n", "StopThreads: Acq CommThread did not close\n"};
        for (int i = 0; i < 4; ++i)
            if (!IsSet(m_params[i]->closed))
                Log().Print(LogLevel::Error, "%s", kNotClosed[i]);
    }
    // The threads use the events and the queues: none may run on past this point. Each one
    // sees its exit event within one pipe time-out (every read polls it, every wait includes
    // it), so the joins are bounded too.
    for (auto& t : m_threads)
        t.reset();
    CloseEvents();
    m_bIsStarted = false;
    return 1;
}

// Stops the threads first, since they hold raw pointers to the queues and rings freed here. A
// second call is harmless: StopThreads finds nothing running and the resets act on null pointers.
void CModelVComm::Close()
{
    Log().Print(LogLevel::Trace, "CModelVComm::Close()\n");
    StopThreads();
    m_pTxBuf.reset();
    m_pRxBuf.reset();
    m_pDebugRing.reset();
    m_pAcqRing.reset();
}

// Call only after the threads are joined: the parameter blocks hold their exit, created and closed
// events, and point to the events freed after them.
void CModelVComm::CloseEvents()
{
    for (auto& p : m_params)
        p.reset();
    m_pTxWakeEvent.reset();
    m_pDebugDataEvent.reset();
    m_pAcqDataEvent.reset();
    m_pGoneEvent.reset();
}

// Without a reply buffer, 1 means that the packet was queued, not that it was sent. With one, the
// call blocks until the receive queue holds a packet with the same command byte or the time runs
// out; packets of other commands stay queued. The buffer needs room for MAX_CmdDataLen bytes, as
// the reply's length is known only afterwards.
int CModelVComm::SendCmd(uint8_t command, const uint8_t* data, uint32_t length, uint8_t* reply,
                         uint32_t* replyLength)
{
    if (replyLength)
        *replyLength = 0;
    if (!m_pTxBuf || !m_pRxBuf)
        return 0;
    Log().Print(LogLevel::Trace, "SendCmd: '%c' (%u bytes)\n", command, length);
    if (!m_pTxBuf->AddCmd(command, data, length, CTimeScale::Timeout(kTxQueueWaitMs))) {
        Log().Print(LogLevel::Error, "SendCmd(): SendCmd: Unable to add Cmd to TXBuf\n");
        return 0;
    }
    // Set after the packet is in the queue, so the woken transmitter finds it. Several quick calls
    // may merge into one signal, which is enough because the transmitter empties the queue each
    // time.
    if (m_pTxWakeEvent)
        m_pTxWakeEvent->SetEvent();
    if (!reply)
        return 1;
    if (m_bDeviceGone.load()) {
        // No thread is left to read an answer: waiting for one would only stall the caller.
        Log().Print(LogLevel::Error, "SendCmd(): no reply to Cmd '%c': the device is gone\n", command);
        return 0;
    }
    // ExtractCmd writes the command it took into its argument, so it gets a copy.
    uint8_t answer = command;
    uint32_t n = 0;
    if (!m_pRxBuf->ExtractCmd(answer, reply, n, CTimeScale::Timeout(kReplyWaitMs))) {
        Log().Print(LogLevel::Error, "SendCmd(): no reply to Cmd '%c'\n", command);
        return 0;
    }
    if (replyLength)
        *replyLength = n;
    return 1;
}

// Bypasses the command queue and writes to the data pipe on the caller's thread. A short write
// counts as a failure.
int CModelVComm::SendCmdData(const uint8_t* data, uint32_t length)
{
    CUSBDrvr drv;
    if (drv.OpenDriver() != 1) {
        Log().Print(LogLevel::Error, "SendCmdData: Failed to Send Data\n");
        return 0;
    }
    uint32_t sent = 0;
    const int r = drv.SendBulkData(EPO_Data, data, length, sent, kPipeTimeoutMs);
    if (r != 1 || sent != length) {
        Log().Print(LogLevel::Error, "SendCmdData: Failed to Send Data\n");
        return 0;
    }
    return 1;
}

// Reads until the wanted length has arrived. The time-out applies to each read, not to the whole
// transfer, and a failure can leave the first part of dest already filled.
int CModelVComm::GetCmdData(uint8_t* dest, uint32_t length)
{
    CUSBDrvr drv;
    if (drv.OpenDriver() != 1) {
        Log().Print(LogLevel::Error, "GetCmdData: Failed to Receive Data\n");
        return 0;
    }
    uint32_t got = 0;
    while (got < length) {
        uint8_t buf[CUSBDrvr::kMaxBulkRead];
        uint32_t count = 0;
        if (drv.GetBulkData(EPI_Data, buf, count, kPipeTimeoutMs) != 1) {
            Log().Print(LogLevel::Error, "GetCmdData: Failed to Receive Data\n");
            return 0;
        }
        // A read that brings more than is still wanted fills the caller's buffer, no more.
        const uint32_t take = std::min(count, length - got);
        std::memcpy(dest + got, buf, take);
        got += take;
    }
    return 1;
}

void CModelVComm::ReportGone(ThreadParams& p, const char* who)
{
    Log().Print(LogLevel::Error, "CommThread %s: USB device removed\n", who);
    // The flag keeps later SendCmd calls from waiting for a reply, while the event wakes the
    // transmit and debug loops. The receive and acquisition loops do not wait on the event; they
    // learn of the removal from their own reads.
    p.goneFlag->store(true);
    p.goneEvent->SetEvent();
}

// Runs on the receive thread after a read and takes out the packets that no SendCmd call is meant
// to collect, so that they do not pile up. The time-out of 0 makes a single attempt, as waiting
// here would hold up the reply pipe. All '!' and '*' packets go in one pass, but at most one 'Q'
// and one 'D'.
void CModelVComm::ReceiveEvents(ThreadParams& p)
{
    uint8_t data[MAX_CmdDataLen];
    uint32_t n = 0;
    uint8_t cmd = '!';
    while (p.queue->ExtractCmd(cmd, data, n, 0))
        cmd = '!';
    cmd = '*';
    while (p.queue->ExtractCmd(cmd, data, n, 0)) {
        // An error report has two data bytes; a shorter one shows zeros, not stale bytes.
        const unsigned b0 = n > 0 ? data[0] : 0, b1 = n > 1 ? data[1] : 0;
        char text[64];
        std::snprintf(text, sizeof text, "RX CommThread: Recd CMD_Error: 0x%x%x\n", b0, b1);
        p.debugRing->WriteText(text, 0);
        Log().Print(LogLevel::Error, "CommThread RX : Recd CMD_ERROR: 0x%x%x\n", b0, b1);
        cmd = '*';
    }
    cmd = 'Q';
    p.queue->ExtractCmd(cmd, data, n, 0);
    cmd = 'D';
    if (p.queue->ExtractCmd(cmd, data, n, 0))
        p.debugDataEvent->SetEvent();
}

// Body of all four threads. The created event is set only once the device is open, which is what
// StartThreads waits for. The closed event is set on both ways out, and after the driver is closed
// on the normal one.
uint32_t CModelVComm::CommThread(void* param)
{
    ThreadParams& p = *static_cast<ThreadParams*>(param);
    CUSBDrvr drv;
    if (drv.OpenDriver() != 1) {
        p.debugRing->WriteText("CommThread: Unable to open USBDrvr\n", 0);
        Log().Print(LogLevel::Error, "CommThread: Unable to open USBDrvr\n");
        p.closed.SetEvent();
        return 1;
    }
    p.created.SetEvent();
    switch (p.id) {
    case kThreadTX: TransmitLoop(p, drv); break;
    case kThreadRX: ReceiveLoop(p, drv); break;
    case kThreadDebug: DebugLoop(p, drv); break;
    case kThreadAcq: AcquisitionLoop(p, drv); break;
    default: break;
    }
    drv.CloseDriver();
    p.closed.SetEvent();
    return 0;
}

void CModelVComm::TransmitLoop(ThreadParams& p, CUSBDrvr& drv)
{
    for (bool running = true; running;) {
        CSyncObject* waits[3] = {p.wakeEvent, &p.exit, p.goneEvent};
        const uint32_t w = WaitForMultipleObjects(3, waits, false, kTxWaitMs);
        if (w == WAIT_OBJECT_0 + 1 || w == WAIT_OBJECT_0 + 2)
            break;
        if (w != WAIT_OBJECT_0 && w != WAIT_TIMEOUT) {
            Log().Print(LogLevel::Error, "CommThread TX : Invalid result from Wait\n");
            continue;
        }
        while (running && p.queue->GetCount() > 0) {
            // Checked for every packet because the wait above returns the lowest signalled index:
            // a wake event can hide an exit event set at the same time, and a long queue would
            // delay the stop.
            if (IsSet(p.exit)) {
                running = false;
                break;
            }
            uint8_t packet[CCmdBuffer::kMaxPacketSize];
            uint32_t length = 0;
            if (!p.queue->ExtractPacket(packet, length, 0))
                break;
            uint32_t sent = 0;
            const UsbStatus r = drv.WriteBulk(EPO_CmdTX, packet, length, sent, kPipeTimeoutMs);
            // The packet has already left the queue and is not sent again; unless the device is
            // gone, the loop goes on with the next one.
            if (r != UsbStatus::Ok || sent != length) {
                p.debugRing->WriteText("TX CommThread: Failed to SendBulkData for TXBuf\n", 0);
                Log().Print(LogLevel::Error, "CommThread TX : Failed to SendBulkData for TXBuf\n");
                if (r == UsbStatus::Gone) {
                    ReportGone(p, "TX");
                    running = false;
                }
            }
        }
    }
}

// Returns false when the exit event arrives during the wait, telling the caller to leave its loop.
// The caller clears the failure count after a read that brings data.
bool CModelVComm::BackOff(ThreadParams& p, CUSBDrvr& drv, uint8_t pipe, const char* who)
{
    // A pipe that keeps failing must not spin a core: wait longer after each failure in a
    // row (10 ms doubling to 1 s), reset the pipe every few, and log once per run.
    ++p.failures;
    p.errorCount->fetch_add(1);
    if (!p.loggedErrors) {
        p.loggedErrors = true;
        Log().Print(LogLevel::Error, "CommThread %s: (-1) Problem reading pipe 0x%02x; further errors are counted, not logged\n",
                    who, pipe);
    }
    if (p.failures % kResetAfterFailures == 0) {
        drv.ResetPipe(pipe);
        p.resetCount->fetch_add(1);
    }
    // The first failure waits 10 ms, the second 20, the seventh 640; the eighth would give 1280
    // and is cut to 1000. Limiting the shift to 7 keeps it valid however long the failures last.
    const uint32_t shift = static_cast<uint32_t>(std::min(p.failures - 1, 7));
    const uint32_t waitMs = std::min<uint32_t>(kBackOffFirstMs << shift, kBackOffMaxMs);
    return WaitForSingleObject(p.exit, CTimeScale::Real(waitMs)) != WAIT_OBJECT_0;
}

void CModelVComm::ReceiveLoop(ThreadParams& p, CUSBDrvr& drv)
{
    for (;;) {
        uint8_t buf[CUSBDrvr::kMaxBulkRead];
        uint32_t count = sizeof buf;
        // The read has no time limit, so the exit event passed to it is what ends it at a stop.
        // The count goes in as the buffer size and comes back as the bytes received.
        const UsbStatus r = drv.ReadBulk(EPI_CmdRX, buf, count, &p.exit, INFINITE);
        if (r == UsbStatus::Ok && count > 0) {
            p.failures = 0;
            // A time-out of 0 keeps the receiver from sleeping on a full queue.
            p.queue->ParseBytes(buf, count, 0);
        } else if (r == UsbStatus::Aborted) {
            break;
        } else if (r == UsbStatus::Gone) {
            ReportGone(p, "RX");
            break;
        } else if (r == UsbStatus::Failed && !BackOff(p, drv, EPI_CmdRX, "RX")) {
            break;
        }
        ReceiveEvents(p);
    }
}

// Sleeps until ReceiveEvents reports a 'D' packet, then makes one timed read of the debug pipe.
// After a failure other than removal it waits for the next signal instead of retrying, so it needs
// no back-off.
void CModelVComm::DebugLoop(ThreadParams& p, CUSBDrvr& drv)
{
    for (;;) {
        CSyncObject* waits[3] = {p.debugDataEvent, &p.exit, p.goneEvent};
        const uint32_t w = WaitForMultipleObjects(3, waits, false, INFINITE);
        if (w == WAIT_OBJECT_0 + 1 || w == WAIT_OBJECT_0 + 2)
            break;
        if (w != WAIT_OBJECT_0) {
            Log().Print(LogLevel::Error, "CommThread DBG: Invalid result from Wait\n");
            continue;
        }
        uint8_t buf[CUSBDrvr::kMaxBulkRead];
        uint32_t count = 0;
        const int r = drv.GetBulkData(EPI_Debug, buf, count, kPipeTimeoutMs);
        if (r == 1) {
            p.debugRing->Write(buf, count, 0);
            continue;
        }
        p.debugRing->WriteText("Debug CommThread: Failed to GetBulkData for DebugData\n", 0);
        Log().Print(LogLevel::Error, "CommThread DBG: Failed to GetBulkData for DebugData\n");
        // GetBulkData reports a removed device as -2, where ReadBulk gives UsbStatus::Gone.
        if (r == -2) {
            ReportGone(p, "DBG");
            break;
        }
    }
}

void CModelVComm::AcquisitionLoop(ThreadParams& p, CUSBDrvr& drv)
{
    std::vector<uint8_t> buf(kAcqReadSize);
    // Local to the loop, so a full ring is logged once per thread start while the byte counter
    // keeps rising.
    bool loggedDrop = false;
    for (;;) {
        uint32_t count = kAcqReadSize;
        const UsbStatus r = drv.ReadBulk(EPI_Acq, buf.data(), count, &p.exit, INFINITE);
        if (r == UsbStatus::Ok && count > 0) {
            p.failures = 0;
            // Never wait for the reader: the pipe must always be drained. What finds no room
            // goes as whole sample words, counted and logged once.
            const uint32_t dropped = p.acqRing->WriteWhole(buf.data(), count, 4);
            if (dropped > 0) {
                p.droppedBytes->fetch_add(dropped);
                if (!loggedDrop) {
                    loggedDrop = true;
                    Log().Print(LogLevel::Error, "CommThread ACQ: acquisition ring full, words dropped (counted)\n");
                }
            }
            // Signalled even when words were dropped, as the reader has to empty the ring before
            // more can fit.
            p.acqDataEvent->SetEvent();
        } else if (r == UsbStatus::Aborted) {
            break;
        } else if (r == UsbStatus::Gone) {
            ReportGone(p, "ACQ");
            break;
        } else if (r == UsbStatus::Failed && !BackOff(p, drv, EPI_Acq, "ACQ")) {
            break;
        }
    }
}
