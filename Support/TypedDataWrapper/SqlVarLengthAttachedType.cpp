/*
 * Keeps a bare pointer to bytes owned elsewhere and hands the length to the base class;
 * AttachBuffer sets both together, so SetLength refuses and GetBuffer returns null until something
 * is attached.
 */
#include "Support/TypedDataWrapper/SqlVarLengthAttachedType.h"

#include "Support/InternalErrorHelpers.h"

namespace Orvex {
namespace Support {

SqlVarLengthAttachedType::SqlVarLengthAttachedType(SqlTypeMetadata* metadata) :
    SqlData(metadata),
    m_buffer(nullptr)
{
}

void* SqlVarLengthAttachedType::GetBuffer()
{
    return m_buffer;
}

void SqlVarLengthAttachedType::SetLength(unsigned int)
{
    ORVEX_THROW_INVALID_OPR("SetLength", "TypedDataWrapper/SqlVarLengthAttachedType");
}

void SqlVarLengthAttachedType::AttachBuffer(unsigned char* buffer, unsigned int length)
{
    m_buffer = buffer;
    StoreLength(length);
}

} // namespace Support
} // namespace Orvex
