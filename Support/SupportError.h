#pragma once

#include "Support/DiagState.h"
#include "Support/SupportErrorTable.h"
#include "Support/SupportErrorType.h"
#include "Support/orvex_wstring.h"

#include <cstdint>

namespace Orvex {
namespace Support {

// The identity of one Support error: its diagnostic state and message key from
// the table, and the row and column it belongs to.
class SupportError
{
public:
    explicit SupportError(SupportErrorType type);
    SupportError(SupportErrorType type, std::int32_t rowNum, std::int32_t colNum);

    void Init(SupportErrorType type);

    DiagState GetDiagState() const { return m_diagState; }
    std::int32_t GetRowNumber() const { return m_rowNum; }
    std::int32_t GetColNumber() const { return m_colNum; }
    const orvex_wstring& GetMsgKey() const { return m_msgKey; }

    static constexpr const SupportErrorRow* s_errorTable = SUPPORT_ERROR_TABLE;

private:
    DiagState m_diagState;
    std::int32_t m_rowNum;
    std::int32_t m_colNum;
    orvex_wstring m_msgKey;
};

} // namespace Support
} // namespace Orvex
