#pragma once
// "Data Guide": a grid of pictures, one per analysis, on which the operator picks the
// analyses to be run on the well. The picks are the well record's guide list; the other pages
// then show the fields those analyses need. Every picture has a thin frame, a picked one a
// thick frame. The rod-pump analyses are offered only for rod-pumped wells, the pressure
// transient only while its module is shown.
#include "app/sheets/CWFBasePropertyPage.h"
#include "platform/ui/dialogs/DialogTemplate.h"
#include "welleditor/guide/CGuidePicture.h"

#include <array>

class CDataGuidePage : public CWFBasePropertyPage {
public:
    static constexpr int kTemplate = 417;
    static constexpr UINT kCaption = 21548;
    static constexpr const char* kPrompt = "Highlight the data on input forms that I will need for selected:";
    enum : int { IDC_PROMPT = 1235 };
    static constexpr int kThickPen = 4;

    struct Picture {
        int controlId;
        const char* analysis;
        int resourceId;
    };
    // In paint order: the rod-pump four, then the three always shown, then the transient.
    static constexpr std::array<Picture, 8> kPictures = {{
        {1249, "PumpCard", 423},
        {1251, "TorqueDyna", 418},
        {1253, "TorqueKW", 424},
        {1256, "LiftCost", 425},
        {1258, "LiqLevel", 419},
        {1260, "BHP", 420},
        {1262, "IPR", 421},
        {1264, "BuildUp", 433},
    }};

    CDataGuidePage();

    BOOL OnSetActive() override;
    // A click on the picture of that control: picks or drops its analysis.
    void OnPictureClicked(int controlId);
    // The pictures' controls (for inspection).
    CGuidePicture* GetPicture(int controlId);

    static DialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnPaint(QPainter& painter) override;

private:
    void PreparePictures();
    static bool IsTransient(int controlId) { return controlId == kPictures[7].controlId; }
    // The control's rectangle in page coordinates.
    CRect PictureRect(int controlId) const;

    std::array<CGuidePicture, 8> m_pictures;
};
