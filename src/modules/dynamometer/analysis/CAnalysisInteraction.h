#pragma once
// How an analysis asks the user a question in the middle of a calculation (an accelerometer
// mounted upside down, a value out of range): by default a message box through the program's
// message-box service; in batch work (printing, exports) a fixed answer, with no window.
#include "modules/dynamometer/analysis/CStrokeLengthAnswers.h"
#include "platform/ui/windows/WinDefs.h"

#include <memory>
#include <optional>
#include <string>

class CAcqSet;
class CTest;
class CWellData;

class CAnalysisInteraction {
public:
    CAnalysisInteraction() = default;
    // Every question gets this answer (IDYES, IDNO, IDOK ...) without a window.
    explicit CAnalysisInteraction(int fixedAnswer) : m_fixedAnswer(fixedAnswer) {}
    virtual ~CAnalysisInteraction() = default;

    // The answer to the text with the buttons of type (MB_* flags).
    virtual int Ask(const std::string& text, UINT type);

    // The answer to the stroke-length question.
    using StrokeLengthChoice = CStrokeLengthAnswers::Choice;
    // The strokes measured differ from the pumping unit's stroke length by more than a tenth:
    // which of the two the analysis is to use. The stroke tolerance dialog answers it on
    // screen (Cancel: not answered); batch work gives no answer, and the unit's length is
    // kept. The analysis keeps an answer in StrokeAnswers, so it is asked once a session.
    virtual StrokeLengthChoice AskStrokeLength(CAcqSet* set, CWellData* well, CTest* test, double unitStroke,
                                               double measuredStroke);
    // The answers given through this interaction; the message-box interaction and the batch
    // one share theirs, so batch work of the session follows what the operator answered.
    CStrokeLengthAnswers& StrokeAnswers() { return *m_answers; }

    void SetFixedAnswer(std::optional<int> answer) { m_fixedAnswer = answer; }
    bool IsBatch() const { return m_fixedAnswer.has_value() || m_bDefaultButtons; }

    // The message-box interaction that serves an analysis given none.
    static CAnalysisInteraction& Default();
    // The answers of batch work (printing, exports, conversions): each question gets the
    // answer of its box's default button, without a window.
    static CAnalysisInteraction& Batch();

private:
    std::optional<int> m_fixedAnswer;
    bool m_bDefaultButtons = false;
    std::shared_ptr<CStrokeLengthAnswers> m_answers = std::make_shared<CStrokeLengthAnswers>();
};
