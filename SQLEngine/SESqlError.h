#pragma once

#include "SQLEngine/SESqlErrorTable.h"
#include "SQLEngine/SESqlErrorType.h"
#include "Support/DiagState.h"
#include "Support/orvex_wstring.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The identity of one user-level SQL error: its diagnostic state and message
// key from the table, and the row and column of the failing value.
class SESqlError
{
public:
    explicit SESqlError(SESqlErrorType type);
    SESqlError(SESqlErrorType type, std::int32_t rowNum, std::int32_t colNum);

    void Init(SESqlErrorType type);

    Support::DiagState GetDiagState() const { return m_diagState; }
    const Support::orvex_wstring& GetMsgKey() const { return m_msgKey; }
    std::int32_t GetRowNumber() const { return m_rowNum; }
    std::int32_t GetColNumber() const { return m_colNum; }

    static constexpr const SESqlErrorRow* s_errorTable = SE_SQL_ERROR_TABLE;

private:
    Support::DiagState m_diagState;
    std::int32_t m_rowNum;
    std::int32_t m_colNum;
    Support::orvex_wstring m_msgKey;
};

} // namespace SQLEngine
} // namespace Orvex
