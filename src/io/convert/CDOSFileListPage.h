#pragma once
// The conversion wizards' page of two lists: the files found in the DOS folder on the left,
// the files chosen on the right, moved between them by " >", ">>", "< " and "<<" (or a double
// click). Leaving the page hands the chosen names, in order, to the converter. The lists are
// filled again whenever the converter's refresh flag says the folder or the well changed.
#include "io/wizard/CTwoListPage.h"

#include <string>
#include <vector>

class CConvert_Mgr;

class CDOSFileListPage : public CTwoListPage {
public:
    enum : int {
        IDC_AVAILABLE = 1007,
        IDC_CHOSEN = 1035,
        IDC_ADD = 1015,
        IDC_ADD_ALL = 1029,
        IDC_REMOVE = 1023,
        IDC_REMOVE_ALL = 1042,
        IDC_ADD_LABEL = 1043,
        IDC_REMOVE_LABEL = 1044,
    };

    // The template with its text, the two list captions and the four buttons.
    static DialogTemplate MakeTemplate(int id, const std::string& caption, const std::string& text,
                                       const std::string& availableCaption, const std::string& chosenCaption);

    std::vector<std::string> GetAvailable() const;
    std::vector<std::string> GetChosen() const;

protected:
    CDOSFileListPage(DialogTemplate dialogTemplate, CConvert_Mgr& converter);

    // The names the folder offers now.
    virtual std::vector<std::string> FindFiles() const = 0;
    // At most one file may be chosen (the pressure-transient import).
    virtual bool SingleChoice() const { return false; }
    // Back and Next, or Back and Finish.
    virtual DWORD ForwardButton() const { return PSWIZB_NEXT; }

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    CConvert_Mgr& m_converter;

private:
    void Refill();
    void Move(CListBox& from, CListBox& to, bool all) override;
    void UpdateButtons() override;
};
