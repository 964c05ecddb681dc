#pragma once
// The search of combo and list boxes: without case, starting after an index and wrapping
// round to it (-1 searches the whole list from the top); a prefix or an exact match. And where
// a sorted list takes a new text.
#include <QString>

#include <functional>

namespace uidetail {

inline int FindInList(int count, const std::function<QString(int)>& textAt, int startAfter,
                      const QString& text, bool exact)
{
    if (count <= 0)
        return -1;
    const int first = (startAfter < 0 || startAfter >= count) ? 0 : startAfter + 1;
    for (int n = 0; n < count; ++n) {
        const int i = (first + n) % count;
        const QString item = textAt(i);
        const bool match = exact ? item.compare(text, Qt::CaseInsensitive) == 0
                                 : item.startsWith(text, Qt::CaseInsensitive);
        if (match)
            return i;
    }
    return -1;
}

// The index before the first item whose text sorts after the new one, without case: a text
// equal to others goes after them.
inline int SortedPosition(int count, const std::function<QString(int)>& textAt, const QString& text)
{
    int at = 0;
    while (at < count && textAt(at).compare(text, Qt::CaseInsensitive) <= 0)
        ++at;
    return at;
}

} // namespace uidetail
