#pragma once
// A context that records what is drawn on it into a metafile (a QPicture). One device unit is
// one twip, so a page drawn in MM_TWIPS keeps its measures; in MM_TEXT the logical units are
// the picture's own. Close ends the recording and hands over the metafile.
#include "platform/gdi/CDC.h"
#include "platform/gdi/CEnhMetaFile.h"

#include <QPainter>
#include <QPicture>

namespace gdi_detail {
// Built before the context so the context can be handed its painter.
struct PictureTarget {
    QPicture picture;
    QPainter painter;
};
} // namespace gdi_detail

class CMetaFileDC : private gdi_detail::PictureTarget, public CDC {
public:
    CMetaFileDC();
    ~CMetaFileDC() override;

    // Starts a recording whose frame is (0, 0) to (width, height) device units; 0 when one is
    // already open or the frame is empty.
    BOOL Create(int width, int height);
    // Ends the recording; an empty metafile when none was open.
    CEnhMetaFile Close();

private:
    QRectF m_frame;
};
