/*
 * Chains several results lists into one, with a position that names the current list while each
 * list keeps its own position inside. Next and Reset both rely on SettleOnResult to rewind lists
 * and pass over empty ones.
 */
#include "SQLEngine/ETree/ETResults.h"

#include "DSI/DSIException.h"
#include "SQLEngine/SEErrorPlace.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "ETree/ETResults";

} // namespace

void ETResults::ThrowTooManyResults()
{
    throw DSI::DSIException(
        Support::orvex_wstring(L"TooManyResults"), {Support::orvex_wstring(std::to_string(MAX_RESULTS))});
}

void ETResults::AddResults(Support::AutoPtr<DSI::IResults> results)
{
    if (results.IsNull())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // Added up in std::size_t because 16 bits would wrap: 65000 and 1000 give 66000 here and are
    // refused, where a 16-bit sum would read 464.
    const std::size_t total = std::size_t(GetResultsCount()) + results->GetResultsCount();
    if (total > MAX_RESULTS)
    {
        ThrowTooManyResults();
    }
    m_results.push_back(results.Detach());
    m_count = static_cast<std::uint16_t>(total);
}

DSI::IResult* ETResults::GetCurrentResult()
{
    return (m_current < m_results.size()) ? m_results[m_current]->GetCurrentResult() : nullptr;
}

std::uint16_t ETResults::GetResultsCount()
{
    // A stored 0 stands for "not counted yet" as well as for "no results", so both lead to a new
    // count.
    if (0 == m_count)
    {
        std::size_t count = 0;
        for (DSI::IResults* results : m_results)
        {
            count += results->GetResultsCount();
        }
        if (count > MAX_RESULTS)
        {
            ThrowTooManyResults();
        }
        m_count = static_cast<std::uint16_t>(count);
    }
    return m_count;
}

bool ETResults::Next()
{
    if (m_current >= m_results.size())
    {
        return false;
    }
    if (m_results[m_current]->Next())
    {
        return true;
    }
    // The current list is used up; SettleOnResult rewinds the following one before it is read.
    ++m_current;
    return SettleOnResult();
}

void ETResults::Reset()
{
    m_current = 0;
    SettleOnResult();
}

bool ETResults::SettleOnResult()
{
    for (; m_current < m_results.size(); ++m_current)
    {
        // The rewind comes before the test, since a list walked to its end earlier could otherwise
        // look empty.
        m_results[m_current]->Reset();
        if (nullptr != m_results[m_current]->GetCurrentResult())
        {
            return true;
        }
    }
    return false;
}

void ETResults::Clear()
{
    m_results.DeleteClear();
    m_current = 0;
    m_count = 0;
}

} // namespace SQLEngine
} // namespace Orvex
