#pragma once

#include "DSI/IResults.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The results of every statement of one execution, one list per statement, walked as one
// list: each entry is itself a list of results.
class ETResults : public DSI::IResults
{
public:
    ETResults() = default;
    ~ETResults() override = default;

    ETResults(const ETResults&) = delete;
    ETResults& operator=(const ETResults&) = delete;

    // Takes the list over and appends it.
    void AddResults(Support::AutoPtr<DSI::IResults> results);

    // Null when the position is past the last entry.
    DSI::IResult* GetCurrentResult() override;

    // The sum over the entries; a sum of 0 is counted again on every call, since entries
    // may still gain results.
    std::uint16_t GetResultsCount() override;

    // Moves inside the current entry, then on to the next entry, which starts at its first
    // result.
    bool Next() override;

    void Reset() override;

    // Deletes every entry.
    void Clear();

private:
    Support::AutoVector<DSI::IResults> m_results;
    std::uint16_t m_current = 0;
    std::uint16_t m_count = 0;
};

} // namespace SQLEngine
} // namespace Orvex
