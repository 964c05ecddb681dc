#pragma once
// A context that keeps a record of everything drawn on it: each text with its position,
// alignment and font, and each line, rectangle, fill and played metafile. Printouts are tested
// by what they drew where. Without a painter it only measures (at 1440 units per inch, so in
// MM_TWIPS a device unit is a twip); with one it also draws.
#include "platform/gdi/CDC.h"

#include <string>
#include <string_view>
#include <vector>

class CRecordingDC : public CDC {
public:
    struct Text {
        std::string text;
        int x = 0;  // the reference point; for DrawText the rectangle's left and top
        int y = 0;
        UINT align = 0;        // the text alignment (TextOut)
        LOGFONT font;          // the font as asked for
        int bkMode = OPAQUE;
        bool inRect = false;   // drawn by DrawText
        CRect rect;            // DrawText's rectangle
        UINT format = 0;       // DrawText's format
        CRect box;             // where TextOut put it, in logical units (left/top the device top left)
    };
    enum class ShapeKind { Line, Rectangle, Fill, MetaFile, Ellipse };
    struct Shape {
        ShapeKind kind = ShapeKind::Line;
        CRect rect;  // a line runs from (left, top) to (right, bottom); an ellipse's bounding box
        int penStyle = PS_SOLID;
        int penWidth = 0;
        COLORREF penColor = 0;
        bool hollow = false;    // brush of a rectangle, or of a fill
        COLORREF brushColor = 0;
    };

    CRecordingDC();
    explicit CRecordingDC(QPainter* painter);

    BOOL TextOut(int x, int y, const std::string& text) override;
    int DrawText(const std::string& text, CRect& rect, UINT format) override;
    BOOL LineTo(int x, int y) override;
    BOOL Rectangle(int left, int top, int right, int bottom) override;
    using CDC::Rectangle;
    void FillRect(const CRect& rect, const CBrush* brush) override;
    BOOL Ellipse(int left, int top, int right, int bottom) override;
    BOOL PlayMetaFile(const CEnhMetaFile& metaFile, const CRect& bounds, bool skipBitmaps = false) override;

    const std::vector<Text>& Texts() const { return m_texts; }
    const std::vector<Shape>& Shapes() const { return m_shapes; }
    // The first text drawn that reads exactly so; null when none.
    const Text* FindText(std::string_view text) const;
    // Shapes of one kind, in drawing order.
    std::vector<Shape> ShapesOf(ShapeKind kind) const;
    void Clear();

private:
    std::vector<Text> m_texts;
    std::vector<Shape> m_shapes;
};
