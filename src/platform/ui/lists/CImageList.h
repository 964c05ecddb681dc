#pragma once
// A list of equally sized small images, cut from one strip picture (the bitmap of a resource,
// drawn by the program). Pixels of the mask colour become transparent.
#include "platform/ui/windows/WinDefs.h"

#include <QImage>
#include <QPixmap>

#include <vector>

class CImageList {
public:
    // Cuts the strip into images cx pixels wide; FALSE for an empty strip or cx < 1. The grow
    // count of the platform is accepted and has no use here.
    BOOL Create(const QImage& strip, int cx, int grow, QRgb mask);
    void DeleteImageList() { m_images.clear(); }
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    // A null pixmap for an index out of range.
    QPixmap GetImage(int index) const;

private:
    std::vector<QPixmap> m_images;
};
