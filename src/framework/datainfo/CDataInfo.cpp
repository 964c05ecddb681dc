#include "framework/datainfo/CDataInfo.h"

#include <utility>

CDataInfo::CDataInfo(int typeCode, std::string format)
    : m_nTypeCode(typeCode), m_strFormat(std::move(format)) {}

CDataInfo::~CDataInfo() = default;

std::string CDataInfo::GetFormat() const { return m_strFormat; }

void CDataInfo::SetFormat(const std::string& format) { m_strFormat = format; }

void CDataInfo::CopySettings(const CDataInfo& other) {
    // The type code is what this store's cells are; a store of another type lends only its
    // format, so cells are never reached with another type's width.
    if (&other == this) return;
    m_strFormat = other.m_strFormat;
}

CDataInfo& CDataInfo::Assign(const CDataInfo& other) {
    CopySettings(other);
    return *this;
}
