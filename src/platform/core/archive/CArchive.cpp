#include "platform/core/archive/CArchive.h"

#include "platform/core/archive/CFileException.h"
#include "platform/core/CObject.h"
#include "platform/core/TextUtil.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <sys/stat.h>

namespace {
constexpr uint16_t kNullTag = 0x0000;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000;
constexpr uint32_t kMaxMapCount = 0x3FFFFFFE;
constexpr size_t kMaxClassName = 64;
constexpr size_t kMinBuffer = 64;
} // namespace

CArchive::CArchive(std::FILE* file, Mode mode, size_t bufSize, std::string fileName)
    : m_mode(mode), m_fileName(std::move(fileName)), m_file(file)
{
    m_buf.resize(std::max(bufSize, kMinBuffer));
    if (mode == store) {
        m_wcur = m_buf.data();
        m_wend = m_buf.data() + m_buf.size();
        return;
    }
    m_rcur = m_rend = m_buf.data();
    // The bytes a regular file still holds bound every count read from it.
    struct stat st {};
    if (file && fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode)) {
        const long pos = std::ftell(file);
        if (pos >= 0 && st.st_size >= pos)
            m_fileLeft = static_cast<uint64_t>(st.st_size - pos);
    }
}

CArchive::CArchive(const void* data, size_t size) : m_mode(load)
{
    m_rcur = static_cast<const uint8_t*>(data);
    m_rend = m_rcur + (data ? size : 0);
    m_fileLeft = 0;
}

CArchive::CArchive(std::vector<uint8_t>& sink, size_t bufSize) : m_mode(store), m_sink(&sink)
{
    m_buf.resize(std::max(bufSize, kMinBuffer));
    m_wcur = m_buf.data();
    m_wend = m_buf.data() + m_buf.size();
}

CArchive::~CArchive()
{
    if (IsStoring() && !m_closed) {
        try {
            FlushBuffer();
        } catch (...) {
        }
    }
    // Objects that a failed ReadObject left behind are deleted there; the map owns nothing.
}

void CArchive::Raise(CArchiveException::Cause cause) const
{
    throw CArchiveException(cause, m_fileName);
}

void CArchive::RequireLoading() const
{
    if (!IsLoading())
        Raise(CArchiveException::writeOnly);
}

void CArchive::RequireStoring() const
{
    if (!IsStoring())
        Raise(CArchiveException::readOnly);
    if (m_closed)
        Raise(CArchiveException::genericException);
}

void CArchive::FlushBuffer()
{
    const size_t n = static_cast<size_t>(m_wcur - m_buf.data());
    m_wcur = m_buf.data();
    if (n == 0)
        return;
    if (m_sink) {
        m_sink->insert(m_sink->end(), m_buf.data(), m_buf.data() + n);
    } else if (m_file) {
        if (std::fwrite(m_buf.data(), 1, n, m_file) != n)
            throw CFileException::FromErrno(errno ? errno : EIO, m_fileName);
    }
}

void CArchive::Flush()
{
    if (!IsStoring() || m_closed)
        return;
    FlushBuffer();
    if (m_file && std::fflush(m_file) != 0)
        throw CFileException::FromErrno(errno ? errno : EIO, m_fileName);
}

std::vector<uint8_t> CArchive::StoredForm(CObject& object)
{
    std::vector<uint8_t> bytes;
    CArchive ar(bytes);
    object.Serialize(ar);
    ar.Close();
    return bytes;
}

void CArchive::Close()
{
    Flush();
    m_closed = true;
    m_wcur = m_wend = nullptr;
    m_rcur = m_rend = nullptr;
    m_fileLeft = 0;
}

uint64_t CArchive::GetRemaining() const
{
    const uint64_t inBuffer = static_cast<uint64_t>(m_rend - m_rcur);
    if (m_fileLeft == kUnknownSize)
        return kUnknownSize;
    return inBuffer + m_fileLeft;
}

void CArchive::CheckCount(uint64_t count, uint64_t bytesEach) const
{
    const uint64_t left = GetRemaining();
    if (count == 0 || left == kUnknownSize)
        return;
    if (bytesEach == 0)
        bytesEach = 1;
    if (count > left / bytesEach)
        Raise(CArchiveException::endOfFile);
}

bool CArchive::Refill()
{
    if (!m_file || m_closed)
        return false;
    const size_t got = std::fread(m_buf.data(), 1, m_buf.size(), m_file);
    if (got == 0 && std::ferror(m_file))
        throw CFileException::FromErrno(errno ? errno : EIO, m_fileName);
    m_rcur = m_buf.data();
    m_rend = m_buf.data() + got;
    if (m_fileLeft != kUnknownSize)
        m_fileLeft = got >= m_fileLeft ? 0 : m_fileLeft - got;
    return got > 0;
}

