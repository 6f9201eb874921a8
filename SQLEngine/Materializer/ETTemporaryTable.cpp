#include "SQLEngine/Materializer/ETTemporaryTable.h"

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

const char* const SOURCE_PATH = "TemporaryTable/ETTemporaryTable";

} // namespace

ETTemporaryTable::ETTemporaryTable(
    Support::AutoPtr<DSI::TemporaryTableInfo> info,
    ETRelationalExpr* source,
    unsigned char charWidth,
    unsigned int blockSize,
    unsigned long long minimumBlocks,
    DSI::ISwapAssistant* assistant) :
    DSI::TemporaryTable(info, GetMaxCachedLOBSize(), charWidth, blockSize, minimumBlocks, assistant), m_source(source)
{
}

void ETTemporaryTable::SetMappedIndex(std::uint16_t column, std::uint16_t sourceColumn)
{
    m_mappedIndexes.emplace(column, sourceColumn);
}

std::uint16_t ETTemporaryTable::GetSourceColumn(std::uint16_t column) const
{
    const auto found = m_mappedIndexes.find(column);
    return (found == m_mappedIndexes.end()) ? column : found->second;
}

bool ETTemporaryTable::RetrieveDataFromSource(unsigned short, Support::SqlData*, int, int)
{
    if (nullptr == m_source)
    {
        return false;
    }
    SE_THROW_INVALID_OPR("RetrieveDataFromSource", SOURCE_PATH);
}

void ETTemporaryTable::WriteDataToCacheFromSource(unsigned short, unsigned short, Support::SqlData*, unsigned int)
{
    if (nullptr != m_source)
    {
        SE_THROW_INVALID_OPR("WriteDataToCacheFromSource", SOURCE_PATH);
    }
}

} // namespace SQLEngine
} // namespace Orvex
