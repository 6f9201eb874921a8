#pragma once

#include "Support/orvex_wstring.h"

#include <cstdint>
#include <vector>

namespace Orvex {
namespace SQLEngine {

// The error recorded while a statement was parsed.
struct PSErrorInfo
{
    bool m_hasError = false;
    Support::orvex_wstring m_messageId;
    std::vector<Support::orvex_wstring> m_messageParams;
    bool m_hasMessage = false;
    Support::orvex_wstring m_message;
    // 1 plus the UTF-8 bytes consumed through the offending token; -1 when a
    // message id was recorded.
    std::int32_t m_errorColumn = 0;
};

} // namespace SQLEngine
} // namespace Orvex
