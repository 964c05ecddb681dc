#pragma once
// "File Transfer Selection": the channels of a general-acquisition recording, one entry for
// the signal and, for a converting channel, one for its engineering values, written to a
// comma-separated text file as the operator checks them.
#include "app/controls/CNewList.h"
#include "modules/gda/FormattingData.h"
#include "platform/ui/dialogs/CDialog.h"
#include "platform/ui/dialogs/DialogTemplate.h"

#include <functional>
#include <string>
#include <vector>

class CAcqSet;
class CChannel;

class CGDAXFerSelectDlg : public CDialog {
public:
    enum : int { IDD = 374, IDC_LIST = 3490, IDC_SELECT_ALL = 3492, IDC_CLEAR_ALL = 3493, IDC_INCLUDE_BWF = 3495 };
    static constexpr const char* kFilter =
        "Comma Seperated Value (*.csv)|*.csv|Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
    static constexpr const char* kNothingChecked = "No files selected!";
    static constexpr const char* kNotWritten = "The file could not be written:\n%s";

    explicit CGDAXFerSelectDlg(CWnd* parent = nullptr);
    static DialogTemplate MakeTemplate();
    void SetAcqSet(CAcqSet* set) { m_pAcqSet = set; }

    // The entries of a set: every channel holding samples, its engineering values after it
    // when it converts.
    static std::vector<FormattingData> BuildEntries(const CAcqSet& set);
    // "Channel [n] : name (units)", or "label (units)" for a channel without a name.
    static std::string GetChannelText(const CChannel& channel, bool engineering);
    // The file's text for the chosen entries: the header of captions, then a line per sample
    // index, "%f" values, an empty field where an entry has run out; CR LF after every line.
    // A caption holding a comma, a quote or a line end is quoted.
    static std::string FormatCsv(const CAcqSet& set, const std::vector<FormattingData>& chosen);

    const std::vector<FormattingData>& GetEntries() const { return m_entries; }
    CNewList& GetList() { return m_List; }
    void OnListClick(int item);
    void OnSelectAll();
    void OnClearAll();
    enum class WriteResult { Written, Cancelled, Failed };
    // Asks for the file and writes the checked entries whole or not at all; a failure is
    // shown to the operator.
    [[nodiscard]] WriteResult WriteFile();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<FormattingData> Checked() const;

    CAcqSet* m_pAcqSet = nullptr;  // not owned
    std::vector<FormattingData> m_entries;
    CNewList m_List;
};
