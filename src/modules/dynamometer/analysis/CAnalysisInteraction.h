#pragma once
// How an analysis asks the user a question in the middle of a calculation (an accelerometer
// mounted upside down, a value out of range): by default a message box through the program's
// message-box service; in batch work (printing, exports) a fixed answer, with no window.
#include "platform/ui/windows/WinDefs.h"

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
    enum class StrokeLengthChoice : int { NotAnswered = 0, WellFile = 1, Measured = 2 };  // stored as these numbers
    // The strokes measured differ from the pumping unit's stroke length by more than a tenth:
    // which of the two the analysis is to use. The stroke tolerance dialog answers it on
    // screen (Cancel: not answered); batch work gives no answer, and the unit's length is
    // kept. The analysis keeps an answer with the test, so it is asked once.
    virtual StrokeLengthChoice AskStrokeLength(CAcqSet* set, CWellData* well, CTest* test, double unitStroke,
                                               double measuredStroke);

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
};
