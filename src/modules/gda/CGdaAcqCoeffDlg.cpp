/*
 * Builds and fills a dialog that lists one channel's conversion settings. MakeTemplate lays out a
 * label and a read-only box for each value. When the dialog opens, OnInitDialog runs LoadValues,
 * which finds the channel by its id, keeps each value as text in a member and copies those members
 * into the boxes.
 */
#include "modules/gda/CGdaAcqCoeffDlg.h"

#include "model/CAcqSet.h"
#include "model/CChannel.h"
#include "platform/core/TextUtil.h"

namespace {

std::string Number(double value)
{
    // %g keeps six significant digits and drops trailing zeros: 2.50 gives "2.5" and 1234567 gives
    // "1.23457e+06".
    return text::Format("%g", value);
}

} // namespace

CGdaAcqCoeffDlg::CGdaAcqCoeffDlg(const CAcqSet* set, int channelId, CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_pAcqSet(set), m_nChannelId(channelId)
{
}

DialogTemplate CGdaAcqCoeffDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = kCaption;
    t.cx = 220;
    t.cy = 170;
    int y = 8;
    // Captures y by reference, so each call moves the next row down by 16. The first row is at 8
    // and the eighth at 120, which leaves y at 136 and puts the OK button at 140.
    auto row = [&](const char* label, int id, const char* unit = nullptr) {
        t.items.push_back({0, K::Static, label, 0, 8, y + 2, 90, 8});
        t.items.push_back({id, K::Edit, "", ES_READONLY, 100, y, 80, 12});
        if (unit)
            t.items.push_back({0, K::Static, unit, 0, 184, y + 2, 20, 8});
        y += 16;
    };
    row("Name:", IDC_NAME);
    row("Aquition Sample Rate:", IDC_RATE, "Hz");
    row("Normalized:", IDC_NORMALIZED);
    row("Units:", IDC_UNITS);
    row("C1:", IDC_C1);
    row("C2:", IDC_C2);
    row("C3:", IDC_C3);
    row("Channel Offset:", IDC_OFFSET);
    t.items.push_back({IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 85, y + 4, 50, 14});
    return t;
}

BOOL CGdaAcqCoeffDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    LoadValues();
    return TRUE;
}

void CGdaAcqCoeffDlg::LoadValues()
{
    // Without a set or a matching channel, the members, the boxes and the window title are left as
    // they were.
    const CChannel* channel = m_pAcqSet ? m_pAcqSet->FindChannelById(m_nChannelId) : nullptr;
    if (!channel)
        return;
    m_name = channel->GetName();
    m_normalized = channel->IsRatioMode() ? "Yes" : "No";
    m_offset = Number(channel->GetCalOffset());
    m_units = channel->GetEngUnits();
    for (int k = 0; k < 3; ++k)
        m_c[k] = Number(channel->GetCoefficient(k));
    m_rate = Number(channel->GetSampleRate());
    SetWindowText("Acquisition Coefficients - Channel " + std::to_string(m_nChannelId));
    // Pairs each item with the address of its member, so no text is copied; an item the window
    // lacks is skipped.
    const std::pair<int, const std::string*> fields[] = {
        {IDC_NAME, &m_name},     {IDC_RATE, &m_rate},   {IDC_NORMALIZED, &m_normalized}, {IDC_UNITS, &m_units},
        {IDC_C1, &m_c[0]},       {IDC_C2, &m_c[1]},     {IDC_C3, &m_c[2]},               {IDC_OFFSET, &m_offset},
    };
    for (const auto& [id, value] : fields)
        if (CWnd* edit = GetDlgItem(id))
            edit->SetWindowText(*value);
}
