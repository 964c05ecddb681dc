/*
 * Sorts well files by their extension and keeps one heap record for each data file. AddFile
 * classifies the name, fills a record and marks it to be read; the scan then supplies the header
 * fields and sets the read flag last. Getters and setters go through GetEntry and test its result
 * for null. The base array holds plain pointers, so RemoveAllFiles has to free the records.
 */
#include "selection/datasets/CFileAttribArray.h"

#include "selection/datasets/CFileAttrib.h"

#include "platform/sys/files/PathUtil.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

// The decimal digits at the front of the text (leading zeros allowed), saturating at the
// largest 32-bit value; -1 when the text does not begin with a digit.
int LeadingNumber(const std::string& text, size_t from = 0)
{
    // The cast matters: isdigit is undefined for a negative char, which a byte above 127 can be.
    if (from >= text.size() || !std::isdigit(static_cast<unsigned char>(text[from])))
        return -1;
    // 64 bits leave room to multiply the capped value by ten before min cuts it back, so
    // "99999999999" gives 2147483647 instead of overflowing.
    int64_t value = 0;
    for (size_t i = from; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), std::numeric_limits<int32_t>::max());
    return static_cast<int>(value);
}

} // namespace

CFileAttribArray::~CFileAttribArray()
{
    RemoveAllFiles();
}

int CFileAttribArray::ClassifyFileName(const std::string& fileName, int& number, int& dataSetNumber)
{
    number = -1;
    dataSetNumber = -1;
    // A dot in a folder name says nothing about the file.
    const std::string name = path::FileName(fileName);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return kOther;
    std::string ext = name.substr(dot + 1);
    // With upper case, "bwf" and "001e005" are recognised like "BWF" and "001E005".
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (ext == "BWF")
        return kBaseWellFile;
    // E is tried before L, and the last such letter splits the extension: "001E005" gives data set
    // 1 and shot 5. Digits must stand in front, so "EXE" is no data file. With no digits behind
    // the letter, as in "001E", the shot number is 0.
    for (const auto& [letter, kind] : {std::pair{'E', kTransientShot}, std::pair{'L', kTrackingShot}}) {
        const size_t at = ext.rfind(letter);
        if (at == std::string::npos)
            continue;
        const int dataSet = LeadingNumber(ext);
        if (dataSet < 0)
            return kOther;
        dataSetNumber = dataSet;
        number = std::max(LeadingNumber(ext, at + 1), 0);
        return kind;
    }
    // Reached only without an E or L in the extension. "1000" gives data set 1000, and a name that
    // ends in its dot counts as data set 0.
    if (ext.empty() || std::isdigit(static_cast<unsigned char>(ext[0]))) {
        number = std::max(LeadingNumber(ext), 0);
        return kDataSet;
    }
    return kOther;
}

int CFileAttribArray::GetFileKind(const std::string& fileName)
{
    int number = 0;
    int dataSetNumber = 0;
    return ClassifyFileName(fileName, number, dataSetNumber);
}

int CFileAttribArray::AddFile(const std::string& fullPath, const std::string& fileName, const std::string& signature)
{
    int number = -1;
    int dataSetNumber = -1;
    const int kind = ClassifyFileName(fullPath, number, dataSetNumber);
    if (kind == kOther || kind == kBaseWellFile)
        return -1;
    auto record = std::make_unique<CFileAttrib>();
    record->m_strPath = fullPath;
    record->m_strFileName = fileName;
    record->m_strDescription.clear();
    record->m_nNumber = number;
    record->m_nDataSetNumber = dataSetNumber;
    record->m_nKind = kind;
    record->m_Time = CTime::GetCurrentTime();
    record->SetRead(false);
    record->m_bToRead = 1;
    record->m_strSignature = signature;
    record->m_BuildStamp = COleDateTime();
    // From here the array owns the record, and RemoveAllFiles deletes it.
    return Add(record.release());
}

void CFileAttribArray::RemoveAllFiles()
{
    // No scan may be running here, since its worker would go on using the deleted records.
    for (CObject* record : *this)
        delete record;
    RemoveAll();
}

CFileAttrib* CFileAttribArray::GetEntry(int index) const
{
    // The cast is unchecked and relies on the array holding CFileAttrib records, as AddFile puts
    // in.
    return static_cast<CFileAttrib*>(GetAt(index));
}

std::string CFileAttribArray::GetPath(int index) const
{
    const CFileAttrib* r = GetEntry(index);
    return r ? r->m_strPath : std::string();
}

std::string CFileAttribArray::GetSignature(int index) const
{
    const CFileAttrib* r = GetEntry(index);
    return r ? r->m_strSignature : std::string();
}

std::string CFileAttribArray::GetDescription(int index) const
{
    const CFileAttrib* r = GetEntry(index);
    return r ? r->m_strDescription : std::string();
}

CTime CFileAttribArray::GetTime(int index) const
{
    const CFileAttrib* r = GetEntry(index);
    return r ? r->m_Time : CFileAttrib::DefaultTime();
}

int CFileAttribArray::IsRead(int index) const
{
    const CFileAttrib* r = GetEntry(index);
    return r && r->IsRead() ? 1 : 0;
}

int CFileAttribArray::NeedsRead(int index) const
{
    const CFileAttrib* r = GetEntry(index);
    return r ? r->m_bToRead : 0;
}

COleDateTime CFileAttribArray::GetBuildDate(int index) const
{
    const CFileAttrib* r = GetEntry(index);
    return r ? r->m_BuildStamp : COleDateTime();
}

int CFileAttribArray::GetKind(int index) const
{
    const CFileAttrib* r = GetEntry(index);
    return r ? r->m_nKind : kOther;
}

void CFileAttribArray::SetSignature(int index, const std::string& signature)
{
    if (CFileAttrib* r = GetEntry(index))
        r->m_strSignature = signature;
}

void CFileAttribArray::SetDescription(int index, const std::string& description)
{
    if (CFileAttrib* r = GetEntry(index))
        r->m_strDescription = description;
}

void CFileAttribArray::SetTime(int index, CTime time)
{
    if (CFileAttrib* r = GetEntry(index))
        r->m_Time = time;
}

void CFileAttribArray::SetBuildStamp(int index, const COleDateTime& stamp)
{
    if (CFileAttrib* r = GetEntry(index)) {
        r->m_BuildStamp = stamp;
        // Set after the assignment, which could bring the given stamp's own status with it.
        r->m_BuildStamp.SetStatus(COleDateTime::valid);
    }
}

void CFileAttribArray::SetRead(int index, int read)
{
    // Call this after the other setters: a reader that sees the flag set takes the header fields
    // as complete.
    if (CFileAttrib* r = GetEntry(index))
        r->SetRead(read != 0);
}
