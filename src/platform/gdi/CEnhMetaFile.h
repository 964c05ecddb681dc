#pragma once
// The stand-in for an enhanced metafile: a recorded picture with its frame, played back
// scaled into a rectangle of any context. Playback can leave out the picture's bitmap
// transfers (pixmaps and images), as the printout does with a chart's page background.
#include <QPicture>
#include <QRectF>

class QPainter;

class CEnhMetaFile {
public:
    CEnhMetaFile() = default;
    CEnhMetaFile(QPicture picture, QRectF frame) : m_picture(std::move(picture)), m_frame(frame) {}

    bool IsEmpty() const { return m_picture.isNull() || m_frame.isEmpty(); }
    const QPicture& GetPicture() const { return m_picture; }
    // The area of the picture's coordinates that maps onto the target rectangle.
    QRectF GetFrame() const { return m_frame; }

    // Draws the frame's content into target (in the painter's coordinates), clipped to it.
    void Play(QPainter& painter, const QRectF& target, bool skipBitmaps) const;

private:
    QPicture m_picture;
    QRectF m_frame;
};
