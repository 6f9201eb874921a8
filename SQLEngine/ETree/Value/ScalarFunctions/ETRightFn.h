#pragma once

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETStringFnTraits.h"

namespace Orvex {
namespace SQLEngine {

// RIGHT(s, count): the last count units of s, count clamped to 0..N.
// Units are bytes in the byte-string instance, UTF-16 code units in the wide one.
template <typename StringT>
class ETRightFn : public ETBinaryFnT<unsigned char, int>
{
public:
    using ETBinaryFnT<unsigned char, int>::ETBinaryFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETRightFn"); }

    bool RetrieveData(ETDataRequest& request) override
    {
        if (this->RetrieveArgumentsOrNull(request))
        {
            return false;
        }
        const StringT text = Traits::Read(GetArgData(0));
        const int n = Traits::Length(text);
        const int k = Traits::Count(*GetArgBuffer<1>(), n);
        Traits::Write(Traits::Substr(text, n - k, k), *request.GetSqlData());
        return false;
    }

private:
    using Traits = ETStringFnTraits<StringT>;
};

extern template class ETRightFn<std::string>;
extern template class ETRightFn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
