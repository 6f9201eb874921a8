#include "Support/TypedDataWrapper/SqlVarLengthOwnedType.h"

#include "Support/InternalErrorHelpers.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex {
namespace Support {

namespace {

constexpr unsigned int INITIAL_CAPACITY_LIMIT = 256;

// Below this size the buffer doubles; from it on it takes exactly the length.
constexpr unsigned int EXACT_GROWTH_THRESHOLD = 65536;

} // namespace

SqlVarLengthOwnedType::SqlVarLengthOwnedType(SqlTypeMetadata* metadata) :
    SqlData(metadata),
    m_capacity(metadata->GetLengthOrIntervalPrecision() < INITIAL_CAPACITY_LIMIT
                   ? static_cast<unsigned int>(metadata->GetLengthOrIntervalPrecision())
                   : INITIAL_CAPACITY_LIMIT),
    m_buffer(new unsigned char[m_capacity])
{
}

void* SqlVarLengthOwnedType::GetBuffer()
{
    return m_buffer.get();
}

void SqlVarLengthOwnedType::SetLength(unsigned int length)
{
    if (length > m_capacity)
    {
        unsigned int capacity = length;
        if (length < EXACT_GROWTH_THRESHOLD)
        {
            capacity = 0 == m_capacity ? 1 : m_capacity;
            while (capacity < length)
            {
                capacity *= 2;
            }
        }
        // Allocate first, so that a failure leaves the holder as it was.
        m_buffer.reset(new unsigned char[capacity]);
        m_capacity = capacity;
    }
    StoreLength(length);
}

void SqlVarLengthOwnedType::AttachBuffer(unsigned char*, unsigned int)
{
    ORVEX_THROW_INVALID_OPR("AttachBuffer", "TypedDataWrapper/SqlVarLengthOwnedType");
}

} // namespace Support
} // namespace Orvex
