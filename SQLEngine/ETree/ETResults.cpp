#include "SQLEngine/ETree/ETResults.h"

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "ETree/ETResults";

} // namespace

void ETResults::AddResults(Support::AutoPtr<DSI::IResults> results)
{
    if (results.IsNull())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    const std::uint16_t count = results->GetResultsCount();
    m_results.push_back(results.Detach());
    m_count = static_cast<std::uint16_t>(m_count + count);
}

DSI::IResult* ETResults::GetCurrentResult()
{
    return (m_current < m_results.size()) ? m_results[m_current]->GetCurrentResult() : nullptr;
}

std::uint16_t ETResults::GetResultsCount()
{
    if (0 == m_count)
    {
        std::uint16_t count = 0;
        for (DSI::IResults* results : m_results)
        {
            count = static_cast<std::uint16_t>(count + results->GetResultsCount());
        }
        m_count = count;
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
    ++m_current;
    if (m_current >= m_results.size())
    {
        return false;
    }
    m_results[m_current]->Reset();
    return true;
}

void ETResults::Reset()
{
    m_current = 0;
    if (!m_results.empty())
    {
        m_results[0]->Reset();
    }
}

void ETResults::Clear()
{
    m_results.DeleteClear();
    m_current = 0;
    m_count = 0;
}

} // namespace SQLEngine
} // namespace Orvex
