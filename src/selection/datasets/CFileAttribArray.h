#pragma once
// The files of one well as the data-set dialogs list them, one owned CFileAttrib each, and the
// rules that tell a file's kind from its name:
//   -1 not a data file, 0 base well file ("BWF"), 1 data set (the extension begins with a digit:
//   "001", "1000"), 2 pressure-transient shot trace ("001E005"), 4 liquid-level-tracking shot
//   trace ("001L012").
// Accessors take an index and give a neutral value for one outside the array ("" texts, kind
// -1, flags 0, the default time, a zero stamp); setters ignore such an index.
#include "platform/core/collections/CObArray.h"
#include "platform/core/datetime/COleDateTime.h"
#include "platform/core/datetime/CTime.h"

#include <string>

class CFileAttrib;

class CFileAttribArray : public CObArray {
public:
    enum Kind : int { kOther = -1, kBaseWellFile = 0, kDataSet = 1, kTransientShot = 2, kTrackingShot = 4 };

    CFileAttribArray() = default;
    ~CFileAttribArray();
    CFileAttribArray(const CFileAttribArray&) = delete;
    CFileAttribArray& operator=(const CFileAttribArray&) = delete;

    // The kind of a file and the numbers its extension holds (-1 when it holds none): for a
    // data set its number, for a shot trace the shot number and the data-set number before the
    // marker letter. Only the file name counts, never the folders of a path.
    static int ClassifyFileName(const std::string& fileName, int& number, int& dataSetNumber);
    static int GetFileKind(const std::string& fileName);

    // Adds an unread record (to be read, time now, the given signature placeholder) and
    // returns its index; a base well file or a file of no data kind adds nothing and gives -1.
    int AddFile(const std::string& fullPath, const std::string& fileName, const std::string& signature);
    void RemoveAllFiles();

    CFileAttrib* GetEntry(int index) const;
    std::string GetPath(int index) const;
    std::string GetSignature(int index) const;
    std::string GetDescription(int index) const;
    CTime GetTime(int index) const;
    int IsRead(int index) const;
    int NeedsRead(int index) const;
    COleDateTime GetBuildDate(int index) const;
    int GetKind(int index) const;

    void SetSignature(int index, const std::string& signature);
    void SetDescription(int index, const std::string& description);
    void SetTime(int index, CTime time);
    // Stores the stamp and marks it valid.
    void SetBuildStamp(int index, const COleDateTime& stamp);
    void SetRead(int index, int read);
};
