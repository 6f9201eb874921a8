#pragma once

#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Orvex::DSI::Test {

// Runs call, which must throw E; returns the caught exception for inspection.
template <typename E, typename Call>
E CatchError(Call call)
{
    try
    {
        call();
    }
    catch (const E& e)
    {
        return e;
    }
    throw std::logic_error("the call did not throw the expected exception");
}

// The key and the parameters of an error, as UTF-8 for readable comparisons.
inline std::string KeyOf(const Support::ErrorException& e)
{
    return e.GetMessageKeyOrText().GetAsUTF8();
}

inline std::vector<std::string> ParamsOf(const Support::ErrorException& e)
{
    std::vector<std::string> params;
    for (const Support::orvex_wstring& param : e.GetMessageParams())
    {
        params.push_back(param.GetAsUTF8());
    }
    return params;
}

} // namespace Orvex::DSI::Test
