#pragma once

#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

class DSIExtSqlDataEngine;
class PSParseNode;

// The entrance of the algebraic-tree builder.
class AEAetBuilder
{
public:
    // Builds the statement of the parse tree at `root` for the engine. The parse tree stays the
    // caller's; the statement is the caller's. A null engine is refused before a null root.
    static Support::AutoPtr<AEStatement> Build(PSParseNode* root, DSIExtSqlDataEngine* dataEngine);
};

} // namespace SQLEngine
} // namespace Orvex
