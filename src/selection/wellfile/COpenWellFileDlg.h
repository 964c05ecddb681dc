#pragma once
// "Open Base Well File": closes what is open and opens the chosen well file (or only makes the
// chosen group current).
#include "selection/wellfile/CBaseWellFileDlg.h"

class COpenWellFileDlg : public CBaseWellFileDlg {
public:
    explicit COpenWellFileDlg(CWnd* parent = nullptr);

protected:
    void DoAction() override;
};
