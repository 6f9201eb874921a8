#pragma once

#include "SQLEngine/ETree/ETValueExpr.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// COUNT(*): every row of the group, as a 64-bit count. It evaluates nothing, so it has no child
// and no state but the count, which survives Close until the next Reset.
class ETCountStarAggrFn : public ETValueExpr
{
public:
    ETCountStarAggrFn() = default;

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_COUNT_STAR_AGGR_FN; }
    unsigned int GetChildCount() const override { return 0; }
    // "InvalidOperation" for every index.
    ETNode* GetChild(unsigned int index) override;
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETCountStarAggrFn"); }
    void Close() override {}
    bool IsOpen() override { return true; }
    void Reset() override { m_count = 0; }
    void Open() override {}
    bool RetrieveData(ETDataRequest& request) override;
    void Update() override { ++m_count; }

private:
    std::uint64_t m_count = 0;
};

} // namespace SQLEngine
} // namespace Orvex
