#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The frame of the functions that give one number of a timestamp (a DATE argument arrives as a
// timestamp at midnight): the argument read, NULL passed on, the int32 written.
class ETDatePartFn : public ETUnaryFnT<Support::TDWTimestamp>
{
public:
    using ETUnaryFnT<Support::TDWTimestamp>::ETUnaryFnT;

    // Always the whole value; false.
    bool RetrieveData(ETDataRequest& request) override
    {
        if (!RetrieveArgumentsOrNull(request))
        {
            *static_cast<std::int32_t*>(request.GetSqlData()->GetBuffer()) = Calculate(*GetArgBuffer<0>());
        }
        return false;
    }

protected:
    virtual std::int32_t Calculate(const Support::TDWTimestamp& value) const = 0;
};

} // namespace SQLEngine
} // namespace Orvex
