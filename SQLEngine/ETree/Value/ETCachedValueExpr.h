#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// Computes its operand once and serves the value, or pieces of it, again from a cache until the
// cache is cleared: several consumers may read the same row's value. Transparent to visitors and
// to the parameter and column-reference casts, which see the operand.
class ETCachedValueExpr : public ETValueExpr
{
public:
    // The operand must not be null.
    explicit ETCachedValueExpr(Support::SharedPtr<ETValueExpr> operand);

    void AcceptVisitor(ETNodeVisitor* visitor) override { m_operand->AcceptVisitor(visitor); }
    ETNodeType GetNodeType() const override { return ET_NT_CACHED_VALUE_EXPR; }
    unsigned int GetChildCount() const override { return 1; }
    // The operand for 0; "InvalidArgument" for any other index.
    ETNode* GetChild(unsigned int index) override;
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETCachedValueExpr"); }
    void Close() override { m_operand->Close(); }
    bool IsOpen() override { return m_operand->IsOpen(); }
    void Reset() override;
    void Open() override { m_operand->Open(); }
    bool RetrieveData(ETDataRequest& request) override;
    void Update() override;
    ETParameter* GetAsParameter() override { return m_operand->GetAsParameter(); }
    const ETParameter* GetAsParameter() const override
    {
        return static_cast<const ETValueExpr*>(m_operand.Get())->GetAsParameter();
    }
    ETColumnRef* GetAsColumnRef() override { return m_operand->GetAsColumnRef(); }
    const ETColumnRef* GetAsColumnRef() const override
    {
        return static_cast<const ETValueExpr*>(m_operand.Get())->GetAsColumnRef();
    }

    // Marks the cache invalid without touching the operand.
    void ClearCache() { m_isCacheValid = false; }
    // Whether the operand must be computed again to serve the request.
    bool NeedToRefreshCache(const ETDataRequest& request) const;
    // Serves the request from the cache; true when more of the value remains.
    bool RetrieveFromCache(ETDataRequest& request);

private:
    Support::AutoPtr<ETDataRequest> m_cache;
    bool m_isCacheValid;
    bool m_hasMoreData;
    std::intptr_t m_cachedOffset;
    Support::SharedPtr<ETValueExpr> m_operand;
};

} // namespace SQLEngine
} // namespace Orvex
