#pragma once
// The shot files a piece of work is about to rewrite, each with its earlier contents kept in a
// hidden copy beside it, so that work the operator calls off leaves every file as it was:
// Restore puts the earlier contents back (and removes a file the work created), Discard lets
// the copies go. A copy is the size of one shot, taken once per file before its first rewrite.
#include <string>
#include <vector>

class CShotFileUndo {
public:
    CShotFileUndo() = default;
    ~CShotFileUndo();
    CShotFileUndo(const CShotFileUndo&) = delete;
    CShotFileUndo& operator=(const CShotFileUndo&) = delete;

    // Before path is written: false when its contents could not be kept (the work should not
    // write it then).
    [[nodiscard]] bool Keep(const std::string& path);
    // Every kept file as it was; false when one could not be put back (its copy then stays).
    [[nodiscard]] bool Restore();
    void Discard();
    size_t Count() const { return m_kept.size(); }

private:
    struct Kept {
        std::string path;
        std::string copy;  // empty when the file did not exist
    };
    std::vector<Kept> m_kept;
};
