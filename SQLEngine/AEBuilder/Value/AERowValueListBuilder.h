#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;
class PSNonTerminalParseNode;

// Builds a row value constructor into a list with one value per element (one for a plain value).
class AERowValueListBuilder : public AEBuilderBaseT<AEValueList, Support::AutoPtr<AEValueList>>
{
public:
    // The scope is not owned.
    explicit AERowValueListBuilder(AEQueryScope* scope);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    AEQueryScope* m_scope;
};

} // namespace SQLEngine
} // namespace Orvex
