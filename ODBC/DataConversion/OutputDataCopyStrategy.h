#pragma once

#include "ODBC/DataConversion/OutputDataMultipartStrategy.h"

namespace Orvex
{
namespace ODBC
{
// Copies the bytes as they are when the column's encoding is already the
// target's, adding the terminator.
class OutputDataCopyStrategy : public OutputDataMultipartStrategy
{
public:
    OutputDataCopyStrategy(OutputDataMultipartConverter* converter, SQLSMALLINT cType);

    // A character source whose encoding is the application's ANSI encoding
    // for SQL_C_CHAR or the driver manager's for SQL_C_WCHAR.
    static bool CanCopy(OutputDataSourceAdaptor* source, SQLSMALLINT cType);

    bool Convert(SQLLEN* length, SQLLEN* indicator) override;

private:
    // What remains after the bytes copied so far.
    SQLLEN GetLengthToEnd(SQLLEN heldBeyondCopied);

    void StoreLengths(SQLLEN* length, SQLLEN* indicator, SQLLEN fullLength, SQLLEN copied, SQLLEN heldBeyondCopied);

    unsigned char m_nulSize;
};
}
}
