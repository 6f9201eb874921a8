#pragma once

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETStringFnTraits.h"

namespace Orvex {
namespace SQLEngine {

// REPLACE(s, from, to): every exact occurrence of from in s, left to right and without overlap,
// replaced by to; an empty from changes nothing.
template <typename StringT>
class ETReplaceFn : public ETTernaryFnT<unsigned char, unsigned char, unsigned char>
{
public:
    using ETTernaryFnT<unsigned char, unsigned char, unsigned char>::ETTernaryFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETReplaceFn"); }

    bool RetrieveData(ETDataRequest& request) override
    {
        if (!this->RetrieveArgumentsOrNull(request))
        {
            Traits::Write(
                Traits::Replace(Traits::Read(GetArgData(0)), Traits::Read(GetArgData(1)), Traits::Read(GetArgData(2))),
                *request.GetSqlData());
        }
        return false;
    }

private:
    using Traits = ETStringFnTraits<StringT>;
};

extern template class ETReplaceFn<std::string>;
extern template class ETReplaceFn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
