/*
 * Copies the rows of a relation into a temporary table that the caller reads back later. The
 * caller makes a plain or sorted table with one of the CreateTable overloads and hands it to
 * RetrieveAll, which takes its holders from InitDataRequests and passes each row through them from
 * source to table. No state is kept between calls. For a sorted table the copy only gathers the
 * rows; sorting is a separate call made afterwards.
 */
#include "SQLEngine/ETree/Relational/ETRelationalRetriever.h"

#include "DSI/DSIConnPropertyKey.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/MemoryManager.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETRelationalExpr.h"
#include "SQLEngine/Materializer/ETMSSwapAssistant.h"
#include "SQLEngine/Materializer/ETSortedTemporaryTable.h"
#include "SQLEngine/Materializer/ETTemporaryTable.h"
#include "SQLEngine/Materializer/ETTemporaryTableInfo.h"
#include "SQLEngine/SESqlEngineException.h"
#include "Support/AttributeData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex {
namespace SQLEngine {

namespace {

// The character-width argument of every row layout the copying operators make.
const unsigned char CHAR_WIDTH = 2;

const DSI::DSIConnPropertyKey NULL_COLLATION_PROPERTY = DSI::DSIConnPropertyKey(89);

} // namespace

// Before C++17 a static constexpr member also needs a definition outside its class wherever it is
// used by address or reference.
constexpr ETRelationalRetriever::TableSizes ETRelationalRetriever::RELATIONAL_CACHE_SIZES;
constexpr ETRelationalRetriever::TableSizes ETRelationalRetriever::CACHED_TABLE_SIZES;
constexpr ETRelationalRetriever::TableSizes ETRelationalRetriever::SORT_SIZES;

void ETRelationalRetriever::InitDataRequests(DSI::IColumns* columns, std::vector<ETDataRequest>& requests)
{
    const std::uint16_t count = columns->GetColumnCount();
    requests.clear();
    requests.reserve(count);
    for (std::uint16_t column = 0; column < count; ++column)
    {
        Support::SqlTypeMetadata* metadata = columns->GetColumn(column)->GetMetadata();
        requests.emplace_back(metadata, true);
        // -1 sets no limit; the cap on a long-data column bounds how much of one value its holder
        // takes per row.
        requests.back().SetMaxSize(
            metadata->IsLOBType() ? static_cast<std::intptr_t>(DSI::TemporaryTable::GetMaxCachedLOBSize()) : -1);
    }
}

Support::AutoPtr<ETTemporaryTable> ETRelationalRetriever::CreateTable(DSI::IColumns* columns, ETRelationalExpr* source,
    unsigned int blockSize, unsigned int swapBlocks, unsigned long long initialBlocks, bool longDataFromSource)
{
    // The flag is passed inverted: CACHED_TABLE_SIZES holds false, so the table info gets true and
    // long values are cached; RELATIONAL_CACHE_SIZES holds true and gives false.
    Support::AutoPtr<DSI::TemporaryTableInfo> info(new ETTemporaryTableInfo(columns, source, !longDataFromSource));
    const unsigned long long limit = DSI::MemoryManager::GetInstance()->ChooseRowBlockCount(swapBlocks);
    return Support::AutoPtr<ETTemporaryTable>(new ETTemporaryTable(
        std::move(info), source, CHAR_WIDTH, blockSize, initialBlocks, new ETMSSwapAssistant(limit)));
}

Support::AutoPtr<ETSortedTemporaryTable> ETRelationalRetriever::CreateTable(const std::vector<SESortSpec>& specs,
    DSI::IColumns* columns, ETRelationalExpr* source, unsigned int blockSize, unsigned int swapBlocks,
    std::atomic<bool>& cancel, DSIExtDataEngineContext* context)
{
    // The fixed false matches a plain table made with longDataFromSource true, as SORT_SIZES
    // states.
    Support::AutoPtr<DSI::TemporaryTableInfo> info(new ETTemporaryTableInfo(columns, source, false));
    const unsigned int nullCollation = context->GetProperty(NULL_COLLATION_PROPERTY)->GetUInt32Value();
    return Support::AutoPtr<ETSortedTemporaryTable>(new ETSortedTemporaryTable(specs, std::move(info), source,
        CHAR_WIDTH, blockSize, swapBlocks, cancel, context->GetCustomBehaviorProvider(), nullCollation));
}

void ETRelationalRetriever::RetrieveAll(
    DSI::IColumns* columns, ETRelationalExpr* source, ETTemporaryTable* table, std::atomic<bool>& cancel)
{
    std::vector<ETDataRequest> requests;
    InitDataRequests(columns, requests);
    const ETMoveRequest next{DSI::DIR_NEXT, 1};
    const std::uint16_t count = static_cast<std::uint16_t>(requests.size());
    while (true)
    {
        // A copy cut short must not pass for the whole relation: the caller would keep it.
        if (cancel.load(std::memory_order_relaxed))
        {
            throw SESqlEngineException(Support::DIAG_HY008, Support::ErrorException::AsciiKey("OperationCanceled"));
        }
        // Copying goes on from where the source stands, so the caller opens or rewinds it first.
        if (!source->Move(next))
        {
            return;
        }
        table->AppendRow(true);
        for (std::uint16_t column = 0; column < count; ++column)
        {
            ETDataRequest& request = requests[column];
            Support::SqlData* value = request.GetSqlData();
            // The holders are reused for every row, so a NULL from the previous row is cleared
            // before the source fills in this one.
            value->SetNull(false);
            // The result is ignored: a long value cut at its cap is not fetched further here.
            source->RetrieveData(column, request);
            table->WriteData(column, value, static_cast<unsigned int>(request.GetOffset()));
        }
    }
}

} // namespace SQLEngine
} // namespace Orvex
