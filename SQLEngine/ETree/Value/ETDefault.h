#pragma once

#include "SQLEngine/ETree/ETValueExpr.h"

namespace Orvex {
namespace SQLEngine {

// The DEFAULT keyword of INSERT and UPDATE: writes no value but flags the request, so that the
// statement stores the column's default.
class ETDefault : public ETValueExpr
{
public:
    ETDefault() = default;

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_DEFAULT; }
    unsigned int GetChildCount() const override { return 0; }
    // "InvalidOperation" for every index.
    ETNode* GetChild(unsigned int index) override;
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETDefault"); }
    void Close() override {}
    bool IsOpen() override { return true; }
    void Open() override {}
    // Sets the request's use-default flag; the holder is left untouched. Always false.
    bool RetrieveData(ETDataRequest& request) override;
};

} // namespace SQLEngine
} // namespace Orvex
