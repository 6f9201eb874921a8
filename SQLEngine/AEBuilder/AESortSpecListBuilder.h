#pragma once

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SESortSpec.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;
class AEValueExpr;

// The keys of one ORDER BY and, in parallel, their sort orders. A key written as a position
// or as the name of a select-list item is tied to that position here; every other key keeps the
// position 65535 until the SELECT-block builder ties it to the select list.
class AESortSpecListBuilder : public AEBuilderBaseT<AEValueList, Support::AutoPtr<AEValueList>>
{
public:
    // The position of a key not yet tied to the select list.
    static constexpr std::uint16_t UNRESOLVED_POSITION = 65535;

    AESortSpecListBuilder(AEQueryScope* scope, AEValueList* selectList);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

    // After Build; a second call, or one before Build, raises "InvalidOperation".
    Support::AutoPtr<std::vector<SESortSpec>> TakeSortSpecs();

private:
    bool FindColumnInSelList(PSParseNode* node, unsigned short& position);
    unsigned short DecodeColumnNumber(AEValueExpr* key);
    bool IsOrderSpecAscending(PSParseNode* node);

    AEQueryScope* m_scope;
    Support::AutoPtr<std::vector<SESortSpec>> m_sortSpecs;
    AEValueList* m_selectList;
};

} // namespace SQLEngine
} // namespace Orvex
