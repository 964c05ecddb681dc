// Where the seven cycle markers may lie, placing them by a click or a step, the checks and
// questions when a secondary marker crosses a neighbour, and what follows a change.
#include "modules/plungerlift/analysis/CPLiftTestAnalysis.h"

#include "platform/ui/dialogs/MessageBoxService.h"

#include <algorithm>
#include <cstdio>

namespace {

// Keeps the markers ordered along the record, A before 1 and 2, B before 3 and 4, C last. A limits
// function derives a marker's interval from its neighbours, and clicks (PlaceWithin) and steps
// (StepPrimary) accept only positions strictly inside it. Moving a primary marker then clears the
// secondary markers it has left outside their primaries. That ends in AfterSecondaryChange, which
// resets the collar view and drops echoes outside the fall. The Check functions move nothing
// themselves: they judge a secondary marker's position and may clear its partner.
constexpr const char* kRefusedFormat = "Marker %s's time need to be between %s %s and %s %s.";
constexpr const char* kLessThanA = "Can not set Marker to new value because less than Marker [A].";
constexpr const char* kGreaterThanB = "Can not set Marker to new value because greater than Marker [B].";
constexpr const char* kLessThanB = "Can not set Marker to new value because less than Marker [B].";
constexpr const char* kGreaterThanC = "Can not set Marker to new value because greater than Marker [C].";

// Nested calls search outwards for the nearest placed neighbour. With B unset and C at 900, the
// upper limit of A is 900; with both unset it is the number of points.
int Or(const CAnnotation& marker, int otherwise)
{
    return marker.IsSet() ? marker.GetIndex() : otherwise;
}

} // namespace

void CPLiftTestAnalysis::GetMarkerALimits(int& low, int& high) const
{
    // Callers treat both limits as exclusive, so the first position A can take by a click is 1.
    low = 0;
    high = Or(m_MarkerB, Or(m_MarkerC, GetNumPoints()));
}

void CPLiftTestAnalysis::GetMarkerBLimits(int& low, int& high) const
{
    low = Or(m_MarkerA, 0);
    high = Or(m_MarkerC, GetNumPoints());
}

void CPLiftTestAnalysis::GetMarkerCLimits(int& low, int& high) const
{
    low = Or(m_MarkerB, Or(m_MarkerA, 0));
    // As an exclusive limit, the number of points still lets C stand on the last sample.
    high = GetNumPoints();
}

// Only the partner marker has a fallback here. The indices of A and B are read without asking
// whether they are set, so the limits mean something only once both are placed; the same holds for
// the other three secondary markers and their primaries.
void CPLiftTestAnalysis::GetMarker1Limits(int& low, int& high) const
{
    low = m_MarkerA.GetIndex();
    high = Or(m_Marker2, m_MarkerB.GetIndex());
}

void CPLiftTestAnalysis::GetMarker2Limits(int& low, int& high) const
{
    low = Or(m_Marker1, m_MarkerA.GetIndex());
    high = m_MarkerB.GetIndex();
}

void CPLiftTestAnalysis::GetMarker3Limits(int& low, int& high) const
{
    low = m_MarkerB.GetIndex();
    high = Or(m_Marker4, m_MarkerC.GetIndex());
}

void CPLiftTestAnalysis::GetMarker4Limits(int& low, int& high) const
{
    low = Or(m_Marker3, m_MarkerB.GetIndex());
    high = m_MarkerC.GetIndex();
}

std::string CPLiftTestAnalysis::RangeMessage(const std::string& label, int low, int high) const
{
    // The times shown are the limits themselves, which are already refused positions. Longer text
    // is cut at the buffer size by snprintf.
    const std::string unit = GetTimeUnitName();
    const std::string from = FormatTime(low, false), to = FormatTime(high, false);
    char text[256];
    std::snprintf(text, sizeof text, kRefusedFormat, label.c_str(), from.c_str(), unit.c_str(), to.c_str(),
                  unit.c_str());
    return text;
}

bool CPLiftTestAnalysis::PlaceWithin(CAnnotation& marker, int index, int low, int high)
{
    // With limits 100 and 200, position 101 is accepted while 100 and 200 are refused. A refusal
    // leaves the marker where it was and tells the user the interval.
    if (low < index && index < high) {
        marker.SetIndex(index);
        return true;
    }
    AfxMessageBox(RangeMessage(marker.GetLabel(), low, high), MB_OK);
    return false;
}

void CPLiftTestAnalysis::SetPrimaryMarker(int index)
{
    int low = 0, high = 0;
    switch (m_nPrimaryMarkerSel) {
    case 0: GetMarkerALimits(low, high); PlaceWithin(m_MarkerA, index, low, high); break;
    case 1: GetMarkerBLimits(low, high); PlaceWithin(m_MarkerB, index, low, high); break;
    case 2: GetMarkerCLimits(low, high); PlaceWithin(m_MarkerC, index, low, high); break;
    default: break;
    }
    // Runs after a refused click too, so the collar view is reset whether or not the marker moved.
    ValidateSecondaryMarkers();
}

