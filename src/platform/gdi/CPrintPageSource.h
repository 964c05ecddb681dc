#pragma once
// A chart that can put its page into a printout: it renders a print copy of its page, hands
// that over as a metafile, and closes the copy again.
#include "platform/gdi/CEnhMetaFile.h"

class CPrintPageSource {
public:
    virtual ~CPrintPageSource() = default;
    virtual void OpenPrintPage() = 0;
    // The print page as a metafile; empty when the chart has nothing to show.
    virtual CEnhMetaFile CopyPrintPage() = 0;
    virtual void ClosePrintPage() = 0;
};
