#include "ODBC/Statement/StatementAttributesInfo.h"

#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Statement/StatementAttributesInfoTable.h"

#include <algorithm>
#include <iterator>

using namespace Orvex::ODBC;

namespace
{
const StatementAttributeRow* Find(long attribute)
{
    const StatementAttributeRow* end = std::end(STATEMENT_ATTRIBUTES);
    const StatementAttributeRow* found = std::lower_bound(
        std::begin(STATEMENT_ATTRIBUTES), end, attribute,
        [](const StatementAttributeRow& row, long id) { return row.id < id; });
    return ((end != found) && (found->id == attribute)) ? found : nullptr;
}
}

bool StatementAttributesInfo::IsStatementAttribute(long attribute)
{
    return nullptr != Find(attribute);
}

Orvex::Support::AttributeType StatementAttributesInfo::GetAttributeType(long attribute)
{
    const StatementAttributeRow* row = Find(attribute);
    if (nullptr == row)
    {
        throw ODBCInternalException(Support::orvex_wstring(L"UnknownAttribute"));
    }
    return row->type;
}

bool StatementAttributesInfo::IsReadOnlyAttribute(long attribute)
{
    const StatementAttributeRow* row = Find(attribute);
    return (nullptr != row) && row->isReadOnly;
}

bool StatementAttributesInfo::IsNonDSIAttribute(long attribute)
{
    const StatementAttributeRow* row = Find(attribute);
    return (nullptr != row) && row->isODBCKept;
}
