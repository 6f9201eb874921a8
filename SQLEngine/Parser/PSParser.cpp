/*
 * Parses one statement by joining a limit checker to a tree builder, both of which live on the
 * stack for just this call.
 */
#include "SQLEngine/Parser/PSParser.h"

#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"

namespace Orvex {
namespace SQLEngine {

PSRootParseNode* PSParser::Parse(DSI::IConnection* connection, const Support::orvex_wstring& sql, bool ignoreLimits)
{
    PSLimitChecker checker(connection, true, ignoreLimits);
    PSParseTreeBuilder builder(&checker, sql);
    return builder.BuildParseTree();
}

} // namespace SQLEngine
} // namespace Orvex
