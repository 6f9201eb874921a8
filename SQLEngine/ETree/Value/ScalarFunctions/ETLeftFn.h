#pragma once

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETStringFnTraits.h"

namespace Orvex {
namespace SQLEngine {

// LEFT(s, count): the first count units of s, count clamped to 0..N.
// Units are bytes in the byte-string instance, UTF-16 code units in the wide one.
template <typename StringT>
class ETLeftFn : public ETBinaryFnT<unsigned char, int>
{
public:
    using ETBinaryFnT<unsigned char, int>::ETBinaryFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETLeftFn"); }

    bool RetrieveData(ETDataRequest& request) override
    {
        if (this->RetrieveArgumentsOrNull(request))
        {
            return false;
        }
        const StringT text = Traits::Read(GetArgData(0));
        const int n = Traits::Length(text);
        Traits::Write(Traits::Substr(text, 0, Traits::Count(*GetArgBuffer<1>(), n)), *request.GetSqlData());
        return false;
    }

private:
    using Traits = ETStringFnTraits<StringT>;
};

extern template class ETLeftFn<std::string>;
extern template class ETLeftFn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
