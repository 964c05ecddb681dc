// The echo editing's view of the fall (the one-minute window it shares with the collars), the
// echo cursor and stepping the echoes, and the spans and labels of the cycle's phases.
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include "platform/ui/dialogs/MessageBoxService.h"

#include <algorithm>

namespace {

// Marks a window that has not been placed yet. Only m_nViewStart is tested against it, so the
// start and end must be set together.
constexpr int kUnset = CDataInfo::kMissingInt;

} // namespace

// Places the window at the start of the fall the first time only, so a window the operator has
// already scrolled stays where it is. Cursor and selection are not touched here.
void CPLiftTestAnalysis::InitEchoView()
{
    if (m_nViewStart == kUnset) {
        m_nViewStart = m_nFallStart;
        m_nViewEnd = std::min(m_nViewStart + SamplesPerMinute(), m_nFallEnd);
    }
}

// Ends each scroll or jump of the window. It drops the selected echo, so a caller that wants to
// keep the selection must save and restore it, as StepEcho does.
void CPLiftTestAnalysis::AfterEchoViewMove()
{
    CentreEchoCursor();
    m_bEchoesChanged = 1;
    m_nSelectedEcho = -1;
}

void CPLiftTestAnalysis::ScrollEchoViewRight()
{
    const int m = SamplesPerMinute();
    if (m_nViewStart == kUnset)
        m_nViewStart = m_nFallStart;
    // Moves by two thirds of a minute, so a third of the old window stays in view. With 1800
    // samples a minute and a fall from 1000 to 5000, the window 1000-2800 becomes 2200-4000; the
    // next move would reach 5200, so it is pulled back to 3200-5000.
    m_nViewStart += static_cast<int>(m * 0.6666666666666666);
    if (m_nViewStart + m > m_nFallEnd)
        m_nViewStart = m_nFallEnd - m;
    m_nViewEnd = m_nViewStart + m;
    // Matters for a fall shorter than a minute, where pulling the window back from the end puts
    // its start before the fall.
    m_nViewStart = std::max(m_nViewStart, m_nFallStart);
    m_nViewEnd = std::min(m_nViewEnd, m_nFallEnd);
    AfterEchoViewMove();
}

void CPLiftTestAnalysis::ScrollEchoViewLeft()
{
    const int m = SamplesPerMinute();
    if (m_nViewStart == kUnset)
        m_nViewStart = m_nFallStart;
    m_nViewStart = std::max(m_nViewStart - static_cast<int>(m * 0.6666666666666666), m_nFallStart);
    m_nViewEnd = std::min(m_nViewStart + m, m_nFallEnd);
    AfterEchoViewMove();
}

void CPLiftTestAnalysis::ShowEchoViewStart()
{
    m_nViewStart = m_nFallStart;
    m_nViewEnd = std::min(m_nFallStart + SamplesPerMinute(), m_nFallEnd);
    AfterEchoViewMove();
}

void CPLiftTestAnalysis::ShowEchoViewEnd()
{
    m_nViewEnd = m_nFallEnd;
    m_nViewStart = std::max(m_nFallEnd - SamplesPerMinute(), m_nFallStart);
    AfterEchoViewMove();
}

void CPLiftTestAnalysis::CentreEchoCursor()
{
    // A window of one sample or less has no inside to put the cursor in, so the cursor then stays
    // put. For 1000-2800 it goes to 1900.
    if (m_nViewStart != kUnset && m_nViewEnd - m_nViewStart > 1)
        m_EchoCursor.SetIndex(m_nViewStart + (m_nViewEnd - m_nViewStart) / 2);
}

// Counts the echoes strictly inside the window and, as a side effect, records the position of the
// first one, or kUnset when there is none. An echo exactly on an edge is not counted.
int CPLiftTestAnalysis::CountEchoesInView()
{
    m_nFirstEchoInView = kUnset;
    int count = 0;
    for (int k = 0; k < GetEchoCount(); ++k) {
        const int index = m_Echoes[static_cast<size_t>(k)]->GetIndex();
        if (m_nViewStart != kUnset && index > m_nViewStart && index < m_nViewEnd) {
            if (count == 0)
                m_nFirstEchoInView = k;
            ++count;
        }
    }
    return count;
}

CEchoMarker* CPLiftTestAnalysis::GetEcho(int k) const
{
    return k >= 0 && k < GetEchoCount() ? m_Echoes[static_cast<size_t>(k)].get() : nullptr;
}

