#pragma once

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETStringFnTraits.h"

namespace Orvex {
namespace SQLEngine {

// INSERT(s1, start, length, s2): length units of s1 from the 1-based start replaced by s2,
// both clamped; with a length of 0, s2 goes in before that unit.
// Units are bytes in the byte-string instance, UTF-16 code units in the wide one.
template <typename StringT>
class ETInsertFn : public ETQuaternaryFnT<unsigned char, int, int, unsigned char>
{
public:
    using ETQuaternaryFnT<unsigned char, int, int, unsigned char>::ETQuaternaryFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETInsertFn"); }

    bool RetrieveData(ETDataRequest& request) override
    {
        if (this->RetrieveArgumentsOrNull(request))
        {
            return false;
        }
        const StringT text = Traits::Read(GetArgData(0));
        const int n = Traits::Length(text);
        const int p = Traits::Start(*GetArgBuffer<1>(), n);
        const int d = Traits::Count(*GetArgBuffer<2>(), n - p);
        Traits::Write(Traits::Substr(text, 0, p) + Traits::Read(GetArgData(3)) + Traits::Substr(text, p + d, n - p - d),
            *request.GetSqlData());
        return false;
    }

private:
    using Traits = ETStringFnTraits<StringT>;
};

extern template class ETInsertFn<std::string>;
extern template class ETInsertFn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
