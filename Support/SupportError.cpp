#include "Support/SupportError.h"

namespace Orvex {
namespace Support {

SupportError::SupportError(SupportErrorType type) : SupportError(type, -1, -1)
{
}

SupportError::SupportError(SupportErrorType type, std::int32_t rowNum, std::int32_t colNum)
    : m_diagState(static_cast<DiagState>(-1)), m_rowNum(rowNum), m_colNum(colNum)
{
    Init(type);
}

void SupportError::Init(SupportErrorType type)
{
    const SupportErrorRow& row = SUPPORT_ERROR_TABLE[type];
    m_diagState = row.m_diagState;
    // The keys are ASCII; decoding them as UTF-8 avoids depending on the
    // application encoding.
    m_msgKey = orvex_wstring(reinterpret_cast<const unsigned char*>(row.m_msgKey), -3, ENC_UTF_8);
}

} // namespace Support
} // namespace Orvex
