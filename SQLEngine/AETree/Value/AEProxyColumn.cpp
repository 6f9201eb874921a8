/*
 * Answers for a value computed elsewhere in the tree by passing column questions on to another
 * column object. GetColumn makes the choice afresh on every call: the relation's output column
 * once m_relation is set, otherwise the proxied expression. Nothing is cached here, so setting the
 * public relation and column number after construction redirects the name, type, size and other
 * forwarded answers at once. A clone shares the expression and points to the same relation, but
 * starts without a scope.
 */
#include "SQLEngine/AETree/Value/AEProxyColumn.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SELogicErrorException.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* PROXY_SOURCE_PATH = "AETree/Value/AEProxyColumn";
constexpr std::uint16_t NO_COLUMN = 65535;

// The line is a parameter so that the error place names the check that failed, not this helper.
[[noreturn]] void ThrowLogicError(int line)
{
    throw SELogicErrorException(SE_EK_LOGIC_ERROR, SEErrorPlace(PROXY_SOURCE_PATH, line));
}
} // namespace

AEProxyColumn::AEProxyColumn(Support::SharedPtr<AEValueExpr> expression, AEQueryScope* scope,
    AERelationalExpr* relation, std::uint16_t columnNumber)
    : m_queryScope(scope), m_relation(relation), m_columnNumber(columnNumber), m_expression(std::move(expression))
{
    // Tests the member because the parameter has already been moved from. The expression is
    // required even with a relation, since GetColumn falls back on it whenever the relation is
    // null.
    if (!m_expression)
    {
        SE_THROW_INVALID_ARG(PROXY_SOURCE_PATH);
    }
    // The number is checked only against a relation given here: with 3 columns, 0 to 2 pass and 3
    // is refused. Without a relation any number is accepted, NO_COLUMN included.
    if (m_relation && m_columnNumber >= m_relation->GetColumnCount())
    {
        SE_THROW_INVALID_ARG(PROXY_SOURCE_PATH);
    }
}

AEProxyColumn::AEProxyColumn(const AEProxyColumn& other)
    : AETerminalExprT(other),
      m_queryScope(nullptr),
      m_relation(other.m_relation),
      m_columnNumber(other.m_columnNumber),
      m_expression(other.m_expression)
{
}

DSI::IColumn* AEProxyColumn::GetColumn() const
{
    if (m_relation)
    {
        // Catches a relation that was set while the number still holds the marker. The range is
        // not tested again, so code that assigns the members must keep the number below the
        // relation's column count.
        if (NO_COLUMN == m_columnNumber)
        {
            ThrowLogicError(__LINE__);
        }
        return m_relation->GetColumn(m_columnNumber);
    }
    return m_expression.Get();
}

void AEProxyColumn::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitProxyColumn(this);
}

AENode* AEProxyColumn::Clone() const
{
    return new AEProxyColumn(*this);
}

AENodeType AEProxyColumn::GetNodeType() const
{
    return AE_NT_PROXY_COLUMN;
}

bool AEProxyColumn::IsEqual(const AENode* other) const
{
    if (!other || AE_NT_PROXY_COLUMN != other->GetNodeType())
    {
        return false;
    }
    // The cast relies on the node type test above. Relations compare by address, so a fresh clone
    // equals its original; the expression plays no part.
    const AEProxyColumn* proxy = static_cast<const AEProxyColumn*>(other);
    return m_columnNumber == proxy->m_columnNumber && m_relation == proxy->m_relation;
}

Support::orvex_wstring AEProxyColumn::GetLogString() const
{
    // Stricter than GetColumn: the unnamed form below needs the relation's own text, so the
    // expression alone is not enough here.
    if (!m_relation)
    {
        ThrowLogicError(__LINE__);
    }
    DSI::IColumn* column = GetColumn();
    Support::orvex_wstring text;
    if (column->IsUnnamed())
    {
        text = m_relation->GetLogString() + Support::orvex_wstring(L" - column #") +
               Support::orvex_wstring(std::to_string(m_columnNumber));
    }
    else
    {
        Support::orvex_wstring part;
        for (void (DSI::IColumn::*getter)(Support::orvex_wstring&) :
            {&DSI::IColumn::GetCatalogName, &DSI::IColumn::GetSchemaName, &DSI::IColumn::GetTableName})
        {
            (column->*getter)(part);
            // An empty qualifier is skipped together with its dot: catalog C, no schema, table T
            // and column N give C.T.N.
            if (0 != part.GetLength())
            {
                text += part + Support::orvex_wstring(L".");
            }
        }
        column->GetName(part);
        text += part;
    }
    return Support::orvex_wstring(L"AEProxyColumn: ") + text;
}

void AEProxyColumn::GetLabel(Support::orvex_wstring& out)
{
    GetColumn()->GetLabel(out);
}

void AEProxyColumn::GetName(Support::orvex_wstring& out)
{
    GetColumn()->GetName(out);
}

void AEProxyColumn::GetTableName(Support::orvex_wstring& out)
{
    GetColumn()->GetTableName(out);
}

void AEProxyColumn::GetCatalogName(Support::orvex_wstring& out)
{
    GetColumn()->GetCatalogName(out);
}

void AEProxyColumn::GetSchemaName(Support::orvex_wstring& out)
{
    GetColumn()->GetSchemaName(out);
}

std::int32_t AEProxyColumn::GetUpdatable()
{
    return GetColumn()->GetUpdatable();
}

std::int32_t AEProxyColumn::GetSearchable()
{
    return GetColumn()->GetSearchable();
}

std::uintptr_t AEProxyColumn::GetColumnSize()
{
    return GetColumn()->GetColumnSize();
}

bool AEProxyColumn::IsAutoUnique()
{
    return GetColumn()->IsAutoUnique();
}

bool AEProxyColumn::IsCaseSensitive()
{
    return GetColumn()->IsCaseSensitive();
}

DSI::DSINullable AEProxyColumn::IsNullable()
{
    return GetColumn()->IsNullable();
}

bool AEProxyColumn::IsUnnamed()
{
    return GetColumn()->IsUnnamed();
}

bool AEProxyColumn::IsSortable()
{
    return GetColumn()->IsSortable();
}

std::int32_t AEProxyColumn::GetCollatingCoercibility()
{
    return GetColumn()->GetCollatingCoercibility();
}

DSI::DSICollatingSequence& AEProxyColumn::GetCollatingSequence()
{
    return GetColumn()->GetCollatingSequence();
}

// A pointer obtained before the relation was set came from the expression, so ask again
// afterwards.
Support::SqlTypeMetadata* AEProxyColumn::GetMetadata()
{
    return GetColumn()->GetMetadata();
}

DSI::DSIColumnMetadata* AEProxyColumn::GetColumnMetadata()
{
    return GetColumn()->GetColumnMetadata();
}

} // namespace SQLEngine
} // namespace Orvex
