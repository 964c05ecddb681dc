#pragma once
// How a test was acquired, read-only: the instrument that recorded it and the build that
// created its data set. "Copy Info" (the dialog's cancel command) puts the same information
// on the clipboard as plain text and leaves the dialog open. The dialogs of the test
// families add their transducer or channel data to both.
#include "platform/ui/dialogs/CDialog.h"

#include <string>
#include <vector>

class CAcqSet;
class CSensor;
class CTest;

class CAcqInfoDlg : public CDialog {
public:
    enum : int { IDD = 366, IDC_MODEL = 3235, IDC_VERSION = 3241 };
    static constexpr char kNotAvailable[] = "Not Available";

    explicit CAcqInfoDlg(CWnd* parent = nullptr);

    void SetTest(CTest* test) { m_pTest = test; }
    void SetAcqSet(CAcqSet* set) { m_pAcqSet = set; }
    CTest* GetTest() const { return m_pTest; }
    CAcqSet* GetAcqSet() const { return m_pAcqSet; }

    // The text "Copy Info" puts on the clipboard; empty without a test.
    std::string BuildInfoText() const;

    // Whether the sensor carries transducer data (a serial number that is not the gas gun's).
    static bool HasTransducerData(const CSensor* sensor);
    // The values as the fields and the copied text show them (" " without a sensor).
    static std::string Rating(const CSensor* sensor);
    static std::string Coefficient(const CSensor* sensor, int index, bool copied);
    static std::string Number(double value, bool copied);
    static std::string CalibrationDate(const CSensor* sensor);
    static std::string ZeroDate(const CSensor* sensor);

    // A row of the template: a label and its read-only field.
    struct Row {
        const char* label;
        int id;
    };
    // Two columns of rows below the model and version fields, then OK and "Copy Info".
    static DialogTemplate MakeTemplate(int id, const char* caption, int versionId, const std::vector<Row>& left,
                                       const std::vector<Row>& right = {}, int extraHeight = 0);

protected:
    CAcqInfoDlg(DialogTemplate dialogTemplate, CWnd* parent, int versionId);

    BOOL OnInitDialog() override;
    void OnCancel() override;

    // The family's fields and lines, after the common ones; only called with a test.
    virtual void FillDetails() {}
    virtual void AppendDetails(std::string& text) const { (void)text; }

    static void Line(std::string& text, const char* label, const std::string& value);
    // "Coefficient C1:  " to "Coefficient C6:  " with the sensor's coefficients 0 to 5.
    static void CoefficientLines(std::string& text, const CSensor* sensor);

private:
    CTest* m_pTest = nullptr;
    CAcqSet* m_pAcqSet = nullptr;
    int m_nVersionId;
};
