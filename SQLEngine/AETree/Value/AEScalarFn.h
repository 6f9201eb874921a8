#pragma once

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SEScalarFnID.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

// A call of a scalar function, typed by the scalar-function rules before the node is made. It
// owns its argument list and the type each argument is expected to have.
class AEScalarFn : public AEValueExpr
{
public:
    // Takes the result type (required), the column description (optional), the list (optional)
    // and every expected argument type.
    AEScalarFn(const Support::orvex_wstring& name, SEScalarFnID id, Support::AutoPtr<Support::SqlTypeMetadata> resultMetadata,
        Support::AutoPtr<DSI::DSIColumnMetadata> columnMetadata, Support::AutoPtr<AEValueList> arguments,
        const std::vector<Support::SqlTypeMetadata*>& expectedArgMetadata);
    ~AEScalarFn() override;

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    unsigned int GetChildCount() const override { return m_arguments.IsNull() ? 0 : 1; }
    AENode* GetChild(unsigned int index) override;
    const AENode* GetChild(unsigned int index) const override;
    // Same function, whatever it was written as; the arguments are compared as children.
    bool IsEqual(const AENode* other) const override;

    // Asks the scalar-function rules again once dynamic parameters among the arguments have types;
    // true when the result type changed. A refusal propagates and leaves the node as it was.
    bool UpdateMetadata(DSIExtDataEngineContext* context) override;
    // The same over the static MakeNewMetadata and ValidateMetadata of the given rules.
    template <typename MetadataFactory>
    bool UpdateMetadataFrom(DSIExtDataEngineContext* context);

    AEScalarFn* GetAsScalarFn() override { return this; }
    const AEScalarFn* GetAsScalarFn() const override { return this; }

    SEScalarFnID GetScalarFnID() const { return m_id; }
    const Support::orvex_wstring& GetFunctionName() const { return m_name; }
    bool HasArguments() const { return !m_arguments.IsNull(); }
    AEValueList* GetArguments() const { return m_arguments.Get(); }
    void SetArguments(Support::AutoPtr<AEValueList> arguments);
    // Still owned by the node, in argument order.
    std::vector<Support::SqlTypeMetadata*>& GetExpectedArgMetadata() { return m_expectedArgMetadata; }

private:
    AEScalarFn(const AEScalarFn& other);

    // A function result is unnamed and sized by its type.
    void DescribeResult();

    // Installs a recomputed description unless its type code, sign and length are the current ones;
    // either way the node ends up owning or having freed everything handed in.
    bool ReplaceMetadata(Support::AutoPtr<Support::SqlTypeMetadata> result,
        Support::AutoPtr<DSI::DSIColumnMetadata> columnMetadata, std::vector<Support::SqlTypeMetadata*>& expected);

    static void FreeAll(std::vector<Support::SqlTypeMetadata*>& descriptions);

    Support::orvex_wstring m_name;
    SEScalarFnID m_id;
    Support::AutoPtr<AEValueList> m_arguments;
    std::vector<Support::SqlTypeMetadata*> m_expectedArgMetadata;
};

template <typename MetadataFactory>
bool AEScalarFn::UpdateMetadataFrom(DSIExtDataEngineContext* context)
{
    Support::AutoPtr<Support::SqlTypeMetadata> result;
    Support::AutoPtr<DSI::DSIColumnMetadata> columnMetadata;
    std::vector<Support::SqlTypeMetadata*> expected;
    try
    {
        MetadataFactory::MakeNewMetadata(context, m_name, m_id, m_arguments.Get(), result, columnMetadata, expected);
        MetadataFactory::ValidateMetadata(context, m_name, m_id, m_arguments.Get());
    }
    catch (...)
    {
        FreeAll(expected);
        throw;
    }
    return ReplaceMetadata(std::move(result), std::move(columnMetadata), expected);
}

} // namespace SQLEngine
} // namespace Orvex
