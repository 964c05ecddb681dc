/*
 * Adapts callbacks of a function and an argument to the program's scheduler by registering Call
 * with the address of a list entry. The scheduler holds that address, so an entry has to be
 * withdrawn there before it is erased here.
 */
#include "program/CProgramScheduler.h"

#include "instrument/CSCH_Mgr.h"

CProgramScheduler::~CProgramScheduler()
{
    UnregisterAll();
}

void CProgramScheduler::Call(void* entry)
{
    const Entry* e = static_cast<const Entry*>(entry);
    e->function(e->argument);
}

int CProgramScheduler::Register(Callback function, void* argument, int key)
{
    CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr();
    if (!scheduler || !function)
        return -1;
    // A pair already listed reuses its entry, so the scheduler gets the same address again and the
    // list holds no duplicates.
    for (Entry& e : m_entries)
        if (e.function == function && e.argument == argument)
            return scheduler->Register(&CProgramScheduler::Call, &e, key);
    m_entries.push_back({function, argument});
    // A std::list keeps its elements in place as others come and go, which keeps this address
    // valid.
    const int slot = scheduler->Register(&CProgramScheduler::Call, &m_entries.back(), key);
    // A refused registration leaves no entry behind.
    if (slot < 0)
        m_entries.pop_back();
    return slot;
}

int CProgramScheduler::Unregister(Callback function, void* argument)
{
    CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr();
    int left = scheduler ? scheduler->GetCount() : 0;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->function != function || it->argument != argument)
            continue;
        if (scheduler)
            left = scheduler->Unregister(&CProgramScheduler::Call, &*it);
        m_entries.erase(it);
        break;
    }
    return left;
}

void CProgramScheduler::UnregisterAll()
{
    if (CSCH_Mgr* scheduler = CSCH_Mgr::GetSCH_Mgr())
        for (Entry& e : m_entries)
            scheduler->Unregister(&CProgramScheduler::Call, &e);
    m_entries.clear();
}
