#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/SEScalarFnID.h"
#include "Support/SharedPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;
class PSNonTerminalParseNode;

// Builds the call node of one scalar-function construct: identifies the function, builds its
// arguments, describes the result through the catalogue, makes the node and then lets the
// catalogue check the arguments, in that order.
class AEScalarFnBuilder : public AEBuilderBaseT<AEValueExpr, Support::SharedPtr<AEValueExpr>>
{
public:
    // The scope is not owned.
    explicit AEScalarFnBuilder(AEQueryScope* scope);

    // The identifier of a name as written, case-blind; the count picks between the two forms of a
    // name that has two. An unknown name gives SE_FN_UNKNOWN without an error.
    static SEScalarFnID GetScalarFnID(const Support::orvex_wstring& name, unsigned int argumentCount);

    void BuildScalarFn(PSNonTerminalParseNode* node);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    AEQueryScope* m_scope;
};

} // namespace SQLEngine
} // namespace Orvex
