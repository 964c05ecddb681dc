#pragma once
// Asks for the serial number of a new transducer entry, as printed on the transducer's label,
// and checks it: a dynamometer transducer ("DYNA") is HT, HLT or PRT and a number, any other
// kind PT and a number; an existing entry's name is refused. The caller creates the entry.
#include "platform/ui/dialogs/CDialog.h"

#include <string>

class CNewSensorDlg : public CDialog {
public:
    static constexpr int IDD = 170;
    enum : int { IDC_SERIAL = 2007, IDC_EXAMPLE = 2227 };
    enum : UINT { IDS_SERIAL_MISSING = 1221, IDS_SERIAL_EXISTS = 1225 };
    static constexpr const char* kCharactersInvalid = "The characters entered for the Serial Number are not valid";
    static constexpr const char* kNumbersInvalid = "The numbers entered for the Serial Number are not valid!";

    explicit CNewSensorDlg(CWnd* parent = nullptr);

    static DialogTemplate MakeTemplate();

    void SetSensorKind(const std::string& kind) { m_strSensorKind = kind; }
    const std::string& GetSensorKind() const { return m_strSensorKind; }
    // The accepted serial number (upper case, trimmed) after OK.
    const std::string& GetSerialNumber() const { return m_strSerialNumber; }

    enum class SerialCheck { Valid, BadCharacters, BadNumbers };
    // The kind's rule on a trimmed, upper-case serial number.
    [[nodiscard]] static SerialCheck CheckSerial(const std::string& serial, const std::string& kind);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::string m_strSensorKind;
    std::string m_strSerialNumber;
};
