/*
 * Declares a dialog that shows one channel's settings as text. The constructor only stores the set
 * and the channel id; the strings are filled when the dialog opens, so the getters return empty
 * text until then.
 */
#pragma once
// The acquisition settings and conversion coefficients of one recorded channel, read-only.
#include "platform/ui/CDialog.h"
#include "platform/ui/DialogTemplate.h"

#include <string>

class CAcqSet;

class CGdaAcqCoeffDlg : public CDialog {
public:
    enum : int {
        IDD = 435,
        IDC_C1 = 4101,
        IDC_C2 = 4098,
        IDC_C3 = 4100,
        IDC_OFFSET = 2008,
        IDC_UNITS = 1775,
        IDC_NAME = 4106,
        IDC_RATE = 4104,
        IDC_NORMALIZED = 4107,
    };
    static constexpr const char* kCaption = "Aquistion Coefficients";

    CGdaAcqCoeffDlg(const CAcqSet* set, int channelId, CWnd* parent = nullptr);
    static DialogTemplate MakeTemplate();

    // The shown values; empty while the channel is not in the set.
    const std::string& GetC(int k) const { return m_c[k]; }
    const std::string& GetOffset() const { return m_offset; }
    const std::string& GetUnits() const { return m_units; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetRate() const { return m_rate; }
    const std::string& GetNormalized() const { return m_normalized; }

protected:
    BOOL OnInitDialog() override;

private:
    void LoadValues();

    // Not owned and may be null. It must still exist when the dialog opens, as LoadValues reads it
    // then.
    const CAcqSet* m_pAcqSet;
    int m_nChannelId;
    // Indexes 0 to 2 are shown as C1 to C3, and GetC takes the same range.
    std::string m_c[3];
    std::string m_offset, m_units, m_name, m_rate, m_normalized;
};