// Returns a pointer to the member itself, so the caller changes the marker directly. Without a
// valid selection it returns null and leaves low and high as the caller set them.
CAnnotation* CPLiftTestAnalysis::SelectedSecondary(int& low, int& high)
{
    switch (m_nSecondaryMarkerSel) {
    case 0: GetMarker1Limits(low, high); return &m_Marker1;
    case 1: GetMarker2Limits(low, high); return &m_Marker2;
    case 2: GetMarker3Limits(low, high); return &m_Marker3;
    case 3: GetMarker4Limits(low, high); return &m_Marker4;
    default: return nullptr;
    }
}

void CPLiftTestAnalysis::SetSecondaryMarker(int index)
{
    int low = 0, high = 0;
    if (CAnnotation* marker = SelectedSecondary(low, high))
        PlaceWithin(*marker, index, low, high);
    AfterSecondaryChange();
}

void CPLiftTestAnalysis::PlaceSecondaryMarker()
{
    int low = 0, high = 0;
    CAnnotation* marker = SelectedSecondary(low, high);
    // A marker that already has a place keeps it. Otherwise it starts halfway between its limits:
    // 100 and 301 give 201 / 2 + 100 = 200.
    if (marker && !marker->IsSet())
        marker->SetIndex((high - low) / 2 + low);
}

bool CPLiftTestAnalysis::StepPrimary(CAnnotation& marker, int low, int high, int choice, bool forward,
                                     const char* refused)
{
    const int s = GetStepSize(choice);
    const int index = marker.GetIndex();
    // The target is tested before anything moves, forward against high only and back against low
    // only. With high at 500 and a step of 10, index 489 may move to 499 but 490 is refused,
    // because 500 itself is excluded.
    if (forward ? index + s < high : low < index - s) {
        if (forward)
            marker.StepForward(choice);
        else
            marker.StepBack(choice);
        // Unlike a click, a refused step skips this and leaves secondary markers, collar view and
        // echoes alone.
        ValidateSecondaryMarkers();
        return true;
    }
    AfxMessageBox(refused, MB_OK);
    return false;
}

bool CPLiftTestAnalysis::StepMarkerAForward(int choice)
{
    int low = 0, high = 0;
    GetMarkerALimits(low, high);
    return StepPrimary(m_MarkerA, low, high, choice, true, "Can not Increment Primary Marker One has reached max");
}

bool CPLiftTestAnalysis::StepMarkerABack(int choice)
{
    int low = 0, high = 0;
    GetMarkerALimits(low, high);
    return StepPrimary(m_MarkerA, low, high, choice, false, "Can not Decrement Primary One has reached min");
}

bool CPLiftTestAnalysis::StepMarkerBForward(int choice)
{
    int low = 0, high = 0;
    GetMarkerBLimits(low, high);
    return StepPrimary(m_MarkerB, low, high, choice, true, "Can not Increment Primary Marker Two has reached max");
}

bool CPLiftTestAnalysis::StepMarkerBBack(int choice)
{
    int low = 0, high = 0;
    GetMarkerBLimits(low, high);
    return StepPrimary(m_MarkerB, low, high, choice, false, "Can not Decrement Primary Two has reached min");
}

bool CPLiftTestAnalysis::StepMarkerCForward(int choice)
{
    int low = 0, high = 0;
    GetMarkerCLimits(low, high);
    return StepPrimary(m_MarkerC, low, high, choice, true, "Can not Increment Primary Marker Three has reached max");
}

bool CPLiftTestAnalysis::StepMarkerCBack(int choice)
{
    int low = 0, high = 0;
    GetMarkerCLimits(low, high);
    return StepPrimary(m_MarkerC, low, high, choice, false, "Can not Decrement Primary Three has reached min");
}

// Judges the marker whose partner lies above it; 1 means the position may stand, 0 that it is
// refused. With A at 100, the partner at 300 and B at 500, position 90 or 520 gets a message and
// 0, while 350 has crossed the partner and leads to the question.
int CPLiftTestAnalysis::CheckFirstOfPair(const CAnnotation& marker, int low, int high, const CAnnotation& start,
                                         const CAnnotation& end, CAnnotation& partner, const char* lessText,
                                         const char* greaterText, const char* question)
{
    const int v = marker.GetIndex();
    if (low < v && v < high)
        return 1;
    if (v < low) {
        if (v >= start.GetIndex())
            return 1;
        AfxMessageBox(lessText, MB_OK);
        return 0;
    }
    if (v > end.GetIndex()) {
        AfxMessageBox(greaterText, MB_OK);
        return 0;
    }
    // Yes clears the partner. No leaves it in place, and the position is accepted either way.
    if (AfxMessageBox(question, MB_YESNO) == IDYES)
        partner.SetIndex(-1);
    return 1;
}

