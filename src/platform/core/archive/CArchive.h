#pragma once
// The serialisation archive: writes and reads the byte format of every stored file.
//
// Little-endian fixed-width numbers and IEEE floats; texts with a length prefix (BYTE below
// 255, 0xFF + WORD below 0xFFFE, 0xFF 0xFFFF + DWORD) in Windows-1252, and the wide form
// (0xFF 0xFFFE, then the length, then UTF-16LE) on reading; counts as WORD below 0xFFFF,
// else 0xFFFF + DWORD; objects with tags: 0x0000 null, 0xFFFF new class (schema WORD, name
// length WORD, name), 0x8000|index a known class, index a known object, 0x7FFF + DWORD for
// big indexes. Classes and objects share one index counter per archive, from 1.
//
// Loading never trusts the data: a short read, or a count or length larger than the bytes
// that remain, raises CArchiveException(endOfFile) before anything is allocated; unknown
// classes, wrong schemas and references that do not exist raise their own causes.
#include "platform/core/archive/CArchiveException.h"
#include "platform/core/datetime/COleDateTime.h"
#include "platform/core/datetime/CTime.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

class CObject;
struct CRuntimeClass;

class CArchive {
public:
    enum Mode : unsigned { store = 0, load = 1 };
    static constexpr uint64_t kUnknownSize = UINT64_MAX;

    // Over a file opened by the caller (binary, positioned where the archive starts); the
    // archive does not close it. Read and write failures raise CFileException.
    CArchive(std::FILE* file, Mode mode, size_t bufSize = 4096, std::string fileName = {});
    // Loads from memory that must outlive the archive (not copied).
    CArchive(const void* data, size_t size);
    // Stores into memory: bytes are appended to sink as the buffer fills and on Flush/Close.
    explicit CArchive(std::vector<uint8_t>& sink, size_t bufSize = 4096);
    ~CArchive();  // a storing archive flushes what is left (errors are lost: call Close)
    // The bytes the object's Serialize stores, to compare its state with or to put it back
    // from; what Serialize raises goes to the caller.
    static std::vector<uint8_t> StoredForm(CObject& object);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    const std::string& GetFileName() const { return m_fileName; }

    void Flush();
    void Close();  // flushes; the archive takes no more data

    // Bytes left to read (kUnknownSize when the source cannot tell).
    uint64_t GetRemaining() const;
    // Raises endOfFile unless count items of at least bytesEach bytes can still follow. Call it
    // with any count read from the archive before allocating for it.
    void CheckCount(uint64_t count, uint64_t bytesEach) const;

    // Raw bytes. Read fills all n bytes or raises endOfFile.
    void Write(const void* data, size_t n);
    void Read(void* data, size_t n);

    // Runs of fixed-width numbers: the bytes of each value written in turn, moved as one block
    // (the values are little-endian in memory as in the archive).
    template <typename T>
    void WriteNumbers(const T* values, size_t count)
    {
        static_assert(kNumber<T>, "a fixed-width number the archive stores");
        Write(values, count * sizeof(T));
    }
    template <typename T>
    void ReadNumbers(T* values, size_t count)
    {
        static_assert(kNumber<T>, "a fixed-width number the archive stores");
        Read(values, count * sizeof(T));
    }

    // Fixed-width numbers, little-endian.
    CArchive& operator<<(uint8_t v) { return Put(v); }
    CArchive& operator<<(int8_t v) { return Put(v); }
    CArchive& operator<<(uint16_t v) { return Put(v); }
    CArchive& operator<<(int16_t v) { return Put(v); }
    CArchive& operator<<(uint32_t v) { return Put(v); }
    CArchive& operator<<(int32_t v) { return Put(v); }
    CArchive& operator<<(uint64_t v) { return Put(v); }
    CArchive& operator<<(int64_t v) { return Put(v); }
    CArchive& operator<<(float v) { return Put(v); }
    CArchive& operator<<(double v) { return Put(v); }
    CArchive& operator>>(uint8_t& v) { return Get(v); }
    CArchive& operator>>(int8_t& v) { return Get(v); }
    CArchive& operator>>(uint16_t& v) { return Get(v); }
    CArchive& operator>>(int16_t& v) { return Get(v); }
    CArchive& operator>>(uint32_t& v) { return Get(v); }
    CArchive& operator>>(int32_t& v) { return Get(v); }
    CArchive& operator>>(uint64_t& v) { return Get(v); }
    CArchive& operator>>(int64_t& v) { return Get(v); }
    CArchive& operator>>(float& v) { return Get(v); }
    CArchive& operator>>(double& v) { return Get(v); }
    // Stored widths are explicit: bool, char and long are not archive types.
    CArchive& operator<<(bool) = delete;
    CArchive& operator>>(bool&) = delete;
    CArchive& operator<<(char) = delete;
    CArchive& operator>>(char&) = delete;

