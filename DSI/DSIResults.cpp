/*
 * Owns a list of results and a position that walks over it. The position starts on the first
 * result, so GetCurrentResult is read before the first Next, and it gives null once the position
 * is past the end. Adding results checks the size limit first.
 */
#include "DSI/DSIResults.h"

#include "DSI/DSIException.h"
#include "DSI/IResult.h"

#include <string>

namespace Orvex::DSI {

namespace {

// The most results a list holds: GetResultsCount answers in 16 bits.
constexpr std::size_t MAX_RESULTS = 65535;

// Refuses results beyond the limit; they were handed over, so they are deleted.
void RefuseBeyondLimit(std::size_t held, std::vector<IResult*>& results)
{
    // Reaching the limit exactly is allowed: 65,530 held plus 5 fits, while plus 6 deletes all six
    // and takes none.
    if (held + results.size() <= MAX_RESULTS)
    {
        return;
    }
    for (IResult* result : results)
    {
        delete result;
    }
    results.clear();
    throw DSIException(Support::orvex_wstring(L"TooManyResults"),
        { Support::orvex_wstring(std::to_string(MAX_RESULTS)) });
}

} // namespace

DSIResults::DSIResults() : m_position(0)
{
}

DSIResults::DSIResults(std::size_t reserve) : m_position(0)
{
    m_results.reserve(reserve);
}

DSIResults::DSIResults(std::vector<IResult*>& results) : m_position(0)
{
    RefuseBeyondLimit(0, results);
    m_results.swap(results);
}

DSIResults::~DSIResults()
{
    Clear();
}

IResult* DSIResults::GetCurrentResult()
{
    return (m_position < m_results.size()) ? m_results[m_position] : nullptr;
}

std::uint16_t DSIResults::GetResultsCount()
{
    return static_cast<std::uint16_t>(m_results.size());
}

bool DSIResults::Next()
{
    // Stops the position at the end: with two results, Next gives true, then false, and further
    // calls stay at 2.
    if (m_position >= m_results.size())
    {
        return false;
    }
    ++m_position;
    return m_position < m_results.size();
}

void DSIResults::Reset()
{
    m_position = 0;
}

void DSIResults::AddResult(IResult* result)
{
    if (m_results.size() >= MAX_RESULTS)
    {
        std::vector<IResult*> refused{ result };
        // This always throws, since the held count plus one is over the limit.
        RefuseBeyondLimit(m_results.size(), refused);
    }
    try
    {
        m_results.push_back(result);
    }
    catch (...)
    {
        delete result;
        throw;
    }
}

void DSIResults::AddResults(std::vector<IResult*>& results)
{
    RefuseBeyondLimit(m_results.size(), results);
    m_results.insert(m_results.end(), results.begin(), results.end());
    results.clear();
}

void DSIResults::EraseResult(std::uint32_t index)
{
    if (index >= m_results.size())
    {
        return;
    }
    // Later results move down one: with the position at 2, erasing index 0 makes the result
    // formerly at 3 current.
    delete m_results[index];
    m_results.erase(m_results.begin() + index);
}

void DSIResults::Clear()
{
    for (IResult* result : m_results)
    {
        delete result;
    }
    m_results.clear();
    m_position = 0;
}

} // namespace Orvex::DSI
