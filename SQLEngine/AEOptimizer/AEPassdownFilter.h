#pragma once

#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

#include <cstdint>
#include <vector>

namespace Orvex {
namespace SQLEngine {

class AEBooleanExpr;
class AECNFWalker;
class IBooleanExprHandler;

// Offers a condition to one handler, whole and then clause by clause, and removes exactly the
// clauses the handler took, once it has given a result for them.
class AEPassdownFilter
{
public:
    // The handler is borrowed.
    explicit AEPassdownFilter(IBooleanExprHandler* handler) : m_handler(handler) {}

    // Leaves in the condition what the handler did not take (null when it took everything) and
    // returns the handler's one result.
    Support::SharedPtr<DSIExtResultSet> Passdown(Support::AutoPtr<AEBooleanExpr>& condition);

    Support::SharedPtr<DSIExtResultSet> PassdownClauseWise(AECNFWalker& walker);

private:
    IBooleanExprHandler* m_handler;
};

// Removes the clauses at the positions (ascending, from 0, counted before any removal).
void DeletePassdownClauses(AECNFWalker& walker, const std::vector<std::uint32_t>& positions);

} // namespace SQLEngine
} // namespace Orvex
