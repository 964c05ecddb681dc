#pragma once
// Runs an object's own stream body (Serialize, no class tag) to bytes and back, for tests of
// stored records.
#include "platform/core/archive/CArchive.h"
#include "platform/core/CObject.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

// The bytes the object's Serialize writes.
inline std::vector<uint8_t> StoreBody(CObject& object)
{
    std::vector<uint8_t> bytes;
    CArchive ar(bytes);
    object.Serialize(ar);
    ar.Close();
    return bytes;
}

// Reads the object from bytes with its Serialize; returns how many bytes it left unread.
inline std::size_t LoadBody(CObject& object, const std::vector<uint8_t>& bytes)
{
    CArchive ar(bytes.data(), bytes.size());
    object.Serialize(ar);
    return ar.GetRemaining();
}

} // namespace testsupport
