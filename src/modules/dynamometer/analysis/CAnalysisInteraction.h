#pragma once
// How an analysis asks the user a question in the middle of a calculation (an accelerometer
// mounted upside down, a value out of range): by default a message box through the program's
// message-box service; in batch work (printing, exports) a fixed answer, with no window.
#include "platform/ui/WinDefs.h"

#include <optional>
#include <string>

class CAnalysisInteraction {
public:
    CAnalysisInteraction() = default;
    // Every question gets this answer (IDYES, IDNO, IDOK ...) without a window.
    explicit CAnalysisInteraction(int fixedAnswer) : m_fixedAnswer(fixedAnswer) {}
    virtual ~CAnalysisInteraction() = default;

    // The answer to the text with the buttons of type (MB_* flags).
    virtual int Ask(const std::string& text, UINT type);

    void SetFixedAnswer(std::optional<int> answer) { m_fixedAnswer = answer; }
    bool IsBatch() const { return m_fixedAnswer.has_value(); }

    // The message-box interaction that serves an analysis given none.
    static CAnalysisInteraction& Default();

private:
    std::optional<int> m_fixedAnswer;
};
