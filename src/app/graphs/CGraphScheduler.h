#pragma once
// What the graphs need of the acquisition scheduler: a callback registered under a key and
// called on the user-interface thread each time the key is dispatched. The scheduler lives
// in a higher layer; the application object hands it to the graphs at start-up.
class CGraphScheduler {
public:
    using Callback = int (*)(void* argument);
    virtual ~CGraphScheduler() = default;
    virtual int Register(Callback function, void* argument, int key) = 0;
    virtual int Unregister(Callback function, void* argument) = 0;
};