    // Time values: a CTime as 32-bit seconds; a COleDateTime as a 4-byte status and a double.
    CArchive& operator<<(const CTime& t) { return Put(t.ToArchive32()); }
    CArchive& operator>>(CTime& t);
    CArchive& operator<<(const COleDateTime& t);
    CArchive& operator>>(COleDateTime& t);

    // Texts: UTF-8 in memory, the single-byte Windows-1252 form in the archive.
    CArchive& operator<<(std::string_view s) { WriteString(s); return *this; }
    CArchive& operator<<(const std::string& s) { WriteString(s); return *this; }
    CArchive& operator<<(const char* s) { WriteString(s ? std::string_view(s) : std::string_view()); return *this; }
    CArchive& operator>>(std::string& s) { s = ReadString(); return *this; }
    void WriteString(std::string_view utf8);
    void WriteStringWide(std::string_view utf8);  // the wide form, for peers that expect it
    std::string ReadString();                      // either form

    // Counts of object and string arrays.
    void WriteCount(uint32_t count);
    uint32_t ReadCount();

    // Objects with class tags. ReadObject creates the object through its run-time class and
    // lets it read itself; with a required class, any other class raises badClass. The caller
    // owns the result (null for a null tag).
    void WriteObject(const CObject* object);
    CObject* ReadObject(const CRuntimeClass* required);
    template <class T>
    T* ReadObjectAs() { return static_cast<T*>(ReadObject(T::ThisClass())); }
    CArchive& operator<<(const CObject* object) { WriteObject(object); return *this; }

    // Class tags alone (WriteObject/ReadObject use them).
    void WriteClass(const CRuntimeClass* cls);
    const CRuntimeClass* ReadClass(const CRuntimeClass* required = nullptr, uint32_t* schema = nullptr,
                                   uint32_t* objectTag = nullptr);

    // The schema of the class whose object is being read (0xFFFFFFFF when none); reading it
    // resets it, as a version is taken once.
    uint32_t GetObjectSchema();
    void SetObjectSchema(uint32_t schema) { m_objectSchema = schema; }

    // An object written twice is stored once and referred to by index afterwards. Loading
    // refuses such references unless allowed: records here own their objects, and a shared
    // pointer in a damaged file would be deleted twice.
    void SetSharedObjectsAllowed(bool allowed) { m_allowShared = allowed; }

private:
    template <typename T>
    static constexpr bool kNumber =
        std::is_same_v<T, uint8_t> || std::is_same_v<T, int8_t> || std::is_same_v<T, uint16_t> ||
        std::is_same_v<T, int16_t> || std::is_same_v<T, uint32_t> || std::is_same_v<T, int32_t> ||
        std::is_same_v<T, uint64_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, float> ||
        std::is_same_v<T, double>;

    template <typename T>
    CArchive& Put(T v)
    {
        static_assert(std::endian::native == std::endian::little, "archives are little-endian");
        if (static_cast<size_t>(m_wend - m_wcur) >= sizeof(T)) {
            std::memcpy(m_wcur, &v, sizeof(T));
            m_wcur += sizeof(T);
        } else {
            Write(&v, sizeof(T));
        }
        return *this;
    }
    template <typename T>
    CArchive& Get(T& v)
    {
        if (static_cast<size_t>(m_rend - m_rcur) >= sizeof(T)) {
            std::memcpy(&v, m_rcur, sizeof(T));
            m_rcur += sizeof(T);
        } else {
            Read(&v, sizeof(T));
        }
        return *this;
    }

    [[noreturn]] void Raise(CArchiveException::Cause cause) const;
    void RequireLoading() const;
    void RequireStoring() const;
    void FlushBuffer();
    bool Refill();
    void WriteStringLength(uint64_t length);
    uint64_t ReadStringLength(size_t& charSize);
    uint32_t NextIndex();
    void WriteTag(uint32_t index, bool isClass);

    struct LoadEntry {
        const CRuntimeClass* cls = nullptr;
        CObject* object = nullptr;
    };

    Mode m_mode;
    std::string m_fileName;
    std::FILE* m_file = nullptr;
    std::vector<uint8_t>* m_sink = nullptr;
    uint64_t m_fileLeft = kUnknownSize;  // loading from a file: bytes not yet in the buffer
    bool m_closed = false;

    std::vector<uint8_t> m_buf;
    uint8_t* m_wcur = nullptr;  // storing window in m_buf
    uint8_t* m_wend = nullptr;
    const uint8_t* m_rcur = nullptr;  // loading window (m_buf, or the caller's memory)
    const uint8_t* m_rend = nullptr;

    uint32_t m_mapCount = 1;  // next index; 0 is the null object
    std::unordered_map<const void*, uint32_t> m_storeMap;
    std::vector<LoadEntry> m_loadMap;  // by index
    uint32_t m_objectSchema = 0xFFFFFFFF;
    bool m_allowShared = false;
};
