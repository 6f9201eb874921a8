/*
 * Passes its child's rows through while converting chosen columns to another type. Each converted
 * column owns a source holder and a converter that keeps the current row's value, so a long value
 * can be fetched in pieces after a single conversion. A flag per column tells if that value
 * belongs to the current row, and changing the row through a move or a bookmark clears it.
 */
#include "SQLEngine/ETree/Relational/ETRelationalConvert.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <memory>
#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* RELATIONAL_CONVERT_SOURCE_PATH = "ETree/Relational/ETRelationalConvert";
constexpr const char* RETRIEVE_DATA_FUNCTION = "RetrieveData";
} // namespace

ETRelationalConvert::ConvertedColumn::ConvertedColumn(
    Support::SqlTypeMetadata* sourceType, Support::IWarningListener* listener)
    : m_request(sourceType, false), m_converter(listener), m_hasValue(false)
{
    m_request.SetMaxSize(-1);
}

ETRelationalConvert::ETRelationalConvert(const std::vector<Support::SqlTypeMetadata*>& sourceTypes,
    Support::AutoPtr<ETRelationalExpr> child, Support::IWarningListener* listener)
    : ETUnaryRelationalExpr(std::move(child)), m_listener(listener)
{
    m_columns.reserve(sourceTypes.size());
    for (Support::SqlTypeMetadata* sourceType : sourceTypes)
    {
        // A null type still takes a slot, so that the index stays the column number: with types
        // (A, null, B), columns 0 and 2 are converted and column 1 is read straight from the
        // child.
        m_columns.push_back(
            (nullptr == sourceType) ? nullptr : std::make_unique<ConvertedColumn>(sourceType, listener));
    }
}

ETRelationalConvert::~ETRelationalConvert() = default;

void ETRelationalConvert::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitRelationalConvert(this);
}

void ETRelationalConvert::Open(DSI::DSICursorType cursorType)
{
    GetOperand()->Open(cursorType);
}

void ETRelationalConvert::Close()
{
    GetOperand()->Close();
}

void ETRelationalConvert::Reset()
{
    GetOperand()->Reset();
}

bool ETRelationalConvert::IsOpen()
{
    return GetOperand()->IsOpen();
}

bool ETRelationalConvert::DoMove(const ETMoveRequest& request)
{
    // Done before the child moves, so that even a move that throws leaves no value of the former
    // row to be served.
    ForgetValues();
    return GetOperand()->Move(request);
}

bool ETRelationalConvert::GotoBookmark(const unsigned char* bookmark)
{
    // A bookmark changes the row as a move does; a request with a positive offset would otherwise
    // be served from the former row's value.
    ForgetValues();
    return GetOperand()->GotoBookmark(bookmark);
}

void ETRelationalConvert::ForgetValues()
{
    for (const std::unique_ptr<ConvertedColumn>& converted : m_columns)
    {
        if (converted)
        {
            converted->m_hasValue = false;
        }
    }
}

bool ETRelationalConvert::RetrieveData(std::uint16_t column, ETDataRequest& request)
{
    if (column >= m_columns.size())
    {
        SE_THROW_INVALID_ARG(RELATIONAL_CONVERT_SOURCE_PATH);
    }
    ConvertedColumn* converted = m_columns[column].get();
    if (nullptr == converted)
    {
        return GetOperand()->RetrieveData(column, request);
    }
    Support::SqlData* target = request.GetSqlData();
    // Checked before the child is read, so a holder of the wrong type costs no conversion.
    if (!converted->m_converter.Accepts(*target))
    {
        // The converter writes only the type it was made for.
        SE_THROW_INVALID_OPR(RETRIEVE_DATA_FUNCTION, RELATIONAL_CONVERT_SOURCE_PATH);
    }
    // Later pieces of a row come from the value converted for its first piece.
    if (!converted->m_hasValue || (request.GetOffset() <= 0))
    {
        // A request at offset 0 converts, one at offset 100 on the same row reuses that value, and
        // a return to offset 0 converts afresh.
        ConvertWhole(column, *converted, *target);
    }
    return converted->m_converter.Serve(request);
}

void ETRelationalConvert::ConvertWhole(std::uint16_t column, ConvertedColumn& converted, Support::SqlData& target)
{
    // Cleared first, so that when the read or the conversion throws, the next request converts
    // again instead of serving an unfinished value.
    converted.m_hasValue = false;
    Support::SqlData* source = converted.m_request.GetSqlData();
    // The holder is reused for row after row, so the NULL mark and length of the last value are
    // wiped before the child writes.
    source->SetNull(false);
    source->SetLength(0);
    converted.m_request.SetOffset(0);
    converted.m_request.SetMaxSize(-1);
    GetOperand()->RetrieveData(column, converted.m_request);
    Support::AutoPtr<Support::ConversionResult> result(converted.m_converter.Convert(*source, target));
    // A null result leaves nothing to check. Otherwise the check comes before the flag is set, so
    // a conversion it rejects by throwing is not kept as a value.
    if (!result.IsNull())
    {
        Support::ConversionUtilities::CheckConversionResultUnsafe(m_listener, result.Get(), 0, 0);
    }
    converted.m_hasValue = true;
}

std::uint16_t ETRelationalConvert::GetColumnCount()
{
    return static_cast<std::uint16_t>(m_columns.size());
}

std::size_t ETRelationalConvert::GetRowCount()
{
    // Conversion neither adds nor drops rows, so the child's count holds.
    return GetOperand()->GetRowCount();
}

bool ETRelationalConvert::IsOffsetSupported()
{
    return GetOperand()->IsOffsetSupported();
}

} // namespace SQLEngine
} // namespace Orvex
