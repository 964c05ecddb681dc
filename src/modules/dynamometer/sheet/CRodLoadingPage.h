#pragma once
// "Rod Loading": the current stroke's rod loading as a percentage of the modified Goodman
// allowable stress range, for the top rod in the grades C (or F), D, K and H and for each
// taper in its own grade, at the service factors 1.0, 0.85 and 0.60, with the stresses at the
// top of each taper and the beam loading.
#include "modules/dynamometer/sheet/CDynAnalPage.h"

#include <array>

class CGroupObject;

class CRodLoadingPage : public CDynAnalPage {
public:
    static constexpr int kTemplate = 199;
    static constexpr UINT kCaption = 22413;
    static constexpr int kHelpContext = 37;
    static constexpr const char* kGroupName = "CRodLoadingPage";
    static constexpr int kTapers = 6;
    enum : int { IDC_FIRST_GRADE_HEADING = 2303, IDC_BEAM_LOADING = 3219, IDC_BEAM_LOADING_UNIT = 3220,
                 IDC_DIAMETER_UNIT = 1460, IDC_STRESS_UNIT = 2420 };
    // Boxes of the top-rod table by service factor (row) and grade (column).
    static const int kTopRodBoxes[3][4];
    // Boxes of the taper table by taper: grade text, diameter, the three factors, stress max and min.
    static const int kGradeBoxes[kTapers], kDiameterBoxes[kTapers], kFactorBoxes[3][kTapers], kStressMaxBoxes[kTapers],
        kStressMinBoxes[kTapers];

    CRodLoadingPage(int templateId, UINT captionId, CTest* test);
    ~CRodLoadingPage() override;

    static DialogTemplate MakeTemplate();

    BOOL OnSetActive() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void TableRefresh();

    CGroupObject* m_pGroup = nullptr;
    std::array<std::array<double, 3>, 4> m_top{};
    std::array<std::array<double, 3>, kTapers> m_taper{};
    std::array<double, kTapers> m_stressMax{}, m_stressMin{};
};
