#pragma once
// "Text Attributes": the graph text settings (colour, face name, size, print text size). The
// dialog edits the settings it is given in place, on OK only; "Default" resets what the
// controls show and the style, but not the print size. The Bold and Italic boxes start cleared and change nothing.
#include "platform/ui/dialogs/CDialog.h"

#include <cstdint>
#include <string>

class CTextAttrib_Dlg : public CDialog {
public:
    enum {
        IDD = 141,
        IDC_FONT = 2115, IDC_SIZE = 2121, IDC_COLOR = 2140, IDC_BOLD = 2129, IDC_ITALIC = 2136,
        IDC_PRINT_SIZE = 2124, IDC_DEFAULT = 2142,
    };
    static constexpr std::size_t kMaxFaceChars = 79;

    // The colour names in the order of their palette index.
    static const char* const kColorNames[12];

    CTextAttrib_Dlg(int32_t& color, std::string& faceName, int32_t& size, int32_t& style,
                    int32_t& printSize, CWnd* parent = nullptr);

    static DialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowSettings();

    int32_t& m_color;
    std::string& m_faceName;
    int32_t& m_size;
    int32_t& m_style;
    int32_t& m_printSize;
    // What the controls show until OK; "Default" resets these.
    int32_t m_shownColor = 0;
    std::string m_shownFace;
    int32_t m_shownSize = 0;
    int32_t m_shownStyle = 0;
};
