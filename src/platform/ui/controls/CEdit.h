#pragma once
// An edit field over QLineEdit, or over QPlainTextEdit for ES_MULTILINE (the selection and
// limit operations are the single-line field's). Notifies EN_CHANGE, EN_SETFOCUS and
// EN_KILLFOCUS.
#include "platform/ui/windows/CWnd.h"

class QLineEdit;

class CEdit : public CWnd {
public:
    std::string GetClassName() const override { return "Edit"; }
    QLineEdit* Edit() const;

    // Selects start..end (end -1: to the end of the text); start -1 removes the selection.
    void SetSel(int start, int end = -1);
    void GetSel(int& start, int& end) const;
    void ReplaceSel(const std::string& text);
    // At most this many characters may be typed; 0 lifts the limit.
    void LimitText(int maxChars = 0);
    int GetLimitText() const;
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    // A multi-line field: tab stops at the columns of its current text in its own font (each
    // column a little after the widest text of the one before it), so text laid out in columns
    // by tabs lines up at any font size. Returns where the last column starts in pixels; 0 for
    // a one-line field or a text without tabs.
    double FitTabStops();
    // A single-line edit at least as wide as its text (a path shown whole), up to most of the
    // screen's width; the dialog's layout grows with it.
    void WidenToText();

protected:
    void OnStyleChanged() override;
};
