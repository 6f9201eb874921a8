/*
 * Hands the parse tree to a statement builder made for this one call, so no state carries over
 * between statements.
 */
#include "SQLEngine/AEBuilder/AEAetBuilder.h"

#include "SQLEngine/AEBuilder/Statement/AEStatementBuilder.h"

namespace Orvex {
namespace SQLEngine {

Support::AutoPtr<AEStatement> AEAetBuilder::Build(PSParseNode* root, DSIExtSqlDataEngine* dataEngine)
{
    AEStatementBuilder builder(dataEngine);
    return builder.Build(root);
}

} // namespace SQLEngine
} // namespace Orvex
