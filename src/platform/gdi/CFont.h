#pragma once
// A font as the program creates it: by height, weight and face name. The description is kept
// as given and turned into a Qt font only when text is drawn, in the mapping of that moment.
// Faces missing on this machine are replaced by installed look-alikes (see ResolveFace).
#include "platform/gdi/GdiDefs.h"

#include <QFont>

#include <string>

class CFont {
public:
    CFont() = default;

    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, uint8_t italic,
                    uint8_t underline, uint8_t strikeOut, uint8_t charSet, uint8_t outPrecision, uint8_t clipPrecision,
                    uint8_t quality, uint8_t pitchAndFamily, const std::string& faceName);
    BOOL CreateFontIndirect(const LOGFONT* logFont);
    // Fills the description; 0 for a font not created.
    int GetLogFont(LOGFONT* logFont) const;
    BOOL DeleteObject();
    bool IsCreated() const { return m_created; }
    const LOGFONT& GetDescription() const { return m_logFont; }

    // The installed family drawn for a face: the face itself when present, else a metric
    // look-alike (Liberation), else DejaVu, chosen by the face or the font's family bits.
    static QString ResolveFace(const std::string& face, uint8_t pitchAndFamily);
    // A Qt font for the description, with its character height in device pixels.
    static QFont ToQFont(const LOGFONT& logFont, double emPixels);

private:
    LOGFONT m_logFont;
    bool m_created = false;
};
