#pragma once

#include "DSI/IResults.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The results of every statement of one execution, one list per statement, walked as one
// list: each entry is itself a list of results.
class ETResults : public DSI::IResults
{
public:
    // The most results a list can number: counts are answered in 16 bits.
    static constexpr std::size_t MAX_RESULTS = 65535;

    // "TooManyResults", as every results list refuses more than it can number.
    [[noreturn]] static void ThrowTooManyResults();

    ETResults() = default;
    ~ETResults() override = default;

    ETResults(const ETResults&) = delete;
    ETResults& operator=(const ETResults&) = delete;

    // Takes the list over and appends it; a list that would bring the total past what a
    // count can hold is refused and deleted.
    void AddResults(Support::AutoPtr<DSI::IResults> results);

    // Null when the position is past the last entry.
    DSI::IResult* GetCurrentResult() override;

    // The sum over the entries; a sum of 0 is counted again on every call, since entries
    // may still gain results.
    std::uint16_t GetResultsCount() override;

    // Moves inside the current entry, then on to the next entry holding a result, which
    // starts at its first result. Entries without results (a procedure that returned none)
    // are passed over, so a true answer always leaves a current result.
    bool Next() override;

    // Back to the first entry holding a result.
    void Reset() override;

    // Deletes every entry.
    void Clear();

private:
    // From the current entry on, rewinds each entry until one holds a result.
    bool SettleOnResult();

    Support::AutoVector<DSI::IResults> m_results;
    std::size_t m_current = 0;
    std::uint16_t m_count = 0;
};

} // namespace SQLEngine
} // namespace Orvex
