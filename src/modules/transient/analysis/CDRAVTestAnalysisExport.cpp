// The text export of a pressure-transient test's shots: three tab-separated tables of the
// shots with results and the shot entry table of every entry with its columns aligned on
// their decimal points. Written whole through CAtomicFile: a failed write keeps the old file.
#include "modules/transient/analysis/CDRAVTestAnalysis.h"
#include "modules/transient/shots/CShotEntry.h"
#include "platform/core/archive/CFileException.h"
#include "platform/core/TextUtil.h"
#include "platform/sys/files/CAtomicFile.h"
#include "platform/ui/dialogs/MessageBoxService.h"


namespace {

void Cell(std::string& out, double v)
{
    out += text::Format("%g\t", v == kMissingValue ? 0.0 : v);
}

// The text padded on the left so that its integer part with the point fills width; then
// the two spaces that end every column. Width 0 leaves the text as it is.
void Column(std::string& out, const std::string& text, size_t width)
{
    const size_t point = text.find('.');
    const size_t integer = point == std::string::npos ? text.size() : point + 1;
    if (integer < width)
        out.append(width - integer, ' ');
    out += text;
    out += "  ";
}

} // namespace

std::string CDRAVTestAnalysis::FormatExport(int layout) const
{
    std::string out;
    if (layout < 0 || layout > 3)
        return out;
    for (int i = 0; i < GetShotCount(); ++i) {
        const CShotEntry& s = *GetShotEntry(i);
        if (layout == 3) {
            Column(out, s.FormatShotLabel(i), 0);
            Column(out, s.FormatElapsedByUnit(m_nElapsedUnit), 6);
            Column(out, s.FormatRunNumber(), 0);
            Column(out, s.FormatBatteryVoltage(), 3);
            Column(out, s.FormatCasingPressure(), 5);
            Column(out, s.FormatTransducerTemp(), 4);
            Column(out, s.FormatTimeToLiquid(), 3);
            Column(out, s.FormatVelocityFtS(), 5);
            Column(out, s.FormatDepthToLiquid(), 5);
            Column(out, s.FormatCorrectionFactor(), 2);
            Column(out, s.FormatBHP(), 6);
            out += "\n";
            continue;
        }
        // A shot still being taken has no final values yet.
        if (!s.HasResults() || s.IsPreShot() || s.IsOmitted() || i == m_nCurrentShot)
            continue;
        if (layout == 0) {
            Cell(out, s.GetElapsedMinutes());
            Cell(out, s.GetCasingPressure());
            Cell(out, s.GetDepthToLiquid(false));
            Cell(out, s.m_dBHP);
            Cell(out, s.m_dLiquidAfterflow);
            Cell(out, s.m_dGasAfterflow);
        } else {
            Cell(out, layout == 1 ? s.GetElapsedHours() : s.GetElapsedMinutes());
            Cell(out, s.m_dBHP);
        }
        out += "\n";
    }
    return out;
}

int CDRAVTestAnalysis::Export(const std::string& path, int layout)
{
    if (layout < 0 || layout > 3)
        return 0;
    try {
        CAtomicFile out(path);
        const std::string text = FormatExport(layout);
        if (std::fwrite(text.data(), 1, text.size(), out.GetFile()) != text.size())
            throw CFileException(CFileException::genericException, 0, path);
        out.Commit();
        return 1;
    } catch (const CException&) {
        AfxMessageBox("Error: Unable to open file.", MB_OK);
        return 0;
    }
}
