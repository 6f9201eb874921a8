/*
 * Answers questions about statement attributes from one constant table. Single lookups go through
 * a binary search by id, the flag queries add a test of one column chosen at compile time, and the
 * two lists are gathered in a pass over the rows.
 */
#include "ODBC/Statement/StatementAttributesInfo.h"

#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Statement/StatementAttributesInfoTable.h"

#include <algorithm>
#include <iterator>

using namespace Orvex::ODBC;

namespace
{
// Relies on the table being sorted by id, so a new row must go in at its place. For 8, which has
// no row, the search stops at the row of 9 and the id comparison turns that into null.
const StatementAttributeRow* Find(long attribute)
{
    const StatementAttributeRow* end = std::end(STATEMENT_ATTRIBUTES);
    const StatementAttributeRow* found = std::lower_bound(
        std::begin(STATEMENT_ATTRIBUTES), end, attribute,
        [](const StatementAttributeRow& row, long id) { return row.id < id; });
    // The end test comes first: an id above 10014 yields the end pointer, which must not be read.
    return ((end != found) && (found->id == attribute)) ? found : nullptr;
}

// An id outside the table counts as false instead of raising an error.
template <bool StatementAttributeRow::*Flag>
bool Has(long attribute)
{
    const StatementAttributeRow* row = Find(attribute);
    return (nullptr != row) && (row->*Flag);
}

template <bool StatementAttributeRow::*Flag>
std::vector<long> Collect()
{
    std::vector<long> ids;
    for (const StatementAttributeRow& row : STATEMENT_ATTRIBUTES)
    {
        if (row.*Flag)
        {
            ids.push_back(row.id);
        }
    }
    return ids;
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
    return Has<&StatementAttributeRow::isReadOnly>(attribute);
}

bool StatementAttributesInfo::IsNonDSIAttribute(long attribute)
{
    return Has<&StatementAttributeRow::isODBCKept>(attribute);
}

bool StatementAttributesInfo::IsDSIOnlyAttribute(long attribute)
{
    return Has<&StatementAttributeRow::isDSIKept>(attribute);
}

bool StatementAttributesInfo::IsDescHeaderAttribute(long attribute)
{
    return Has<&StatementAttributeRow::isDescHeader>(attribute);
}

bool StatementAttributesInfo::IsDescHandleAttribute(long attribute)
{
    return Has<&StatementAttributeRow::isDescHandle>(attribute);
}

bool StatementAttributesInfo::IsModifiableAttribute(long attribute)
{
    return Has<&StatementAttributeRow::isSubstitutable>(attribute);
}

const std::vector<long>& StatementAttributesInfo::GetODBCOnlyAttributes()
{
    // Built on the first call and handed out by reference afterwards; the table's order makes it
    // ascending.
    static const std::vector<long> ids = Collect<&StatementAttributeRow::isODBCKept>();
    return ids;
}

const std::vector<long>& StatementAttributesInfo::GetDSIOnlyAttributes()
{
    static const std::vector<long> ids = Collect<&StatementAttributeRow::isDSIKept>();
    return ids;
}
