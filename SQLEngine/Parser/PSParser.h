#pragma once

#include "Support/orvex_wstring.h"

namespace Orvex {
namespace DSI {
class IConnection;
}

namespace SQLEngine {

class PSRootParseNode;

// The way into the SQL parser.
class PSParser
{
public:
    // The tree of one statement under the connection's limits; the caller
    // owns it. Throws on every failure.
    static PSRootParseNode* Parse(DSI::IConnection* connection, const Support::orvex_wstring& sql, bool ignoreLimits);
};

} // namespace SQLEngine
} // namespace Orvex
