#pragma once
// A device context: the drawing state the program's printing code works with (mapping mode,
// selected font, pen and brush, text alignment, background mode, current position) over a
// QPainter. In MM_TWIPS one logical unit is 1/1440 inch and y grows upwards from the
// painter's origin (the top left of the printable page), so the page lies at negative y.
// Without a painter the context only measures, at the resolution it was given.
// Selected objects are copied when selected, so deleting one that is still selected leaves
// the context drawing with what it had.
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/GdiDefs.h"

#include <QFont>
#include <QPointF>
#include <QRectF>

#include <string>
#include <vector>

class CEnhMetaFile;
class QPainter;

class CDC {
public:
    // A context drawing on the painter, at the painter device's resolution.
    explicit CDC(QPainter* painter);
    // A context drawing on the painter (or, without one, only measuring) at dpiX x dpiY device
    // units per inch.
    CDC(QPainter* painter, double dpiX, double dpiY);
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    QPainter* GetPainter() const { return m_painter; }
    double GetDpiX() const { return m_dpiX; }
    double GetDpiY() const { return m_dpiY; }

    int SetMapMode(int mode);  // returns the previous mode; 0 for a mode not supported
    int GetMapMode() const { return m_mapMode; }
    BOOL IsPrinting() const { return m_printing; }
    void SetPrinting(BOOL printing) { m_printing = printing; }

    // Each returns the object selected before (the context's own default at first).
    CFont* SelectObject(CFont* font);
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    const LOGFONT& GetSelectedFont() const { return m_font; }

    UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const { return m_textAlign; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }
    COLORREF SetTextColor(COLORREF color);
    COLORREF SetBkColor(COLORREF color);

    virtual BOOL TextOut(int x, int y, const std::string& text);
    // Text laid out in a rectangle (DT_ formats); returns the text's height in logical units.
    // With DT_CALCRECT nothing is drawn and the rectangle is fitted to the text.
    virtual int DrawText(const std::string& text, CRect& rect, UINT format);
    CSize GetTextExtent(const std::string& text) const;
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;

    CPoint MoveTo(int x, int y);
    CPoint GetCurrentPosition() const { return m_position; }
    virtual BOOL LineTo(int x, int y);
    // Outlined with the pen and filled with the brush (white unless another is selected).
    virtual BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(const CRect& rect) { return Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
    virtual void FillRect(const CRect& rect, const CBrush* brush);
    // The ellipse inscribed in the rectangle, outlined with the pen and filled with the brush.
    virtual BOOL Ellipse(int left, int top, int right, int bottom);

    // Narrows the clip region to the rectangle; SaveDC/RestoreDC bring back the wider one.
    void IntersectClipRect(const CRect& rect);
    [[nodiscard]] int SaveDC();
    // Restores the state saved by SaveDC number saved (-1: the last one).
    BOOL RestoreDC(int saved);

    // Plays the picture scaled into the rectangle, clipped to it; skipBitmaps leaves out its
    // bitmap transfers (pixmaps and images).
    virtual BOOL PlayMetaFile(const CEnhMetaFile& metaFile, const CRect& bounds, bool skipBitmaps = false);

    // Coordinates: logical to device units of the painter and back.
    QPointF LPtoDP(double x, double y) const;
    QRectF LPtoDP(const CRect& rect) const;  // normalised
    CPoint DPtoLP(QPointF point) const;
    CRect DPtoLP(const QRectF& rect) const;  // left/top is the device top left
    double LogicalToDeviceY(double length) const;  // a length, always positive

    // The Qt font the selected font is drawn with.
    QFont RealizeFont() const;

protected:
    struct PenState {
        int style = PS_SOLID;
        int width = 0;
        COLORREF color = 0;
    };
    struct BrushState {
        bool hollow = false;
        COLORREF color = RGB(255, 255, 255);
    };
    const PenState& GetPenState() const { return m_pen; }
    const BrushState& GetBrushState() const { return m_brush; }

protected:
    // A context that draws through a painter of its own (the off-screen context).
    void SetPainter(QPainter* painter) { m_painter = painter; }

private:
    struct Saved;
    bool Painting() const;
    double ScaleX() const;
    double ScaleY() const;
    void ApplyPen() const;

    QPainter* m_painter = nullptr;
    double m_dpiX = 96.0;
    double m_dpiY = 96.0;
    int m_mapMode = MM_TEXT;
    BOOL m_printing = 0;

    CFont m_defaultFont;
    CPen m_defaultPen;
    CBrush m_defaultBrush;
    CFont* m_pFont = nullptr;
    CPen* m_pPen = nullptr;
    CBrush* m_pBrush = nullptr;
    LOGFONT m_font;
    PenState m_pen;
    BrushState m_brush;

    UINT m_textAlign = TA_LEFT | TA_TOP;
    int m_bkMode = OPAQUE;
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_bkColor = RGB(255, 255, 255);
    CPoint m_position;
    std::vector<Saved> m_saved;
};
