#pragma once
// The operator's answers to the stroke-length question, kept for the program's session and
// never stored with the analysis (its stored form has no place for them): an answer holds for
// the test of the data set it was given for while the pumping unit's stroke length stays the
// one it was given against, so a recall, a reprint or an export of that test in the same
// session does not ask again. A test is known by its data set's name and creation time and by
// its place, keys and time in that data set, so a data set read again from its file finds its
// answers.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

class CTest;

class CStrokeLengthAnswers {
public:
    // The answer to the stroke-length question.
    enum class Choice : int { NotAnswered = 0, WellFile = 1, Measured = 2 };
    struct Answer {
        Choice choice = Choice::NotAnswered;
        double unitStroke = 0.0;  // the pumping unit's stroke length the answer was given against
    };

    // The answer kept for the test, if any (none for a test outside a data set).
    [[nodiscard]] std::optional<Answer> Find(const CTest* test) const;
    // Keeps an answer for the test, replacing the one before; "not answered" forgets it.
    void Keep(const CTest* test, Choice choice, double unitStroke);

private:
    using Key = std::tuple<std::string, int64_t, int, std::string, std::string, int64_t>;
    [[nodiscard]] static std::optional<Key> KeyOf(const CTest* test);

    std::map<Key, Answer> m_answers;
};
