/*
 * Yields a single value from a relational subtree, in one of two modes fixed at construction.
 * Uncorrelated, Open runs the subtree once and fills m_cachedRequest, and RetrieveData only copies
 * from there, so Open has to come first. Correlated, Open and Reset do nothing and each
 * RetrieveData reruns the subtree straight into the caller's request. Both modes read column 0 of
 * the first row and then try to move once more to detect a second row.
 */
#include "SQLEngine/ETree/Value/ETValueSubQuery.h"

#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <cstring>
#include <vector>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "ETree/Value/ETValueSubQuery";
// The places these errors report are fixed, so that diagnostics stay the same across builds.
constexpr int CONSTRUCTOR_LINE = 41;
constexpr int GET_CHILD_LINE = 72;

constexpr ETMoveRequest NEXT_ROW = {DSI::DIR_NEXT, 0};
} // namespace

ETValueSubQuery::ETValueSubQuery(
    Support::AutoPtr<ETRelationalExpr> relation, Support::SqlTypeMetadata* metadata, bool isCorrelated)
    : m_relation(relation.Detach()), m_cachedRequest(metadata, true), m_metadata(metadata), m_isCorrelated(isCorrelated)
{
    if (m_relation.IsNull())
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, CONSTRUCTOR_LINE));
    }
    m_cachedRequest.SetMaxSize(-1);
    if (m_isCorrelated)
    {
        // Every retrieval closes and reopens the subtree.
        m_relation->SetCanReopenAfterClose();
    }
}

void ETValueSubQuery::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitValueSubQuery(this);
}

ETNode* ETValueSubQuery::GetChild(unsigned int)
{
    const std::vector<Support::orvex_wstring> place = SEErrorPlace("GetChild", SOURCE_PATH, GET_CHILD_LINE);
    throw SEInvalidOperationException(SE_EK_INVALID_OPR, place);
}

void ETValueSubQuery::Reset()
{
    // A correlated subquery has nothing to rewind, since its next retrieval starts the relation
    // afresh. In the other mode the cached value stays as it is until the next Open.
    if (!m_isCorrelated)
    {
        m_relation->Reset();
    }
}

void ETValueSubQuery::Open()
{
    if (m_isCorrelated)
    {
        return;
    }
    m_relation->Open(DSI::CURSOR_FORWARD_ONLY);
    Support::SqlData* cached = m_cachedRequest.GetSqlData();
    if (!m_relation->Move(NEXT_ROW))
    {
        // No row means NULL, recorded in the cache so that later retrievals need not touch the
        // relation.
        cached->SetNull(true);
        return;
    }
    // The holder may still carry the NULL or length of an earlier Open, so both are cleared before
    // the new value is read.
    cached->SetLength(0);
    m_cachedRequest.SetMaxSize(-1);
    cached->SetNull(false);
    m_relation->RetrieveData(0, m_cachedRequest);
    // Must follow the read: the check advances the forward-only cursor off the row that holds the
    // value.
    ValidateSQResult(NEXT_ROW);
}

bool ETValueSubQuery::RetrieveData(ETDataRequest& request)
{
    Support::SqlData* out = request.GetSqlData();
    if (m_isCorrelated)
    {
        m_relation->Close();
        m_relation->Open(DSI::CURSOR_FORWARD_ONLY);
        if (!m_relation->Move(NEXT_ROW))
        {
            out->SetNull(true);
            return false;
        }
        // The answer is kept across the row check, which moves the cursor. A value fetched in two
        // pieces runs the subquery twice, each time with the offset the request then carries.
        const bool more = m_relation->RetrieveData(0, request);
        ValidateSQResult(NEXT_ROW);
        return more;
    }
    Support::SqlData* cached = m_cachedRequest.GetSqlData();
    if (cached->IsNull())
    {
        out->SetNull(true);
    }
    else
    {
        out->SetNull(false);
        out->SetLength(cached->GetLength());
        // memcpy requires valid pointers even for zero bytes, so an empty value skips the copy.
        if (0 != cached->GetLength())
        {
            std::memcpy(out->GetBuffer(), cached->GetBuffer(), cached->GetLength());
        }
    }
    request.SetOffset(m_cachedRequest.GetOffset());
    request.SetMaxSize(m_cachedRequest.GetMaxSize());
    return false;
}

void ETValueSubQuery::ValidateSQResult(const ETMoveRequest& move)
{
    // A successful move means a further row exists, so the subquery is not scalar.
    if (m_relation->Move(move))
    {
        throw SESqlErrorException(SESqlError(InvalidValueSubQuery));
    }
}

} // namespace SQLEngine
} // namespace Orvex
