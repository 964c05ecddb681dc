#pragma once
// "Output Specifications": the delimiter, the summary file and whether to append to it; the
// settings also go into the batch configuration last saved or recalled. An existing file is
// replaced only after the user agrees.
#include "io/dataexport/CDataExportPageBase.h"

#include <string>

class CDataExportFileSpecsPage : public CDataExportPageBase {
public:
    enum : int {
        IDD = 325,
        IDC_COMMA = 2537,
        IDC_TAB = 2539,
        IDC_SEMICOLON = 2541,
        IDC_NAME = 3291,
        IDC_BROWSE = 2491,
        IDC_APPEND = 3350,
    };
    static constexpr const char* kReplaceQuestion = "NOTE:\nThe file %s already exists.\n\nDo you want to replace it?";
    static constexpr const char* kAppendQuestion =
        "NOTE:\nThe recalled batch configuration appends to the file %s, which already exists.\n\n"
        "Do you want to append the exported rows to it?";

    CDataExportFileSpecsPage();

    // The name as it will be used: "." and the default extension added when it holds no ".".
    std::string CompletedName(const std::string& typed) const;
    const std::string& GetDefaultExtension() const { return m_strDefaultExt; }
    int IsNameValid() const { return m_bNameValid; }
    void CheckFileName();

protected:
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void SetDelimiter(const std::string& delimiter);
    void Browse();
    std::string m_strDefaultExt = "csv";
    int m_bNameValid = 0;
};