void CArchive::Write(const void* data, size_t n)
{
    RequireStoring();
    const uint8_t* p = static_cast<const uint8_t*>(data);
    while (n > 0) {
        const size_t room = static_cast<size_t>(m_wend - m_wcur);
        if (n <= room) {
            std::memcpy(m_wcur, p, n);
            m_wcur += n;
            return;
        }
        if (m_wcur == m_buf.data() && n >= m_buf.size()) {
            // A large block goes straight through.
            if (m_sink) {
                m_sink->insert(m_sink->end(), p, p + n);
            } else if (m_file && std::fwrite(p, 1, n, m_file) != n) {
                throw CFileException::FromErrno(errno ? errno : EIO, m_fileName);
            }
            return;
        }
        std::memcpy(m_wcur, p, room);
        m_wcur += room;
        p += room;
        n -= room;
        FlushBuffer();
    }
}

void CArchive::Read(void* data, size_t n)
{
    RequireLoading();
    // A short read is damage, not a smaller result.
    if (m_fileLeft != kUnknownSize && n > GetRemaining())
        Raise(CArchiveException::endOfFile);
    uint8_t* p = static_cast<uint8_t*>(data);
    while (n > 0) {
        const size_t have = static_cast<size_t>(m_rend - m_rcur);
        if (n <= have) {
            std::memcpy(p, m_rcur, n);
            m_rcur += n;
            return;
        }
        if (have > 0) {
            std::memcpy(p, m_rcur, have);
            p += have;
            n -= have;
        }
        m_rcur = m_rend;
        if (m_file && !m_closed && n >= m_buf.size()) {
            const size_t got = std::fread(p, 1, n, m_file);
            if (m_fileLeft != kUnknownSize)
                m_fileLeft = got >= m_fileLeft ? 0 : m_fileLeft - got;
            if (got == n)
                return;
            if (std::ferror(m_file))
                throw CFileException::FromErrno(errno ? errno : EIO, m_fileName);
            Raise(CArchiveException::endOfFile);
        }
        if (!Refill())
            Raise(CArchiveException::endOfFile);
    }
}

CArchive& CArchive::operator>>(CTime& t)
{
    uint32_t v = 0;
    Get(v);
    t = CTime::FromArchive32(v);
    return *this;
}

CArchive& CArchive::operator<<(const COleDateTime& t)
{
    Put(static_cast<int32_t>(t.GetStatus()));
    return Put(t.GetValue());
}

CArchive& CArchive::operator>>(COleDateTime& t)
{
    int32_t status = 0;
    double value = 0.0;
    Get(status);
    Get(value);
    // A status this program never writes reads as invalid rather than as an unknown enum.
    const auto s = status >= 0 && status <= 2 ? static_cast<COleDateTime::DateTimeStatus>(status)
                                              : COleDateTime::invalid;
    t.SetValue(value, s);
    return *this;
}

void CArchive::WriteStringLength(uint64_t length)
{
    if (length < 0xFF) {
        Put(static_cast<uint8_t>(length));
    } else if (length < 0xFFFE) {
        Put(uint8_t{0xFF});
        Put(static_cast<uint16_t>(length));
    } else if (length <= 0xFFFFFFFEu) {
        Put(uint8_t{0xFF});
        Put(uint16_t{0xFFFF});
        Put(static_cast<uint32_t>(length));
    } else {
        Raise(CArchiveException::genericException);  // no stored text is 4 GB long
    }
}

uint64_t CArchive::ReadStringLength(size_t& charSize)
{
    charSize = 1;
    uint8_t b = 0;
    Get(b);
    if (b < 0xFF)
        return b;
    uint16_t w = 0;
    Get(w);
    if (w == 0xFFFE) {
        charSize = 2;
        Get(b);
        if (b < 0xFF)
            return b;
        Get(w);
    }
    if (w < 0xFFFF)
        return w;
    uint32_t d = 0;
    Get(d);
    return d;
}

void CArchive::WriteString(std::string_view utf8)
{
    const std::string bytes = text::Utf8ToCp1252(utf8);
    WriteStringLength(bytes.size());
    Write(bytes.data(), bytes.size());
}

void CArchive::WriteStringWide(std::string_view utf8)
{
    const std::u16string units = text::Utf8ToUtf16(utf8);
    Put(uint8_t{0xFF});
    Put(uint16_t{0xFFFE});
    WriteStringLength(units.size());
    for (char16_t c : units)
        Put(static_cast<uint16_t>(c));
}

std::string CArchive::ReadString()
{
    RequireLoading();
    size_t charSize = 1;
    const uint64_t length = ReadStringLength(charSize);
    CheckCount(length, charSize);
    if (charSize == 1) {
        std::string bytes(static_cast<size_t>(length), '\0');
        Read(bytes.data(), bytes.size());
        return text::Cp1252ToUtf8(bytes);
    }
    std::u16string units(static_cast<size_t>(length), u'\0');
    for (char16_t& c : units) {
        uint16_t v = 0;
        Get(v);
        c = static_cast<char16_t>(v);
    }
    return text::Utf16ToUtf8(units);
}

void CArchive::WriteCount(uint32_t count)
{
    if (count < 0xFFFF) {
        Put(static_cast<uint16_t>(count));
    } else {
        Put(uint16_t{0xFFFF});
        Put(count);
    }
}

uint32_t CArchive::ReadCount()
{
    uint16_t w = 0;
    Get(w);
    if (w != 0xFFFF)
        return w;
    uint32_t d = 0;
    Get(d);
    return d;
}

