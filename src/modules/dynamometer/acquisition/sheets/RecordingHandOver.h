#pragma once
// The steps every acquisition sheet of the module takes with the test it records: letting the
// instrument go of it before it is deleted, offering it to the save dialog, and the messages
// every such sheet answers.
#include "platform/ui/windows/WinDefs.h"

#include <memory>

class CAcqSet;
class CTest;
class CWnd;

namespace recording {

// Stops the instrument filling the test's sets and makes it forget them.
void ReleaseFromInstrument(const CTest& test);
// The save dialog for the module with the test. A save that failed has shown why and is
// offered again, so a recording goes only when the operator lets it go. After Save the data
// set owns the test (released here, the set forgotten); the dialog's answer is returned.
INT_PTR OfferToSave(CWnd* parent, const char* moduleKey, std::unique_ptr<CTest>& test, CAcqSet*& set);

// Message 1368: a new numbered data set when none is open, then the session analyses the
// test in a second copy of the program on a temporary copy of the data set.
void AnalyzeWhileAcquiring(const char* moduleKey, CTest* test);

constexpr UINT kAnalyzeWhileAcquiring = 1368;
// Posted to a sheet by a page that asks for the pages after the first to go (a page must not
// delete itself from its own start-up).
constexpr UINT kRemovePagesAfterFirst = WM_USER + 1369;

} // namespace recording
