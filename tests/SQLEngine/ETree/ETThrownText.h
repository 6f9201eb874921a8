#pragma once

#include "Support/ErrorException.h"

#include <string>

namespace ETTestSupport {

// What an action raised: the key and its parameters joined by "|", or "nothing thrown".
template <typename Action>
std::string ThrownText(Action&& action)
{
    try
    {
        action();
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        std::string text = e.GetMessageKeyOrText().GetAsUTF8();
        for (const Orvex::Support::orvex_wstring& param : e.GetMessageParams())
        {
            text += "|" + param.GetAsUTF8();
        }
        return text;
    }
    return "nothing thrown";
}

// The same without the last parameter, for places whose line is not fixed.
template <typename Action>
std::string ThrownPlace(Action&& action)
{
    const std::string text = ThrownText(action);
    return text.substr(0, text.rfind('|'));
}

} // namespace ETTestSupport
