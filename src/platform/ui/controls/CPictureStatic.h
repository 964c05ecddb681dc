#pragma once
// A static control that shows a picture of the program's pictures (PictureResources) over its
// whole client area; a number without a picture shows nothing.
#include "platform/ui/controls/CStatic.h"

class CPictureStatic : public CStatic {
public:
    CPictureStatic() = default;
    explicit CPictureStatic(int pictureId) : m_nPicture(pictureId) {}

    void SetPicture(int pictureId);
    int GetPicture() const { return m_nPicture; }

protected:
    bool OnPaint(QPainter& painter) override;

private:
    int m_nPicture = 0;
};
