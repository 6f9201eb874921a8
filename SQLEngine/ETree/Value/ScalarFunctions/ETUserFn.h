#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETConnectionTextFnT.h"

namespace Orvex {
namespace SQLEngine {

// USER(), the connection's user name.
class ETUserFn : public ETConnectionTextFnT<139>
{
public:
    using ETConnectionTextFnT<139>::ETConnectionTextFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETUserFn"); }
};

} // namespace SQLEngine
} // namespace Orvex
