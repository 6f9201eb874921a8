#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETConnectionTextFnT.h"

namespace Orvex {
namespace SQLEngine {

// DATABASE(), the connection's current catalog.
class ETDatabaseFn : public ETConnectionTextFnT<22>
{
public:
    using ETConnectionTextFnT<22>::ETConnectionTextFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETDatabaseFn"); }
};

} // namespace SQLEngine
} // namespace Orvex