uint32_t CArchive::NextIndex()
{
    if (m_mapCount >= kMaxMapCount)
        Raise(CArchiveException::badIndex);
    return m_mapCount++;
}

void CArchive::WriteTag(uint32_t index, bool isClass)
{
    if (index < kBigObjectTag) {
        Put(static_cast<uint16_t>(isClass ? (kClassTag | index) : index));
    } else {
        Put(kBigObjectTag);
        Put(isClass ? (kBigClassTag | index) : index);
    }
}

void CArchive::WriteClass(const CRuntimeClass* cls)
{
    RequireStoring();
    if (!cls || !cls->IsSerializable() || !cls->m_lpszClassName)
        Raise(CArchiveException::badClass);
    if (auto it = m_storeMap.find(cls); it != m_storeMap.end()) {
        WriteTag(it->second, true);
        return;
    }
    const std::string_view name = cls->m_lpszClassName;
    Put(kNewClassTag);
    Put(static_cast<uint16_t>(cls->m_wSchema));
    Put(static_cast<uint16_t>(name.size()));
    Write(name.data(), name.size());
    m_storeMap.emplace(cls, NextIndex());
}

void CArchive::WriteObject(const CObject* object)
{
    RequireStoring();
    if (!object) {
        Put(kNullTag);
        return;
    }
    if (auto it = m_storeMap.find(object); it != m_storeMap.end()) {
        WriteTag(it->second, false);
        return;
    }
    WriteClass(object->GetRuntimeClass());
    m_storeMap.emplace(object, NextIndex());
    // Serialize is not const in the class library either; storing only reads the object.
    const_cast<CObject*>(object)->Serialize(*this);
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* required, uint32_t* schema, uint32_t* objectTag)
{
    RequireLoading();
    uint16_t wTag = 0;
    Get(wTag);
    uint32_t tag = 0;
    if (wTag == kBigObjectTag) {
        Get(tag);
    } else {
        tag = (static_cast<uint32_t>(wTag & kClassTag) << 16) | (wTag & 0x7FFF);
    }
    if (objectTag)
        *objectTag = tag;
    if (!(tag & kBigClassTag))
        return nullptr;  // an object tag (or null); the caller decides

    const CRuntimeClass* cls = nullptr;
    uint32_t loadedSchema = 0;
    if (wTag == kNewClassTag) {
        uint16_t s = 0, len = 0;
        Get(s);
        Get(len);
        CheckCount(len, 1);
        if (len == 0 || len > kMaxClassName)
            Raise(CArchiveException::badClass);
        std::string name(len, '\0');
        Read(name.data(), name.size());
        cls = CRuntimeClass::FromName(name);
        if (!cls || !cls->IsSerializable())
            Raise(CArchiveException::badClass);
        loadedSchema = s;
        if (loadedSchema != cls->m_wSchema)
            Raise(CArchiveException::badSchema);
        const uint32_t index = NextIndex();
        if (m_loadMap.size() <= index)
            m_loadMap.resize(index + 1);
        m_loadMap[index].cls = cls;
    } else {
        const uint32_t index = tag & ~kBigClassTag;
        if (index == 0 || index >= m_mapCount || index >= m_loadMap.size() || !m_loadMap[index].cls)
            Raise(CArchiveException::badIndex);
        cls = m_loadMap[index].cls;
        loadedSchema = cls->m_wSchema;
    }
    if (required && !cls->IsDerivedFrom(required))
        Raise(CArchiveException::badClass);
    if (schema)
        *schema = loadedSchema;
    return cls;
}

CObject* CArchive::ReadObject(const CRuntimeClass* required)
{
    uint32_t schema = 0, tag = 0;
    const CRuntimeClass* cls = ReadClass(required, &schema, &tag);
    if (!cls) {
        if (tag == 0)
            return nullptr;
        // A reference to an object read before.
        if (tag >= m_mapCount || tag >= m_loadMap.size() || !m_loadMap[tag].object || !m_allowShared)
            Raise(CArchiveException::badIndex);
        CObject* earlier = m_loadMap[tag].object;
        if (required && !earlier->IsKindOf(required))
            Raise(CArchiveException::badClass);
        return earlier;
    }
    std::unique_ptr<CObject> object(cls->CreateObject());
    if (!object)
        Raise(CArchiveException::badClass);
    const uint32_t index = NextIndex();
    if (m_loadMap.size() <= index)
        m_loadMap.resize(index + 1);
    m_loadMap[index].object = object.get();
    const uint32_t savedSchema = m_objectSchema;
    m_objectSchema = schema;
    try {
        object->Serialize(*this);
    } catch (...) {
        // The half-read object is deleted here; no later reference may reach it.
        m_loadMap[index].object = nullptr;
        m_objectSchema = savedSchema;
        throw;
    }
    m_objectSchema = savedSchema;
    return object.release();
}

uint32_t CArchive::GetObjectSchema()
{
    const uint32_t s = m_objectSchema;
    m_objectSchema = 0xFFFFFFFF;
    return s;
}
