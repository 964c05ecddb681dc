#pragma once
// "Annotation Properties": a small tool window beside the analysis pages that shows the name,
// the time position and the details of the picked graph object (a cycle marker with its
// description, an annotation, a collar with its velocity and depth, an echo, the cursor). The
// analysis sheet creates it hidden and keeps it for its own life; closing it only hides it.
#include "platform/ui/dialogs/CDialog.h"

class CPLiftTestAnalysis;
struct CGraphObjectInfo;

class CGraphObjectProperties : public CDialog {
public:
    static constexpr const char* kTitle = "Annotation Properties";
    enum {
        IDD = 1220,
        IDC_NAME_LABEL = 2, IDC_NAME = 3,
        IDC_POSITION_LABEL = 4, IDC_POSITION = 5,
        IDC_DESCRIPTION_LABEL = 6, IDC_DESCRIPTION = 7,
        IDC_VELOCITY_LABEL = 8, IDC_VELOCITY = 9,
        IDC_DEPTH_LABEL = 10, IDC_DEPTH = 11,
    };

    CGraphObjectProperties();
    static DialogTemplate MakeTemplate();

    // Builds the window hidden, as a tool window of the parent.
    BOOL CreateHidden(CWnd* parent);
    void SetAnalysis(CPLiftTestAnalysis* analysis) { m_pAnalysis = analysis; }
    void SetObjectInfo(const CGraphObjectInfo* info) { m_pInfo = info; }
    // The owner's flag cleared when the window is closed.
    void SetShownFlag(int* flag) { m_pShown = flag; }
    // Hidden for a record that is not valid; else shown (not activated) with the rows of the
    // object's kind.
    void ShowObject();

    void SetName(const std::string& text) { SetDlgItemText(IDC_NAME, text); }
    void SetPosition(const std::string& text) { SetDlgItemText(IDC_POSITION, text); }
    void SetDescription(const std::string& text) { SetDlgItemText(IDC_DESCRIPTION, text); }
    void SetVelocity(const std::string& text) { SetDlgItemText(IDC_VELOCITY, text); }
    void SetDepth(const std::string& text) { SetDlgItemText(IDC_DEPTH, text); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowRows(bool name, bool description, bool details);

    CPLiftTestAnalysis* m_pAnalysis = nullptr;  // not owned
    const CGraphObjectInfo* m_pInfo = nullptr;  // not owned
    int* m_pShown = nullptr;
};
