/*
 * Derives the texts of one export column from its data object: the key that the configuration
 * files store, the heading a person reads and the value. Each is read from the object at the time
 * of the call, so the object must outlive the column; a null object gives a fixed placeholder
 * instead.
 */
#include "io/exportconfig/CDataExportDataDesc.h"

#include "framework/data/CDataObject.h"
#include "platform/core/TextUtil.h"

namespace {

std::string OneLine(std::string s)
{
    // Pairs go first so that a CR LF becomes one blank, not two.
    for (size_t at = s.find("\r\n"); at != std::string::npos; at = s.find("\r\n", at + 1))
        s.replace(at, 2, " ");
    // A lone CR or LF would break the row just as well.
    for (char& c : s)
        if (c == '\r' || c == '\n')
            c = ' ';
    return s;
}

} // namespace

CDataExportDataDesc::CDataExportDataDesc(CDataObject* object, int cell, int position)
    : m_pObject(object), m_nCell(cell), m_nPosition(position)
{
}

// Saved configurations find their columns by this text, so changing how it is formed loses the
// choices stored under the old keys.
std::string CDataExportDataDesc::GetKey() const
{
    if (!m_pObject)
        return "NO KEY WORD";
    const std::string name = m_pObject->GetName();
    return m_nCell > 0 ? text::Format("%s%d", name.c_str(), m_nCell + 1) : name;
}

std::string CDataExportDataDesc::GetDescription(bool withUnit) const
{
    if (!m_pObject)
        return "NO DESCRIPTION";
    const std::string caption = m_pObject->GetCaption();
    std::string text;
    // Text must stand before "Goodman" for this branch. The factors repeat every three cells: cell
    // 4 gives 4 % 3 = 1, so "0.8".
    const size_t goodman = caption.find("Goodman");
    if (goodman != std::string::npos && goodman > 0) {
        static const char* const kFactors[] = {"1.0", "0.8", "0.6"};
        text = "% " + caption + " " + kFactors[m_nCell % 3];
    } else if (caption == "Rod Type" || caption == "Rod Length" || caption == "Rod Diameter") {
        text = (m_nCell == 0 ? std::string("Top Taper") : text::Format("Taper %d", m_nCell + 1)) + " " + caption;
    } else if (m_nCell > 0) {
        text = text::Format("%s %d", caption.c_str(), m_nCell + 1);
    } else {
        text = caption;
    }
    if (withUnit) {
        // The unit is read from cell 0 whichever cell the column shows.
        const std::string unit = m_pObject->GetText(0, CDataObject::kTextUnit);
        if (unit == "%")
            text += " (%)";
        else if (const std::string trimmed = text::Trim(unit); !trimmed.empty())
            text += " (" + trimmed + ")";
    }
    return OneLine(text);
}

std::string CDataExportDataDesc::GetValueText() const
{
    if (!m_pObject)
        return "NO DATA";
    return OneLine(m_pObject->GetText(m_nCell, CDataObject::kTextValue));
}