// Mirror of CheckFirstOfPair for the marker whose partner lies below it. With A at 100, the
// partner at 200 and B at 500, position 150 leads to the question, 80 and 520 are refused, and
// anything from 200 up to 500 is accepted without asking.
int CPLiftTestAnalysis::CheckSecondOfPair(const CAnnotation& marker, int low, int high, const CAnnotation& start,
                                          const CAnnotation& end, CAnnotation& partner, const char* lessText,
                                          const char* greaterText, const char* question)
{
    const int v = marker.GetIndex();
    if (low < v && v < high)
        return 1;
    if (v >= low) {
        if (v <= end.GetIndex())
            return 1;
        AfxMessageBox(greaterText, MB_OK);
        return 0;
    }
    if (v < start.GetIndex()) {
        AfxMessageBox(lessText, MB_OK);
        return 0;
    }
    if (AfxMessageBox(question, MB_YESNO) == IDYES)
        partner.SetIndex(-1);
    return 1;
}

int CPLiftTestAnalysis::CheckMarker1(int low, int high)
{
    return CheckFirstOfPair(m_Marker1, low, high, m_MarkerA, m_MarkerB, m_Marker2, kLessThanA, kGreaterThanB,
                            "Do you want to Set Marker Two to -*-?");
}

int CPLiftTestAnalysis::CheckMarker2(int low, int high)
{
    return CheckSecondOfPair(m_Marker2, low, high, m_MarkerA, m_MarkerB, m_Marker1, kLessThanA, kGreaterThanB,
                             "Do you want to Set Marker One to -*-?");
}

// The second pair lives between B and C, so start, end and both refusal texts shift by one primary
// marker compared with the first pair.
int CPLiftTestAnalysis::CheckMarker3(int low, int high)
{
    return CheckFirstOfPair(m_Marker3, low, high, m_MarkerB, m_MarkerC, m_Marker4, kLessThanB, kGreaterThanC,
                            "Do you want to Set Marker Four to -*-?");
}

int CPLiftTestAnalysis::CheckMarker4(int low, int high)
{
    return CheckSecondOfPair(m_Marker4, low, high, m_MarkerB, m_MarkerC, m_Marker3, kLessThanB, kGreaterThanC,
                             "Do you want to Set Marker Three to -*-?");
}

void CPLiftTestAnalysis::ValidateSecondaryMarkers()
{
    auto inside = [](const CAnnotation& m, const CAnnotation& lo, const CAnnotation& hi) {
        // An unset marker or an unset bound counts as outside, so removing a primary marker also
        // clears the secondary markers that depend on it.
        return m.IsSet() && lo.IsSet() && hi.IsSet() && lo.GetIndex() < m.GetIndex() && m.GetIndex() < hi.GetIndex();
    };
    // With A at 100 and B moved from 400 to 250, a marker 1 at 200 stays and a marker 2 at 300 is
    // cleared. The order of 1 and 2 between themselves is not tested here.
    for (CAnnotation* m : {&m_Marker1, &m_Marker2})
        if (!inside(*m, m_MarkerA, m_MarkerB))
            m->SetIndex(-1);
    for (CAnnotation* m : {&m_Marker3, &m_Marker4})
        if (!inside(*m, m_MarkerB, m_MarkerC))
            m->SetIndex(-1);
    // Must come after both loops, because the echo filter reads markers 2 and 4 in their final
    // state.
    AfterSecondaryChange();
}

void CPLiftTestAnalysis::ResetSecondaryMarkers()
{
    // Only names are refreshed from here; this function writes no marker position itself.
    NameMarkersByPattern();
    NameSecondaryMarkers();
}

void CPLiftTestAnalysis::AfterSecondaryChange()
{
    // The collar view follows the fall again; echoes outside the fall no longer belong to it.
    ResetCollarView();
    m_bCollarViewChanged = 1;
    // The fall runs from shut-in to the plunger on bottom. A cycle that starts with the valve open
    // shuts in at B and reaches bottom at marker 4; the other pattern uses A and marker 2.
    const CAnnotation& shutIn = IsCycleStartValveOpen() ? m_MarkerB : m_MarkerA;
    const CAnnotation& onBottom = IsCycleStartValveOpen() ? m_Marker4 : m_Marker2;
    // Without both ends there is no interval to judge by, so the echoes stay as they are.
    if (!shutIn.IsSet() || !onBottom.IsSet())
        return;
    const int from = shutIn.GetIndex(), to = onBottom.GetIndex();
    // Both ends belong to the fall: from 1000 to 4000, an echo at 1000 stays and one at 999 goes.
    // remove_if keeps the order of the remaining echoes.
    const auto outside = std::remove_if(m_Echoes.begin(), m_Echoes.end(), [from, to](const auto& echo) {
        return echo->GetIndex() < from || echo->GetIndex() > to;
    });
    // The flag is raised only when at least one echo was really dropped.
    if (outside != m_Echoes.end()) {
        m_Echoes.erase(outside, m_Echoes.end());
        m_bEchoesChanged = 1;
    }
}
