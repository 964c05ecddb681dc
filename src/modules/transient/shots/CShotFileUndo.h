#pragma once
// The shot files a piece of work is about to rewrite, each with its earlier contents kept in a
// hidden copy beside it, so that work the operator calls off leaves every file as it was:
// Restore puts the earlier contents back (and removes a file the work created), Discard lets
// the copies go. A copy is the size of one shot, taken once per file before its first rewrite.
//
// The copy of "<name>" is ".<name>.undo". Every write replaces whatever stands under a name
// (a symbolic link is replaced, never written through), and a copy is read back only when it
// is a plain file. A process killed in the middle of the work leaves its copies behind:
// PutBackLeftCopies, when the files are next opened, brings those contents back.
#include <functional>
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

    // ".<name>.undo", and the name a copy's name is the copy of (empty when it is none).
    static std::string CopyName(const std::string& name);
    static std::string NameOfCopy(const std::string& copyName);
    // The copies in folder (ending with its separator) of the files whose names isOwn accepts:
    // each puts its contents back into its file and goes; one that is not a plain file only
    // goes. Each is logged; the names of the files put back are returned.
    static std::vector<std::string> PutBackLeftCopies(const std::string& folder,
                                                      const std::function<bool(const std::string&)>& isOwn);

private:
    struct Kept {
        std::string path;
        std::string copy;  // empty when the file did not exist
    };
    std::vector<Kept> m_kept;
};
