#pragma once

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"

namespace Orvex {
namespace SQLEngine {

// IFNULL(a, b): a unless it is NULL, else b. a is probed through its own request with a maximum
// size of 0 (NULL-ness only, none of its data copied); the chosen argument then fills the
// caller's request itself, so a long value reads in pieces through this node exactly as it does
// directly, and b is evaluated only when a is NULL.
class ETIfNullFn : public ETBinaryFnT<unsigned char, unsigned char>
{
public:
    // Both expected types are the result type.
    ETIfNullFn(const std::vector<Support::SqlTypeMetadata*>& expectedTypes, Support::AutoPtr<ETValueList> arguments);

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETIfNullFn"); }
    // The chosen argument's answer.
    bool RetrieveData(ETDataRequest& request) override;
};

} // namespace SQLEngine
} // namespace Orvex
