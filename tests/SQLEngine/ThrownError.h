#pragma once

#include "Support/ErrorException.h"

#include <string>

// What an action threw, as text a test can compare: the error's key, optionally followed by its
// first parameter, or "nothing thrown".
namespace SQLEngineTestSupport {

template <typename F>
std::string ThrownKey(F&& action)
{
    try
    {
        action();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        return e.GetMessageKeyOrText().GetAsUTF8();
    }
    return "nothing thrown";
}

template <typename F>
std::string ThrownKeyAndFirstParameter(F&& action)
{
    try
    {
        action();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        const std::string key = e.GetMessageKeyOrText().GetAsUTF8();
        return e.GetMessageParams().empty() ? key : key + " " + e.GetMessageParams()[0].GetAsUTF8();
    }
    return "nothing thrown";
}

} // namespace SQLEngineTestSupport
