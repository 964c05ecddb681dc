/*
 * Turns the facts about a test into an ordered page list and gives each page its class name. The
 * order of the push_back calls is the order of the pages, so moving a test moves its page.
 */
#include "modules/dynamometer/sheet/DynAnalPageRules.h"

namespace dynanalrules {

std::vector<Page> DynaPages(const DynaFacts& f)
{
    std::vector<Page> pages{Page::RawData};
    // Without prepared strokes the other facts are not read, and the list is just RawData and
    // Errors.
    if (!f.preCalculated) {
        pages.push_back(Page::Errors);
        return pages;
    }
    // A transducer on the polished rod cannot give torque: that alone is no error.
    if (!f.card || !f.rods || !f.power || (!f.torque && !f.prtSensor) || f.messages)
        pages.push_back(Page::Errors);
    pages.push_back(Page::Overlay);
    if (f.card)
        pages.push_back(Page::PumpCard);
    // With torque possible, a polished-rod transducer and allowPrtTorque false, the page is left
    // out and torque adds no Errors page either.
    if (f.torque && (f.allowPrtTorque || !f.prtSensor))
        pages.push_back(Page::Torque);
    if (f.rods)
        pages.push_back(Page::RodLoading);
    // A current channel on an electric motor gives LoadCurrent alone; the two power pages also
    // need the power channel and a possible power analysis.
    if (f.currentChannel && f.electricMotor) {
        pages.push_back(Page::LoadCurrent);
        if (f.powerChannel && f.power) {
            pages.push_back(f.rotaFlex ? Page::RotaFlexPowerTorque : Page::PowerTorque);
            pages.push_back(Page::PowerResults);
        }
    }
    if (f.card)
        pages.push_back(Page::AnalysisPlots);
    return pages;
}

std::string PageClassName(Page page)
{
    switch (page) {
    case Page::RawData: return "CDynProcessedDataPage";
    case Page::Errors: return "CMessagePage";
    case Page::Overlay: return "COverlayPage";
    case Page::PumpCard: return "CPumpCardPage";
    case Page::Torque: return "CTorquePage";
    case Page::RodLoading: return "CRodLoadingPage";
    case Page::LoadCurrent: return "CLoadCurPwrPage";
    case Page::RotaFlexPowerTorque: return "CRotoFlexPwrTorquePage";
    case Page::PowerTorque: return "CPwrTorquePage";
    case Page::PowerResults: return "CPwrAnalEconPage";
    case Page::AnalysisPlots: return "CAnalysisPlotsPage";
    }
    // Reached only by a value outside the enumerators.
    return {};
}

} // namespace dynanalrules
