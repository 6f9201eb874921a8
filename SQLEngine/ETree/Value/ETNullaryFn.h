#pragma once

#include "SQLEngine/ETree/Value/ETScalarFn.h"

namespace Orvex {
namespace SQLEngine {

// The base of the functions without arguments: nothing to open or close, always open.
class ETNullaryFn : public ETScalarFn
{
public:
    ETNullaryFn() = default;

    void Close() override {}
    bool IsOpen() override { return true; }
    void Open() override {}
};

} // namespace SQLEngine
} // namespace Orvex
