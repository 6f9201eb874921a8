#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETNullaryFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETClockSample.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex {
namespace SQLEngine {

// A current date, time or timestamp without a precision argument: the clock is read at each
// Open, and every row delivers that instant with fraction 0; never NULL.
template <typename ResultT>
class ETClockFnT : public ETNullaryFn
{
public:
    void Open() override { m_sample.Take(); }

    // Always the whole value; false.
    bool RetrieveData(ETDataRequest& request) override
    {
        m_sample.Write(*static_cast<ResultT*>(request.GetSqlData()->GetBuffer()), 0);
        return false;
    }

private:
    ETClockSample m_sample;
};

} // namespace SQLEngine
} // namespace Orvex
