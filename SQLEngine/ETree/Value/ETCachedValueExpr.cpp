#include "SQLEngine/ETree/Value/ETCachedValueExpr.h"

#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <cstring>
#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "ETree/Value/ETCachedValueExpr";
// The place this error reports is fixed, so that diagnostics stay the same across builds.
constexpr int GET_CHILD_LINE = 61;

// Bytes of the cached piece from the request's offset on; none when the request begins past it.
std::intptr_t Available(std::intptr_t cachedLength, std::intptr_t skip)
{
    return (skip < cachedLength) ? cachedLength - skip : 0;
}
} // namespace

ETCachedValueExpr::ETCachedValueExpr(Support::SharedPtr<ETValueExpr> operand)
    : m_isCacheValid(false), m_hasMoreData(false), m_cachedOffset(0), m_operand(std::move(operand))
{
}

ETNode* ETCachedValueExpr::GetChild(unsigned int index)
{
    if (0 != index)
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, GET_CHILD_LINE));
    }
    return m_operand.Get();
}

void ETCachedValueExpr::Reset()
{
    ClearCache();
    m_operand->Reset();
}

void ETCachedValueExpr::Update()
{
    ClearCache();
    m_operand->Update();
}

bool ETCachedValueExpr::RetrieveData(ETDataRequest& request)
{
    if (NeedToRefreshCache(request))
    {
        m_isCacheValid = false;
        // A new holder every time: the caller's type may differ from the last caller's.
        m_cache.Attach(new ETDataRequest(request.GetSqlData()->GetMetadata(), true));
        Support::SqlData* cached = m_cache->GetSqlData();
        cached->SetNull(false);
        cached->SetLength(0);
        m_cache->SetOffset(request.GetOffset());
        m_cache->SetMaxSize(request.GetMaxSize());
        m_hasMoreData = m_operand->RetrieveData(*m_cache);
        m_isCacheValid = true;
        m_cachedOffset = request.GetOffset();
    }
    return RetrieveFromCache(request);
}

bool ETCachedValueExpr::NeedToRefreshCache(const ETDataRequest& request) const
{
    if (!m_isCacheValid || (m_cachedOffset > request.GetOffset()))
    {
        return true;
    }
    if (-1 == request.GetMaxSize())
    {
        // Only a cache holding part of the value lacks something.
        return m_hasMoreData;
    }
    if (!m_hasMoreData)
    {
        return false;
    }
    const std::intptr_t cachedLength = static_cast<std::intptr_t>(m_cache->GetSqlData()->GetLength());
    return request.GetMaxSize() > Available(cachedLength, request.GetOffset() - m_cachedOffset);
}

bool ETCachedValueExpr::RetrieveFromCache(ETDataRequest& request)
{
    Support::SqlData* cached = m_cache->GetSqlData();
    Support::SqlData* out = request.GetSqlData();
    if (cached->IsNull())
    {
        out->SetNull(true);
        return false;
    }
    const std::intptr_t skip = request.GetOffset() - m_cachedOffset;
    const std::intptr_t available = Available(static_cast<std::intptr_t>(cached->GetLength()), skip);
    const bool whole = (-1 == request.GetMaxSize()) || (request.GetMaxSize() >= available);
    const std::intptr_t count = whole ? available : request.GetMaxSize();
    out->SetLength(static_cast<unsigned int>(count));
    if (0 != count)
    {
        std::memcpy(out->GetBuffer(), static_cast<const unsigned char*>(cached->GetBuffer()) + skip,
            static_cast<std::size_t>(count));
    }
    return whole ? m_hasMoreData : true;
}

} // namespace SQLEngine
} // namespace Orvex
