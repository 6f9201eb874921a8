/*
 * Resolves an error type to its diagnostic state and message key by direct table index, so table
 * rows must stay in the order of the enum values.
 */
#include "SQLEngine/SESqlError.h"

#include "Support/ErrorException.h"

namespace Orvex {
namespace SQLEngine {

SESqlError::SESqlError(SESqlErrorType type) : SESqlError(type, -1, -1)
{
}

SESqlError::SESqlError(SESqlErrorType type, std::int32_t rowNum, std::int32_t colNum)
    : m_diagState(static_cast<Support::DiagState>(-1)), m_rowNum(rowNum), m_colNum(colNum)
{
    Init(type);
}

// Row and column stay as they were.
void SESqlError::Init(SESqlErrorType type)
{
    const SESqlErrorRow& row = s_errorTable[type];
    m_diagState = row.m_diagState;
    m_msgKey = Support::ErrorException::AsciiKey(row.m_msgKey);
}

} // namespace SQLEngine
} // namespace Orvex
