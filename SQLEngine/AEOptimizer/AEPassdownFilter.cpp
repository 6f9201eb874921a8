/*
 * Offers a condition to a handler and cuts out of it what the handler took. The whole condition
 * goes first; if it is refused and has at least two clauses, they are offered one at a time and
 * the positions of the accepted ones are recorded. Removal waits until the handler has returned
 * rows, so without a result the condition comes back complete.
 */
#include "SQLEngine/AEOptimizer/AEPassdownFilter.h"

#include "SQLEngine/AEOptimizer/AECNFWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/DSIExt/IBooleanExprHandler.h"

namespace Orvex {
namespace SQLEngine {

Support::SharedPtr<DSIExtResultSet> AEPassdownFilter::Passdown(Support::AutoPtr<AEBooleanExpr>& condition)
{
    AECNFWalker walker(condition);
    if (m_handler->Passdown(condition.Get()))
    {
        Support::SharedPtr<DSIExtResultSet> result = m_handler->GetResult();
        if (result)
        {
            walker.RemoveAll();
        }
        return result;
    }
    // A single clause was just offered whole.
    if (walker.GetClauseCount() < 2)
    {
        return m_handler->GetResult();
    }
    return PassdownClauseWise(walker);
}

Support::SharedPtr<DSIExtResultSet> AEPassdownFilter::PassdownClauseWise(AECNFWalker& walker)
{
    std::vector<std::uint32_t> taken;
    for (std::uint32_t position = 0; walker.HasMoreClauses(); ++position)
    {
        if (m_handler->Passdown(walker.GetNextClause()))
        {
            taken.push_back(position);
        }
    }
    Support::SharedPtr<DSIExtResultSet> result = m_handler->GetResult();
    // Without a result the handler evaluates nothing, so every clause stays.
    if (result)
    {
        // The offering loop ran the walker to its end, so it must return to the first clause
        // before positions are counted again.
        walker.Reset();
        DeletePassdownClauses(walker, taken);
    }
    return result;
}

void DeletePassdownClauses(AECNFWalker& walker, const std::vector<std::uint32_t>& positions)
{
    if (positions.empty())
    {
        return;
    }
    if (positions.size() == walker.GetClauseCount())
    {
        walker.RemoveAll();
        return;
    }
    // Counts clauses fetched, not clauses left, so removals do not shift the positions. For
    // positions 1 and 3, the first round fetches clauses 0 and 1 and removes 1, and the second
    // fetches 2 and 3 and removes 3.
    std::uint32_t fetched = 0;
    for (const std::uint32_t position : positions)
    {
        while (fetched <= position)
        {
            walker.GetNextClause();
            ++fetched;
        }
        walker.RemoveCurClause();
    }
}

} // namespace SQLEngine
} // namespace Orvex
