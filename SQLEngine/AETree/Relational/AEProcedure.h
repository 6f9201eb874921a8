#pragma once

#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <vector>

namespace Orvex {
namespace DSI {
class IResult;
}
namespace SQLEngine {

// A call of a data engine's stored procedure: the procedure, the call's arguments (the
// return-value argument first when the call has one) and the type each parameter expects. Its
// columns are those of the procedure's current result.
class AEProcedure : public AERelationalExpr
{
public:
    // Types the parameters and checks the call against them; arguments may be null.
    AEProcedure(Support::SharedPtr<DSIExtProcedure> procedure, Support::AutoPtr<AEValueList> arguments,
        bool hasReturnValue);
    ~AEProcedure() override;

    void AcceptVisitor(AENodeVisitor& visitor) override;
    // Shares the procedure and types the parameters afresh; the call is not checked again.
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // The argument list, when there is one (even an empty one).
    unsigned int GetChildCount() const override;
    AENode* GetChild(unsigned int index) override;
    const AENode* GetChild(unsigned int index) const override;
    void Validate() override;

    // "InvalidAET" when the current result has no columns.
    std::uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(std::uint16_t column) override;
    AEProcedure* GetAsProcedure() override { return this; }
    const AEProcedure* GetAsProcedure() const override { return this; }
    // The procedure produces all of its columns.
    void SetDataNeeded(std::uint16_t, bool) override {}

    DSIExtProcedure* GetProcedure() const;
    AEValueList* GetArguments() const;
    Support::AutoPtr<AEValueList> TakeArguments();
    // Refused over a list with entries, and for a null list.
    void SetArguments(Support::AutoPtr<AEValueList> arguments);
    // A list with at least one entry.
    bool HasArguments() const;
    // The call was written with a return-value argument.
    bool HasReturnValue() const { return m_hasReturnValue; }
    // Indexed by parameter number; owned by the node.
    const std::vector<Support::SqlTypeMetadata*>& GetExpectedArgMetadata() const
    {
        return m_expectedArgMetadata.GetVector();
    }
    DSI::IResult* GetCurrentResult();

private:
    AEProcedure(const AEProcedure& other);

    void InitializeExpectedArgMetadata();
    // The argument at a position the parameter list maps to; "InvalidAET" when the list lacks it.
    AENode* GetArgumentAt(std::int32_t position) const;
    DSI::IColumns* GetCurrentColumns(int line);

    Support::AutoPtr<AEValueList> m_arguments;
    Support::SharedPtr<DSIExtProcedure> m_procedure;
    Support::AutoVector<Support::SqlTypeMetadata> m_expectedArgMetadata;
    bool m_hasReturnValue;
};

} // namespace SQLEngine
} // namespace Orvex
