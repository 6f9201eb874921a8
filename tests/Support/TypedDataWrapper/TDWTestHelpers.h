#pragma once
// Checks shared by the value-type tests: the key and parameters an operation throws.

#include "Support/ErrorException.h"
#include "Support/orvex_wstring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TDWTest
{
    /// The message key and the parameters (as UTF-8) of the ErrorException
    /// that in_call throws, or the key "no exception".
    struct Thrown
    {
        std::string m_key;
        std::vector<std::string> m_params;
    };

    template <typename F>
    Thrown Catch(F in_call)
    {
        try
        {
            in_call();
        }
        catch (const Orvex::Support::ErrorException& e)
        {
            Thrown thrown{e.GetMessageKeyOrText().GetAsUTF8(), {}};
            for (const auto& param : e.GetMessageParams())
            {
                thrown.m_params.push_back(param.GetAsUTF8());
            }
            return thrown;
        }
        return Thrown{"no exception", {}};
    }

    /// Expects in_call to throw in_key with the one parameter in_param.
    template <typename F>
    void ExpectThrow(F in_call, const std::string& in_key, const std::string& in_param)
    {
        const Thrown thrown = Catch(in_call);
        EXPECT_EQ(in_key, thrown.m_key);
        ASSERT_EQ(1U, thrown.m_params.size()) << in_key;
        EXPECT_EQ(in_param, thrown.m_params[0]);
    }
}
