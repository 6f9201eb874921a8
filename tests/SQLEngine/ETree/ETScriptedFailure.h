#pragma once

#include <string>

namespace ETTestSupport {

// What a scripted node throws when told to fail a call: the name of the call.
struct ETScriptedFailure
{
    std::string m_call;
};

} // namespace ETTestSupport
