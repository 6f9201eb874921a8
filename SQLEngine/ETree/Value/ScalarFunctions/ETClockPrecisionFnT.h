#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETClockSample.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// A current time or timestamp with a fractional-seconds precision argument (int32): the clock is
// read at each Open; every row delivers that instant with its fraction cut to the precision,
// which is read again for each row. A NULL precision gives NULL.
template <typename ResultT>
class ETClockPrecisionFnT : public ETUnaryFnT<std::int32_t>
{
public:
    using ETUnaryFnT<std::int32_t>::ETUnaryFnT;

    void Open() override
    {
        ETUnaryFnT<std::int32_t>::Open();
        m_sample.Take();
    }

    // Always the whole value; false.
    bool RetrieveData(ETDataRequest& request) override
    {
        if (!RetrieveArgumentsOrNull(request))
        {
            m_sample.Write(*static_cast<ResultT*>(request.GetSqlData()->GetBuffer()),
                m_sample.GetFraction(*GetArgBuffer<0>()));
        }
        return false;
    }

private:
    ETClockSample m_sample;
};

} // namespace SQLEngine
} // namespace Orvex
