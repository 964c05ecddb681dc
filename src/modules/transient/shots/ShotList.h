#pragma once
// The shot-list steps both series analyses take the same way, over their own entry type:
// indexing, selection (only the selected shot holds its trace), closing a finished shot,
// handing the settings template to a shot's acoustic analysis and back, and the stored array.
#include "model/test/CTest.h"
#include "modules/acoustic/analysis/CQFTestAnalysis.h"
#include "platform/core/archive/CArchive.h"
#include "platform/core/collections/CObArray.h"
#include "platform/core/datetime/COleDateTime.h"
#include "platform/sys/CProgramClock.h"

#include <memory>
#include <vector>

namespace shotlist {

template <class Entry>
using Shots = std::vector<std::unique_ptr<Entry>>;

template <class Entry>
Entry* At(const Shots<Entry>& shots, int i)
{
    return i >= 0 && i < static_cast<int>(shots.size()) ? shots[static_cast<size_t>(i)].get() : nullptr;
}

// A hard shot that keeps its trace in a file of its own, the trace still in memory, the file
// not (yet) written.
template <class Entry>
bool HoldsUnwrittenTrace(const Entry& shot)
{
    return shot.m_bHasTrace && shot.GetOwnFileFlag() && shot.GetAttachedTest() && !shot.ShotFileExists();
}

// Stores the trace and lets it go, unless its own file could not be written: a later save
// writes it then. The write's result.
template <class Entry>
int StoreAndRelease(Entry& shot, bool withTitle)
{
    const int stored = shot.StoreTest(withTitle);
    if (stored || !HoldsUnwrittenTrace(shot))
        shot.ReleaseTest();
    return stored;
}

// 0 when i is outside -1 .. last; the previous selection stores and lets go of its trace.
template <class Entry>
int Select(const Shots<Entry>& shots, int& selected, int i)
{
    if (i < -1 || i > static_cast<int>(shots.size()) - 1)
        return 0;
    if (i == selected)
        return 1;
    if (Entry* previous = At(shots, selected))
        (void)StoreAndRelease(*previous, false);
    if (Entry* shot = At(shots, i))
        shot->LoadTest();
    selected = i;
    return 1;
}

// The end of a finished shot: its trace written to its file (or let go), the shot selected
// when asked (a pre shot always is), its completion stamped. The file write's result.
template <class Analysis, class Entry>
int Close(Analysis& analysis, Entry& shot, int index, bool select)
{
    const int stored = StoreAndRelease(shot, true);
    if (select || shot.IsPreShot())
        analysis.SelectShot(index);
    shot.m_CompletionTime = CProgramClock::Now();
    analysis.m_nCurrentShot = -1;
    return stored;
}

inline CQFTestAnalysis* AcousticOf(CTest* test)
{
    return test ? dynamic_cast<CQFTestAnalysis*>(test->GetTestAnalysis()) : nullptr;
}

// The shot's acoustic settings into the template.
template <class Analysis>
bool LoadSettings(Analysis& analysis, int i, bool withScale, bool withH)
{
    CQFTestAnalysis* acoustic = analysis.GetShotTestAnalysis(i);
    if (!acoustic)
        return false;
    analysis.m_Template.LoadFrom(*acoustic, withScale, withH);
    return true;
}

// The template into the shot's acoustic analysis, which finds its kick again.
template <class Analysis>
bool StoreSettings(Analysis& analysis, int i, bool withScale, bool withH)
{
    CQFTestAnalysis* acoustic = analysis.GetShotTestAnalysis(i);
    if (!acoustic)
        return false;
    if (i >= 2)
        acoustic->m_strWellState = "Transient";
    acoustic->m_Kick.kick = CDataInfo::kMissingInt;
    analysis.m_Template.StoreInto(*acoustic, withScale, withH);
    acoustic->m_Depth.reestimate = 1;
    return true;
}

// Entries get their owner and their list index.
template <class Entry, class Owner>
void Number(Shots<Entry>& shots, Owner* owner)
{
    for (size_t i = 0; i < shots.size(); ++i) {
        shots[i]->SetOwner(owner);
        shots[i]->m_nListIndex = static_cast<int>(i);
    }
}

// The stored array of entries. A damaged array still hands over (to be deleted with the
// analysis) the entries read before the damage, then raises.
template <class Entry, class Owner>
void Serialize(CArchive& ar, Shots<Entry>& shots, Owner* owner)
{
    CObArray array;
    if (ar.IsStoring()) {
        for (const auto& s : shots)
            array.Add(s.get());
        array.Serialize(ar);
        array.RemoveAll();
        return;
    }
    auto adopt = [&] {
        shots.clear();
        for (CObject* object : array)
            if (object)
                shots.emplace_back(static_cast<Entry*>(object));
        array.RemoveAll();
        Number(shots, owner);
    };
    try {
        array.Serialize(ar, Entry::ThisClass());
    } catch (...) {
        adopt();
        throw;
    }
    adopt();
}

} // namespace shotlist
