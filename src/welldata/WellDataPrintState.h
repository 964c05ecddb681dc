#pragma once
// The print state of the well-data printout, one for the whole program: the normal and bold
// fonts with their line steps, the pen of the box frames, the page geometry, the current box
// and the column stops of the current row layout. A print job makes it once with
// CreatePrintFonts and deletes it with DeletePrintFonts; the page header and footer of every
// printout page is PrintWellDataPageHeader.
#include "model/print/PrintFrame.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPrintInfo.h"

#include <memory>

// The print state every printout shares the type of.
using WellDataPrintState = printframe::PrintState;

// The program's well-data print state (user-interface thread only).
WellDataPrintState& GetWellDataPrintState();

// Makes the fonts (measuring their line steps on dc) and the pen, and sets the page layout;
// nothing when they are already made. The bold font stays selected.
void CreatePrintFonts(CDC* dc, CPrintInfo* info);
void DeletePrintFonts(CDC* dc, CPrintInfo* info);
void SetPageLayout();
// The box of quadrant 0 to 3; any other value leaves it.
void SelectPrintBox(int quadrant);
// The two user header lines at the top and the banner, date and page number at the bottom;
// then the page layout again. Returns 1.
int PrintWellDataPageHeader(CDC* dc, CPrintInfo* info);
