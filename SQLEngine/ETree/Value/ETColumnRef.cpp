/*
 * Reads one column of a relational node's current row by passing each data request to that node
 * with the stored column number. No value is kept here, so what a request yields depends on where
 * the relation stands at that moment. The relation is reached only through the stored pointer and
 * not as a child, so a walk over children ends here. The constructor refuses a null relation,
 * which is why the other methods use the pointer unchecked.
 */
#include "SQLEngine/ETree/Value/ETColumnRef.h"

#include "DSI/IColumn.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETRelationalExpr.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/NumberConverter.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "ETree/Value/ETColumnRef";
// The places these errors report are fixed, so that diagnostics stay the same across builds.
constexpr int CONSTRUCTOR_LINE = 37;
constexpr int GET_CHILD_LINE = 70;

// Appends the part and a "." unless the part is empty.
void AppendQualifier(Support::orvex_wstring& name, const Support::orvex_wstring& part)
{
    if (!part.IsEmpty())
    {
        name += part;
        name += Support::orvex_wstring(".");
    }
}
} // namespace

ETColumnRef::ETColumnRef(ETRelationalExpr* relation, std::uint16_t column, bool isOuterRef)
    : m_relation(relation), m_column(column), m_isOuterRef(isOuterRef)
{
    if (nullptr == m_relation)
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, CONSTRUCTOR_LINE));
    }
}

void ETColumnRef::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitColumnRef(this);
}

ETNode* ETColumnRef::GetChild(unsigned int)
{
    const std::vector<Support::orvex_wstring> place = SEErrorPlace("GetChild", SOURCE_PATH, GET_CHILD_LINE);
    throw SEInvalidOperationException(SE_EK_INVALID_OPR, place);
}

Support::orvex_wstring ETColumnRef::GetLogString() const
{
    DSI::IColumn* column = m_relation->GetColumn(m_column);
    Support::orvex_wstring name;
    // An unnamed column is told apart by its number: column 2 over a relation that logs as "X"
    // gives "ETColumnRef: X - column #2".
    if (column->IsUnnamed())
    {
        name = m_relation->GetLogString();
        name += Support::orvex_wstring(" - column #");
        name += Support::NumberConverter::ConvertToWString<unsigned short>(m_column);
    }
    else
    {
        Support::orvex_wstring part;
        column->GetCatalogName(part);
        // Empty qualifiers vanish together with their dot: no catalog, schema S, table T and
        // column C give "S.T.C".
        AppendQualifier(name, part);
        column->GetSchemaName(part);
        AppendQualifier(name, part);
        column->GetTableName(part);
        AppendQualifier(name, part);
        column->GetName(part);
        name += part;
    }
    Support::orvex_wstring line("ETColumnRef: ");
    line += name;
    return line;
}

bool ETColumnRef::RetrieveData(ETDataRequest& request)
{
    // The request goes on whole, so its offset and size are the relation's to honour, and the
    // relation's result is returned unchanged.
    return m_relation->RetrieveData(m_column, request);
}

} // namespace SQLEngine
} // namespace Orvex
