#pragma once
// A picture static of the data guide: shows its metafile scaled into the control and, with
// SS_NOTIFY, tells its parent of a click (STN_CLICKED).
#include "platform/gdi/CEnhMetaFile.h"
#include "platform/ui/controls/CStatic.h"

class CGuidePicture : public CStatic {
public:
    void SetEnhMetaFile(CEnhMetaFile picture);
    const CEnhMetaFile& GetEnhMetaFile() const { return m_picture; }
    bool HasPicture() const { return !m_picture.IsEmpty(); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool OnPaint(QPainter& painter) override;

private:
    CEnhMetaFile m_picture;
};
