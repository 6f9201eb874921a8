#pragma once

#include "DSI/IResult.h"

namespace Orvex {
namespace SQLEngine {

class ETProcedureResult;
class ETResultSet;
class ETRowCountResult;

// The base of the engine's own results. Consumers that know the kind reach the subclass
// through the casts; the wrong kind is an internal error.
class ETResult : public DSI::IResult
{
public:
    ~ETResult() override = default;

    // The engine's results read every column whatever the consumer says.
    void SetDataNeeded(std::uint16_t, bool) override {}
    bool GetDataNeeded(std::uint16_t) override { return true; }
    void SetFetchRowsetSize(std::uintptr_t) override {}

    virtual ETProcedureResult* GetAsProcedureResult();
    virtual ETResultSet* GetAsResultSet();
    virtual ETRowCountResult* GetAsRowCountResult();

protected:
    ETResult() = default;
};

} // namespace SQLEngine
} // namespace Orvex
