#include "platform/gdi/CMetaFileDC.h"

CMetaFileDC::CMetaFileDC() : CDC(&(static_cast<gdi_detail::PictureTarget&>(*this).painter), 1440.0, 1440.0) {}

CMetaFileDC::~CMetaFileDC()
{
    if (painter.isActive())
        painter.end();
}

BOOL CMetaFileDC::Create(int width, int height)
{
    if (painter.isActive() || width <= 0 || height <= 0)
        return 0;
    picture = QPicture();
    m_frame = QRectF(0, 0, width, height);
    picture.setBoundingRect(QRect(0, 0, width, height));
    return painter.begin(&picture) ? 1 : 0;
}

CEnhMetaFile CMetaFileDC::Close()
{
    if (!painter.isActive())
        return {};
    painter.end();
    picture.setBoundingRect(m_frame.toRect());
    return CEnhMetaFile(picture, m_frame);
}
