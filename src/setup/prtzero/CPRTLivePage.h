#pragma once
// A page of the polished-rod transducer's wizard that shows the wizard's live acquisition:
// while it is in front its own tick is on the scheduler's new-data key, and each tick reads
// what the instrument sent since the last. Leaving, cancelling or destroying the page takes
// only its own tick off.
#include "platform/ui/dialogs/CPropertyPage.h"

#include <vector>

class CAcqSet;
class CChannel;

class CPRTLivePage : public CPropertyPage {
public:
    static constexpr int32_t kReadMost = 1000;

    explicit CPRTLivePage(DialogTemplate dialogTemplate);
    ~CPRTLivePage() override;

    // The wizard's set (not owned); the pages read it only while in front.
    void SetAcqSet(CAcqSet* set) { m_pSet = set; }
    CAcqSet* GetAcqSet() const { return m_pSet; }
    bool IsTicking() const { return m_bTicking; }

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    // One step of the live reading.
    virtual void OnTick() = 0;

    static void TickCallback(void* page);

protected:
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void StartTicks();
    void StopTicks();
    // Up to kReadMost new samples of a channel of the set; none without the channel.
    std::vector<double> ReadNew(int32_t channelId) const;
    CChannel* FindChannel(int32_t channelId) const;
    void SetText(int controlId, const char* format, double value);

private:
    CAcqSet* m_pSet = nullptr;
    bool m_bTicking = false;
};
