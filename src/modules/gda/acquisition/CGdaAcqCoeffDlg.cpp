/*
 * Shows one channel's name, rate, units and conversion coefficients in read-only edits. The
 * template is built in code, and OnInitDialog then creates the data group, binds each member to
 * its edit and loads the members, in that order. The acquisition set is searched by channel number
 * while the dialog opens, and the edits show copies held in the dialog's own members.
 */
#include "modules/gda/acquisition/CGdaAcqCoeffDlg.h"

#include "framework/controls/CExEdit.h"
#include "model/test/CAcqSet.h"
#include "model/test/CChannel.h"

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
    // Adds a label, an edit and, when given, a unit, then moves y down by 16. The first row sits
    // at 8 and the eighth at 120, so OK starts at 136 + 4 = 140 and ends at 154, inside the height
    // of 170. Another row needs a larger cy.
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
    CreateDataObjects();
    BindControls();
    LoadValues();
    return TRUE;
}

void CGdaAcqCoeffDlg::CreateDataObjects()
{
    m_group.Create(this, kGroupOwner, kGroupName);
}

void CGdaAcqCoeffDlg::BindControls()
{
    const CRuntimeClass* edit = RUNTIME_CLASS(CExEdit);
    m_group.Bind({
        {"m_pdoC1", "C1", 1, &m_c[0], IDC_C1, edit},
        {"m_pdoC2", "C2", 1, &m_c[1], IDC_C2, edit},
        {"m_pdoC3", "C3", 1, &m_c[2], IDC_C3, edit},
        {"m_pdoOffSet", "OffSet", 1, &m_dOffset, IDC_OFFSET, edit},
        {"m_pdoUnit", "Units", 5, &m_units, IDC_UNITS, edit},
        {"m_pdoChanName", "ChanName", 5, &m_name, IDC_NAME, edit},
        {"m_pdoSampleRate", "SampleRate", 1, &m_dRate, IDC_RATE, edit},
        {"m_pdoNormalized", "Normalized", 5, &m_normalized, IDC_NORMALIZED, edit},
    });
}

void CGdaAcqCoeffDlg::LoadValues()
{
    const CChannel* channel = m_pAcqSet ? m_pAcqSet->FindChannelById(m_nChannelId) : nullptr;
    // With no set or no such channel the members keep their missing values and the title stays the
    // template's.
    if (!channel)
        return;
    m_name = channel->GetName();
    m_normalized = channel->IsRatioMode() ? "Yes" : "No";
    m_dOffset = channel->GetCalOffset();
    m_units = channel->GetEngUnits();
    for (int k = 0; k < 3; ++k)
        m_c[k] = channel->GetCoefficient(k);
    m_dRate = channel->GetSampleRate();
    SetWindowText("Acquisition Coefficients - Channel " + std::to_string(m_nChannelId));
    // The members were written directly, so the group must bring the bound edits up to date.
    m_group.Refresh();
}

LRESULT CGdaAcqCoeffDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        m_group.Release();
        return result;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
