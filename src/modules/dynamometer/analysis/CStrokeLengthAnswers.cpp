/*
 * Looks up and keeps answers under a key built from the test and its data set. Find does not
 * compare stroke lengths: it hands back the one stored with the answer, and the caller has to
 * check it.
 */
#include "modules/dynamometer/analysis/CStrokeLengthAnswers.h"

#include "model/test/CDataSet.h"
#include "model/test/CTest.h"

std::optional<CStrokeLengthAnswers::Key> CStrokeLengthAnswers::KeyOf(const CTest* test)
{
    const CDataSet* dataSet = test ? test->GetDataSet() : nullptr;
    if (!dataSet)
        return std::nullopt;
    return Key{dataSet->GetName(),     dataSet->GetCreationTime().GetTime(), dataSet->FindTestIndex(test),
               test->GetType(),        test->GetSubType(),                   test->GetTestTime().GetTime()};
}

std::optional<CStrokeLengthAnswers::Answer> CStrokeLengthAnswers::Find(const CTest* test) const
{
    const std::optional<Key> key = KeyOf(test);
    if (!key)
        return std::nullopt;
    const auto it = m_answers.find(*key);
    if (it == m_answers.end())
        return std::nullopt;
    return it->second;
}

void CStrokeLengthAnswers::Keep(const CTest* test, Choice choice, double unitStroke)
{
    const std::optional<Key> key = KeyOf(test);
    if (!key)
        return;
    // Erasing the entry, instead of storing "not answered", makes Find report no answer at all.
    if (choice == Choice::NotAnswered)
        m_answers.erase(*key);
    else
        m_answers[*key] = Answer{choice, unitStroke};
}
