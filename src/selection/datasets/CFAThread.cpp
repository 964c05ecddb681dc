/*
 * Reads data-set file headers on a worker thread and posts its progress to a window. Setup stores
 * the array, window and message numbers and must come before Start, whose worker runs through the
 * array in Run and fills each unread record by ReadFileHeader. The worker shares the array with
 * its owner, so the array must not change until the scan is done or a waiting Stop has returned.
 */
#include "selection/datasets/CFAThread.h"

#include "selection/datasets/CFileAttrib.h"
#include "selection/datasets/CFileAttribArray.h"

#include "model/test/CDataSet.h"
#include "model/well/CWellData.h"
#include "platform/core/archive/CArchive.h"
#include "platform/sys/CWinThread.h"
#include "platform/ui/windows/CWnd.h"

#include <cstdio>
#include <exception>
#include <memory>

namespace {
constexpr size_t kArchiveBuffer = 4096;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
} // namespace

CFAThread::CFAThread() = default;

CFAThread::~CFAThread()
{
    Stop(TRUE);
}

BOOL CFAThread::Setup(CFileAttribArray* files, CWnd* window, UINT progressMessage, UINT statusMessage,
                      UINT doneMessage)
{
    m_target = window ? window->GetSafeHwnd() : WindowHandle();
    m_pFiles = files;
    m_nProgressMessage = progressMessage;
    m_nStatusMessage = statusMessage;
    m_nDoneMessage = doneMessage;
    return IsRunning();
}

void CFAThread::Start()
{
    Stop(TRUE);
    // Reset only after the old worker has been joined; a stop event still set would end the new
    // worker after its first file.
    m_StopEvent.ResetEvent();
    // Posted with each message, so a receiver can tell a late message of an earlier scan from the
    // current one.
    ++m_nScan;
    m_pThread = std::make_unique<CWinThread>(&CFAThread::ThreadProc, this);
    if (!m_pThread->CreateThread(CREATE_SUSPENDED)) {
        m_pThread.reset();
        return;
    }
    m_pThread->ResumeThread();
}

void CFAThread::Stop(BOOL wait)
{
    if (!m_pThread)
        return;
    m_StopEvent.SetEvent();
    // Without waiting, the thread object is kept, so a later Stop(TRUE) or Start can still join
    // it.
    if (!wait)
        return;
    m_pThread->Join();
    m_pThread.reset();
    // Done after the join, when the worker can post no more.
    if (m_nProgressMessage)
        m_target.RemovePostedMessages(m_nProgressMessage, kPurgedMessages);
}

uint32_t CFAThread::ThreadProc(void* param)
{
    return static_cast<CFAThread*>(param)->Run();
}

uint32_t CFAThread::Run()
{
    // Read once: the array does not change while a worker runs, and the scan number of this
    // worker is the one Start gave it.
    const WPARAM scan = m_nScan;
    const int count = m_pFiles ? m_pFiles->GetSize() : 0;
    for (int i = 0; i < count; ++i) {
        if (m_pFiles->NeedsRead(i))
            ReadFileHeader(i);
        // Every third file is reported: 7 files give 0, 3 and 6, then the closing 0 after the
        // loop.
        if (i % 3 == 0)
            NotifyProgress(scan, i);
        // The pause is also the test of the stop request.
        if (m_StopEvent.Lock(kFilePauseMs))
            return 0;
    }
    NotifyProgress(scan, 0);
    if (m_target && m_nDoneMessage)
        m_target.PostMessage(m_nDoneMessage, scan, count);
    return 0;
}

int CFAThread::ReadFileHeader(int index)
{
    CFileAttrib* record = m_pFiles ? m_pFiles->GetEntry(index) : nullptr;
    if (!record || record->IsRead())
        return record ? 1 : 0;
    const std::string path = record->m_strPath;
    if (record->m_strSignature != CFileAttrib::kUnreadSignature)
        record->m_strSignature = CFileAttrib::kUnreadSignature;
    // Declared outside the try block, so the archive working on this handle is destroyed before
    // the handle is closed.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return 0;
    HeaderInfo info;
    try {
        CArchive ar(file.get(), CArchive::load, kArchiveBuffer, path);
        ReadHeader(ar, info);
        ar.Close();
    } catch (const std::exception&) {
        // A damaged or cut file (the archive's exceptions, or memory a file asks for): the
        // record keeps its placeholders and the scan goes on.
        return 0;
    }
    // The record is filled only after the whole header was read, and marked read last, so a failed
    // file never leaves half its values here.
    record->m_Time = info.time;
    record->m_strSignature = info.signature;
    record->m_strDescription = info.description;
    record->m_BuildStamp = info.build;
    record->SetRead(true);
    return 1;
}

void CFAThread::ReadHeader(CArchive& ar, HeaderInfo& info)
{
    CDataSet dataSet;
    auto wellData = std::make_unique<CWellData>();
    // Looking at a file must not change the units the open well is shown in.
    wellData->SetLoadSetsGaugeOffset(false);
    dataSet.SetWellData(std::move(wellData));
    dataSet.SerializeHeader(ar);
    info.signature = dataSet.GetSignature();
    info.time = dataSet.GetCreationTime();
    info.description = dataSet.GetDescription();
    info.build = dataSet.GetBuildStamp();
    // A file that stores no signature has its children loaded as well, and the signature is built
    // from them.
    if (info.signature.empty()) {
        dataSet.SerializeChildren(ar);
        info.signature = dataSet.BuildSignature();
    }
}

void CFAThread::NotifyProgress(WPARAM wParam, LPARAM lParam) const
{
    if (m_target && m_nProgressMessage)
        m_target.PostMessage(m_nProgressMessage, wParam, lParam);
}
