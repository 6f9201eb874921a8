#pragma once

#include "DSI/IResults.h"
#include "SQLEngine/ETree/ETResult.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {
namespace SQLEngine {

// The row counts of a data-modification or data-definition statement over its parameter
// sets: one per set, or one summed over all. It is its own results list, so the factory hands
// it out as is.
class ETRowCountResult : public ETResult, public DSI::IResults
{
public:
    // All bits set: no count is known.
    static constexpr std::uintptr_t UNKNOWN_ROW_COUNT = ~std::uintptr_t(0);

    ETRowCountResult(std::size_t parameterSetCount, bool summed);
    ~ETRowCountResult() override = default;

    ETRowCountResult(const ETRowCountResult&) = delete;
    ETRowCountResult& operator=(const ETRowCountResult&) = delete;

    void CloseCursor() override {}
    bool RetrieveData(std::uint16_t column, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize) override;
    void MarkCell(std::uint16_t column) override;
    DSI::DSIResultType GetResultType() override { return DSI::RESULT_ROW_COUNT; }
    bool HasRowCount() override { return UNKNOWN_ROW_COUNT != GetRowCount(); }
    // Per set: not known where no count was added for the current set.
    std::uintptr_t GetRowCount() override;
    DSI::IColumns* GetSelectColumns() override { return nullptr; }
    void SetCursorType(DSI::DSICursorType type) override;
    bool Move(DSI::DSIDirection direction, std::intptr_t offset) override;

    DSI::IResult* GetCurrentResult() override;
    std::uint16_t GetResultsCount() override;
    bool Next() override;
    void Reset() override { m_current = 0; }

    ETRowCountResult* GetAsRowCountResult() override { return this; }

    // Summed: a count that is not known, or a sum that would overflow, leaves the total not
    // known for good. Per set: more counts than a results list can number ("TooManyResults")
    // are refused.
    void AddRowCount(std::uintptr_t count);

    std::size_t GetNumRowCountsAdded() const { return m_countsAdded; }

private:
    std::size_t m_countsAdded = 0;
    bool m_summed;
    std::vector<std::uintptr_t> m_counts;
    std::size_t m_current = 0;
    std::uintptr_t m_total = 0;
};

} // namespace SQLEngine
} // namespace Orvex
