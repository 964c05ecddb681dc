#pragma once
// A push button, check box, option (radio) button or group box. Notifies BN_CLICKED; an
// automatic check box or option button has already changed its state when it does.
#include "platform/ui/windows/CWnd.h"

class QAbstractButton;

class CButton : public CWnd {
public:
    std::string GetClassName() const override { return "Button"; }
    QAbstractButton* Button() const;

    // BST_CHECKED or BST_UNCHECKED.
    int GetCheck() const;
    // Sets the state without a notification; unchecking an option button of a group leaves
    // the whole group unchecked.
    void SetCheck(int state);
    static void SetCheckOf(QAbstractButton* button, int state);
};
