#pragma once
// A dialog built from a template. Every item is reached by its id (GetDlgItem and the item
// helpers) and has an object of its kind (CEdit, CComboBox, CButton, CStatic, CListBox,
// CListCtrl) until a control takes it over with SubclassDlgItem. Commands from buttons arrive
// in OnCommand; IDOK and IDCANCEL run OnOK and OnCancel, which end the dialog. Escape and the
// window's close box are IDCANCEL.
//
// DoModal runs the modal loop; while a UiScript is installed it runs the script's handler for
// the dialog instead, so tests never wait.
#include "platform/ui/windows/CWnd.h"
#include "platform/ui/dialogs/DialogTemplate.h"

#include <memory>
#include <vector>

class QDialog;

class CDialog : public CWnd {
public:
    explicit CDialog(DialogTemplate dialogTemplate, CWnd* parent = nullptr);
    ~CDialog() override;

    std::string GetClassName() const override { return "#32770"; }
    const DialogTemplate& Template() const { return m_template; }

    // Builds, initialises and runs the dialog; returns the EndDialog result. The widgets are
    // destroyed before it returns.
    virtual INT_PTR DoModal();
    // Builds, initialises and shows the dialog without a modal loop.
    BOOL Create(CWnd* parent = nullptr);
    void EndDialog(int result);
    // True once EndDialog ran (for the current run).
    bool HasEnded() const { return m_ended; }
    int Result() const { return m_result; }

    void SetDlgItemText(int id, const std::string& text);
    std::string GetDlgItemText(int id) const;
    void CheckDlgButton(int id, int state);
    int IsDlgButtonChecked(int id) const;
    // Checks the option button id and unchecks the others of first..last.
    void CheckRadioButton(int firstId, int lastId, int checkId);
    // The checked option button of first..last, 0 when none.
    int GetCheckedRadioButton(int firstId, int lastId) const;
    // Converts a rectangle from dialog units to pixels of this dialog's font.
    CRect MapDialogRect(CRect rect) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // After the items exist; the place to create the bound controls.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Builds the dialog as a child of the host widget (a page inside its sheet); the owner
    // stays the parent window. Runs no initialisation.
    void BuildChild(CWnd* owner, QWidget* host);

private:
    void Build(CWnd* parent, QWidget* host = nullptr);
    void BuildItems();

    DialogTemplate m_template;
    CWnd* m_parent;
    std::vector<std::unique_ptr<CWnd>> m_items;
    bool m_ended = false;
    int m_result = IDCANCEL;
};
