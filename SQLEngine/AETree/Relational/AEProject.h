#pragma once

#include "SQLEngine/AETree/Relational/AEUnaryRelationalPartT.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

namespace Orvex {
namespace SQLEngine {

// The select list over its operand: one output column per list entry.
class AEProject : public AEUnaryRelationalPartT<AEValueList>
{
public:
    AEProject(Support::AutoPtr<AERelationalExpr> operand, Support::AutoPtr<AEValueList> projectionList);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    // Refused while the list is taken out.
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    std::uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(std::uint16_t column) override;
    // The operand's indexes.
    const IIndexMetadataList& GetIndexes() const override;

    AEProject* GetAsProject() override { return this; }
    const AEProject* GetAsProject() const override { return this; }

    AEValueList* GetProjectionList() const { return GetPart(); }
    void SetProjectionList(Support::AutoPtr<AEValueList> projectionList);
    Support::AutoPtr<AEValueList> TakeProjectionList();

private:
    AEProject(const AEProject& other) = default;

    AEValueList* RequireList(int line) const;
};

} // namespace SQLEngine
} // namespace Orvex
