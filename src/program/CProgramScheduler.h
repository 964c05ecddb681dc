#pragma once
// The graphs' scheduler, over the program's callback scheduler: each registered graph
// callback gets an entry of its own, which the scheduler calls under the key.
#include "app/graphs/CGraphScheduler.h"

#include <list>

class CProgramScheduler : public CGraphScheduler {
public:
    ~CProgramScheduler() override;

    // The scheduler's slot, or -1 (no scheduler, or every slot taken).
    int Register(Callback function, void* argument, int key) override;
    // The scheduler's occupied slots left; 0 without a scheduler.
    int Unregister(Callback function, void* argument) override;
    // Takes every entry out of the scheduler (before it goes).
    void UnregisterAll();

private:
    struct Entry {
        Callback function;
        void* argument;
    };
    static void Call(void* entry);

    std::list<Entry> m_entries;
};
