/*
 * Lists the channels of an acquisition set in a report-style table and writes the same table as
 * comma-separated text. RowOf turns a channel into eight strings, and both FillDetails and
 * AppendDetails use it, so a row reads the same in both. The template starts from the base's
 * layout, passed no rows, and is then resized to hold the list.
 */
#include "selection/dialogs/CGDAAcqInfoDlg.h"

#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"

#include <array>

namespace {

constexpr int kColumns = 8;

DialogTemplate GdaTemplate()
{
    DialogTemplate t = CAcqInfoDlg::MakeTemplate(CGDAAcqInfoDlg::IDD, "Acquisition Information",
                                                 CAcqInfoDlg::IDC_VERSION, {}, {}, 120);
    const int rowsWidth = t.cx;
    t.cx = 400;
    const int top = 7 + 15 + 15 + 4;
    t.items.push_back({CGDAAcqInfoDlg::IDC_CHANNELS, DialogItemKind::ListView, "",
                       LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP, 7, top, t.cx - 14, 116});
    // The base placed the buttons for its own width; shifting both by the change in width keeps
    // their distance from the right edge. From a width of 250 they would move 150 units.
    for (DialogItem& item : t.items)
        if (item.id == IDOK || item.id == IDCANCEL)
            item.x += t.cx - rowsWidth;
    return t;
}

// The texts of a channel's row: label, name, unit, then C1, C2, C3, real unit and offset.
std::array<std::string, kColumns> RowOf(const CChannel& channel)
{
    std::array<std::string, kColumns> row;
    row[0] = channel.GetLabel();
    row[1] = channel.GetName();
    row[2] = channel.GetSignalUnits();
    if (channel.IsUseEngUnits()) {
        // Coefficients 0 to 2 land in columns 3 to 5, leaving 6 and 7 for unit and offset.
        for (int i = 0; i < 3; ++i)
            row[3 + static_cast<size_t>(i)] = CAcqInfoDlg::Number(channel.GetCoefficient(i), true);
        row[6] = channel.GetEngUnits();
        row[7] = CAcqInfoDlg::Number(channel.GetCalOffset(), true);
    } else {
        for (size_t i = 3; i < kColumns; ++i)
            row[i] = CGDAAcqInfoDlg::kNoConversion;
    }
    return row;
}

} // namespace

CGDAAcqInfoDlg::CGDAAcqInfoDlg(CWnd* parent) : CAcqInfoDlg(GdaTemplate(), parent, IDC_VERSION)
{
}

BOOL CGDAAcqInfoDlg::OnInitDialog()
{
    // The list is attached before the base initialises, because FillDetails inserts columns and
    // rows through m_Channels.
    m_Channels.SubclassDlgItem(IDC_CHANNELS, this);
    return CAcqInfoDlg::OnInitDialog();
}

void CGDAAcqInfoDlg::FillDetails()
{
    const CAcqSet* set = GetAcqSet();
    if (!set)
        return;
    const int w = m_Channels.GetClientRect().Width();
    m_Channels.InsertColumn(0, "A/D Channel", static_cast<int>(w * 0.22));
    m_Channels.InsertColumn(1, "Name", static_cast<int>(w * 0.22));
    const char* const centred[] = {"Unit", "C1", "C2", "C3", "Real Unit", "Offset"};
    for (int i = 0; i < 6; ++i)
        m_Channels.InsertColumn(2 + i, centred[i], static_cast<int>(w * 0.095));
    for (int i = 0; i < set->GetChannelCount(); ++i) {
        const CChannel* channel = set->GetChannel(i);
        if (!channel)
            continue;
        const auto row = RowOf(*channel);
        const int item = m_Channels.InsertItem(m_Channels.GetItemCount(), row[0], 0);
        // Null channels are skipped, so row and channel numbers can differ: if channel 1 is null,
        // channel 2 lands in row 1 but keeps 2 as its item data.
        m_Channels.SetItemData(item, static_cast<DWORD_PTR>(i));
        for (int c = 1; c < kColumns; ++c)
            m_Channels.SetItemText(item, c, row[static_cast<size_t>(c)]);
    }
}

void CGDAAcqInfoDlg::AppendDetails(std::string& text) const
{
    // The heading is written even when there is no set.
    text += "A/D Channel, Name, Unit, C1, C2, C3, Real Unit, Offset\n";
    const CAcqSet* set = GetAcqSet();
    if (!set)
        return;
    for (int i = 0; i < set->GetChannelCount(); ++i) {
        const CChannel* channel = set->GetChannel(i);
        if (!channel)
            continue;
        // The copied line keeps the order of the stored values: real unit before offset.
        const auto row = RowOf(*channel);
        for (const std::string& value : row)
            text += value + ", ";
        text += '\n';
    }
}
