#pragma once
// The short acquisition a trouble-shooting page runs while it is in front: it opens the link
// (telling the operator when it cannot), builds the page's own set of ring-buffered channels,
// programs and starts the instrument, and at the end removes only the page's own scheduler
// registration before it stops the instrument and closes the link.
#include "model/test/CAcqSet.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CChannel;
class CWnd;

class CCheckAcquisition {
public:
    using Callback = void (*)(void* argument);
    enum : unsigned { IDS_CONNECTION_ATTEMPT_FAILED = 1204 };

    CCheckAcquisition() = default;
    ~CCheckAcquisition();
    CCheckAcquisition(const CCheckAcquisition&) = delete;
    CCheckAcquisition& operator=(const CCheckAcquisition&) = delete;

    // Opens the link; when it cannot, the owner shows "NOTE:\n Tarnivo Connection Attempt
    // Failed." and the result is false.
    [[nodiscard]] bool Open(CWnd* owner);
    // Drops the previous set and starts an empty one of that name.
    CAcqSet* NewSet(const std::string& name);
    // A channel of the set in volts mode (the driver's conversion factors) with a ring
    // buffer of doubles; null when the set refused it.
    CChannel* AddChannel(int32_t number, const std::string& name, double rate, int32_t samples);
    // Programs the set and starts the acquisition, with the callback registered on the
    // new-data key; on any failure the link is closed again and the result is false.
    [[nodiscard]] bool Start(Callback callback, void* argument);
    // The same, with no callback: the caller feeds itself.
    [[nodiscard]] bool StartUnregistered() { return Start(nullptr, nullptr); }
    // Removes the callback's registration for the argument; stops and closes an open link.
    void Stop(Callback callback, void* argument);

    // Reads up to `most` new values of the channel (at most kReadMax) into the page's buffer:
    // their count, 0 when none or without the channel.
    int32_t Read(CChannel* channel, int32_t most);
    const double* Values() const { return m_values.data(); }
    // The mean of the values last read (0 when none).
    double Mean(int32_t count) const;
    static constexpr int32_t kReadMax = 2000;

    CAcqSet* GetSet() const { return m_pSet.get(); }
    CChannel* FindChannel(int32_t number) const { return m_pSet ? m_pSet->FindChannelById(number) : nullptr; }

    // Forgets the set (the driver first drops its hold on the channels).
    void DropSet();

private:

    std::unique_ptr<CAcqSet> m_pSet;
    std::array<double, kReadMax> m_values{};
};
