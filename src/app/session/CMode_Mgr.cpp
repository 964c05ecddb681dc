/*
 * Keeps the navigation state in fixed arrays indexed by mode and step, and checks both indexes
 * before touching them, so a bad index changes nothing and raises no error. Setters return 1 even
 * then, so the result cannot show whether a value was stored. Only the mode goes to and from the
 * profile; the rest starts from Reset in each new object.
 */
#include "app/session/CMode_Mgr.h"

#include "platform/sys/files/CProfileFile.h"

CMode_Mgr::CMode_Mgr()
{
    // Needed although the members have initialisers: those leave the shown steps at 0, which is a
    // real step, and Reset turns them into kNoStep.
    Reset();
}

CMode_Mgr::~CMode_Mgr() = default;

int CMode_Mgr::SetMode(int mode)
{
    if (IsMode(mode))
        m_mode = mode;
    return 1;
}

int CMode_Mgr::SetDisabledSteps(int bits)
{
    // Replaces the whole set; to add one bit, a caller must combine it with GetDisabledSteps
    // first.
    m_disabledSteps = bits;
    return 1;
}

int CMode_Mgr::SetStep(int mode, int step)
{
    if (IsMode(mode))
        m_step[mode] = step;
    return 1;
}

int CMode_Mgr::GetStep(int mode) const
{
    return IsMode(mode) ? m_step[mode] : 0;
}

int CMode_Mgr::SetShownStep(int mode, int step)
{
    if (IsMode(mode))
        m_shownStep[mode] = step;
    return 1;
}

int CMode_Mgr::GetShownStep(int mode) const
{
    // A bad mode gives 0 here, not kNoStep.
    return IsMode(mode) ? m_shownStep[mode] : 0;
}

int CMode_Mgr::SetActivePage(int mode, int step, int page)
{
    if (IsMode(mode) && IsStep(step))
        m_activePage[mode][step] = page;
    return 1;
}

int CMode_Mgr::GetActivePage(int mode, int step) const
{
    return IsMode(mode) && IsStep(step) ? m_activePage[mode][step] : 0;
}

int CMode_Mgr::SetAnalysisChild(bool child)
{
    m_analysisChild = child ? 1 : 0;
    return 1;
}

// The analysis-child mark is not touched, so it survives a reset.
void CMode_Mgr::Reset()
{
    m_mode = kAcquireMode;
    m_disabledSteps = 0;
    m_step.fill(0);
    m_shownStep.fill(kNoStep);
    for (auto& pages : m_activePage)
        pages.fill(0);
}

void CMode_Mgr::ClearShownSteps()
{
    m_shownStep.fill(kNoStep);
}

void CMode_Mgr::LoadSettings()
{
    LoadSettings(CProfileFile(CProfileFile::DefaultPath()));
}

void CMode_Mgr::LoadSettings(const CProfileFile& profile)
{
    // A damaged profile must not pick a mode the frame has no steps for.
    const int mode = profile.GetProfileInt(kSection, kModeKey, kRecallMode);
    m_mode = IsMode(mode) ? mode : kRecallMode;
}

bool CMode_Mgr::SaveSettings() const
{
    CProfileFile profile(CProfileFile::DefaultPath());
    return SaveSettings(profile);
}

bool CMode_Mgr::SaveSettings(CProfileFile& profile) const
{
    return profile.WriteProfileInt(kSection, kModeKey, m_mode);
}
