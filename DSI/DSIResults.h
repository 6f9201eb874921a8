#pragma once

#include "DSI/IResults.h"

#include <vector>

namespace Orvex::DSI {

// A list of results that owns them.
class DSIResults : public IResults
{
public:
    DSIResults();

    explicit DSIResults(std::size_t reserve);

    // Takes over the contents; results is left empty. More than 65,535 results
    // are refused with "TooManyResults" (and deleted), here and when adding.
    explicit DSIResults(std::vector<IResult*>& results);

    virtual ~DSIResults();

    virtual IResult* GetCurrentResult() override;

    virtual std::uint16_t GetResultsCount() override;

    virtual bool Next() override;

    virtual void Reset() override;

    // Takes ownership.
    void AddResult(IResult* result);

    // Takes ownership of all, in order; results is left empty.
    void AddResults(std::vector<IResult*>& results);

    // Deletes the result at index; past the end does nothing. The position stays.
    void EraseResult(std::uint32_t index);

    // Deletes every result and returns to position 0.
    void Clear();

private:
    DSIResults(const DSIResults&) = delete;
    DSIResults& operator=(const DSIResults&) = delete;

    std::vector<IResult*> m_results;
    std::uint32_t m_position;
};

} // namespace Orvex::DSI
