#pragma once

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETStringFnTraits.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// LOCATE(search, s, start): as LOCATE(search, s), the occurrence beginning at or after the
// 1-based start (clamped to the string), its position counted in the whole string.
template <typename StringT>
class ETLocate3Fn : public ETTernaryFnT<unsigned char, unsigned char, int>
{
public:
    using ETTernaryFnT<unsigned char, unsigned char, int>::ETTernaryFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETLocate3Fn"); }

    bool RetrieveData(ETDataRequest& request) override
    {
        if (!this->RetrieveArgumentsOrNull(request))
        {
            const StringT text = Traits::Read(GetArgData(1));
            const int start = Traits::Start(*GetArgBuffer<2>(), Traits::Length(text));
            *static_cast<std::int32_t*>(request.GetSqlData()->GetBuffer()) =
                1 + Traits::Find(text, Traits::Read(GetArgData(0)), start);
        }
        return false;
    }

private:
    using Traits = ETStringFnTraits<StringT>;
};

extern template class ETLocate3Fn<std::string>;
extern template class ETLocate3Fn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
