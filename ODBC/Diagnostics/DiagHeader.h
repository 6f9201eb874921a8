/*
 * Holds the numbers and the function name that DiagManager returns for header identifiers,
 * whatever the record number. It takes no lock of its own; DiagManager reads and resets it under
 * its own lock.
 */
#pragma once

#include <sql.h>

#include <string>

namespace Orvex
{
namespace ODBC
{
// The header fields of a handle's diagnostic area.
class DiagHeader
{
public:
    DiagHeader();

    // Zeroes the numbers; the dynamic-function text is kept.
    void Reset();

    SQLLEN GetRowCount() const { return m_rowCount; }
    void SetRowCount(SQLLEN rowCount) { m_rowCount = rowCount; }

    SQLLEN GetCursorRowCount() const { return m_cursorRowCount; }
    void SetCursorRowCount(SQLLEN cursorRowCount) { m_cursorRowCount = cursorRowCount; }

    // Refers to the member itself, so a later SetDynamicFunction changes what the caller sees.
    const std::string& GetDynamicFunction() const { return m_dynamicFunction; }
    void SetDynamicFunction(const std::string& dynamicFunction) { m_dynamicFunction = dynamicFunction; }

    SQLINTEGER GetDynamicFunctionCode() const { return m_dynamicFunctionCode; }
    void SetDynamicFunctionCode(SQLINTEGER code) { m_dynamicFunctionCode = code; }

private:
    SQLLEN m_rowCount;

    SQLLEN m_cursorRowCount;

    std::string m_dynamicFunction;

    SQLINTEGER m_dynamicFunctionCode;
};
}
}
