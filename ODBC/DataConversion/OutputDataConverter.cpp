/*
 * Holds what the output converters share: the owned source, the borrowed diagnostics, and the row
 * and column that go with an error.
 */
#include "ODBC/DataConversion/OutputDataConverter.h"

#include "ODBC/Exceptions/DataWarningOrError.h"

#include <sqlext.h>

using namespace Orvex::ODBC;

OutputDataConverter::OutputDataConverter(DiagManager* diag, OutputDataSourceAdaptor* source) :
    m_source(source), m_diagManager(diag), m_column(source->GetColumn())
{
}

void OutputDataConverter::SetTargetNull(SQLLEN* indicator) const
{
    // Null can only be reported through the indicator, so a missing one is an error.
    if (nullptr == indicator)
    {
        throw DataWarningOrError(
            true, Support::DIAG_22002, Support::ErrorException::AsciiKey("NullIndPtrNotSupplied"), m_row, m_column);
    }
    *indicator = SQL_NULL_DATA;
}
