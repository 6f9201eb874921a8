/*
 * Represents an interval literal as its source text plus a kind that selects the SQL type and the
 * log name. The constructor looks the kind up in a table, builds the type from it and stores both
 * precisions there. KindOf guards that table against kinds outside the interval range, and both
 * logging and the column size go through it.
 */
#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <sql.h>
#include <sqlext.h>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* INTERVAL_SOURCE_PATH = "AETree/Value/AEIntervalLiteral";

// One table row: the ODBC interval type code and the name used in the log.
struct IntervalKind
{
    short m_sqlType;
    const wchar_t* m_logText;
};

// Indexed by kind - PS_LITERAL_INTERVAL_YEAR.
constexpr IntervalKind INTERVAL_KINDS[] = {
    {SQL_INTERVAL_YEAR, L"Year Interval"},
    {SQL_INTERVAL_YEAR_TO_MONTH, L"Year-Month Interval"},
    {SQL_INTERVAL_MONTH, L"Month Interval"},
    {SQL_INTERVAL_DAY, L"Day Interval"},
    {SQL_INTERVAL_DAY_TO_HOUR, L"Day-Hour Interval"},
    {SQL_INTERVAL_DAY_TO_MINUTE, L"Day-Minute Interval"},
    {SQL_INTERVAL_DAY_TO_SECOND, L"Day-Second Interval"},
    {SQL_INTERVAL_HOUR, L"Hour Interval"},
    {SQL_INTERVAL_HOUR_TO_MINUTE, L"Hour-Minute Interval"},
    {SQL_INTERVAL_HOUR_TO_SECOND, L"Hour-Second Interval"},
    {SQL_INTERVAL_MINUTE, L"Minute Interval"},
    {SQL_INTERVAL_MINUTE_TO_SECOND, L"Minute-Second Interval"},
    {SQL_INTERVAL_SECOND, L"Second Interval"},
};

// The range check keeps the index inside the table: the YEAR kind gives row 0 and the next kind
// row 1. The rows must follow the enum order without gaps, so a new interval kind needs its row at
// the same position.
const IntervalKind& KindOf(PSLiteralType kind)
{
    if (kind < PS_LITERAL_INTERVAL_YEAR || kind > PS_LITERAL_INTERVAL_SECOND)
    {
        SE_THROW_INVALID_ARG(INTERVAL_SOURCE_PATH);
    }
    return INTERVAL_KINDS[kind - PS_LITERAL_INTERVAL_YEAR];
}
} // namespace

AEIntervalLiteral::AEIntervalLiteral(PSLiteralType kind, const Support::orvex_wstring& text,
    unsigned int leadingPrecision, unsigned int fractionalSecondsPrecision)
    : m_kind(kind), m_text(text)
{
    if (0 == text.GetLength())
    {
        SE_THROW_INVALID_ARG(INTERVAL_SOURCE_PATH);
    }
    // KindOf runs while the type is being created, so a kind that is not an interval throws before
    // any metadata is set.
    Support::AutoPtr<Support::SqlTypeMetadata> type(
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            KindOf(kind).m_sqlType, false, Support::TDW_BUFFER_OWNED));
    // The leading field's precision goes into the length slot and the fractional seconds precision
    // into the ordinary precision.
    type->SetLengthOrIntervalPrecision(leadingPrecision);
    type->SetPrecision(static_cast<short>(fractionalSecondsPrecision));
    SetMetadata(std::move(type));
    GetColumnMetadata()->m_collatingCoercibility = 0;
}

void AEIntervalLiteral::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitIntervalLiteral(this);
}

AENode* AEIntervalLiteral::Clone() const
{
    return new AEIntervalLiteral(*this);
}

AENodeType AEIntervalLiteral::GetNodeType() const
{
    return AE_NT_INTERVAL_LITERAL;
}

Support::orvex_wstring AEIntervalLiteral::GetLogString() const
{
    // A day interval with the text 5 is logged as "AEIntervalLiteral: 5; Day Interval".
    return Support::orvex_wstring(L"AEIntervalLiteral: ") + m_text + Support::orvex_wstring(L"; ") +
           Support::orvex_wstring(KindOf(m_kind).m_logText);
}

bool AEIntervalLiteral::IsEqual(const AENode* other) const
{
    if (!other || AE_NT_INTERVAL_LITERAL != other->GetNodeType())
    {
        return false;
    }
    const AEIntervalLiteral* literal = static_cast<const AEIntervalLiteral*>(other);
    // Precisions are not compared: two literals of the same kind and text are equal even if their
    // leading precision differs. A kind outside the interval range makes the result false instead
    // of throwing.
    return m_kind == literal->m_kind && m_kind >= PS_LITERAL_INTERVAL_YEAR && m_kind <= PS_LITERAL_INTERVAL_SECOND &&
           m_text == literal->m_text;
}

std::uintptr_t AEIntervalLiteral::GetColumnSize()
{
    // Called only for its range check, which throws on a kind that is not an interval; the
    // returned row is not used.
    KindOf(m_kind);
    // The size is computed from the column description's length, not from the leading precision
    // stored in the type.
    return GetMetadata()->GetColumnSize(GetColumnMetadata()->m_columnLength);
}

} // namespace SQLEngine
} // namespace Orvex
