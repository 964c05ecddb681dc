// Appending the shots of a pressure-transient test from a later data-set file (a test
// acquired in two runs). The merged shots' traces are read beside that file, wherever its
// group is, and stored anew as shot files of this data set.
#include "modules/transient/analysis/CDRAVTestAnalysis.h"

#include "app/session/CDataSet_Mgr.h"
#include "app/session/CSession_Mgr.h"
#include "framework/CLogFile.h"
#include "model/test/CDataSet.h"
#include "model/test/CTest.h"
#include "modules/transient/shots/CShotEntry.h"
#include "platform/core/archive/CException.h"
#include "platform/core/TextUtil.h"

#include <filesystem>

namespace {

// The data set this test belongs to, else the session's open one.
const CDataSet* CurrentDataSet(const CTest* test)
{
    // The test's own data set wins over the session's open one. The result is null when there is
    // neither, and the caller must check for that.
    if (test && test->GetDataSet())
        return test->GetDataSet();
    CSession_Mgr* session = CSession_Mgr::GetSession_Mgr();
    CDataSet_Mgr* manager = session ? session->GetDataSet_Mgr() : nullptr;
    return manager ? manager->GetDataSet() : nullptr;
}

bool Later(const COleDateTime& a, const COleDateTime& b)
{
    // A date that is not valid on either side gives false, and so do equal times.
    return a.GetStatus() == COleDateTime::valid && b.GetStatus() == COleDateTime::valid && a > b;
}

} // namespace

int CDRAVTestAnalysis::MergeFromFile(const std::string& path, std::string& message)
{
    // Prepared before reading because a damaged file and one that yields no data set end in the
    // same message; only the damaged one is also logged.
    const std::string unableToOpen = text::Format("Unable to Open '%s'!", path.c_str());
    std::unique_ptr<CDataSet> other;
    try {
        other = CShotFile::Read(path, GetWellData());
    } catch (const CException& e) {
        CLogFile::GetLogFile().Print(LogLevel::Fatal, "Merge: %s is damaged: %s\n", path.c_str(), e.what());
        other.reset();
    }
    if (!other) {
        message = unableToOpen;
        return 0;
    }
    const CDataSet* current = CurrentDataSet(m_pTest);
    // The file must be strictly newer, so equal creation times are refused as well.
    if (!current || other->GetCreationTime() <= current->GetCreationTime()) {
        message = "Unable to merge!\n\nSelect a Data Set that was acquired after current Data Set.";
        return 0;
    }
    CTest* test = other->FindTest("DRAV", "DRAV");
    auto* source = test ? dynamic_cast<CDRAVTestAnalysis*>(test->GetTestAnalysis()) : nullptr;
    if (!source) {
        message = "Unable to locate a Pressure Transient Test in file!";
        return 0;
    }
    if (source->GetShotCount() == 0) {
        message = "Selected File does not contain any Shot Entries!";
        return 0;
    }
    // The later file is judged by its entry at index 1 and this test by its last entry. An empty
    // list here leaves lastOwn null, which ends in the refusal below.
    const CShotEntry* firstOther = source->GetShotEntry(1);
    const CShotEntry* lastOwn = GetShotCount() > 0 ? GetShotEntry(GetShotCount() - 1) : nullptr;
    if (!firstOther || !lastOwn || firstOther->m_CompletionTime.GetStatus() != COleDateTime::valid ||
        lastOwn->m_CompletionTime.GetStatus() != COleDateTime::valid) {
        message = "Unable to verify shot acquisition date-time of selected file!";
        return 0;
    }
    // Both times are known to be valid by now, so a false answer can only mean the same time or an
    // earlier one.
    if (!Later(firstOther->m_CompletionTime, lastOwn->m_CompletionTime)) {
        message = "Shot Entries of selected file were not acquired after entries in current file!";
        return 0;
    }

    // The merged file's shot files lie beside it; its older entries keep their traces as
    // tests of the merged data set itself. Those are all found before any is taken out, as
    // taking one out renumbers the others.
    CShotFileSite site;
    const std::filesystem::path file(path);
    // The folder keeps a closing slash: "runs/late.dat" gives "runs/" and "late.dat". A bare file
    // name gives an empty folder.
    site.folder = file.has_parent_path() ? file.parent_path().string() + "/" : std::string();
    site.dataSetFileName = file.filename().string();
    site.wellData = GetWellData();
    // Must be set before any LoadTest below, since otherwise the source would look for its shot
    // files at the session's site.
    source->SetShotFileSite(site);
    // Runs parallel to the source's entries. A slot stays null for pre shots, for entries without
    // a trace and for those with their own shot file, which are loaded in the second loop.
    std::vector<CTest*> inDataSet(static_cast<size_t>(source->GetShotCount()), nullptr);
    for (int i = 0; i < source->GetShotCount(); ++i) {
        CShotEntry* s = source->GetShotEntry(i);
        if (!s->IsPreShot() && s->KeepsTrace() && !s->GetOwnFileFlag())
            inDataSet[static_cast<size_t>(i)] = s->LoadTest();
    }

    // Raised once, after all the checks, so a refused merge leaves the number alone and all shots
    // of one merge share the same run.
    IncrementRunNumber();
    int merged = 0;
    for (int i = 0; i < source->GetShotCount(); ++i) {
        CShotEntry* from = source->GetShotEntry(i);
        if (from->IsPreShot())
            continue;
        // The source entries belong to the data set held by other, which is destroyed on return,
        // so this list needs its own copies.
        std::unique_ptr<CShotEntry> copy = from->Duplicate();
        copy->SetOwner(this);
        CTest* trace = nullptr;
        if (copy->KeepsTrace()) {
            trace = from->GetOwnFileFlag() ? from->LoadTest() : inDataSet[static_cast<size_t>(i)];
            CDataSet* holder = trace ? trace->GetDataSet() : nullptr;
            // The trace is taken over only if its data set really lists it, and is removed there
            // so that it does not have two owners. Otherwise it counts as unread and is logged
            // below.
            if (holder && holder->FindTestIndex(trace) >= 0)
                holder->RemoveTest(trace);  // ours from here on
            else
                trace = nullptr;
            from->ReleaseTest();
        }
        copy->m_nRunNumber = m_nRunNumber;
        copy->m_strLabel = "Transient";
        // Merged shots refer to the start of this test, not to that of the later file.
        copy->m_ReferenceTime = m_TestStartTime;
        // Read before the push, so it equals the entry's position: with 12 entries in the list,
        // the first merged shot gets 12.
        copy->m_nListIndex = GetShotCount();
        m_Shots.push_back(std::move(copy));
        CShotEntry* shot = m_Shots.back().get();
        if (shot->KeepsTrace()) {
            // The copied name refers to a file beside the merged data set. It is cleared before
            // the store below, which writes the trace as a shot file of this data set.
            shot->SetShotFileName("");
            shot->SetOwnFileFlag(1);
            // A shot whose trace could not be read is still merged and counted; just the log tells
            // of the loss.
            if (trace)
                shot->SetTest(trace);
            else
                CLogFile::GetLogFile().Print(LogLevel::Fatal, "Merge: the trace of shot %d of %s could not be read\n", i,
                                             path.c_str());
            (void)shot->StoreAndRelease(true);
        } else {
            shot->ReleaseTest();
        }
        ++merged;
    }
    message = text::Format("Merge operation completed successfully.\n\n[ %d ] Shot Entries were merged into current "
                           "pressure transient analysis.",
                           merged);
    return 1;
}
