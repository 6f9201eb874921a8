#pragma once

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIParameterType.h"
#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <cstdint>

namespace Orvex {
namespace Support {
class SqlData;
}
namespace SQLEngine {

class DSIExtDataEngineContext;

// A dynamic parameter: a "?" marker, or an argument a procedure call leaves to its default. It has
// no type of its own, so it settles one from the place it stands in the tree the first time it is
// asked, and keeps it; at execution it carries the application's value of the current set.
class AEParameter : public AETerminalExprT<AEValueExpr>
{
public:
    // The number of the static default a procedure argument left out takes.
    static constexpr std::uint16_t STATIC_DEFAULT_NUMBER = 65535;

    // Numbers count from 1; the static default's only with useDefaultValue.
    AEParameter(std::uint16_t number, bool useDefaultValue, DSIExtDataEngineContext* context);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // The same number and direction.
    bool IsEqual(const AENode* other) const override;
    // Settled on the first call; null only to a sibling search that reached this marker again while
    // it is being settled, which is how such a cycle ends.
    Support::SqlTypeMetadata* GetMetadata() override;

    AEParameter* GetAsParameter() override { return this; }
    const AEParameter* GetAsParameter() const override { return this; }

    std::uint16_t GetIndex() const { return m_number; }
    bool IsStaticDefault() const { return STATIC_DEFAULT_NUMBER == m_number; }
    DSI::DSIParameterType GetParameterType() const { return m_parameterType; }
    DSI::DSINullable GetNullable() const { return m_nullable; }
    bool HasDefaultValue() const { return m_hasDefaultValue; }
    // "CannotQueryParameterValueDuringPassdown" while the value varies during execution.
    bool UseDefaultValue() const;
    void SetUseDefaultValue(bool useDefaultValue) { m_useDefaultValue = useDefaultValue; }

    // Not owned, not copied; the same refusal as UseDefaultValue.
    const void* GetInputData(unsigned int& length) const;
    void SetInputData(const void* data, unsigned int length);
    Support::SqlData* GetOutputData() const { return m_outputData; }
    void SetOutputData(Support::SqlData* outputData) { m_outputData = outputData; }

    bool ValueVariesDuringExecution() const { return m_valueVaries; }
    void SetValueVariesDuringExecution(bool varies) { m_valueVaries = varies; }

    // Takes ownership; the column length follows the new type. Null is refused.
    void SetMetadata(Support::SqlTypeMetadata* metadata);

private:
    // Everything but the settling mark.
    AEParameter(const AEParameter& other);

    void InitializeMetadata();
    // A type found next to `from` inside `node`; read, not taken. Null when nothing is found.
    Support::SqlTypeMetadata* GetSiblingMetadata(AENode* node, AENode* from);
    Support::SqlTypeMetadata* GetOperandSiblingMetadata(AENode* node, AENode* from);
    Support::SqlTypeMetadata* GetListSiblingMetadata(AENode* list, AENode* from);
    Support::SqlTypeMetadata* GetWhenClauseSiblingMetadata(AENode* clause, AENode* from);
    void AdoptSiblingMetadata(const Support::SqlTypeMetadata& found);
    void InitializeScalarFnArgument(AENode* function);
    void InitializeProcedureArgument(AENode* procedure);
    // A value of a VALUES row of INSERT: typed from the column it goes into.
    void InitializeInsertParameter(AENode* row, AENode* insert);
    // The expected type of an argument as it stands, lengths included; no default lengths apply.
    void AdoptExpectedMetadata(const Support::SqlTypeMetadata& model);
    // A copy of `model`'s type code, sign, precision and scale.
    static Support::AutoPtr<Support::SqlTypeMetadata> MakeTypeLike(const Support::SqlTypeMetadata& model);
    // Raises character and binary lengths to the connection's literal limits when asked to.
    void ApplyDefaultLengths(Support::SqlTypeMetadata& type, SQLULEN length, SQLULEN octetLength) const;

    DSI::DSIParameterType m_parameterType = DSI::DSI_PARAM_INPUT;
    const void* m_inputData = nullptr;
    Support::SqlData* m_outputData = nullptr;
    std::uint16_t m_number;
    std::uint32_t m_inputLength = 0;
    std::uint32_t m_defaultCharLength = 0;
    std::uint32_t m_defaultBinaryLength = 0;
    DSI::DSINullable m_nullable = DSI::DSI_NULLABLE;
    bool m_hasDefaultValue = false;
    bool m_useDefaultValue;
    bool m_valueVaries = false;
    bool m_applyDefaultLengths = false;
    // Set while the type is being settled: a search that comes back here finds nothing.
    bool m_isSettling = false;
};

} // namespace SQLEngine
} // namespace Orvex
