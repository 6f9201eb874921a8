#pragma once

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"
#include "SQLEngine/SEAggrFunctionID.h"
#include "SQLEngine/SESetQuantifier.h"

namespace Orvex {
namespace SQLEngine {

// A set function over one operand (every aggregate but COUNT(*)). Its type is derived from the
// operand's once, at construction; a later operand swap keeps it.
class AEAggrFunction : public AEUnaryValueExpr
{
public:
    AEAggrFunction(SEAggrFunctionID id, SESetQuantifier quantifier, Support::SharedPtr<AEValueExpr> operand);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // Refuses an operand type the function cannot aggregate.
    void Validate() override;
    bool IsEqual(const AENode* other) const override;

    // The function's own result, not the operand's.
    Support::SqlTypeMetadata* GetMetadata() override;
    // From the result type: an aggregate's size is not its operand's.
    std::uintptr_t GetColumnSize() override;
    // An empty group yields NULL for every aggregate but COUNT, whatever the operand allows.
    DSI::DSINullable IsNullable() override;
    // The operand's description with the aggregate's own nullability and length: expressions over
    // the aggregate merge this one.
    DSI::DSIColumnMetadata* GetColumnMetadata() override;

    AEAggrFunction* GetAsAggrFunction() override { return this; }
    const AEAggrFunction* GetAsAggrFunction() const override { return this; }

    SEAggrFunctionID GetFunctionID() const { return m_id; }
    SESetQuantifier GetSetQuantifier() const { return m_quantifier; }
    const Support::orvex_wstring& GetFunctionName() const { return m_name; }

private:
    AEAggrFunction(const AEAggrFunction&) = default;

    void InitializeMetadata();

    SEAggrFunctionID m_id;
    Support::orvex_wstring m_name;
    SESetQuantifier m_quantifier;
    // Refreshed at each request, so that it follows the operand like the other answers do.
    DSI::DSIColumnMetadata m_columnDescription;
};

} // namespace SQLEngine
} // namespace Orvex
