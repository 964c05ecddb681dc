#pragma once
// Whether a printout's texts stand clear of each other: the texts a CRecordingDC saw written
// with TextOut whose boxes overlap (every layer's printout tests).
#include "platform/gdi/CRecordingDC.h"

#include <algorithm>
#include <string>
#include <vector>

namespace printtest {

// The text's box with its top edge numerically below its bottom edge, whatever the mapping.
inline CRect Normalised(const CRect& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

// Each pair of visible texts whose boxes overlap by more than `slack` logical units each way,
// as "first | second". Blank texts and texts laid out in a rectangle are left out.
inline std::vector<std::string> OverlappingTexts(const CRecordingDC& dc, int slack = 10)
{
    std::vector<const CRecordingDC::Text*> texts;
    for (const auto& t : dc.Texts())
        if (!t.inRect && t.text.find_first_not_of(' ') != std::string::npos && t.box.left != t.box.right)
            texts.push_back(&t);
    std::vector<std::string> found;
    for (size_t i = 0; i < texts.size(); ++i) {
        const CRect a = Normalised(texts[i]->box);
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const CRect b = Normalised(texts[j]->box);
            const int across = std::min(a.right, b.right) - std::max(a.left, b.left);
            const int down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
            if (across > slack && down > slack)
                found.push_back(texts[i]->text + " | " + texts[j]->text);
        }
    }
    return found;
}

} // namespace printtest
