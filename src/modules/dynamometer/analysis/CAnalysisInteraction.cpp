/*
 * Answers the questions an analysis asks while it calculates. Ask takes a fixed answer first, then
 * the default button, and opens a message box only if neither applies. Default and Batch each hand
 * out one shared instance, and AskStrokeLength opens its dialog only outside batch work.
 */
#include "modules/dynamometer/analysis/CAnalysisInteraction.h"

#include "modules/dynamometer/dialogs/CStrokeToleranceDlg.h"
#include "platform/ui/dialogs/MessageBoxService.h"

int CAnalysisInteraction::Ask(const std::string& text, UINT type)
{
    if (m_fixedAnswer)
        return *m_fixedAnswer;
    if (m_bDefaultButtons)
        return DefaultMessageBoxAnswer(type);
    return AfxMessageBox(text, type);
}

CAnalysisInteraction& CAnalysisInteraction::Batch()
{
    static CAnalysisInteraction defaults = [] {
        CAnalysisInteraction i;
        i.m_bDefaultButtons = true;
        // Copying the shared pointer makes both instances use one answer store, so an answer
        // recorded through either is seen by the other.
        i.m_answers = Default().m_answers;
        return i;
    }();
    return defaults;
}

CAnalysisInteraction& CAnalysisInteraction::Default()
{
    // No fixed answer; the answers the operator gives are kept for the session.
    static CAnalysisInteraction messageBoxes;
    return messageBoxes;
}

CAnalysisInteraction::StrokeLengthChoice CAnalysisInteraction::AskStrokeLength(CAcqSet* set, CWellData* well,
                                                                              CTest* test, double /*unitStroke*/,
                                                                              double /*measuredStroke*/)
{
    if (IsBatch())
        return StrokeLengthChoice::NotAnswered;
    CStrokeToleranceDlg dlg(set, well, test);
    if (dlg.DoModal() != IDOK)
        return StrokeLengthChoice::NotAnswered;
    // Option 1 selects the measured stroke; any other option confirmed with OK selects the well
    // file's length.
    return dlg.GetOption() == 1 ? StrokeLengthChoice::Measured : StrokeLengthChoice::WellFile;
}
