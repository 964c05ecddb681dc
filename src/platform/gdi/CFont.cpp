#include "platform/gdi/CFont.h"

#include "platform/core/TextUtil.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <cmath>

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, uint8_t italic,
                       uint8_t underline, uint8_t strikeOut, uint8_t charSet, uint8_t outPrecision,
                       uint8_t clipPrecision, uint8_t quality, uint8_t pitchAndFamily,
                       const std::string& faceName)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    lf.lfFaceName = faceName;
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont)
{
    if (!logFont || m_created)
        return 0;
    m_logFont = *logFont;
    m_created = true;
    return 1;
}

int CFont::GetLogFont(LOGFONT* logFont) const
{
    if (!logFont || !m_created)
        return 0;
    *logFont = m_logFont;
    return 1;
}

BOOL CFont::DeleteObject()
{
    if (!m_created)
        return 0;
    m_created = false;
    m_logFont = LOGFONT{};
    return 1;
}

namespace {

enum class Kind { Serif, Sans, Mono };

Kind KindOf(const std::string& face, uint8_t pitchAndFamily)
{
    const std::string f = text::ToLower(face);
    if (f.find("courier") != std::string::npos || f.find("mono") != std::string::npos ||
        f.find("consol") != std::string::npos || f.find("fixed") != std::string::npos)
        return Kind::Mono;
    if (f.find("times") != std::string::npos || f.find("roman") != std::string::npos ||
        (f.find("serif") != std::string::npos && f.find("sans") == std::string::npos) ||
        f.find("georgia") != std::string::npos || f.find("garamond") != std::string::npos)
        return Kind::Serif;
    if (!f.empty())
        return Kind::Sans;
    switch (pitchAndFamily & 0xF0) {
    case FF_ROMAN:
        return Kind::Serif;
    case FF_MODERN:
        return Kind::Mono;
    default:
        return Kind::Sans;
    }
}

} // namespace

QString CFont::ResolveFace(const std::string& face, uint8_t pitchAndFamily)
{
    const QString asked = QString::fromStdString(face);
    const QStringList families = QFontDatabase::families();
    if (!asked.isEmpty() && families.contains(asked, Qt::CaseInsensitive))
        return asked;
    static const char* const kSerif[] = {"Liberation Serif", "DejaVu Serif"};
    static const char* const kSans[] = {"Liberation Sans", "DejaVu Sans"};
    static const char* const kMono[] = {"Liberation Mono", "DejaVu Sans Mono"};
    const char* const* list = kSans;
    switch (KindOf(face, pitchAndFamily)) {
    case Kind::Serif:
        list = kSerif;
        break;
    case Kind::Mono:
        list = kMono;
        break;
    case Kind::Sans:
        break;
    }
    for (int i = 0; i < 2; ++i)
        if (families.contains(QString::fromLatin1(list[i]), Qt::CaseInsensitive))
            return QString::fromLatin1(list[i]);
    // Nothing known is installed: let Qt's own matching pick.
    return asked.isEmpty() ? QString::fromLatin1(list[0]) : asked;
}

QFont CFont::ToQFont(const LOGFONT& logFont, double emPixels)
{
    QFont font(ResolveFace(logFont.lfFaceName, logFont.lfPitchAndFamily));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(emPixels))));
    const int weight = logFont.lfWeight <= 0 ? FW_NORMAL : std::clamp(logFont.lfWeight, 1, 1000);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    // Positions are measured in the units of the page, not snapped to screen pixels.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}
