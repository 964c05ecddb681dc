/*
 * Shows the well state, the depth to liquid, the pressures and the gas flow of the analysis as one
 * block of text. OnSetActive builds the text again on each activation, so it follows whatever the
 * analysis holds by then.
 */
#include "modules/acoustic/CBHPPage.h"

#include "modules/acoustic/CQFTestAnalysis.h"

#include "platform/core/TextUtil.h"

namespace {
// A value at or below kMissingValue, or a NaN, is shown as a mark instead of a number.
std::string Value(double v, const char* format)
{
    return v > kMissingValue ? text::Format(format, v) : std::string("- * -");
}
} // namespace

CBHPPage::CBHPPage(int templateId, UINT captionId, CTest* test) : CAcuAnalPage(templateId, captionId, test, kHelpContext)
{
}

std::string CBHPPage::SummaryText() const
{
    if (!m_pAnalysis)
        return {};
    const CQFTestAnalysis& a = *m_pAnalysis;
    return "Well State: " + a.m_strWellState + "\r\n" + "Depth to Liquid Level: " + Value(a.m_Depth.md, "%.1f") +
           " ft\r\n" + "Producing BHP: " + Value(a.m_Pressures.pbhp, "%.1f") + " psia\r\n" +
           "Pump Intake Pressure: " + Value(a.m_Pressures.pip, "%.1f") + " psia\r\n" +
           "Static BHP: " + Value(a.m_Pressures.sbhp, "%.1f") + " psia\r\n" +
           "Gas Flow: " + Value(a.m_Pressures.gasFlow, "%.1f") + " Mscf/D\r\n";
}

BOOL CBHPPage::OnSetActive()
{
    const BOOL result = CAcuAnalPage::OnSetActive();
    SetItemText(IDC_SUMMARY, SummaryText());
    return result;
}
