#pragma once

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETStringFnTraits.h"

namespace Orvex {
namespace SQLEngine {

// SUBSTRING(s, start): s from the 1-based start to its end; a start of 0 or below counts as 1.
// Units are bytes in the byte-string instance, UTF-16 code units in the wide one.
template <typename StringT>
class ETSubstring2Fn : public ETBinaryFnT<unsigned char, int>
{
public:
    using ETBinaryFnT<unsigned char, int>::ETBinaryFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETSubstring2Fn"); }

    bool RetrieveData(ETDataRequest& request) override
    {
        if (this->RetrieveArgumentsOrNull(request))
        {
            return false;
        }
        const StringT text = Traits::Read(GetArgData(0));
        const int n = Traits::Length(text);
        const int p = Traits::Start(*GetArgBuffer<1>(), n);
        Traits::Write(Traits::Substr(text, p, n - p), *request.GetSqlData());
        return false;
    }

private:
    using Traits = ETStringFnTraits<StringT>;
};

extern template class ETSubstring2Fn<std::string>;
extern template class ETSubstring2Fn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
