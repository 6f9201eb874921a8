#pragma once

// The shape of a built tree in one line: each node's log text, its children in parentheses.

#include "SQLEngine/AETree/AENode.h"

#include <string>

namespace Orvex::SQLEngine::Test
{

inline std::string TreeShape(const AENode* node)
{
    std::string text = node->GetLogString().GetAsUTF8();
    const unsigned count = node->GetChildCount();
    if (0 == count)
    {
        return text;
    }
    text += "(";
    for (unsigned i = 0; i < count; ++i)
    {
        const AENode* child = node->GetChild(i);
        text += (0 == i ? "" : ", ") + (child ? TreeShape(child) : std::string("-"));
    }
    return text + ")";
}

} // namespace Orvex::SQLEngine::Test