// The selected echo may move between its neighbours in the list. The first echo has the window's
// start as its lower limit and the last has the window's end as its upper one.
void CPLiftTestAnalysis::GetEchoLimits(int& low, int& high) const
{
    const int k = m_nSelectedEcho;
    low = k > 0 && k < GetEchoCount() ? m_Echoes[static_cast<size_t>(k - 1)]->GetIndex() : m_nViewStart;
    high = k >= 0 && k + 1 < GetEchoCount() ? m_Echoes[static_cast<size_t>(k + 1)]->GetIndex() : m_nViewEnd;
}

bool CPLiftTestAnalysis::StepEchoCursorForward(int choice)
{
    const int s = GetStepSize(choice);
    // The comparison is strict, so a step that would land exactly on the window's end is refused;
    // StepEchoCursorBack treats the start the same way.
    if (m_EchoCursor.GetIndex() + s < m_nViewEnd) {
        m_EchoCursor.StepForward(choice);
        return true;
    }
    AfxMessageBox("Can not Increment Cursor has reached max", MB_OK);
    return false;
}

bool CPLiftTestAnalysis::StepEchoCursorBack(int choice)
{
    const int s = GetStepSize(choice);
    if (m_nViewStart < m_EchoCursor.GetIndex() - s) {
        m_EchoCursor.StepBack(choice);
        return true;
    }
    AfxMessageBox("Can not Deccrement Cursor has reached min", MB_OK);
    return false;
}

bool CPLiftTestAnalysis::StepEcho(int choice, bool forward)
{
    CEchoMarker* echo = GetSelectedEcho();
    if (!echo)
        return false;
    int low = 0, high = 0;
    GetEchoLimits(low, high);
    const int s = GetStepSize(choice);
    const int index = echo->GetIndex();
    // Strict limits keep the echo off its neighbour's sample and the list in order of index, which
    // the search in AddEcho relies on.
    if (forward ? index + s < high : low < index - s) {
        if (forward)
            echo->StepForward(choice);
        else
            echo->StepBack(choice);
        // A neighbour can lie outside the window, so a permitted step may carry the echo out of
        // view. Scrolling after it clears the selection, hence the copy put back below.
        const int selected = m_nSelectedEcho;
        if (forward && echo->GetIndex() > m_nViewEnd)
            ScrollEchoViewRight();
        else if (!forward && echo->GetIndex() < m_nViewStart)
            ScrollEchoViewLeft();
        m_nSelectedEcho = selected;
        m_bEchoesChanged = 1;
        return true;
    }
    AfxMessageBox(forward ? "Can not Increment Echo has reached max" : "Can not Deccrement Echo has reached min", MB_OK);
    return false;
}

bool CPLiftTestAnalysis::StepEchoForward(int choice)
{
    return StepEcho(choice, true);
}

bool CPLiftTestAnalysis::StepEchoBack(int choice)
{
    return StepEcho(choice, false);
}

CTimeSpan CPLiftTestAnalysis::SpanOf(const CAnnotation& from, const CAnnotation& to) const
{
    // Samples divided by the sample rate give seconds, and the cast drops the fraction: 1000
    // samples at 30 a second give 33 seconds.
    return CTimeSpan(static_cast<int64_t>(SpanSamples(from, to) / m_dSampleRate));
}

CTimeSpan CPLiftTestAnalysis::GetUnloadingSpan() const
{
    // Which markers bound a phase depends on how the cycle starts. Starting with the valve open, A
    // to B is the open part and B to C the shut-in; otherwise the two swap, and unloading begins
    // at B instead of A.
    return IsCycleStartValveOpen() ? SpanOf(m_MarkerA, m_Marker2) : SpanOf(m_MarkerB, m_Marker4);
}

CTimeSpan CPLiftTestAnalysis::GetShutInSpan() const
{
    return IsCycleStartValveOpen() ? SpanOf(m_MarkerB, m_MarkerC) : SpanOf(m_MarkerA, m_MarkerB);
}

CTimeSpan CPLiftTestAnalysis::GetValveOpenSpan() const
{
    return IsCycleStartValveOpen() ? SpanOf(m_MarkerA, m_MarkerB) : SpanOf(m_MarkerB, m_MarkerC);
}

std::string CPLiftTestAnalysis::GetUnloadingStartLabel() const
{
    return IsCycleStartValveOpen() ? m_MarkerA.GetLabel() : m_MarkerB.GetLabel();
}

std::string CPLiftTestAnalysis::GetOnBottomLabel() const
{
    return IsCycleStartValveOpen() ? m_Marker4.GetLabel() : m_Marker2.GetLabel();
}
