/*
 * Builds and runs the dialog that asks for a new transducer's serial number. The layout is made in
 * code and the example text follows the sensor kind, so SetSensorKind has to be called before the
 * dialog opens. OK normalises the text, checks it against the kind's rule and then looks for an
 * existing entry; the dialog closes only when all three pass.
 */
#include "setup/sheet/CNewSensorDlg.h"

#include "instrument/CSensor_Mgr.h"
#include "platform/core/TextUtil.h"
#include "platform/ui/resources/StringTable.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// Empty text is no number. Taking each character as unsigned char matters because std::isdigit is
// undefined for negative values.
bool IsNumber(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

} // namespace

CNewSensorDlg::CNewSensorDlg(CWnd* parent) : CDialog(MakeTemplate(), parent)
{
    StringTable::AddMissing({
        {IDS_SERIAL_MISSING, "NOTE:\nMust provide complete Sensor Serial Number to Create New Sensor.\n e.g. PRT250, HT123."},
        {IDS_SERIAL_EXISTS, "NOTE:\n'%s' already exists in the sensors data base.\nPlease, use another name."},
    });
}

DialogTemplate CNewSensorDlg::MakeTemplate()
{
    using K = DialogItemKind;
    DialogTemplate t;
    t.id = IDD;
    t.caption = "Create New Transducer Entry";
    // The prompt needs the whole width at the default font.
    t.cx = 252;
    t.cy = 76;
    t.items = {
        {1753, K::Static, "Enter The Serial Number From The Label  On The Transducer:", 0, 7, 7, 238, 8},
        {IDC_SERIAL, K::Edit, "", 0, 7, 20, 120, 12},
        {IDC_EXAMPLE, K::Static, "", 0, 7, 36, 238, 8},
        {IDOK, K::PushButton, "OK", BS_DEFPUSHBUTTON, 139, 54, 50, 14},
        {IDCANCEL, K::PushButton, "Cancel", 0, 195, 54, 50, 14},
    };
    return t;
}

BOOL CNewSensorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_EXAMPLE, m_strSensorKind == CSensor_Mgr::kRoleDYNA ? "Example: HT 9880, PRT 3994, HLT4956"
                                                                          : "Example: PT 9880, PT 3994, PT 4956");
    return TRUE;
}

// Finds the prefix the kind allows, then requires digits alone after it. For the dynamometer kind
// "HT 9880" gives prefix 2 and, once trimmed, "9880", so it is valid; "HT" alone is BadNumbers.
// For another kind "PRT250" is BadCharacters, as it does not start with "PT".
CNewSensorDlg::SerialCheck CNewSensorDlg::CheckSerial(const std::string& serial, const std::string& kind)
{
    const std::string upper = text::ToUpper(serial);
    size_t prefix = 0;
    if (kind == CSensor_Mgr::kRoleDYNA) {
        if (upper.rfind("HT", 0) == 0)
            prefix = 2;
        else if (upper.rfind("HLT", 0) == 0 || upper.rfind("PRT", 0) == 0)
            prefix = 3;
    } else if (upper.rfind("PT", 0) == 0) {
        prefix = 2;
    }
    if (prefix == 0)
        return SerialCheck::BadCharacters;
    return IsNumber(text::Trim(upper.substr(prefix))) ? SerialCheck::Valid : SerialCheck::BadNumbers;
}

void CNewSensorDlg::OnOK()
{
    // Blanks inside the number stay, so "ht 9880" is kept and looked up as "HT 9880".
    m_strSerialNumber = text::ToUpper(text::Trim(GetDlgItemText(IDC_SERIAL)));
    if (m_strSerialNumber.empty()) {
        MessageBox(StringTable::Load(IDS_SERIAL_MISSING), {}, MB_OK);
        // Returning without the base OnOK keeps the dialog open for another try.
        return;
    }
    switch (CheckSerial(m_strSerialNumber, m_strSensorKind)) {
    case SerialCheck::BadCharacters: MessageBox(kCharactersInvalid, {}, MB_OK); return;
    case SerialCheck::BadNumbers: MessageBox(kNumbersInvalid, {}, MB_OK); return;
    case SerialCheck::Valid: break;
    }
    const CSensor_Mgr* sensors = CSensor_Mgr::GetSensor_Mgr();
    if (sensors && sensors->FindSensor(m_strSerialNumber)) {
        std::string text = StringTable::Load(IDS_SERIAL_EXISTS);
        if (const size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, m_strSerialNumber);
        MessageBox(text, {}, MB_OK);
        return;
    }
    CDialog::OnOK();
}
